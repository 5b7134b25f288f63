// The tab-control binding: the per-host tables, building the control from the pages, the
// notices of the control turned into the owner's events, and showing a page by raising it.
#include "controls/tab_control.h"

#include <span>

#include "platform/error.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/host_controls.h"
#include "platform/gui/tab_control.h"
#include "platform/tables/ordered_table.h"

namespace mdr {

namespace {

// ---------------------------------------------------------------- [SECTION] Tables

// The tab control of a host (the control is named by its host), its pictures and the
// owner's callback.
struct tc_info_row {
    window_id host_win = no_window;
    int image_count = 0;
    ctl_size image_size;
    tc_callback callback;
};
// The controls of page index (0-based) of a host.
struct tc_item_index_row {
    window_id host_win = no_window;
    int index = 0;
    ctl_list control_ids;
};
// Where each tab bitmap lies among a host's pictures.
struct tc_bitmap_index_row {
    window_id host_win = no_window;
    std::int32_t bitmap_id = 0;
    int image_index = 0;
};

template <class Row>
std::uint64_t host_key(const Row& r) {
    return r.host_win;
}

ordered_table<tc_info_row, 1> tc_info({host_key<tc_info_row>});
ordered_table<tc_item_index_row, 1> tc_item_index({host_key<tc_item_index_row>});
ordered_table<tc_bitmap_index_row, 1> tc_bitmap_index({host_key<tc_bitmap_index_row>});

const tc_info_row* info_of(window_id host) { return tc_info.find(0, host); }

const tc_info_row& require_info(window_id host) {
    const tc_info_row* info = info_of(host);
    if (!info) throw numbered_error(no_tab_control_error, "The window has no tab control");
    return *info;
}

void forget(window_id host) {
    tc_info.erase_key(0, host);
    tc_item_index.erase_key(0, host);
    tc_bitmap_index.erase_key(0, host);
}

int image_index_of(window_id host, std::int32_t bitmap_id) {
    for (auto h = tc_bitmap_index.find_first(0, host); h != tc_bitmap_index.npos; h = tc_bitmap_index.next_same(0, h))
        if (tc_bitmap_index[h].bitmap_id == bitmap_id) return tc_bitmap_index[h].image_index;
    throw numbered_error(unknown_tab_bitmap_error, "A tab names a bitmap that was not loaded");
}

// The event that shows the first page once the control's creation is over; the tags are
// this module's own, so no other user event is taken for it.
constexpr int first_page_message = 0x0400 + 0x7C3;
constexpr std::int64_t first_page_tag_a = 0x54434631;  // "TCF1"
constexpr std::int64_t first_page_tag_b = 0x50414745;  // "PAGE"

gui::event first_page_event() {
    gui::event e;
    e.kind = gui::event_kind::user;
    e.message = first_page_message;
    e.wparam = first_page_tag_a;
    e.lparam = first_page_tag_b;
    return e;
}

bool is_first_page_event(const gui::event& e) {
    return e.kind == gui::event_kind::user && e.message == first_page_message && e.wparam == first_page_tag_a &&
           e.lparam == first_page_tag_b;
}

// ---------------------------------------------------------------- [SECTION] Notices

// A notice of the host's control, as the owner's event; the owner's answer refuses a
// change of page.
bool tc_notice(window_id host, const gui::tab_notice& n) {
    const tc_info_row* info = info_of(host);
    if (!info) return false;
    tc_event e;
    switch (n.kind) {
        case gui::tab_notice_kind::setfocus: e.kind = tc_event_kind::setfocus; break;
        case gui::tab_notice_kind::losefocus: e.kind = tc_event_kind::losefocus; break;
        case gui::tab_notice_kind::click: e.kind = tc_event_kind::click; break;
        case gui::tab_notice_kind::rclick: e.kind = tc_event_kind::rclick; break;
        case gui::tab_notice_kind::pagechanging: e.kind = tc_event_kind::pagechanging; break;
        case gui::tab_notice_kind::pagechanged: e.kind = tc_event_kind::pagechanged; break;
    }
    if (e.kind == tc_event_kind::click || e.kind == tc_event_kind::rclick) e.point = {n.x, n.y};
    if (e.kind == tc_event_kind::pagechanging || e.kind == tc_event_kind::pagechanged)
        e.page = gui::current_tab(host) + 1;
    // The new page is in front before the owner hears of it, whatever the owner answers.
    if (e.kind == tc_event_kind::pagechanged) tc_show_page(host, e.page - 1);
    // The owner's callback may end the control (a new tc_create): a copy is called.
    tc_callback callback = info->callback;
    return callback && callback(host, e);
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Operations

void tc_create(window_id host, const std::vector<tc_page>& pages, tc_callback callback, const ctl_bitmap_source& bitmaps) {
    if (info_of(host)) tc_handle_event(host, gui::event{gui::event_kind::destroy});
    if (!gui::is_window(host)) return;

    ctl_list ids;
    for (const tc_page& p : pages)
        if (p.tab.bitmap) ids.push_back(*p.tab.bitmap & 0xFFFF);
    const ctl_size size = ctl_bitmaps_max_size(ids, 0, 0, bitmaps);
    const ctl_list distinct = ctl_list_distinct(ids, {});

    std::vector<gui::draw_context> pictures;
    for (std::int32_t id : distinct) {
        std::optional<gui::draw_context> b = bitmaps(id);
        if (!b) throw numbered_error(missing_bitmap_error, "No bitmap " + std::to_string(id));
        tc_bitmap_index.push_back({host, id, static_cast<int>(pictures.size())});
        pictures.push_back(std::move(*b));
    }
    tc_info.push_back({host, ctl_list_count(distinct), size, std::move(callback)});

    std::vector<gui::tab_spec> tabs;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const tc_page& p = pages[i];
        tabs.push_back({p.tab.text, p.tab.bitmap ? image_index_of(host, *p.tab.bitmap & 0xFFFF) : -1});
        tc_item_index.push_back({host, static_cast<int>(i), p.control_ids});
    }
    gui::create_tab_control(host, tabs, pictures, size.width, size.height,
                            [](window_id h, const gui::tab_notice& n) { return tc_notice(h, n); });
    gui::post_event(host, first_page_event());
    const window_id dialog = gui::parent_window(host);
    if (dialog != no_window) gui::set_tab_control_font(host, gui::window_font(dialog));
}

gui::result tc_handle_event(window_id host, const gui::event& e) {
    if (is_first_page_event(e)) {
        tc_show_page(host, 0);
        return 0;
    }
    switch (e.kind) {
        case gui::event_kind::size:
            gui::move_tab_control(host, {0, 0, e.x, e.y});
            return 0;
        case gui::event_kind::state:
            switch (e.notify) {
                case gui::state_code::font: gui::set_tab_control_font(host, gui::window_font(host)); return 0;
                case gui::state_code::disabled: gui::enable_tab_control(host, false); return 0;
                case gui::state_code::enabled: gui::enable_tab_control(host, true); return 0;
                case gui::state_code::invisible: gui::show_tab_control(host, false); return 0;
                case gui::state_code::visible: gui::show_tab_control(host, true); return 0;
                default: return std::nullopt;
            }
        case gui::event_kind::destroy:
            forget(host);
            gui::destroy_tab_control(host);
            return std::nullopt;  // the window's own destruction goes on
        default: return std::nullopt;
    }
}

int tc_get_current_page(window_id host) {
    require_info(host);
    return gui::current_tab(host) + 1;
}

void tc_set_current_page(window_id host, int page) {
    require_info(host);
    gui::set_current_tab(host, page - 1);
}

void tc_show_page(window_id host, int index) {
    gui::raise_window(host);
    const window_id dialog = gui::parent_window(host);
    for (auto h = tc_item_index.find_first(0, host); h != tc_item_index.npos; h = tc_item_index.next_same(0, h)) {
        if (tc_item_index[h].index != index) continue;
        for (std::int32_t id : tc_item_index[h].control_ids)
            if (gui::has_control(dialog, id)) gui::raise_control(dialog, id);
        return;
    }
}

}  // namespace mdr
