// The view's cursors and status hints: the hover-code and handle tables, set_cursor_and_hint
// that shows a cursor with its hint while the mouse moves, and the view's busy cursor.
#pragma once

#include <optional>
#include <utility>

#include "platform/gui/window_id.h"
#include "platform/tables/ordered_table.h"

namespace mdr {

// Status hints the view shows with its cursors, by number.
namespace status_hint {
constexpr int shape_move = 4;  // "Shape: Drag to Move"
constexpr int none = 6;        // the empty hint text
constexpr int change_size = 9;
constexpr int margin = 13;     // "Margin: Click to Scroll"
}  // namespace status_hint

// The cursor last set through set_window_cursor on any window, and the status hint last
// shown with a cursor by set_cursor_and_hint. At most one row; none at start (cursor 0).
struct cursor0_row {
    int cursor = 0;
    int hint = 0;
};
extern ordered_table<cursor0_row> cursor0_;

// Puts the cursor code on w (now and whenever the mouse is over it) and records it in cursor0_.
void set_window_cursor(window_id w, int cursor);

// Table 1: the (cursor, hint) of a hover code; table 2: the (Cursor1, Cursor2) of a resize
// handle. None when no row has the key or the table is neither 1 nor 2.
std::optional<std::pair<int, int>> get_cursor_para(int table, int key);

// The hover feedback of the view: nothing while an Object creation or a same-as pick is
// pending, nor when the cursor and the hint are both those already shown (the hint still in
// the status line), nor without a view window. Otherwise the view gets the cursor and the status window the hint.
void set_cursor_and_hint(int cursor, int hint);

// Flag 1 the wait cursor on the view, 0 the arrow; false for any other flag and without a
// view window.
bool set_busy_cursor(int flag);

// Back to the start: no cursor recorded.
void reset_cursor_hints();

// Gives the base's hook its owner.
void register_cursor_hints();

}  // namespace mdr
