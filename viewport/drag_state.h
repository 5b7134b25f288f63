// The drag in progress in the diagram view: its single drag_ row and the drag modes, the
// left-button flag lbuttondown_, the auto-scroll marks bumping_, and the time marks that
// bound the click window and the scroll steps. View state, never saved.
#pragma once

#include <cstdint>

#include "platform/tables/ordered_table.h"
#include "shell/state/state_tables.h"
#include "shell/util/rect.h"

namespace mdr {

// Drag modes; there is no mode 2.
namespace drag_mode {
constexpr std::int32_t move_objects = 1;
constexpr std::int32_t scroll_view = 3;
constexpr std::int32_t resize = 4;          // Object handle, Shape handle or inside, bend, Bezier handle
constexpr std::int32_t link = 5;            // new Link, Link end, Link bend, Link control handle
constexpr std::int32_t plot_points = 6;
constexpr std::int32_t erase = 7;
constexpr std::int32_t link_label = 8;
constexpr std::int32_t vertex_or_point = 9;
constexpr std::int32_t lower_level_offset = 10;
constexpr std::int32_t rotate_symbol = 11;
constexpr std::int32_t lower_level_scale = 12;
}  // namespace drag_mode

// ref2 of a Bezier control-handle drag.
constexpr std::uint16_t bezier_handle_marker = 9999;

// A moment in milliseconds of the program's clock; 0 is a moment always past.
using time_mark = std::int64_t;

struct drag_row {
    std::int32_t mode = 0;
    std::int32_t sub = 0;     // the hover code that started the drag, or a code of the mode
    std::uint16_t ref = 0;    // Object, Shape, or the Link's first Object
    std::uint16_t ref2 = 0;   // second Object, the same Object, keys, curvature or 9999
    std::int32_t aux = 0;     // outline kind, link form, vertex number or point kind
    std::int32_t start1 = 0, start2 = 0, start3 = 0, start4 = 0;  // geometry at the press
    std::int32_t cur1 = 0, cur2 = 0, cur3 = 0, cur4 = 0;          // geometry as the mouse moves
    std::int32_t anchor_x = 0;
    std::int32_t anchor_y = 0;
    time_mark mark = 0;       // end of the click window
};

// A press or release in the view as the drag machine takes it: the hover code and the two
// values of the hit test at the point, the modifier keys (1 Shift, 2 Ctrl, 4 Alt), the button
// (0 left, 1 right, 2 middle) and the point in document units.
struct mouse_input {
    int hover = 0;
    int keys = 0;
    int button = 0;
    std::int32_t ref = 0;  // Object, Shape, a Link's first Object, or a point's X
    std::int32_t aux = 0;  // a Link's second Object, or a point's Y
    std::int32_t x = 0;
    std::int32_t y = 0;
};

namespace mouse_button {
constexpr int left = 0;
constexpr int right = 1;
constexpr int middle = 2;
}  // namespace mouse_button

struct bumping_row {
    time_mark mark = 0;
};

// The rectangles a drag row holds: the geometry at the press and as last drawn.
inline rect drag_start_rect(const drag_row& d) { return {d.start1, d.start2, d.start3, d.start4}; }
inline rect drag_cur_rect(const drag_row& d) { return {d.cur1, d.cur2, d.cur3, d.cur4}; }

// At most one row: whoever writes one first ends the drag before.
extern ordered_table<drag_row> drag_;
// Present while the left button is held in the view.
extern flag_table lbuttondown_;
// The moment before which no further auto-scroll step is taken.
extern ordered_table<bumping_row> bumping_;

// The drag in progress, or null.
const drag_row* current_drag();

// Ends any drag and starts row as the one in progress.
void begin_drag(const drag_row& row);

// Now plus hundredths of a second, on the clock tests can set.
time_mark make_time_mark(std::int64_t hundredths);
// True once the clock has reached mark; 0 has always passed.
bool time_mark_passed(time_mark mark);
time_mark now_ms();

// Removes every drag_ row; changes nothing else.
void end_drag();

// Removes the first bumping_ row, when there is one.
void clear_scroll_mark();

// Gives the mouse back after a drag and shows the arrow in the view at once.
void end_pick_mode();

void clear_drag_state();

}  // namespace mdr
