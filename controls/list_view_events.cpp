// The behaviour of list views: the control's notes become the owner's events, whose answer
// may refuse a selection, a label edit or a drag; items dragged out travel as text through
// drag and drop; items are sorted by the owner's comparison or a column's text.
//
// [SECTION] Events   [SECTION] Drag text   [SECTION] Drags   [SECTION] Sorting
#include "controls/list_view_events.h"

#include <algorithm>
#include <unordered_map>

#include "platform/error.h"

namespace mdr {

namespace {

// ---------------------------------------------------------------- [SECTION] Events

std::optional<lv_drag_row>& lv_drag_() {
    static std::optional<lv_drag_row> d;
    return d;
}

bool deliver(window_id host, const lv_event& e) {
    lv_info_row* info = lv_find_info(host);
    if (!info || !info->callback) return false;
    lv_callback cb = info->callback;  // the owner may re-create its list meanwhile
    return cb(host, e);
}

// Ends an item drag without a drop: capture released, arrow cursors.
void cancel_drag(window_id host) {
    lv_drag_().reset();
    if (lv_info_row* info = lv_find_info(host)) {
        if (gui::mouse_capture() == info->list_win) gui::release_mouse();
        gui::set_window_cursor(info->list_win, gui::arrow_cursor);
    }
    gui::set_window_cursor(host, gui::arrow_cursor);
}

std::optional<lv_event> decode(window_id host, const gui::list_note& n) {
    using gui::list_note_kind;
    lv_event e;
    switch (n.kind) {
        case list_note_kind::click: e.kind = lv_event_kind::click; break;
        case list_note_kind::dblclick: e.kind = lv_event_kind::dblclick; break;
        case list_note_kind::rclick: e.kind = lv_event_kind::rclick; break;
        case list_note_kind::rdblclick: e.kind = lv_event_kind::rdblclick; break;
        case list_note_kind::return_key:
            e.kind = lv_event_kind::return_key;
            e.id = lv_get_focused_item(host);
            return e;
        case list_note_kind::setfocus: e.kind = lv_event_kind::setfocus; return e;
        case list_note_kind::killfocus: e.kind = lv_event_kind::losefocus; return e;
        case list_note_kind::item_changing:
        case list_note_kind::item_changed: {
            const bool before = n.kind == list_note_kind::item_changing;
            const std::int32_t id = lv_find_item_id(host, n.row);
            if (id == lv_no_item && !lv_get_item_id(host, n.row)) return std::nullopt;
            e.id = id;
            // A change of both bits is told as the selection change alone.
            const int changed = n.old_state ^ n.new_state;
            if (changed & gui::list_state::selected) {
                e.kind = before ? lv_event_kind::selecting : lv_event_kind::selected;
                e.on_off = n.new_state & gui::list_state::selected ? 1 : 0;
            } else if (changed & gui::list_state::focused) {
                e.kind = before ? lv_event_kind::focusing : lv_event_kind::focused;
                e.on_off = n.new_state & gui::list_state::focused ? 1 : 0;
            } else {
                return std::nullopt;
            }
            return e;
        }
        case list_note_kind::column_click:
            e.kind = lv_event_kind::columnclick;
            e.column = n.column + 1;
            return e;
        case list_note_kind::begin_edit:
            e.kind = lv_event_kind::edit;
            e.id = lv_find_item_id(host, n.row);
            return e;
        case list_note_kind::end_edit:
            e.kind = lv_event_kind::modified;
            e.id = lv_find_item_id(host, n.row);
            e.text = n.text;
            return e;
        case list_note_kind::begin_drag:
        case list_note_kind::begin_rdrag:
            e.kind = n.kind == list_note_kind::begin_drag ? lv_event_kind::begindrag : lv_event_kind::beginrdrag;
            e.id = lv_find_item_id(host, n.row);
            return e;
        case list_note_kind::keydown:
            e.kind = lv_event_kind::keydown;
            e.key = static_cast<std::int16_t>(static_cast<std::uint16_t>(n.key));
            return e;
    }
    e.point = n.point;
    return e;
}

}  // namespace

bool lv_notify(window_id list_win, const gui::list_note& n) {
    const window_id host = lv_host_of(list_win);
    lv_info_row* info = lv_find_info(host);
    if (!info) return false;
    std::optional<lv_event> e = decode(host, n);
    if (!e) return false;
    if (e->kind == lv_event_kind::begindrag || e->kind == lv_event_kind::beginrdrag) {
        gui::capture_mouse(list_win);
        gui::set_window_cursor(host, info->drag_start_cursor);
        gui::set_window_cursor(list_win, info->drag_start_cursor);
        lv_drag_() = lv_drag_row{host, e->id};
    }
    // A finished label edit waits for the owner's answer.
    std::optional<std::string> edit;
    if (e->kind == lv_event_kind::modified) edit = e->text;

    if (deliver(host, *e)) {
        if (lv_drag_() && lv_drag_()->host == host) cancel_drag(host);
        // A refused label keeps the old text; any other refusal stops what was announced.
        return !edit;
    }
    if (edit && lv_find_info(host)) {
        lv_item item = lv_get_item(host, e->id);
        item.text = *edit;
        lv_set_item(host, item);
    }
    return false;
}

// ---------------------------------------------------------------- [SECTION] Drag text

namespace {

void put_strings(std::string& out, const std::vector<std::string>& v) {
    out.push_back('[');
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) out.push_back(',');
        put_value(out, v[i]);
    }
    out.push_back(']');
}

