// The view's scroll position, level and zoom: the one store of that state, the rules that
// turn scroll-bar events, arrow keys, wheel turns and zoom steps into changes of it, and
// the view's scroll bars that follow it.
//
// [SECTION] Tables   [SECTION] Fields   [SECTION] Changes   [SECTION] Readers   [SECTION] Hooks
#include "shell/state/change_marks.h"
#include "viewport/view_state.h"

#include <algorithm>
#include <limits>

#include "document/entities.h"
#include "document/hooks.h"
#include "document/open_document.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/save_document.h"
#include "platform/gui/text_widths.h"
#include "platform/gui/windows.h"
#include "shell/hooks.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "shell/state/status_item_codes.h"
#include "shell/ui/dialog_common.h"
#include "shell/util/numeric.h"
#include "viewport/drag_state.h"
#include "viewport/setting_positions.h"
#include "viewport/view_scroll.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Tables

ordered_table<view_pos_row> pos_;
ordered_table<scroll_latest_row> sbar_latest_;

namespace {

constexpr std::int32_t scroll_limit = 2000;
constexpr std::int32_t min_scale = 100;
constexpr std::int32_t max_scale = 27500;

constexpr int field_scroll_x = 0;
constexpr int field_scroll_y = 1;
constexpr int field_level = 10;
constexpr int field_scale = 11;


// Step codes: the new position is the current one minus delta.
struct displacement_row {
    int code;
    std::int32_t delta;
};
constexpr displacement_row displacement_[] = {
    {view_code::line_up, 40},
    {view_code::line_down, -40},
    {view_code::page_up, 200},
    {view_code::page_down, -200},
    {view_code::unit_up, 1},
    {view_code::unit_down, -1},
};

// Zoom steps: Scale × numerator / denominator.
struct zoom_ratio_row {
    int code;
    int numerator;
    int denominator;
};
constexpr zoom_ratio_row zoom_ratio_[] = {
    {view_code::zoom_out, 10, 11},
    {view_code::zoom_in, 11, 10},
};

const displacement_row* displacement_of(int code) {
    for (const displacement_row& r : displacement_)
        if (r.code == code) return &r;
    return nullptr;
}

const zoom_ratio_row* zoom_ratio_of(int code) {
    for (const zoom_ratio_row& r : zoom_ratio_)
        if (r.code == code) return &r;
    return nullptr;
}

// The single row of a one-row table; the initial row until one is stored.
template <class Row>
Row only_row(const ordered_table<Row>& t) {
    return t.empty() ? Row{} : t[t.first()];
}

template <class Row>
void replace_row(ordered_table<Row>& t, const Row& row) {
    t.clear();
    t.push_back(row);
}

bool in_range(std::int64_t v, std::int64_t low, std::int64_t high) { return v >= low && v <= high; }

// A 64-bit result brought back into an int; values beyond are out of every range anyway.
std::int32_t saturate(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

void move_thumb(int bar, std::int32_t pos) {
    if (std::optional<window_id> view = only_window(view_inst_)) gui::set_scroll_pos(*view, bar, pos);
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Fields

view_pos_row get_view_state() { return only_row(pos_); }

std::optional<std::int32_t> get_view_field(int field) {
    const view_pos_row p = get_view_state();
    switch (field) {
        case field_scroll_x: return p.scroll_x;
        case field_scroll_y: return p.scroll_y;
        case field_level: return p.level;
        case field_scale: return p.scale;
        default: return std::nullopt;
    }
}

bool set_view_field(int field, std::int32_t value) {
    view_pos_row p = get_view_state();
    switch (field) {
        case field_scroll_x:
        case field_scroll_y:
            if (!in_range(value, -scroll_limit, scroll_limit)) return false;
            (field == field_scroll_x ? p.scroll_x : p.scroll_y) = value;
            replace_row(pos_, p);
            return true;
        case field_level:
            if (!in_range(value, lowest_level, highest_level)) return false;
            p.level = value;
            replace_row(pos_, p);
            mark_status_changed(status_item::level);
            return true;
        case field_scale:
            if (!in_range(value, min_scale, max_scale)) return true;
            // Labels are measured in fonts scaled to the zoom: those of earlier zooms than the
            // last two go, so the widths kept follow the document and not the zooms shown.
            if (value != p.scale) gui::forget_unused_text_widths();
            p.scale = value;
            p.zoom = value / 100;
            p.tolerance = 1300 / p.zoom;
            replace_row(pos_, p);
            mark_status_changed(status_item::scale);
            return true;
        default: return false;
    }
}

bool set_view_field_and_thumb(int field, std::int32_t /*delta*/, std::int32_t value) {
    const view_pos_row before = get_view_state();
    const bool scroll = field == field_scroll_x || field == field_scroll_y;
    // Inverted marks come off while the mapping they were drawn under still holds: erased
    // after the change they would be inverted where they never were, and the moved picture
    // would carry the old ones along. A drag's marks go with its full repaint.
    if (scroll && current_drag() == nullptr) hooks::document.reset_mouse_over_state();
    if (!set_view_field(field, value)) return false;
    // Every scroll step of the bars, keys, wheel and Overview passes here.
    if (!scroll) {
        mark_view_changed();
        return false;
    }
    show_view_scrolled(before);
    move_thumb(field, value);
    return true;
}

// ---------------------------------------------------------------- [SECTION] Changes

namespace {

// The scaled positions are stored one after the other; when the second leaves its range
// the first is put back, so a refused step changes nothing at all.
bool zoom_step(const zoom_ratio_row& ratio) {
    const view_pos_row before = get_view_state();
    const std::int32_t scale = mul_div(before.scale, ratio.numerator, ratio.denominator);
    if (!in_range(scale, min_scale, max_scale)) return true;
    const std::int32_t x = mul_div(before.scroll_x, ratio.numerator, ratio.denominator);
    const std::int32_t y = mul_div(before.scroll_y, ratio.numerator, ratio.denominator);
    if (!set_view_field(field_scroll_x, x)) return false;
    if (!set_view_field(field_scroll_y, y)) {
        set_view_field(field_scroll_x, before.scroll_x);
        return false;
    }
    move_thumb(field_scroll_x, x);
    move_thumb(field_scroll_y, y);
    set_view_field(field_scale, scale);
    mark_view_changed();
    return true;
}

// A wheel turn after a recorded displacement: forward (code 1) moves the view back by it,
// backward repeats it.
bool wheel_by_displacement(int code, const scroll_latest_row& latest) {
    const view_pos_row p = get_view_state();
    const std::int64_t f = 2 * std::int64_t{code} - 1;
    const bool x_ok = change_view_state(view_target_scroll_x, view_code::thumb_position,
                                        saturate(p.scroll_x - std::int64_t{latest.dx} * f));
    const bool y_ok = change_view_state(view_target_scroll_y, view_code::thumb_position,
                                        saturate(p.scroll_y - std::int64_t{latest.dy} * f));
    replace_row(sbar_latest_, latest);  // the two moves overwrote it
    return x_ok && y_ok;
}

}  // namespace

bool change_view_state(int target, int code, std::int32_t value) {
    const scroll_latest_row latest = only_row(sbar_latest_);
    if (target == view_target_wheel) {
        if (value == 0 && latest.kind == view_target_displacement) return wheel_by_displacement(code, latest);
        // One line on the bar used last, whatever the size of the turn.
        return change_view_state(latest.kind, code == 1 ? view_code::line_up : view_code::line_down, 0);
    }
    if (target == view_target_scroll_x || target == view_target_scroll_y) replace_row(sbar_latest_, {target, 0, 0});
    if (target == view_target_displacement) {
        replace_row(sbar_latest_, {view_target_displacement, code, value});
        return true;
    }
    if (code == view_code::nothing) return true;
    if (target == view_target_zoom)
        if (const zoom_ratio_row* ratio = zoom_ratio_of(code)) return zoom_step(*ratio);
    if (code == view_code::thumb_position || code == view_code::thumb_track) {
        const std::optional<std::int32_t> old = get_view_field(target);
        if (!old) return false;
        return set_view_field_and_thumb(target, saturate(std::int64_t{*old} - value), value);
    }
    if (target == view_target_zoom && code == view_code::set) {
        // Zoom percentages outside 1..275 are ignored.
        const std::int64_t scale = std::int64_t{value} * 100;
        if (in_range(scale, min_scale, max_scale)) {
            set_view_field(field_scale, static_cast<std::int32_t>(scale));
            mark_view_changed();
        }
        return true;
    }
    if (code == view_code::set && set_view_field(target, value)) {
        mark_view_changed();
        return true;
    }
    if (const displacement_row* step = displacement_of(code)) {
        const std::optional<std::int32_t> current = get_view_field(target);
        if (!current) return false;
        return set_view_field_and_thumb(target, step->delta, *current - step->delta);
    }
    return true;
}

void set_view_position(int level, std::int32_t x, std::int32_t y) {
    const view_pos_row before = get_view_state();
    x = std::clamp(x, -scroll_limit, scroll_limit);
    y = std::clamp(y, -scroll_limit, scroll_limit);
    set_view_field(field_scroll_x, x);
    set_view_field(field_scroll_y, y);
    move_thumb(field_scroll_x, x);
    move_thumb(field_scroll_y, y);
    change_view_state(view_target_level, view_code::set, level);
    // A level out of range is refused without a repaint; the new position still needs one.
    if (!in_range(level, lowest_level, highest_level) && (x != before.scroll_x || y != before.scroll_y))
        mark_view_changed();
}

void init_view_scrollbars(window_id view) {
    if (regi_get_int("Menu", menu_pref::scroll_bars) != 1) return;
    const view_pos_row p = get_view_state();
    gui::set_scroll_range(view, gui::horizontal_bar, -scroll_limit, scroll_limit);
    gui::set_scroll_range(view, gui::vertical_bar, -scroll_limit, scroll_limit);
    gui::set_scroll_pos(view, gui::horizontal_bar, p.scroll_x);
    gui::set_scroll_pos(view, gui::vertical_bar, p.scroll_y);
}

void reset_view_state() {
    replace_row(pos_, view_pos_row{});
    replace_row(sbar_latest_, scroll_latest_row{});
}

// ---------------------------------------------------------------- [SECTION] Readers

int get_units_per_pixel_of_view() { return get_view_state().tolerance; }

// Kept within 0..500, the most levels there are, since parameters 51 and 366 come from the
// document file.
int count_lower_levels_shown() {
    constexpr std::int64_t most_levels = 2 * highest_level;
    const std::int64_t shown = get_para(para::lower_levels_shown);
    const std::int64_t n =
        shown == 0 ? std::int64_t{get_para(para::highest_level)} - get_view_state().level : shown - 1;
    return static_cast<int>(std::clamp<std::int64_t>(n, 0, most_levels));
}

void restore_view_position() {
    set_view_position(saturate(std::int64_t{get_para(para::current_level)} + 1), get_para(para::scroll_x), get_para(para::scroll_y));
    if (get_para(para::fit_on_open) == 1) mark_fit_window();
}

// ---------------------------------------------------------------- [SECTION] Hooks

void register_view_state() {
    hooks::shell.units_per_pixel = get_units_per_pixel_of_view;
    hooks::shell.current_view_level = [] { return static_cast<int>(get_view_state().level); };
    hooks::document.get_view_state = [] {
        const view_pos_row p = get_view_state();
        return hooks::view_state{p.level, p.zoom, p.scroll_x, p.scroll_y};
    };
}

}  // namespace mdr
