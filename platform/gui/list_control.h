// A list control in its own child window: rows of an owner's id, a label, sub-texts, two
// picture indices and state bits, shown as report (columns with a header), icons, small
// icons or a list; selection, focus, label edits and drags are told to the owner first.
//
// [SECTION] Rows and styles   [SECTION] Control   [SECTION] Rows   [SECTION] Views   [SECTION] Test entries
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/draw.h"
#include "platform/gui/windows.h"

namespace mdr::gui {

// ---------------------------------------------------------------- [SECTION] Rows and styles

// Item state bits, as the owners store them.
namespace list_state {
constexpr int focused = 1;
constexpr int selected = 2;
constexpr int cut = 4;
constexpr int drop_highlighted = 8;
}  // namespace list_state

struct list_row {
    std::int32_t id = 0;
    std::vector<std::string> texts;  // the label, then the texts of columns 2, 3, ...
    int large_image = -1;            // index in the normal pictures, -1 none
    int small_image = -1;            // index in the small pictures, -1 none
    int states = 0;                  // list_state bits
};

enum class list_align { left = 0, right = 1, center = 2 };

struct list_column {
    std::string title;
    int width = 100;
    list_align align = list_align::left;
};

enum class list_view_mode { icon = 0, report = 1, small_icon = 2, list = 3 };

// Style bits the control understands.
namespace list_style {
constexpr int single_selection = 0x4;
constexpr int show_selection_always = 0x8;
constexpr int sort_ascending = 0x10;   // rows find their place by label as they are inserted
constexpr int sort_descending = 0x20;
constexpr int no_label_wrap = 0x80;
constexpr int auto_arrange = 0x100;
constexpr int edit_labels = 0x200;
constexpr int align_left = 0x800;
constexpr int no_scroll = 0x2000;
constexpr int all = 0x3bbc;
}  // namespace list_style

// What the control tells its owner. item_changing comes before a change of the focused or
// selected bit of a row (old_state, new_state), item_changed after it.
enum class list_note_kind {
    click, dblclick, rclick, rdblclick,  // point
    return_key,
    setfocus, killfocus,
    item_changing, item_changed,         // row, old_state, new_state
    column_click,                        // column, 0-based
    begin_edit,                          // row
    end_edit,                            // row, text: the new label (a cancelled edit tells nothing)
    begin_drag, begin_rdrag,             // row, point
    keydown,                             // key: virtual key code
};

struct list_note {
    list_note_kind kind = list_note_kind::click;
    int row = -1;
    int old_state = 0;
    int new_state = 0;
    int column = 0;
    int key = 0;
    screen_point point;  // the list window's client pixels
    std::string text;
};

// Answers true to refuse what the note announces (item_changing, begin_edit, end_edit,
// begin_drag, begin_rdrag); the answer to the other notes is not used. Called on the GUI
// thread; an exception stops at the control and counts as no refusal.
using list_notify = std::function<bool(window_id list, const list_note& note)>;

// ---------------------------------------------------------------- [SECTION] Control

// Creates a list control as a child window of parent at rect (parent client pixels).
// The window's own handler (may be empty) hears its mouse events while it holds the
// mouse capture, and the events of any window.
window_id create_list_control(window_id parent, const screen_rect& rect, list_view_mode mode, int style,
                              list_notify notify, handler on_event = {});
bool is_list_control(window_id list);

int list_style_of(window_id list);
void set_list_style(window_id list, int style);
list_view_mode list_mode_of(window_id list);
void set_list_mode(window_id list, list_view_mode mode);

// Pictures by index in the normal (large) or small set. A set shows every picture at the
// size of its largest one.
int add_list_picture(window_id list, bool small, const draw_context& picture);
int list_picture_count(window_id list, bool small);

colour list_text_colour(window_id list);
colour list_back_colour(window_id list);

// ---------------------------------------------------------------- [SECTION] Columns

int list_column_count(window_id list);
std::optional<list_column> list_column_at(window_id list, int index);
void set_list_column(window_id list, int index, const list_column& c);
void insert_list_column(window_id list, int index, const list_column& c);  // index clamped
void delete_list_column(window_id list, int index);
// Shows the sort arrow in a column's header; column -1 shows none.
void show_list_sort(window_id list, int column, bool ascending);

// ---------------------------------------------------------------- [SECTION] Rows

int list_row_count(window_id list);

// Replaces every row (no notes). With a sort style the rows take their places by label.
void set_list_rows(window_id list, std::vector<list_row> rows);
// Inserts a row before row `at` (at the end for at past it) or, with a sort style, where
// its label belongs; answers the row it took. No notes. O(1) at the end of an unsorted list.
int insert_list_row(window_id list, int at, list_row row);
void delete_list_row(window_id list, int row);
void clear_list_rows(window_id list);

// The row of an id, O(1); none when no row has it.
std::optional<int> list_row_of_id(window_id list, std::int32_t id);
// The row with its state bits; none for a row out of range.
std::optional<list_row> list_row_at(window_id list, int row);
// The id of a row without copying it; none for a row out of range.
std::optional<std::int32_t> list_id_at(window_id list, int row);
const std::string* list_text_at(window_id list, int row, int column);

// Rewrites the row's texts (those given; further columns keep theirs), pictures and state
// bits. A change of the focused or selected bit is told as the user's would be, and a
// refused change keeps those bits.
void set_list_row(window_id list, int row, const list_row& r);
// Changes the bits of mask to bits; answers false when the owner refused.
bool set_list_row_states(window_id list, int row, int mask, int bits);

// The rows whose stored bits (cut, drop highlighted) hold any of bits, in row order. O(rows).
std::vector<int> list_rows_with_state(window_id list, int bits);

// The selected rows in no fixed order, O(selected); the focused row, none when none.
std::vector<int> list_selected_rows(window_id list);
std::optional<int> list_focused_row(window_id list);

// Puts rows first..last-1 in the order `before` gives, stable: a row goes before an earlier
// one only when before(later, earlier) answers true, and each merge step asks once, so any
// answers give a permutation of the rows.
using list_before = std::function<bool(const list_row& a, const list_row& b)>;
void sort_list_rows(window_id list, int first, int last, const list_before& before);

// ---------------------------------------------------------------- [SECTION] Views

// The row under a point of the list window's client pixels, none on empty space.
std::optional<int> list_row_at_point(window_id list, screen_point p);
void ensure_list_row_visible(window_id list, int row);
// The nearest row in a direction: 0 above, 1 below, 2 left, 3 right; none when none.
std::optional<int> list_next_row(window_id list, int row, int direction);
screen_point list_item_position(window_id list, int row);
// Starts editing the row's label when the style allows it and the owner agrees.
void begin_list_edit(window_id list, int row);
bool list_editing(window_id list);

// ---------------------------------------------------------------- [SECTION] Test entries

// What the user does, sent through the toolkit as the user's own input would arrive.
void click_list_row(window_id list, int row, int button, int key_state, bool twice = false);
void press_list_key(window_id list, int virtual_key, int key_state = 0);
void click_list_header(window_id list, int column);
void focus_list(window_id list);
// Presses button on the row and moves the mouse far enough to start a drag.
void drag_list_row(window_id list, int row, int button);
// Ends the label edit in progress: with the text typed and Return, or with Escape.
void finish_list_edit(window_id list, const std::optional<std::string>& text);
// The control as it shows, as an image.
draw_context grab_list_control(window_id list);

}  // namespace mdr::gui
