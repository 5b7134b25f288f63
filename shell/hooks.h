// Routines of higher subsystems that the base calls. Each owner registers its routine at
// start-up; until then the default below answers (tests register recording fakes).
#pragma once

#include <functional>

namespace mdr::hooks {

// Document units per screen pixel at the current zoom: 1300 / zoom percentage. The zoom
// owner registers it; unregistered it answers for 100 %.
extern std::function<int()> units_per_pixel;

// Width of the Sequencer panel in pixels while it is open, else 0.
extern std::function<int()> sequencer_panel_width;

// Puts every hook back to its default.
void reset_all();

}  // namespace mdr::hooks
