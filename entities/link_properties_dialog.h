// The Link Properties dialog: every field of one Link (label, form, style, curvature, colour,
// thickness, arrows, the Objects at its ends and their end positions) changed as one undo step.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/gui/window_id.h"

namespace mdr {

// Opens Link Properties for the first marked Link, owned by parent. True after OK was
// applied; false with nothing changed when the dialog is already open, no Link is marked,
// the Link is a temporary one ("Cannot change Temporary Link"), or the user cancels.
bool open_link_properties(window_id parent);

// The label suggestions of the file at path: one per line, a trailing CR dropped, empty
// lines kept, in list-box order. Empty when the file is missing or unreadable; only the
// first label_suggestions_max_bytes and label_suggestions_max_lines are read.
constexpr std::size_t label_suggestions_max_bytes = std::size_t{1} << 20;
constexpr std::size_t label_suggestions_max_lines = 1000;
std::vector<std::string> load_label_suggestions(const std::string& path);

// Makes the popup item and Ctrl+click open Link Properties, and Link Defaults its menu item.
void register_link_dialogs();

}  // namespace mdr
