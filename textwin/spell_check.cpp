// The Spell Check dialog, doing nothing until it is built.
#include "textwin/spell_check.h"

namespace mdr {

void open_spell_check(window_id) {}

}  // namespace mdr
