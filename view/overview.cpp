// The Overview window: opening in either form, placing, closing, the change of form and
// the handler that ties them to the drag and the picture.
#include "view/overview.h"

#include <algorithm>

#include "document/derived.h"
#include "files/hooks.h"
#include "levels/sequencer_panel.h"
#include "platform/gui/cursors.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/hooks.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "viewport/setting_positions.h"
#include "viewport/slideshow_state.h"
#include "viewport/view_layout.h"
#include "viewport/view_state.h"

namespace mdr {

ordered_table<overview_drag_row> oview_drag_;
ordered_table<overview_pos_row> oview_prev_pos_;

namespace {

constexpr rect built_in_prev_pos{3, 22, 203, 172};
constexpr int corner_gap = 4;  // pixels between a first floating Overview and the view's corner
constexpr int min_column_width = 130;
constexpr int min_column_height = 90;
// A floating Overview larger than this is not remembered for the next opening.
constexpr int remembered_width_below = 620;
constexpr int remembered_height_below = 420;
// A move that ends with the left edge this far inside the Sequencer column docks.
constexpr int dock_reach = 30;

bool docked_form() { return regi_get_int("Window", window_pref::overview_docked) == 1; }

// Until a floating Overview was closed somewhere, it opens in the view's bottom right
// corner: the diagram starts at the view's top left, which it would cover there.
rect floating_client_rect() {
    if (!oview_prev_pos_.empty()) return oview_prev_pos_[oview_prev_pos_.first()].client;
    const std::optional<window_id> view = only_window(view_inst_);
    if (!view) return built_in_prev_pos;
    const int w = built_in_prev_pos.right - built_in_prev_pos.left, h = built_in_prev_pos.bottom - built_in_prev_pos.top;
    const gui::screen_rect v = gui::outer_rect(*view);
    // The frame around the client area: what the caption and border add on each side.
    const gui::screen_rect o = gui::captioned_outer_rect({0, 0, w, h});
    const int right = std::max(v.right - corner_gap - (o.right - w), v.left + w);
    const int bottom = std::max(v.bottom - corner_gap - (o.bottom - h), v.top - o.top + h);
    return {right - w, bottom - h, right, bottom};
}

// Docking at the end of a move: the floating Overview's left edge lies well inside the
// open Sequencer column.
bool ends_on_sequencer_column(window_id w) {
    const int width = hooks::shell.sequencer_panel_width();
    return width > 0 && !docked_form() && gui::outer_rect(w).left < width - dock_reach;
}

void on_close_request(window_id w) {
    const gui::screen_rect r = gui::captioned_client_rect(gui::outer_rect(w));
    if (!docked_form() && r.width() < remembered_width_below && r.height() < remembered_height_below) {
        oview_prev_pos_.clear();
        oview_prev_pos_.push_back({{r.left, r.top, r.right, r.bottom}});
    }
    toggle_menu_check(menu_tag::overview);
}

void on_destroy(window_id w) {
    cancel_overview_drag(w);
    set_menu_check(menu_tag::overview, 0);
    oview_inst_.erase_if([w](const window_row& r) { return r.win == w; });
    drop_overview_picture();
    if (docked_form()) place_sequencer_panel();
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Opening and placing

void open_overview_window(window_id frame) {
    if (!oview_inst_.empty()) return;
    if (get_view_state().zoom <= 50) change_view_state(view_target_zoom, view_code::set, 100);
    const bool docked = docked_form();
    if (docked && !is_menu_checked(menu_tag::sequencer)) {
        regi_set_int("Window", window_pref::dock_width, std::max(regi_get_int("Window", window_pref::dock_width), min_column_width));
        set_menu_check(menu_tag::sequencer, 1);
        layout_view_window();
    }
    gui::window_spec desc;
    desc.kind = gui::window_kind::child;
    desc.parent = frame;
    desc.title = "Overview";
    // Floating, a small captioned window that the user moves, sizes and closes; docked, a
    // plain panel that the column places.
    if (!docked) {
        const rect c = floating_client_rect();
        desc.rect = gui::captioned_outer_rect({c.left, c.top, c.right, c.bottom});
        desc.captioned = true;
        desc.close_box_only = true;
    }
    desc.on_event = win_oview_eh;
    const window_id w = gui::create_window(desc);
    if (!gui::is_window(w)) return;
    gui::raise_window(w);
    if (docked) {
        regi_set_int("Window", window_pref::dock_width, std::max(regi_get_int("Window", window_pref::dock_width), min_column_width));
        regi_set_int("Window", window_pref::overview_height, std::max(regi_get_int("Window", window_pref::overview_height), min_column_height));
        layout_view_window();
        place_overview_window();
        place_sequencer_panel();
    } else {
        place_overview_window();
    }
}

// ---------------------------------------------------------------- [SECTION] Commands

void overview_menu_command() {
    if (toggle_menu_check(menu_tag::overview) == 1) {
        if (std::optional<window_id> frame = only_window(main_inst_)) open_overview_window(*frame);
        // A check mark without a window would make the next command close nothing.
        if (oview_inst_.empty()) set_menu_check(menu_tag::overview, 0);
        return;
    }
    if (std::optional<window_id> w = only_window(oview_inst_)) gui::destroy_window(*w);
}

bool do_overview_popup_command(int tag) {
    if (tag != menu_tag::change_to_floating && tag != menu_tag::change_to_docked && tag != menu_tag::close_overview)
        return false;
    // Closed now, opened again after the event that asked: the old window's destroy has run
    // by then, even when the change started inside the Overview's own event.
    if (!oview_inst_.empty()) overview_menu_command();
    if (tag == menu_tag::close_overview) return true;
    regi_set_int("Window", window_pref::overview_docked, tag == menu_tag::change_to_docked ? 1 : 0);
    gui::post_call(overview_menu_command);
    return true;
}

void auto_open_overview(int setting, std::int32_t zoom) {
    if (setting == 0) return;
    const bool open = !oview_inst_.empty();
    // A running slideshow keeps the Overview as it is, as it refuses the Overview command.
    if ((zoom <= 50) == open || is_slideshow_running()) return;
    overview_menu_command();
}

// ---------------------------------------------------------------- [SECTION] Handler

gui::result win_oview_eh(window_id w, const gui::event& e) {
    using gui::event_kind;
    switch (e.kind) {
        case event_kind::create:
            oview_inst_.clear();
            oview_inst_.push_back({w});
            gui::set_window_cursor(w, gui::cursor_code::open_hand);
            return 0;
        case event_kind::losefocus:
        case event_kind::mousedown:
        case event_kind::mousemove:
        case event_kind::mouseup:
            return overview_mouse(w, e);
        case event_kind::native:
            if (e.message != gui::native_message::move_size_end) return std::nullopt;
            if (ends_on_sequencer_column(w)) {
                do_overview_popup_command(menu_tag::change_to_docked);
                return 0;
            }
            place_overview_window();
            gui::invalidate(w);
            return 0;
        case event_kind::size:
            gui::invalidate(w);
            focus_view_window();
            return 0;
        case event_kind::update:
            paint_overview(w);
            return 0;
        case event_kind::closerequest:
            on_close_request(w);
            return std::nullopt;
        case event_kind::destroy:
            on_destroy(w);
            return 0;
        default:
            return std::nullopt;
    }
}

void register_overview() {
    oview_prev_pos_.clear();
    hooks::files.auto_open_overview = [](int setting, std::int32_t zoom) { auto_open_overview(setting, zoom); };
}

}  // namespace mdr
