// Promote: marked lines of an Object's text become child Objects linked from it.
#pragma once

#include "platform/gui/window_id.h"

namespace mdr {

// tw_eh's answer for Promote on win: 0 handled, 1 declined (a file window).
int promote_lines(window_id win);

}  // namespace mdr
