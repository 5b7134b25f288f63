// Text-window animation and the print-preview frame (being built).
#include "render/text_window_animation.h"

namespace mdr {

void register_text_window_animation() {}

}  // namespace mdr
