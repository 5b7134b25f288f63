// Small routines that the menu state and the popup menus share: menu descriptions as item
// trees, item captions and their " (On)"/" (Off)" suffix, and the context of a chosen item.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/menus.h"
#include "shell/state/state_tables.h"
#include "shell/ui/dialog_common.h"
#include "shell/util/rect.h"
#include "shell/util/strings.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Item trees

// One element of a menu description: a separator, or a text item with its submenu.
struct menu_item {
    bool separator = false;
    int id = 0;
    std::string caption;  // may hold a tab followed by the accelerator text
    int key = 0;          // accelerator key, 0 when none
    bool enabled = true;
    bool checked = false;
    std::vector<menu_item> sub_items;

    friend bool operator==(const menu_item&, const menu_item&) = default;
};
using menu_items = std::vector<menu_item>;

// The tree of a flat table of menu rows: a row is a child of the nearest row above it with
// depth one less. A row deeper than that has no parent and is left out.
menu_items menu_items_from_rows(std::span<const gui::menu_row> rows);

// ---------------------------------------------------------------- [SECTION] Captions

// The context a chosen item runs in: the main menu's (11066, 0, 0, no texts) for
// 11066 <= item_id <= 20000, else that of the recorded popup; none when no popup is recorded.
std::optional<popup_row> get_item_menu_context(int item_id);

// The caption of the first item with this id and no submenu, depth first in list order;
// a submenu's own id is never compared. None when there is no such item.
std::optional<std::string> find_menu_item_caption(const menu_items& items, int id);

// The text before the first tab (front) and the rest from the tab on (rest, empty without
// a tab).
split_text split_caption_at_tab(std::string_view caption);

// With flag 1 a text ending in " (Off)" ends in " (On)" instead; with flag 0 a text ending
// in " (On)" ends in " (Off)". Any other text comes back unchanged.
std::string switch_on_off_suffix(std::string_view text, int flag);

// The items with their check marks, gray states and " (On)"/" (Off)" suffixes set from the
// caption lists, in reverse order in front of acc. A caption is compared without its
// accelerator text and suffix; items inside submenus stay as they are; keys are dropped.
menu_items rebuild_popup_items(const menu_items& items, const std::vector<std::string>& checked_captions,
                               const std::vector<std::string>& disabled_captions, const menu_items& acc);

}  // namespace mdr

