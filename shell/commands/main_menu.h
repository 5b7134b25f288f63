// The frame's main menu and its accelerator keys, as built-in tables. Every command of the
// program is a tag of this menu; accelerators also name the text windows' own commands.
#pragma once

#include <span>

#include "platform/gui/menus.h"

namespace mdr {

constexpr int main_menu_id = 11066;
constexpr int accelerator_table_id = 9001;

// Tags of the main menu's commands; submenu headings carry tag 0.
constexpr int first_main_menu_tag = 11068;
constexpr int last_main_menu_tag = 11269;

// Tags that accelerators give besides the main menu's: commands of the status window's
// popup and of the text windows, which the frame passes on.
constexpr int first_text_window_tag = 10923;
constexpr int last_text_window_tag = 10982;

std::span<const gui::menu_row> main_menu_rows();
std::span<const gui::accelerator_row> accelerator_rows();

}  // namespace mdr
