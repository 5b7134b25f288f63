// The view's mouse-move feedback (status line position, Object tooltip, cursor and hint)
// and the one menu check that mirrors a document's display parameter.
#include "view/status_line.h"

#include <optional>

#include "chrome/status_window.h"
#include "controls/cursor_hints.h"
#include "controls/tooltips.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "editing/marking/hit_test.h"
#include "files/web_hooks.h"
#include "platform/gui/windows.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "viewport/drawn_rects.h"
#include "viewport/view_mapping.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

// Turns the mouse's place into feedback: a position text for the status line and a tip for the
// Object under the pointer. A web address from the hook takes the status line before any position.
// The tip is scheduled only when every check passes; each failed check closes it, so no old tip
// stays behind.
bool has_text_window(int ref) {
    for (const text_window_row& w : wind_inst_)
        if (w.ref == ref) return true;
    return false;
}

}  // namespace

std::string coordinates_text(int level, int x, int y) {
    return "Lev=" + std::to_string(level) + "  X=" + std::to_string(x) + "  Y=" + std::to_string(y);
}

void show_coordinates(int flag, int level, int x, int y) {
    // Asked on every call, before the flag is looked at.
    if (std::optional<std::string> address = hooks::web.check_http_timeout()) {
        show_status_text("http://" + *address);
        return;
    }
    if (flag == 1) show_status_text(coordinates_text(level, x, y));
}

void show_object_tooltip(int hover_code, window_id view, int ref) {
    if (hover_code != hover::object_action || has_text_window(ref)) {
        close_tooltip();
        return;
    }
    // Either lookup can come back empty, for the Object's rectangle or for its pixels; both leave
    // r empty.
    std::optional<rect> doc = get_object_rect(ref);
    std::optional<rect> r = doc ? doc_to_pixel_rect(*doc) : std::nullopt;
    if (!r) {
        close_tooltip();
        return;
    }
    // Adding the view's outer origin shifts the rectangle without resizing it: left 40 in a view
    // at 200 becomes 240.
    const gui::screen_rect place = gui::outer_rect(view);
    r->left += place.left;
    r->right += place.left;
    r->top += place.top;
    r->bottom += place.top;
    schedule_tooltip(*r, std::to_string(ref), "", tip_kind::object);
}

}  // namespace mdr
