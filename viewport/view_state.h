// Which part of the diagram the view shows: the scroll position, the current level and the
// zoom, kept in pos_ and changed only through change_view_state, which also drives the
// view's scroll bars, the zoom steps and the mouse wheel.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/gui/window_id.h"
#include "platform/tables/ordered_table.h"

namespace mdr {

// The single view-state row.
struct view_pos_row {
    std::int32_t scroll_x = 0;   // -2000..2000
    std::int32_t scroll_y = 0;   // -2000..2000, positive is downwards
    std::int32_t level = 1;      // -250..250
    std::int32_t scale = 10000;  // zoom percent × 100, 100..27500
    std::int32_t zoom = 100;     // scale / 100
    std::int32_t tolerance = 13; // hit tolerance in document units: 1300 / zoom
    friend bool operator==(const view_pos_row&, const view_pos_row&) = default;
};
extern ordered_table<view_pos_row> pos_;

// What was scrolled last: kind 0 the horizontal position, 1 the vertical, 13 a recorded
// displacement (dx, dy).
struct scroll_latest_row {
    std::int32_t kind = 1;
    std::int32_t dx = 0;
    std::int32_t dy = 20;
    friend bool operator==(const scroll_latest_row&, const scroll_latest_row&) = default;
};
extern ordered_table<scroll_latest_row> sbar_latest_;

// Targets of change_view_state.
constexpr int view_target_scroll_x = 0;
constexpr int view_target_scroll_y = 1;
constexpr int view_target_level = 10;
constexpr int view_target_zoom = 11;
constexpr int view_target_wheel = 12;
constexpr int view_target_displacement = 13;

// Codes of change_view_state: the scroll-bar codes, then the unit steps and the zoom codes.
namespace view_code {
constexpr int nothing = 0;
constexpr int line_up = 1;  // or left
constexpr int line_down = 2;
constexpr int page_up = 3;
constexpr int page_down = 4;
constexpr int thumb_position = 5;
constexpr int thumb_track = 6;
constexpr int unit_up = 20;  // one document unit
constexpr int unit_down = 21;
constexpr int zoom_out = 22;  // Scale x 10 / 11
constexpr int zoom_in = 23;   // Scale x 11 / 10
constexpr int set = 24;       // the value given: a position, a level or a zoom percent
}  // namespace view_code

// The view state row (the initial one when none was stored).
view_pos_row get_view_state();

// Field 0 ScrollX, 1 ScrollY, 10 Level, 11 Scale; none for any other field.
std::optional<std::int32_t> get_view_field(int field);

// Stores one field: false when ScrollX, ScrollY or Level would leave its range (nothing
// changes) or the field is unknown. A Scale outside 100..27500 is ignored and succeeds.
bool set_view_field(int field, std::int32_t value);

// set_view_field, then a repaint of the view and, for ScrollX and ScrollY, the scroll bar's
// thumb; false for any other field (after the repaint). Delta is the size of the move,
// which callers pass but the store does not need.
bool set_view_field_and_thumb(int field, std::int32_t delta, std::int32_t value);

// Scrolls, zooms or sets the level; false when a step, a thumb move or a zoom step would
// leave its range (nothing then changes).
bool change_view_state(int target, int code, std::int32_t value);

// Clamps x and y into -2000..2000, stores them, moves the scroll bars, then sets the level.
void set_view_position(int level, std::int32_t x, std::int32_t y);

// Gives the view's scroll bars their range and positions when "Menu" #4 is 1.
void init_view_scrollbars(window_id view);

// Scrolls the view to the level and position a document stored (parameters 369 to 371),
// and marks Fit Window for after the event when parameter 437 is 1.
void restore_view_position();

// The hit tolerance of the current zoom, in document units.
int get_units_per_pixel_of_view();

// The number of levels below the current one the painter shows with it.
int count_lower_levels_shown();

// Back to the start state: (0, 0, 1, 10000, 100, 13) and the latest scroll (1, 0, 20).
void reset_view_state();

// Registers the view state with the base's hooks (zoom, level, saving).
void register_view_state();

}  // namespace mdr
