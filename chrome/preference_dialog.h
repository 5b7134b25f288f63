// The Preference dialog: one owner-drawn list of grouped on/off and numeric preferences of
// the program and the document.
#pragma once

#include "platform/gui/window_id.h"

namespace mdr {

// Opens the dialog modally over parent; true when OK applied the choices.
bool open_preference_dialog(window_id parent);

}  // namespace mdr
