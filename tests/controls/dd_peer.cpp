// One side of the test that drags between two running instances: a frame with one target
// window that logs every message it hears, and drags a fixed text out of it while the left
// button is held; or, with "list", a list view whose owner logs the drag events of its rows.
// Usage: dd_peer <title> <left> <top> <log file> [list]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "controls/control_bitmaps.h"
#include "controls/drag_drop.h"
#include "controls/list_view.h"
#include "controls/list_view_events.h"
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

// The label of row id in either instance: quotes, a line break and bytes that are not UTF-8.
std::string row_label(std::int32_t id) { return "row \"" + std::to_string(id) + "\"\nnext \xFF\xFE"; }

const char* list_event_name(lv_event_kind k) {
    switch (k) {
        case lv_event_kind::begindrag: return "begindrag";
        case lv_event_kind::drag: return "drag";
        case lv_event_kind::drop: return "drop";
        default: return nullptr;
    }
}

// One line a drag event: its kind, the item under the point (or the dragged one), the source
// window, and the row the text carries with whether its label arrived unchanged.
bool log_list_event(window_id, const lv_event& e) {
    const char* name = list_event_name(e.kind);
    if (!name) return false;
    std::string carried = "-";
    if (e.kind != lv_event_kind::begindrag) {
        const std::optional<lv_dragdrop> d = lv_read_dragdrop(e.text);
        carried = d ? std::to_string(d->item.id) + (d->item.text == row_label(d->item.id) ? ":same" : ":changed") : "bad";
    }
    std::fprintf(log_file, "%s id=%d source=%s row=%s\n", name, static_cast<int>(e.id),
                 e.source == no_window ? "0" : "window", carried.c_str());
    std::fflush(log_file);
    return false;
}

void make_list(window_id frame) {
    const window_id host = gui::create_window({gui::window_kind::child, frame, "", {20, 20, 280, 180}, false, true,
                                               [](window_id w, const gui::event& e) { return lv_handle_event(w, e); }});
    std::vector<lv_item> rows;
    for (std::int32_t id = 1; id <= 8; ++id)
        rows.push_back({id, row_label(id), document_file_bitmap, document_file_bitmap, {}, {"column " + std::to_string(id)}});
    lv_create(host, lv_report_view, {lv_style::single_selection}, {{"Name", 200, lv_alignment::left}}, rows, 0, 0,
              log_list_event);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 && !(argc == 6 && std::string(argv[5]) == "list")) {
        std::fprintf(stderr, "usage: dd_peer <title> <left> <top> <log file> [list]\n");
        return 2;
    }
    log_file = std::fopen(argv[4], "w");
    if (!log_file) return 2;
    const int left = std::atoi(argv[2]), top = std::atoi(argv[3]);
    gui::start_application(argc, argv);
    const window_id frame = gui::create_window({gui::window_kind::frame, no_window, argv[1], {left, top, left + 300, top + 200}, false, true, {}});
    if (argc == 6) {
        make_list(frame);
    } else {
        target = gui::create_window({gui::window_kind::child, frame, "", {20, 20, 280, 180}, false, true, target_eh});
        dd_register(target, log_message);
    }
    std::fprintf(log_file, "ready\n");
    std::fflush(log_file);
    return gui::run_event_loop();
}
