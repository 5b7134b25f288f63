// The two ways of showing a context menu and the record of the open one.
#include "shell/commands/popup_menus.h"

#include <algorithm>
#include <deque>

#include "document/hooks.h"
#include "platform/gui/menus.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_support.h"
#include "shell/hooks.h"
#include "shell/state/state_tables.h"

namespace mdr {

namespace {

bool listed(const std::vector<std::string>& list, const std::string& caption) {
    return std::find(list.begin(), list.end(), caption) != list.end();
}

// Menu rows over items; the captions live in store, which must outlive the rows.
void flatten(const menu_items& items, int depth, std::deque<std::string>& store, std::vector<gui::menu_row>& rows) {
    for (const menu_item& item : items) {
        if (item.separator) {
            rows.push_back({depth, gui::separator_tag, {}});
            continue;
        }
        store.push_back(item.caption);
        rows.push_back({depth, item.sub_items.empty() ? item.id : 0, store.back(), item.checked, !item.enabled});
        flatten(item.sub_items, depth + 1, store, rows);
    }
}

void record_popup(int menu_id, int int1, int int2, std::vector<std::string> texts) {
    popup_menu_inst_.clear();
    popup_menu_inst_.push_back({menu_id, int1, int2, std::move(texts)});
}

// The rows of a menu description with the check marks and gray states asked for; the
// captions live in store, which must outlive the rows.
std::vector<gui::menu_row> popup_rows(const menu_items& resource, const std::vector<std::string>& checked,
                                      const std::vector<std::string>& grayed, std::deque<std::string>& store) {
    // rebuild_popup_items gives the items last first, in front of what it is handed.
    menu_items items = rebuild_popup_items(resource, checked, grayed, {});
    std::reverse(items.begin(), items.end());
    std::vector<gui::menu_row> rows;
    flatten(items, 0, store, rows);
    return rows;
}

}  // namespace

void show_window_popup_menu(window_id owner, int popup_id, int x, int y, int int1, int int2) {
    const std::optional<menu_items> resource = hooks::shell.load_menu_resource(popup_id);
    if (!resource || !gui::is_window(owner)) return;
    record_popup(popup_id, int1, int2, {});
    std::deque<std::string> store;
    const std::vector<gui::menu_row> rows = popup_rows(*resource, {}, {}, store);
    const gui::screen_point at = gui::client_to_screen(owner, {x, y});
    gui::track_popup_menu(owner, rows, at.x, at.y);
}

void show_popup_menu(int popup_id, int x, int y, int int1, int int2, const std::vector<std::string>& texts,
                     const std::vector<std::string>& checked, const std::vector<std::string>& grayed) {
    const std::optional<window_id> frame = only_window(main_inst_);
    const std::optional<menu_items> resource = hooks::shell.load_menu_resource(popup_id);
    if (!frame || !resource) return;
    // Placed through the view window itself, the menu stands at the point below the toolbar
    // rows and right of the Sequencer panel; without a view, the frame's client area.
    const view_point device = hooks::document.view_document_to_device({x, y}).value_or(view_point{x, y});
    const std::optional<window_id> view = only_window(view_inst_);
    const gui::screen_point at =
        view && gui::is_window(*view)
            ? gui::client_to_screen(*view, {device.x, device.y})
            : gui::client_to_screen(*frame, {device.x + hooks::shell.sequencer_panel_width(), device.y});
    record_popup(popup_id, int1, int2, texts);
    std::deque<std::string> store;
    const std::vector<gui::menu_row> rows = popup_rows(*resource, checked, grayed, store);
    gui::track_popup_menu_aligned(*frame, rows, at.x, at.y, true);
}

void show_list_popup_menu(int int1, int int2, const std::vector<std::string>& checked,
                          const std::vector<std::string>& grayed, const std::vector<std::string>& captions, int first_id) {
    const std::optional<window_id> frame = only_window(main_inst_);
    if (!frame) return;
    std::vector<std::string> shown(captions.rbegin(), captions.rend());
    std::vector<gui::menu_row> rows;
    for (std::size_t k = 0; k < shown.size(); ++k) {
        const int id = first_id + static_cast<int>(k);
        if (shown[k].empty()) rows.push_back({0, gui::separator_tag, {}});
        else rows.push_back({0, id, shown[k], listed(checked, shown[k]), listed(grayed, shown[k])});
    }
    record_popup(first_id, int1, int2, shown);
    hooks::shell.suspend_tooltips();
    const gui::screen_point cursor = gui::cursor_position_in(*frame);
    const gui::screen_point at = gui::client_to_screen(*frame, {cursor.x + 10, cursor.y + 10});
    gui::track_popup_menu_aligned(*frame, rows, at.x, at.y, false);
    hooks::shell.resume_tooltips();
}

}  // namespace mdr