constexpr std::string_view dragdrop_name = "lv_dragdrop";

}  // namespace

std::string lv_write_dragdrop(const lv_dragdrop& d) {
    std::string out(dragdrop_name);
    out.push_back('(');
    put_value(out, d.item.id);
    out.push_back(',');
    put_value(out, d.item.text);
    out.push_back(',');
    put_value(out, d.item.large_bitmap);
    out.push_back(',');
    put_value(out, d.item.small_bitmap);
    out.push_back(',');
    put_value(out, d.item.states);
    out.push_back(',');
    put_strings(out, d.item.sub_texts);
    out.push_back(',');
    put_value(out, d.advanced);
    out.push_back(')');
    return out;
}

// What another program drops is read strictly: only the form the writer gives is taken.
std::optional<lv_dragdrop> lv_read_dragdrop(std::string_view text) {
    if (text.size() > lv_max_drag_text) return std::nullopt;
    try {
        row_cursor c(text);
        if (c.read_name() != dragdrop_name) return std::nullopt;
        c.expect('(', row_error::no_paren);
        lv_dragdrop d;
        c.read(d.item.id);
        c.expect_after_blanks(',', row_error::bad_separator);
        c.read(d.item.text);
        c.expect_after_blanks(',', row_error::bad_separator);
        c.read(d.item.large_bitmap);
        c.expect_after_blanks(',', row_error::bad_separator);
        c.read(d.item.small_bitmap);
        c.expect_after_blanks(',', row_error::bad_separator);
        c.read(d.item.states);
        c.expect_after_blanks(',', row_error::bad_separator);
        c.skip_blanks();
        c.expect('[', row_error::no_bracket);
        c.skip_blanks();
        if (!c.take(']')) {
            do {
                std::string s;
                c.read(s);
                d.item.sub_texts.push_back(std::move(s));
                c.skip_blanks();
            } while (c.take(','));
            c.expect(']', row_error::bad_list);
        }
        c.expect_after_blanks(',', row_error::bad_separator);
        c.read(d.advanced);
        c.expect_after_blanks(')', row_error::bad_separator);
        if (lv_write_dragdrop(d) != text) return std::nullopt;
        return d;
    } catch (const numbered_error&) {
        return std::nullopt;
    }
}

std::optional<lv_drag_row> lv_current_drag() { return lv_drag_(); }

// ---------------------------------------------------------------- [SECTION] Drags

namespace {

std::string drag_text(const lv_drag_row& d) {
    lv_dragdrop record{lv_get_item(d.host, d.id), lv_get_advanced(d.host)};
    return lv_write_dragdrop(record);
}

// The one button held in a move's button bits (0 left, 1 right, 2 middle); none when not
// exactly one.
std::optional<int> single_button(int bits) {
    switch (bits) {
        case 1: return 0;
        case 2: return 1;
        case 4: return 2;
        default: return std::nullopt;
    }
}

void clear_drop_highlight(window_id list_win) {
    for (int row : gui::list_rows_with_state(list_win, gui::list_state::drop_highlighted))
        gui::set_list_row_states(list_win, row, gui::list_state::drop_highlighted, 0);
}

void follow_drag(window_id list_win, const lv_drag_row& drag, const gui::event& e, gui::screen_point at);

}  // namespace

gui::result lv_subclass_eh(window_id list_win, const gui::event& e) {
    const std::optional<lv_drag_row> d = lv_drag_();
    if (!d || lv_host_of(list_win) != d->host || !lv_find_info(d->host)) return std::nullopt;
    const gui::screen_point at{e.x, e.y};
    // An item gone from under the drag (9001) ends the drag without a drop.
    try {
        follow_drag(list_win, *d, e, at);
    } catch (const numbered_error&) {
        cancel_drag(d->host);
    }
    return std::nullopt;
}

