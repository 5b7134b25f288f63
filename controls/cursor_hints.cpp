// The view's cursors and status hints: the hover-code and handle tables, set_cursor_and_hint
// and the busy cursor.
#include "controls/cursor_hints.h"

#include <iterator>

#include "controls/status_items.h"
#include "document/hooks.h"
#include "platform/gui/cursors.h"
#include "platform/gui/windows.h"
#include "shell/state/hover_codes.h"
#include "shell/state/state_tables.h"

namespace mdr {

ordered_table<cursor0_row> cursor0_;

namespace {

namespace cc = gui::cursor_code;

struct cursor_para_row {
    int hover_code;
    int cursor;
    int hint;  // an id of the status window's hint texts
};

// hover code, cursor, hint; the first row of a code counts.
constexpr cursor_para_row cursor_para_[] = {
    {hover::void_area, cc::thin_cross, 10},        // "Void: Sh+Drag to Scroll"
    {hover::point, cc::point, 11},                 // "Point"
    {hover::object_band, cc::hand_move, 2},        // "Object: Click to Mark, Drag to Move"
    {hover::object_action, cc::hand_link, 1},      // "Object: Click to Activate, Drag to create Link"
    {hover::object_no_action, cc::hand_no_action, 5},  // "Object with no Action"
    {hover::link, cc::link, 3},                    // "Link: Click to Mark"
    {hover::symbol_centre, cc::rotate, 16},        // "Rotate"
    {hover::link_end1, cc::link_boxes, 14},        // "Link: Drag to Move"
    {hover::link_end2, cc::link_boxes, 14},        // "Link: Drag to Move"
    {hover::label, cc::move_label, 12},            // "Label: Drag to Move"
    {hover::shape, cc::shape, 7},                  // "Shape: Click to Mark"
    {hover::vertex, cc::up_arrow, 18},             // "Change shape"
    {hover::line_midpoint, cc::rotate, 17},        // "Link: Drag to Bend"
    {hover::link_midpoint, cc::rotate, 17},        // "Link: Drag to Bend"
    {hover::control_point1, cc::rotate, 18},       // "Change shape"
    {hover::control_point2, cc::rotate, 18},       // "Change shape"
};
static_assert(std::size(cursor_para_) == 16);

struct cursor_para2_row {
    int handle;
    int cursor1;
    int cursor2;  // the corners' diagonals swapped
};

// handle (1 left-top, clockwise to 8 left middle, 9 inside, 0 locked), Cursor1, Cursor2
constexpr cursor_para2_row cursor_para2_[] = {
    {1, cc::size_nwse, cc::size_nesw},
    {2, cc::size_ns, cc::size_ns},
    {3, cc::size_nesw, cc::size_nwse},
    {4, cc::size_we, cc::size_we},
    {5, cc::size_nwse, cc::size_nesw},
    {6, cc::size_ns, cc::size_ns},
    {7, cc::size_nesw, cc::size_nwse},
    {8, cc::size_we, cc::size_we},
    {9, cc::move, cc::move},
    {0, cc::cross, cc::cross},
};
static_assert(std::size(cursor_para2_) == 10);

cursor0_row last_shown() { return cursor0_.empty() ? cursor0_row{} : cursor0_[cursor0_.first()]; }

void record(cursor0_row row) {
    cursor0_.clear();
    cursor0_.push_back(row);
}

}  // namespace

void set_window_cursor(window_id w, int cursor) {
    // The layer releases the cursor it showed before; it knows every code it is given.
    gui::set_window_cursor(w, cursor);
    record({cursor, last_shown().hint});
}

std::optional<std::pair<int, int>> get_cursor_para(int table, int key) {
    if (table == 1) {
        for (const cursor_para_row& r : cursor_para_)
            if (r.hover_code == key) return std::pair{r.cursor, r.hint};
    } else if (table == 2) {
        for (const cursor_para2_row& r : cursor_para2_)
            if (r.handle == key) return std::pair{r.cursor1, r.cursor2};
    }
    return std::nullopt;
}

void set_cursor_and_hint(int cursor, int hint) {
    if (!create_obj_later_.empty() || !same_as_.empty()) return;
    std::optional<window_id> view = only_window(view_inst_);
    if (!view) return;
    // The hint counts as much as the cursor: two hover codes that share a cursor (Rotate
    // and Change shape) each show their own hint. The view's own cursor counts too, since
    // a pick or a drag may have put another on it directly, and so does the status line,
    // which a dialog or a notice may have given a text of its own meanwhile.
    const cursor0_row last = last_shown();
    if (last.cursor == cursor && last.hint == hint && gui::window_cursor(*view) == cursor &&
        single_value(txt_, 0) == hint)
        return;
    set_window_cursor(*view, cursor);
    record({cursor, hint});
    show_status_hint(hint);
}

bool set_busy_cursor(int flag) {
    if (flag != 0 && flag != 1) return false;
    std::optional<window_id> view = only_window(view_inst_);
    if (!view) return false;
    set_window_cursor(*view, flag == 1 ? gui::cursor_code::wait : gui::cursor_code::arrow);
    return true;
}

void reset_cursor_hints() { cursor0_.clear(); }

void register_cursor_hints() { hooks::document.set_cursor_and_hint = set_cursor_and_hint; }

}  // namespace mdr
