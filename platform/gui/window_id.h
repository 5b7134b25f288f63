// Window handles as the program's tables hold them: small integers that the GUI layer maps
// to its windows, so a stale handle names nothing instead of freed memory.
#pragma once

#include <cstdint>

namespace mdr {

using window_id = std::uint32_t;
constexpr window_id no_window = 0;

}  // namespace mdr
