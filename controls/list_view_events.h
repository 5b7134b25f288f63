// What a list view tells its owner (the event records), the owner's answer, label edits,
// drags out of and onto list views, and sorting by the owner's comparison or a column.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "controls/drag_drop.h"
#include "controls/list_view.h"
#include "platform/gui/list_control.h"

namespace mdr {

// Numbered in the order the owners' code knows them.
enum class lv_event_kind {
    outofmemory = 1,
    setfocus,
    losefocus,
    return_key,   // id: the focused item, lv_no_item when none
    click,        // point
    dblclick,
    rclick,
    rdblclick,
    keydown,      // key, sign-extended from 16 bits
    selecting,    // id, on_off
    selected,
    focusing,
    focused,
    columnclick,  // column, 1-based
    edit,         // id
    modified,     // id, text
    begindrag,    // id
    drag,         // source, text, point, id (lv_no_item over empty space)
    drop,
    beginrdrag,
    rdrag,
    rdrop,
    none,
};

struct lv_event {
    lv_event_kind kind = lv_event_kind::none;
    std::int32_t id = 0;
    int on_off = 0;
    gui::screen_point point;
    std::int32_t key = 0;
    int column = 0;
    std::string text;
    window_id source = no_window;
};

// The control's notes, decoded into events for the owner; answers true to refuse.
bool lv_notify(window_id list_win, const gui::list_note& note);

// The handler of the list control's own window: follows the mouse during an item drag.
gui::result lv_subclass_eh(window_id list_win, const gui::event& e);

// The drag-and-drop callback of every list control window.
void lv_dd_cb(window_id list_win, const dd_mess& m);

// The record a dragged item travels as, in the document file's row text form.
struct lv_dragdrop {
    lv_item item;
    std::string advanced;
    friend bool operator==(const lv_dragdrop&, const lv_dragdrop&) = default;
};
std::string lv_write_dragdrop(const lv_dragdrop& d);
// The longest drag text taken.
constexpr std::size_t lv_max_drag_text = std::size_t{1} << 20;
// None for any text that is not exactly one such record.
std::optional<lv_dragdrop> lv_read_dragdrop(std::string_view text);

// The item dragged out of a list view now, if any.
struct lv_drag_row {
    window_id host = no_window;
    std::int32_t id = 0;
};
std::optional<lv_drag_row> lv_current_drag();

// The owner's comparison: whether id1 goes before id2; none when it fails (counted as
// before).
using lv_compare = std::function<std::optional<bool>(window_id host, std::int32_t id1, std::int32_t id2, int param)>;
void lv_sort_items(window_id host, int param, const lv_compare& compare);

enum class lv_sort_order { ascending, descending, unsorting };
void lv_sort_by_column(window_id host, lv_sort_order order, int column, int top_fixed, int bottom_fixed);

}  // namespace mdr
