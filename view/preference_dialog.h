// The Preference dialog: one owner-drawn list of the user's options in groups that open and
// close, check boxes and choice lines, with Set Defaults; OK stores what changed.
#pragma once

#include "platform/gui/window_id.h"

namespace mdr {

constexpr int preference_dialog_id = 10148;
constexpr int preference_list_id = 10149;
constexpr int preference_help_id = 10150;
constexpr int preference_defaults_id = 10151;

// Opens the dialog modally over parent; true when OK applied the choices.
bool open_preference_dialog(window_id parent);

}  // namespace mdr
