// The icon store's current icon number.
#include "render/current_icon.h"

namespace mdr {

namespace {
std::int32_t current_icon_ = first_icon_number;
}

std::int32_t get_current_icon() { return current_icon_; }

void set_current_icon(std::int32_t icon) { current_icon_ = icon; }

}  // namespace mdr
