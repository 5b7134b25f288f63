// Scrolling the view by dragging in the Overview: inverting crosshairs follow the mouse,
// and the view scrolls once, at the release, by the distance dragged.
#include "document/derived.h"
#include "platform/gui/cursors.h"
#include "render/primitives.h"
#include "shell/commands/menu_tags.h"
#include "shell/commands/popup_menus.h"
#include "shell/hooks.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "shell/util/numeric.h"
#include "view/overview.h"
#include "viewport/setting_positions.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

constexpr int cross_reach = 3000;
// Scroll units per dragged pixel are zoom × this / the screen width.
constexpr int drag_units_per_zoom = 84;

// One crosshair in the inverting mode: drawing it again at the same place removes it.
void invert_cross(window_id w, int x, int y) {
    gui::draw_context dc = gui::draw_context::for_window(w);
    dc.set_map_mode(gui::map_mode::text);
    dc.set_mapping({});
    dc.set_pen({1, gui::pen_style::dot, gui::white});
    dc.set_draw_mode(gui::draw_mode::invert);
    draw_cross(dc, x, y, cross_reach);
    dc.set_draw_mode(gui::draw_mode::copy);
    dc.flush();
}

void start_drag(window_id w, const gui::event& e) {
    oview_drag_.clear();
    oview_drag_.push_back({e.x, e.y, e.x, e.y, false});
    gui::capture_mouse(w);
    gui::set_window_cursor(w, gui::cursor_code::grabbing_hand);
}

void step_drag(window_id w, const gui::event& e) {
    const auto h = oview_drag_.first();
    overview_drag_row d = oview_drag_[h];
    // The first step leaves a crosshair at the press point, which marks the start.
    invert_cross(w, d.x, d.y);
    invert_cross(w, e.x, e.y);
    d.x = e.x;
    d.y = e.y;
    d.crossed = true;
    oview_drag_.replace(h, d);
}

void end_drag(window_id w, const gui::event& e) {
    const overview_drag_row d = oview_drag_[oview_drag_.first()];
    oview_drag_.clear();
    gui::release_mouse();
    gui::set_window_cursor(w, gui::cursor_code::open_hand);
    // Repainting from the kept picture removes both crosshairs.
    if (d.crossed) gui::invalidate(w);
    const int dx = e.x - d.press_x, dy = e.y - d.press_y;
    if (dx == 0 && dy == 0) {
        focus_view_window();
        return;
    }
    const view_pos_row v = get_view_state();
    const scroll_xy to = overview_drag_target(dx, dy, v.scroll_x, v.scroll_y, v.zoom, gui::screen_width());
    // Each axis refuses a position out of range alone, and its scroll bar then keeps the
    // thumb of the position that stays.
    set_view_field_and_thumb(view_target_scroll_x, 0, to.x);
    set_view_field_and_thumb(view_target_scroll_y, 0, to.y);
    if (std::optional<window_id> frame = only_window(main_inst_)) gui::set_focus(*frame);
}

// The popup at the mouse: the frame point it was clicked at, as a point of the view.
void show_overview_popup(window_id w, const gui::event& e) {
    const std::optional<window_id> frame = only_window(main_inst_);
    const std::optional<window_id> view = only_window(view_inst_);
    if (!frame || !view) return;
    const gui::screen_point s = gui::client_to_screen(w, {e.x, e.y});
    const gui::screen_point f = gui::client_to_screen(*frame, {0, 0});
    const gui::point q = gui::draw_context::for_window(*view).to_logical({s.x - f.x, s.y - f.y});
    const std::string grayed = regi_get_int("Window", window_pref::overview_docked) == 1 ? "Change to Docked" : "Change to Floating";
    show_popup_menu(menu_tag::overview_popup, q.x, q.y, 0, 0, {}, {}, {grayed});
}

}  // namespace

scroll_xy overview_drag_target(int dx, int dy, std::int32_t scroll_x, std::int32_t scroll_y, std::int32_t zoom,
                               int screen_width) {
    const int m = zoom * drag_units_per_zoom;
    return {scroll_x - mul_div(dx, m, screen_width), scroll_y - mul_div(dy, m, screen_width)};
}

void cancel_overview_drag(window_id w) {
    if (oview_drag_.empty()) return;
    const overview_drag_row d = oview_drag_[oview_drag_.first()];
    oview_drag_.clear();
    if (gui::mouse_capture() == w) gui::release_mouse();
    if (d.crossed) gui::invalidate(w);
}

gui::result overview_mouse(window_id w, const gui::event& e) {
    using gui::event_kind;
    switch (e.kind) {
        case event_kind::losefocus:
            cancel_overview_drag(w);
            return std::nullopt;
        case event_kind::mousedown:
            if (e.button == 0) {
                start_drag(w, e);
                return 0;
            }
            show_overview_popup(w, e);
            return 0;
        case event_kind::mousemove:
            if (!oview_drag_.empty()) {
                step_drag(w, e);
                return 0;
            }
            gui::set_window_cursor(w, gui::cursor_code::open_hand);
            hooks::shell.show_status_text("Overview: Drag");
            return 0;
        case event_kind::mouseup:
            if (!oview_drag_.empty() && e.button == 0) {
                end_drag(w, e);
                return 0;
            }
            focus_view_window();
            return 0;
        default:
            return std::nullopt;
    }
}

}  // namespace mdr
