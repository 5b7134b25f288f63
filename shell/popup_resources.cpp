// The chrome's popup menus as tables of rows: the popup id, then its items.
#include "shell/popup_resources.h"

#include <span>

#include "platform/gui/menus.h"
#include "shell/menu_tags.h"

namespace mdr {

namespace {

struct popup_resource_row {
    int menu_id;
    std::span<const gui::menu_row> rows;
};

constexpr gui::menu_row whats_this_rows_[] = {
    {0, menu_tag::whats_this, "Whats this?"},
};

constexpr popup_resource_row chrome_popups_[] = {
    {menu_tag::whats_this_popup, whats_this_rows_},
};

}  // namespace

std::optional<menu_items> chrome_popup_menu(int menu_id) {
    for (const popup_resource_row& p : chrome_popups_)
        if (p.menu_id == menu_id) return menu_items_from_rows(p.rows);
    return std::nullopt;
}

}  // namespace mdr
