// Moving the view's picture for a scroll step instead of painting it all again.
#include "shell/state/change_marks.h"
#include "viewport/view_scroll.h"

#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/state_tables.h"
#include "viewport/drag_state.h"
#include "viewport/invalidation.h"
#include "viewport/view_geometry.h"
#include "viewport/view_mapping.h"

namespace mdr {

namespace {

constexpr int plain_pattern = 0;
constexpr int invisible_pattern = 17;
constexpr int light_off = 1;

// Lower levels drawn at an offset or reduction move at their own rate; shadows are cast
// towards a corner of the window, which does not move.
bool lower_levels_move_alike(const view_pos_row& v) {
    const int lower = count_lower_levels_shown();
    if (lower <= 0) return true;
    if (get_para(para::lower_level_step) != 0 || get_para(para::lower_level_x) != 0 ||
        get_para(para::lower_level_y) != 0)
        return false;
    const bool shadows = !is_menu_checked(menu_tag::hide_shadows) && get_para(para::shadow_light) != light_off;
    if (shadows) return false;
    // A level pattern may be laid from the window's corner: the levels that carry one are painted.
    for (int level = v.level; level <= v.level + lower && level <= highest_level; ++level) {
        const std::int32_t pattern = get_para(para::level_pattern(level));
        if (pattern != plain_pattern && pattern != invisible_pattern) return false;
    }
    return true;
}

}  // namespace

std::optional<gui::point> view_picture_shift(const view_pos_row& before, const view_pos_row& after, int width,
                                             int height) {
    if (before.scale != after.scale || before.level != after.level || height <= 0 || width <= 0)
        return std::nullopt;
    if (!gosub_.empty()) return std::nullopt;  // its frames hug the window's edges
    const std::int32_t pattern = get_para(para::level_pattern(after.level));
    if (pattern != plain_pattern && pattern != invisible_pattern) return std::nullopt;
    if (!lower_levels_move_alike(after)) return std::nullopt;
    const gui::mapping a = view_level_mapping_at(before, width, height, 0, 0, 0);
    const gui::mapping b = view_level_mapping_at(after, width, height, 0, 0, 0);
    if (a.window_origin != b.window_origin || a.window_extent != b.window_extent ||
        a.viewport_extent != b.viewport_extent)
        return std::nullopt;
    // Every point is placed as origin + its scaled offset, so equal scales move all alike.
    return gui::point{b.viewport_origin.x - a.viewport_origin.x, b.viewport_origin.y - a.viewport_origin.y};
}

void show_view_scrolled(const view_pos_row& before) {
    const std::optional<window_id> view = only_window(view_inst_);
    // While a drag draws its inverted marks, they are drawn at the mouse, not on the diagram.
    if (!move_picture_on_scroll || !view || current_drag() != nullptr) {
        mark_view_changed();
        return;
    }
    const gui::screen_rect c = gui::client_rect(*view);
    const std::optional<gui::point> shift = view_picture_shift(before, get_view_state(), c.width(), c.height());
    if (!shift) {
        mark_view_changed();
        return;
    }
    if (shift->x == 0 && shift->y == 0) return;
    gui::scroll_window(*view, shift->x, shift->y);
    refresh_toolbox_window();
    if (std::optional<window_id> overview = only_window(oview_inst_)) gui::invalidate(*overview);
}

}  // namespace mdr
