// Level overlay patterns (being built).
#include "render/level_patterns.h"

namespace mdr {

void draw_level_pattern(int, gui::draw_context&) {}

}  // namespace mdr
