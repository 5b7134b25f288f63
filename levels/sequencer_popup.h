// The Sequencer panel's popup menu: its description, answered by the built-in menu loader.
#pragma once

#include <span>

#include "platform/gui/menus.h"
#include "shell/commands/menu_tags.h"

namespace mdr {

constexpr int sequencer_popup_id = menu_tag::sequencer_popup;

// The rows of the popup, in display order, separators included.
std::span<const gui::menu_row> sequencer_popup_rows();

}  // namespace mdr
