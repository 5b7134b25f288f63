// Closing transitions (being built).
#include "render/transitions.h"

namespace mdr {

void play_transition_effect(std::int32_t) {}

void register_transitions() {}

}  // namespace mdr
