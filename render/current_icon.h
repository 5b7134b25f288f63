// The icon number chosen last in the icon store: new icon Objects and the Toolbox's Icon
// button take it. It lasts until the program ends.
#pragma once

#include <cstdint>

namespace mdr {

constexpr std::int32_t first_icon_number = 201;

std::int32_t get_current_icon();
void set_current_icon(std::int32_t icon);

}  // namespace mdr
