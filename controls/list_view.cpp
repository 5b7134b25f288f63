// The lv_ operations on a host's list view. The control is the store of labels, texts and
// states and finds a row by id in O(1); the binding keeps per host what the control does
// not know: the owner's callback, the drag cursors, bitmap ids and the order of insertion.
#include "controls/list_view.h"

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <unordered_set>

#include "controls/control_bitmaps.h"
#include "controls/list_view_events.h"
#include "platform/error.h"
#include "platform/gui/list_control.h"

namespace mdr {

namespace {

// Built on first use. An unordered_map keeps its elements in place when others are added, so a
// reference to one host's row stays valid until forget erases that row.
std::unordered_map<window_id, lv_info_row>& lv_info_() {
    static std::unordered_map<window_id, lv_info_row> t;
    return t;
}

// The way back from a list control to its host, for handlers that are given only the control's
// window. create_list and forget keep it in step with lv_info_.
std::unordered_map<window_id, window_id>& host_of_list_() {
    static std::unordered_map<window_id, window_id> t;
    return t;
}

[[noreturn]] void fail_with(int number) { throw numbered_error(number); }

// Or-ing makes a repeated state count once, and a value that is not exactly 1, 2, 4 or 8 is
// skipped: {8, 1, 1, 3} gives 9.
int state_sum(const int_list& states) {
    int s = 0;
    for (std::int32_t v : states)
        if (v == 1 || v == 2 || v == 4 || v == 8) s |= v;
    return s;
}

// The bits among 8, 4, 2, 1 that are set, in that order.
int_list state_list(int bits) {
    // The inverse of state_sum: 9 gives {8, 1}, and higher bits are ignored.
    int_list out;
    for (int b : {8, 4, 2, 1})
        if (bits & b) out.push_back(b);
    return out;
}

gui::list_align align_of(lv_alignment a) {
    return a == lv_alignment::right ? gui::list_align::right
           : a == lv_alignment::center ? gui::list_align::center
                                       : gui::list_align::left;
}

lv_alignment alignment_of(gui::list_align a) {
    return a == gui::list_align::right ? lv_alignment::right
           : a == gui::list_align::center ? lv_alignment::center
                                          : lv_alignment::left;
}

// The picture index of a bitmap in one set, loading it the first time the host uses it.
// Pictures stay for the life of the control, so adding an item costs its own bitmaps only.
int picture_of(lv_info_row& info, std::int32_t bitmap, bool small) {
    // The large and small sets number their pictures separately, so each has its own index.
    auto& index = small ? info.small_index : info.large_index;
    auto it = index.find(bitmap);
    if (it != index.end()) return it->second;
    // Only the low 16 bits of the id choose the resource, so 65537 loads the same one as 1.
    const int i = gui::add_list_picture(info.list_win, small, load_bitmap(static_cast<std::uint16_t>(bitmap)));
    index.emplace(bitmap, i);
    return i;
}

// The control's row of an item; an item the caller gives up lends its texts.
template <class Item>
gui::list_row row_of_item(lv_info_row& info, Item&& item) {
    // Item is deduced as a reference type for a named item and as a plain type for one passed with
    // std::move, so the texts are moved only out of an item the caller gave up.
    constexpr bool moves = !std::is_lvalue_reference_v<Item>;
    gui::list_row r;
    r.id = item.id;
    r.texts.reserve(item.sub_texts.size() + 1);
    if constexpr (moves) {
        // The item's own text becomes column 0 and the sub texts the columns after it. Only the
        // strings are moved out, so the bitmaps and states can still be read below.
        r.texts.push_back(std::move(item.text));
        r.texts.insert(r.texts.end(), std::make_move_iterator(item.sub_texts.begin()),
                       std::make_move_iterator(item.sub_texts.end()));
    } else {
        r.texts.push_back(item.text);
        r.texts.insert(r.texts.end(), item.sub_texts.begin(), item.sub_texts.end());
    }
    r.large_image = picture_of(info, item.large_bitmap, false);
    r.small_image = picture_of(info, item.small_bitmap, true);
    r.states = state_sum(item.states);
    return r;
}

// The caller picks the error because the operations do not agree on it: a missing id raises
// lv_no_such_item in some and lv_no_list_view in others.
int row_or(lv_info_row& info, std::int32_t id, int error) {
    const std::optional<int> row = gui::list_row_of_id(info.list_win, id);
    if (!row) fail_with(error);
    return *row;
}

// Drops every row of the host; the control window goes with the host or was destroyed.
void forget(window_id host) {
    auto it = lv_info_().find(host);
    if (it == lv_info_().end()) return;
    // The reverse entry goes first, since its key is read from the row that the next line
    // destroys.
    host_of_list_().erase(it->second.list_win);
    lv_info_().erase(it);
}

}  // namespace

// Null both for a host that never had a list and for one whose control window is gone; a row left
// behind in the second case stays until forget or the next lv_create.
lv_info_row* lv_find_info(window_id host) {
    auto it = lv_info_().find(host);
    if (it == lv_info_().end() || !gui::is_list_control(it->second.list_win)) return nullptr;
    return &it->second;
}

// The throwing form of lv_find_info, so callers can use the row without a check of their own.
lv_info_row& lv_info_of(window_id host) {
    lv_info_row* info = lv_find_info(host);
    if (!info) fail_with(lv_no_list_view);
    return *info;
}

window_id lv_host_of(window_id list_win) {
    auto it = host_of_list_().find(list_win);
    return it == host_of_list_().end() ? no_window : it->second;
}

namespace {

// Puts the items in the host's control in place of every row it had.
template <class Items>
void fill_rows(lv_info_row& info, Items&& items) {
    const window_id list = info.list_win;
    std::vector<gui::list_row> rows;
    rows.reserve(items.size());
    // The bitmap ids are rebuilt along with the rows, so none remains of an item that is no longer
    // listed. The picture indexes are kept, and bitmaps already loaded are used again.
    info.item_bitmaps.clear();
    info.item_bitmaps.reserve(items.size());
    for (auto& item : items) {
        info.item_bitmaps[item.id] = {item.large_bitmap, item.small_bitmap};
        // Inside the loop item is a name and therefore an lvalue, so the move must be asked for
        // explicitly when the whole vector was given up.
        if constexpr (std::is_lvalue_reference_v<Items>)
            rows.push_back(row_of_item(info, item));
        else
            rows.push_back(row_of_item(info, std::move(item)));
    }
    gui::set_list_rows(list, std::move(rows));
    // The order of insertion is the order of the rows the control made, sorted or not.
    const int n = gui::list_row_count(list);
    info.item_order.clear();
    info.item_order.reserve(static_cast<std::size_t>(n));
    // r stays below the row count just read, which is why the id is taken without a check.
    for (int r = 0; r < n; ++r) info.item_order.push_back(*gui::list_id_at(list, r));
}

template <class Items>
void create_list(window_id host, int view_style, const int_list& style_flags, const std::vector<lv_column>& columns,
                 Items&& items, int drag_cursor, int drag_start_cursor, lv_callback callback) {
    // A second lv_create on a host replaces its list. The window id is copied because forget
    // erases the row that holds it, and forgetting comes before destroying so that any event sent
    // during the destruction finds no row.
    if (auto it = lv_info_().find(host); it != lv_info_().end()) {
        const window_id old = it->second.list_win;
        forget(host);
        gui::destroy_window(old);
    }
    // Tested after the old list was removed, so a host that is gone still loses its rows here.
    if (!gui::is_window(host)) return;
    int style = 0;
    // The set drops repeated flags, which would otherwise carry into another bit when added: {4,
    // 4, 8} gives 12, not 16.
    for (std::int32_t f : std::unordered_set<std::int32_t>(style_flags.begin(), style_flags.end())) style += f;
    style &= lv_style::managed;
    const gui::screen_rect area = gui::client_rect(host);
    // Only the two low bits of the view style choose the mode, so 5 acts as 1. The handlers are
    // attached from the start, but until the tables are filled below lv_host_of answers no_window
    // for this control.
    const window_id list = gui::create_list_control(host, area, static_cast<gui::list_view_mode>(view_style & 3), style,
                                                    lv_notify, lv_subclass_eh);
    if (list == no_window) return;
    lv_info_row& info = lv_info_()[host];
    // Picture indexes are valid for one control only, so nothing may carry over from an earlier
    // list.
    info = lv_info_row{};
    info.host = host;
    info.list_win = list;
    info.callback = std::move(callback);
    info.drag_cursor = drag_cursor;
    info.drag_start_cursor = drag_start_cursor;
    host_of_list_()[list] = host;

    for (const lv_column& c : columns) {
        // column_count is also the insert position, so each column lands after the one before it.
        gui::insert_list_column(list, info.column_count, {c.title, c.width, align_of(c.alignment)});
        ++info.column_count;
    }
    // The forward keeps a given-up vector an rvalue, which is what lets fill_rows move the texts.
    fill_rows(info, std::forward<Items>(items));
    // The lambda holds the window id and not the row, because the row may be erased while the
    // registration lasts, which is until the control is destroyed.
    dd_register(list, [list](const dd_mess& m) { lv_dd_cb(list, m); });
}

}  // namespace

void lv_create(window_id host, int view_style, const int_list& style_flags, const std::vector<lv_column>& columns,
               const std::vector<lv_item>& items, int drag_cursor, int drag_start_cursor, lv_callback callback) {
    // items is const here, so every text is copied and the caller's vector stays as it was.
    create_list(host, view_style, style_flags, columns, items, drag_cursor, drag_start_cursor, std::move(callback));
}

void lv_create(window_id host, int view_style, const int_list& style_flags, const std::vector<lv_column>& columns,
               std::vector<lv_item>&& items, int drag_cursor, int drag_start_cursor, lv_callback callback) {
    create_list(host, view_style, style_flags, columns, std::move(items), drag_cursor, drag_start_cursor,
                std::move(callback));
}

void lv_refill(window_id host, std::vector<lv_item>&& items) {
    // The control, its columns, the callback and the loaded pictures all stay; only the rows are
    // replaced. This makes it the cheaper way to show new contents than lv_create.
    lv_info_row& info = lv_info_of(host);
    fill_rows(info, std::move(items));
    gui::show_list_sort(info.list_win, -1, true);
    // An empty list has no row 0 to scroll to.
    if (gui::list_row_count(info.list_win) > 0) gui::ensure_list_row_visible(info.list_win, 0);
}

gui::result lv_handle_event(window_id host, const gui::event& e) {
    lv_info_row* info = lv_find_info(host);
    switch (e.kind) {
        case gui::event_kind::size:
            if (!info) return std::nullopt;
            // The control fills the host's whole client area, whose new width and height arrive in
            // e.x and e.y.
            gui::move_window(info->list_win, {0, 0, e.x, e.y});
            return 0;
        case gui::event_kind::destroy:
            // Only the table rows are dropped here. The empty result leaves the event open to
            // other handling.
            forget(host);
            return std::nullopt;
        default: return std::nullopt;
    }
}

lv_item lv_get_item(window_id host, std::int32_t id) {
    lv_info_row& info = lv_info_of(host);
    const int row = row_or(info, id, lv_no_such_item);
    const gui::list_row r = *gui::list_row_at(info.list_win, row);
    lv_item item;
    item.id = r.id;
    item.text = r.texts.empty() ? std::string() : r.texts.front();
    item.states = state_list(r.states);
    // The result has column_count - 1 sub texts whatever the row holds: with three columns and a
    // row of one text, two empty strings are added.
    for (int c = 1; c < info.column_count; ++c)
        item.sub_texts.push_back(static_cast<std::size_t>(c) < r.texts.size() ? r.texts[static_cast<std::size_t>(c)] : std::string());
    if (auto it = info.item_bitmaps.find(id); it != info.item_bitmaps.end()) {
        item.large_bitmap = it->second.first;
        item.small_bitmap = it->second.second;
    }
    return item;
}

void lv_set_item(window_id host, const lv_item& item) {
    lv_info_row& info = lv_info_of(host);
    // A missing id raises lv_no_list_view here, not the lv_no_such_item of lv_get_item, which
    // matters to a caller that tells errors apart by number.
    const int row = row_or(info, item.id, lv_no_list_view);
    // The row is built, and its bitmaps loaded, before anything is recorded, so an exception on
    // the way leaves the item as it was.
    const gui::list_row r = row_of_item(info, item);
    info.item_bitmaps[item.id] = {item.large_bitmap, item.small_bitmap};
    gui::set_list_row(info.list_win, row, r);
}

void lv_add_item(window_id host, const lv_item& item) {
    lv_info_row& info = lv_info_of(host);
    gui::list_row r = row_of_item(info, item);
    info.item_bitmaps[item.id] = {item.large_bitmap, item.small_bitmap};
    // The current row count is the index just past the last row.
    gui::insert_list_row(info.list_win, gui::list_row_count(info.list_win), std::move(r));
    info.item_order.push_back(item.id);
}

void lv_delete_item(window_id host, std::int32_t id) {
    lv_info_row& info = lv_info_of(host);
    const int row = row_or(info, id, lv_no_such_item);
    gui::delete_list_row(info.list_win, row);
    // The pictures stay in the control, since other items may share them; only this item's ids and
    // its place in the order are dropped.
    info.item_bitmaps.erase(id);
    info.item_order.erase(std::remove(info.item_order.begin(), info.item_order.end(), id), info.item_order.end());
}

void lv_delete_all_items(window_id host) {
    lv_info_row& info = lv_info_of(host);
    // The picture indexes are left alone here too, so items added later reuse what is loaded.
    gui::clear_list_rows(info.list_win);
    info.item_bitmaps.clear();
    info.item_order.clear();
}

std::optional<std::int32_t> lv_get_item_id(window_id host, int row) {
    lv_info_row& info = lv_info_of(host);
    return gui::list_id_at(info.list_win, row);
}

// The form for callers that must not throw: a host without a list and a row without an id both
// give lv_no_item.
std::int32_t lv_find_item_id(window_id host, int row) {
    lv_info_row* info = lv_find_info(host);
    if (!info) return lv_no_item;
    return gui::list_id_at(info->list_win, row).value_or(lv_no_item);
}

std::vector<std::int32_t> lv_get_selected_items(window_id host) {
    std::vector<std::int32_t> ids;
    lv_info_row* info = lv_find_info(host);
    if (!info) return ids;
    for (int row : gui::list_selected_rows(info->list_win)) ids.push_back(lv_find_item_id(host, row));
    return ids;
}

std::int32_t lv_get_focused_item(window_id host) {
    lv_info_row* info = lv_find_info(host);
    if (!info) return lv_no_item;
    const std::optional<int> row = gui::list_focused_row(info->list_win);
    return row ? lv_find_item_id(host, *row) : lv_no_item;
}

void lv_select_items(window_id host, const std::vector<std::int32_t>& ids, int on_off) {
    // Called for its check alone: a host without a list raises the error even when ids is empty or
    // on_off is invalid.
    lv_info_of(host);
    if (on_off != 0 && on_off != 1) return;
    // The owner hears each change and may change the list meanwhile: its row is read anew.
    for (std::int32_t id : ids) {
        // A missing id raises lv_no_such_item at its turn, and the ids before it keep their new
        // state.
        lv_info_row& info = lv_info_of(host);
        const int row = row_or(info, id, lv_no_such_item);
        // The third argument names the bit to change and the fourth its new value, so the row's
        // other states are not touched.
        gui::set_list_row_states(info.list_win, row, gui::list_state::selected, on_off ? gui::list_state::selected : 0);
    }
}

void lv_focus_item(window_id host, std::int32_t id, int on_off) {
    lv_info_row& info = lv_info_of(host);
    // Unlike lv_select_items, which ignores a bad on_off, this raises an error for it.
    if (on_off != 0 && on_off != 1) fail_with(lv_no_list_view);
    const int row = row_or(info, id, lv_no_such_item);
    gui::set_list_row_states(info.list_win, row, gui::list_state::focused, on_off ? gui::list_state::focused : 0);
}

std::int32_t lv_get_next_item(window_id host, std::int32_t id, lv_direction direction) {
    lv_info_row& info = lv_info_of(host);
    const int row = row_or(info, id, lv_no_list_view);
    // The control takes the direction as a number: 0 above, 1 below, 2 left, 3 right.
    const int way = direction == lv_direction::above ? 0 : direction == lv_direction::below ? 1 : direction == lv_direction::toleft ? 2 : 3;
    const std::optional<int> next = gui::list_next_row(info.list_win, row, way);
    return next ? lv_find_item_id(host, *next) : lv_no_item;
}

int lv_get_item_count(window_id host) { return gui::list_row_count(lv_info_of(host).list_win); }

std::optional<window_id> lv_get_control_window(window_id host) {
    lv_info_row* info = lv_find_info(host);
    if (!info) return std::nullopt;
    return info->list_win;
}

lv_column lv_get_column(window_id host, int col) {
    lv_info_row& info = lv_info_of(host);
    // Columns count from 1 here and from 0 in the control, so column 2 is the control's column 1.
    if (col < 1 || col > info.column_count) fail_with(lv_column_out_of_range);
    const std::optional<gui::list_column> c = gui::list_column_at(info.list_win, col - 1);
    if (!c) fail_with(lv_column_out_of_range);
    return {c->title, c->width, alignment_of(c->align)};
}

void lv_set_column(window_id host, int col, const lv_column& c) {
    lv_info_row& info = lv_info_of(host);
    if (col < 1 || col > info.column_count) fail_with(lv_column_out_of_range);
    gui::set_list_column(info.list_win, col - 1, {c.title, c.width, align_of(c.alignment)});
}

void lv_insert_column(window_id host, int col, const lv_column& c) {
    lv_info_row& info = lv_info_of(host);
    // A new column must go in front of an existing one other than the first: with three columns, 2
    // and 3 are accepted, while 1 and 4 raise the error. The first column holds the item's own
    // text and keeps its place.
    if (col < 2 || col > info.column_count) fail_with(lv_column_out_of_range);
    gui::insert_list_column(info.list_win, col - 1, {c.title, c.width, align_of(c.alignment)});
    ++info.column_count;
}

void lv_delete_column(window_id host, int col) {
    lv_info_row& info = lv_info_of(host);
    if (col < 2 || col > info.column_count) fail_with(lv_column_out_of_range);
    gui::delete_list_column(info.list_win, col - 1);
    // lv_get_item and the range checks rely on this count, so it must follow every insertion and
    // deletion.
    --info.column_count;
}

void lv_ensure_visible(window_id host, std::int32_t id) {
    lv_info_row& info = lv_info_of(host);
    gui::ensure_list_row_visible(info.list_win, row_or(info, id, lv_no_list_view));
}

int lv_get_view_style(window_id host) { return static_cast<int>(gui::list_mode_of(lv_info_of(host).list_win)); }

void lv_set_view_style(window_id host, int code) {
    gui::set_list_mode(lv_info_of(host).list_win, static_cast<gui::list_view_mode>(code & 3));
}

int_list lv_get_style_flags(window_id host) {
    const int style = gui::list_style_of(lv_info_of(host).list_win);
    int_list out;
    for (int f : {lv_style::single_selection, lv_style::show_selection_always, lv_style::sort_ascending,
                  lv_style::sort_descending, lv_style::no_label_wrap, lv_style::auto_arrange, lv_style::edit_labels,
                  lv_style::no_scroll})
        if (style & f) out.push_back(f);
    // Exactly one alignment flag is reported, with align_top standing for the absence of
    // align_left, so the result is never empty.
    out.push_back(style & lv_style::align_left ? lv_style::align_left : lv_style::align_top);
    return out;
}

// Of the two exclusive pairs (align left / top, sort ascending / descending) the flag newly
// asked for wins over the one the control has.
void lv_set_style_flags(window_id host, const int_list& flags) {
    lv_info_row& info = lv_info_of(host);
    // Used only to settle the exclusive pairs; the control's other flags are not merged into the
    // wanted ones.
    const int_list current = lv_get_style_flags(host);
    auto has = [](const int_list& l, int f) { return std::find(l.begin(), l.end(), f) != l.end(); };
    auto drop = [](int_list& l, int f) { l.erase(std::remove(l.begin(), l.end(), f), l.end()); };
    int_list wanted = flags;
    // Each further pass follows the removal of a flag and none is ever added, so the loop ends.
    for (bool changed = true; changed;) {
        changed = false;
        const std::pair<int, int> rules[] = {{lv_style::align_top, lv_style::align_left},
                                             {lv_style::align_left, lv_style::align_top},
                                             {lv_style::sort_ascending, lv_style::sort_descending},
                                             {lv_style::sort_descending, lv_style::sort_ascending}};
        // A rule applies only when both flags of a pair are asked for. With an ascending control
        // and both sort flags wanted, ascending is dropped and descending stays; the opposite rule
        // then finds only one of the pair and does nothing.
        for (const auto& [had, asked] : rules)
            if (has(current, had) && has(wanted, asked) && has(wanted, had)) {
                drop(wanted, had);
                changed = true;
            }
    }
    int style = 0;
    // Summed over a set for the same reason as in create_list: a repeated flag must count once.
    for (std::int32_t f : std::unordered_set<std::int32_t>(wanted.begin(), wanted.end())) style += f;
    gui::set_list_style(info.list_win, style & lv_style::managed);
}

std::string lv_get_advanced(window_id host) { return lv_info_of(host).advanced; }

}  // namespace mdr