namespace {

void follow_drag(window_id list_win, const lv_drag_row& drag, const gui::event& e, gui::screen_point at) {
    const lv_drag_row* d = &drag;
    lv_info_row* info = lv_find_info(d->host);
    if (!info) return;
    if (e.kind == gui::event_kind::mousemove) {
        const std::optional<int> button = single_button(e.button);
        if (e.key_state == 0 && button) {
            dd_drag(d->host, at, *button, drag_text(*d));
            if ((info = lv_find_info(d->host)) && gui::window_cursor(d->host) != info->drag_cursor) {
                gui::set_window_cursor(d->host, info->drag_cursor);
                gui::set_window_cursor(list_win, info->drag_cursor);
            }
        } else if (gui::window_cursor(d->host) != info->drag_start_cursor) {
            gui::set_window_cursor(d->host, info->drag_start_cursor);
            gui::set_window_cursor(list_win, info->drag_start_cursor);
        }
    } else if (e.kind == gui::event_kind::mouseup && e.key_state == 0) {
        // The text is made before the drag ends, while the item is certain to be there.
        const std::string text = drag_text(*d);
        const window_id host = d->host;
        cancel_drag(host);
        dd_drop(host, at, e.button, text);
    }
}

}  // namespace

void lv_dd_cb(window_id list_win, const dd_mess& m) {
    const window_id host = lv_host_of(list_win);
    if (!lv_find_info(host)) return;
    if (m.phase == dd_phase::dragbeg) return;
    clear_drop_highlight(list_win);
    if (m.phase == dd_phase::dragend) return;
    const std::optional<int> row = gui::list_row_at_point(list_win, m.point);
    lv_event e;
    const bool right = m.number == 1;
    e.kind = m.phase == dd_phase::drag ? (right ? lv_event_kind::rdrag : lv_event_kind::drag)
                                       : (right ? lv_event_kind::rdrop : lv_event_kind::drop);
    e.source = m.source;
    e.text = m.text;
    e.point = m.point;
    e.id = row ? lv_find_item_id(host, *row) : lv_no_item;
    try {
        deliver(host, e);
    } catch (const numbered_error&) {
        return;  // the owner's error ends this delivery
    }
    if (m.phase != dd_phase::drag || !row) return;
    // The owner may have changed the list: the item is found again by its id.
    if (lv_info_row* info = lv_find_info(host))
        if (std::optional<int> now = gui::list_row_of_id(info->list_win, e.id))
            gui::set_list_row_states(info->list_win, *now, gui::list_state::drop_highlighted,
                                     gui::list_state::drop_highlighted);
}

// ---------------------------------------------------------------- [SECTION] Sorting

namespace {

const std::string& text_of(const gui::list_row& r, int column) {
    static const std::string none;
    return column >= 1 && static_cast<std::size_t>(column) <= r.texts.size() ? r.texts[static_cast<std::size_t>(column - 1)] : none;
}

// Byte order after folding A-Z to a-z; 0 for equal texts. The fold is written out here, not
// called, since a sort of 60,000 rows runs it some ten million times.
int compare_folded(const std::string& a, const std::string& b) {
    auto fold = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + 32) : u;
    };
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = fold(a[i]);
        const unsigned char y = fold(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

}  // namespace

// The owner is asked both ways, so that two items it calls equal (or contradicts itself
// on) keep their order: the sort is stable whatever the comparison answers.
void lv_sort_items(window_id host, int param, const lv_compare& compare) {
    lv_info_row& info = lv_info_of(host);
    const window_id list = info.list_win;
    auto before = [&](std::int32_t a, std::int32_t b) {
        try {
            return compare(host, a, b, param).value_or(true);
        } catch (const numbered_error&) {
            return true;  // a failing comparison counts as before
        }
    };
    gui::sort_list_rows(list, 0, gui::list_row_count(list), [&](const gui::list_row& a, const gui::list_row& b) {
        return before(a.id, b.id) && !before(b.id, a.id);
    });
}

void lv_sort_by_column(window_id host, lv_sort_order order, int column, int top_fixed, int bottom_fixed) {
    lv_info_row& info = lv_info_of(host);
    const window_id list = info.list_win;
    const int n = gui::list_row_count(list);
    if (order == lv_sort_order::unsorting) {
        std::unordered_map<std::int32_t, std::size_t> position;
        position.reserve(info.item_order.size());
        for (std::size_t i = 0; i < info.item_order.size(); ++i) position.emplace(info.item_order[i], i);
        auto pos = [&](std::int32_t id) {
            auto it = position.find(id);
            return it == position.end() ? info.item_order.size() : it->second;
        };
        gui::sort_list_rows(list, 0, n, [&](const gui::list_row& a, const gui::list_row& b) { return pos(a.id) < pos(b.id); });
        gui::show_list_sort(list, -1, true);
        return;
    }
    const int first = std::clamp(top_fixed, 0, n);
    const int last = std::clamp(n - std::max(0, bottom_fixed), first, n);
    const bool ascending = order == lv_sort_order::ascending;
    gui::sort_list_rows(list, first, last, [&](const gui::list_row& a, const gui::list_row& b) {
        const int c = compare_folded(text_of(a, column), text_of(b, column));
        return ascending ? c < 0 : c > 0;
    });
    gui::show_list_sort(list, column - 1, ascending);
}

}  // namespace mdr
