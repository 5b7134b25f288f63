// The Picture Browser (being built).
#include "render/picture_browser.h"

namespace mdr {

picture_choice browse_picture_file(window_id, const std::string&, const std::string&) { return {}; }

std::string get_default_picture_file() { return "hint.bmp"; }

void register_picture_browser() {}

}  // namespace mdr
