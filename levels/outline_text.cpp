// Placeholder until the outline text is built.
#include "levels/outline_text.h"

namespace mdr {

std::vector<std::string> get_sequence_text(int) { return {}; }

}  // namespace mdr
