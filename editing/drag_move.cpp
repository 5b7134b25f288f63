#include "editing/drag_move.h"

namespace mdr {

bool drag_move(int, int, std::int32_t, std::int32_t, std::int32_t) { return false; }

}  // namespace mdr
