// The release rules that end the drags of Objects, polygon vertices, plotted points and a
// curve Shape's bend, and those of Links, new Links and Link labels.
#pragma once

#include <optional>

#include "viewport/drag_state.h"

namespace mdr {

// Object move, resize and rotate, vertex and point drags, Shape bend. None when no rule
// takes the release; else the release's result.
std::optional<bool> finish_object_drags(const mouse_input& release);

// A click on an Object or a new Link out of it, Link bends, control handles and ends, and
// label moves. None when no rule takes the release; else the release's result.
std::optional<bool> finish_link_drags(const mouse_input& release);

}  // namespace mdr
