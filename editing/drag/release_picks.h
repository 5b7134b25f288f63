// The release that completes or cancels a pick a menu command left pending: an Object made
// at the next click (alone, or as parent or child of the marked Objects), or a "Same ... as"
// taken from the entity clicked.
#pragma once

#include <optional>

#include "viewport/drag_state.h"

namespace mdr {

// The pick rules, in order. None when no pick takes the release (also when a same-as pick
// ended over an entity of the wrong sort: the pick is over and nothing changed); else the
// release's result, false when the Object or the entity a pick needed could not be had.
std::optional<bool> finish_picks(const mouse_input& release);

}  // namespace mdr
