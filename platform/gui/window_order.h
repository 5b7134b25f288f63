// The order in which sibling windows lie on top of each other, which raise_window changes.
#pragma once

#include <vector>

#include "platform/gui/window_id.h"

namespace mdr::gui {

// The live child windows of w from the bottom of the window order to the top.
std::vector<window_id> stacked_child_windows(window_id w);

}  // namespace mdr::gui
