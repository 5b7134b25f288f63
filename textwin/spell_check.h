// The Spell Check dialog. The spelling tools are not built yet (their folder holds no code),
// so the dialog stands beside the text windows that open it, and does nothing until it is.
#pragma once

#include "platform/gui/window_id.h"

namespace mdr {

// Opens the Spell Check dialog over frame unless it is open.
void open_spell_check(window_id frame);

}  // namespace mdr
