// The list-view binding: a list control inside a host window, its items named by the
// owner's ids, read and written through the lv_ operations. Events and sorting are in
// list_view_events.h.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gui/draw.h"
#include "platform/gui/events.h"
#include "platform/gui/list_control.h"
#include "platform/gui/windows.h"
#include "platform/tables/text_rows.h"

namespace mdr {

// Misuse of the operations, raised as numbered_error.
constexpr int lv_no_list_view = 9000;
constexpr int lv_no_such_item = 9001;
constexpr int lv_column_out_of_range = 9004;

// The id that stands for no item in every result that can name none.
constexpr std::int32_t lv_no_item = 0xffff;

struct lv_item {
    std::int32_t id = 0;
    std::string text;
    std::int32_t large_bitmap = 0;
    std::int32_t small_bitmap = 0;
    int_list states;                     // from {1 focused, 2 selected, 4 cut, 8 drop highlighted}
    std::vector<std::string> sub_texts;  // columns 2, 3, ...
    friend bool operator==(const lv_item&, const lv_item&) = default;
};

enum class lv_alignment { left, right, center };

struct lv_column {
    std::string title;
    int width = 100;
    lv_alignment alignment = lv_alignment::left;
    friend bool operator==(const lv_column&, const lv_column&) = default;
};

// View styles: 0 icon, 1 report, 2 small icon, 3 list.
constexpr int lv_icon_view = 0;
constexpr int lv_report_view = 1;
constexpr int lv_small_icon_view = 2;
constexpr int lv_list_view = 3;

// Style flags.
namespace lv_style {
constexpr int align_top = 0;  // in a returned list: align left is not set
// The control takes the owners' flags as they are.
constexpr int single_selection = gui::list_style::single_selection;
constexpr int show_selection_always = gui::list_style::show_selection_always;
constexpr int sort_ascending = gui::list_style::sort_ascending;
constexpr int sort_descending = gui::list_style::sort_descending;
constexpr int no_label_wrap = gui::list_style::no_label_wrap;
constexpr int auto_arrange = gui::list_style::auto_arrange;
constexpr int edit_labels = gui::list_style::edit_labels;
constexpr int align_left = gui::list_style::align_left;
constexpr int no_scroll = gui::list_style::no_scroll;
constexpr int managed = gui::list_style::all;
}  // namespace lv_style

enum class lv_direction { above = 0x100, below = 0x200, toleft = 0x400, toright = 0x800 };

struct lv_event;
// The owner's callback: true (succeeds) refuses what the control is about to do.
using lv_callback = std::function<bool(window_id host, const lv_event& e)>;

// One row per host that has a list view, with the binding's own tables of that host.
struct lv_info_row {
    window_id host = no_window;
    window_id list_win = no_window;
    lv_callback callback;
    int drag_cursor = 0;
    int drag_start_cursor = 0;
    int column_count = 0;
    // lv_bitmap_index: bitmap id -> picture index, normal (large) and small.
    std::unordered_map<std::int32_t, int> large_index;
    std::unordered_map<std::int32_t, int> small_index;
    // The two bitmaps of each item by id (the row lives in the control).
    std::unordered_map<std::int32_t, std::pair<std::int32_t, std::int32_t>> item_bitmaps;
    // lv_item_order: ids in order of insertion, oldest first.
    std::vector<std::int32_t> item_order;
    std::string advanced;
};

// The host's row; none when the host has no list view.
lv_info_row* lv_find_info(window_id host);
// The host of a list control window; no_window when it is none of ours.
window_id lv_host_of(window_id list_win);
// The host's row, or raises lv_no_list_view.
lv_info_row& lv_info_of(window_id host);

void lv_create(window_id host, int view_style, const int_list& style_flags, const std::vector<lv_column>& columns,
               const std::vector<lv_item>& items, int drag_cursor, int drag_start_cursor, lv_callback callback);
// The same, taking the items' texts instead of copying them.
void lv_create(window_id host, int view_style, const int_list& style_flags, const std::vector<lv_column>& columns,
               std::vector<lv_item>&& items, int drag_cursor, int drag_start_cursor, lv_callback callback);
// Puts the items in place of every item of the host's list view, keeping the control, its
// columns, style and callback: a filter's new rows cost the rows, not a new control. As after
// lv_create, no item is selected or focused, no column shows a sort, and the list shows its top.
void lv_refill(window_id host, std::vector<lv_item>&& items);
// The host's events: size, destroy; nothing else is handled.
gui::result lv_handle_event(window_id host, const gui::event& e);

lv_item lv_get_item(window_id host, std::int32_t id);
void lv_set_item(window_id host, const lv_item& item);
void lv_add_item(window_id host, const lv_item& item);
void lv_delete_item(window_id host, std::int32_t id);
void lv_delete_all_items(window_id host);
std::optional<std::int32_t> lv_get_item_id(window_id host, int row);
std::int32_t lv_find_item_id(window_id host, int row);
std::vector<std::int32_t> lv_get_selected_items(window_id host);
std::int32_t lv_get_focused_item(window_id host);
void lv_select_items(window_id host, const std::vector<std::int32_t>& ids, int on_off);
void lv_focus_item(window_id host, std::int32_t id, int on_off);
std::int32_t lv_get_next_item(window_id host, std::int32_t id, lv_direction direction);
int lv_get_item_count(window_id host);
std::optional<window_id> lv_get_control_window(window_id host);
lv_column lv_get_column(window_id host, int col);
void lv_set_column(window_id host, int col, const lv_column& c);
void lv_insert_column(window_id host, int col, const lv_column& c);
void lv_delete_column(window_id host, int col);
void lv_ensure_visible(window_id host, std::int32_t id);
int lv_get_view_style(window_id host);
void lv_set_view_style(window_id host, int code);
int_list lv_get_style_flags(window_id host);
void lv_set_style_flags(window_id host, const int_list& flags);
std::string lv_get_advanced(window_id host);

}  // namespace mdr
