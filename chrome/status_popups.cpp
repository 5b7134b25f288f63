// The status window's popup menus as built-in tables.
#include "chrome/status_popups.h"

#include <array>

#include "shell/commands/menu_tags.h"

namespace mdr {

namespace {

// depth, tag, caption: one row per item, top to bottom.
constexpr std::array whats_this_rows = std::to_array<gui::menu_row>({
    {0, menu_tag::whats_this, "Whats this?"},
});

constexpr std::array message_rows = std::to_array<gui::menu_row>({
    {0, menu_tag::pause_message, "Pause Message (Off)"},
    {0, menu_tag::respond_to_message, "Respond to Message"},
    {0, menu_tag::next_message, "Next Message"},
    {0, menu_tag::clipboard_message, "Clipboard Message"},
    {0, menu_tag::message_history, "Message History"},
    {0, menu_tag::previous_answers, "Previous Answers"},
    {0, gui::separator_tag, ""},
    {0, menu_tag::message_whats_this, "Whats this?"},
});

}  // namespace

std::optional<menu_items> status_popup_menu(int menu_id) {
    if (menu_id == menu_tag::whats_this_popup) return menu_items_from_rows(whats_this_rows);
    if (menu_id == menu_tag::message_popup) return menu_items_from_rows(message_rows);
    return std::nullopt;
}

}  // namespace mdr
