// Closing transitions: bars, random cells, scrolling or zooming played over the view before
// what it shows is replaced, each paced by the clock.
#pragma once

#include <cstdint>

namespace mdr {

// Plays effect on the view window and returns when it is over; 0 plays nothing.
void play_transition_effect(std::int32_t effect);

void register_transitions();

}  // namespace mdr
