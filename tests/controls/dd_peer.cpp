// One side of the test that drags text between two running instances: a frame with one
// target window that logs every message it hears, and drags a fixed text out of it while
// the left button is held, as a list view drags its rows.
// Usage: dd_peer <title> <left> <top> <log file>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "controls/drag_drop.h"
#include "platform/gui/windows.h"

namespace {

using namespace mdr;

// Quotes, a line break, a NUL and bytes that are not UTF-8: all must arrive as they left.
constexpr char dragged_bytes[] = "row \"7\"\nsecond line\0\xFF\xFE end";
const std::string dragged(dragged_bytes, sizeof dragged_bytes - 1);

std::FILE* log_file = nullptr;
window_id target = no_window;
bool dragging = false;

const char* phase_name(dd_phase p) {
    switch (p) {
        case dd_phase::dragbeg: return "dragbeg";
        case dd_phase::drag: return "drag";
        case dd_phase::dragend: return "dragend";
        case dd_phase::drop: return "drop";
    }
    return "?";
}

// One line a message: the phase, whether it names this window, the source (0 from another
// instance), the point, the number and whether the text is the dragged one.
void log_message(const dd_mess& m) {
    std::fprintf(log_file, "%s target=%s source=%s point=%d,%d number=%d text=%s\n", phase_name(m.phase),
                 m.target == target ? "self" : "other", m.source == no_window ? "0" : m.source == target ? "self" : "other",
                 m.point.x, m.point.y, static_cast<int>(m.number), m.text == dragged ? "same" : "changed");
    std::fflush(log_file);
}

gui::result target_eh(window_id w, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::mousedown:
            dragging = true;
            gui::capture_mouse(w);
            return 0;
        case gui::event_kind::mousemove:
            if (dragging && (e.button & 1)) dd_drag(w, {e.x, e.y}, 0, dragged);
            return 0;
        case gui::event_kind::mouseup:
            if (!dragging) return 0;
            dragging = false;
            gui::release_mouse();
            dd_drop(w, {e.x, e.y}, 0, dragged);
            return 0;
        default: return std::nullopt;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: dd_peer <title> <left> <top> <log file>\n");
        return 2;
    }
    log_file = std::fopen(argv[4], "w");
    if (!log_file) return 2;
    const int left = std::atoi(argv[2]), top = std::atoi(argv[3]);
    gui::start_application(argc, argv);
    const window_id frame = gui::create_window({gui::window_kind::frame, no_window, argv[1], {left, top, left + 300, top + 200}, false, true, {}});
    target = gui::create_window({gui::window_kind::child, frame, "", {20, 20, 280, 180}, false, true, target_eh});
    dd_register(target, log_message);
    std::fprintf(log_file, "ready\n");
    std::fflush(log_file);
    return gui::run_event_loop();
}
