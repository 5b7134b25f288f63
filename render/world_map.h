// The World Map overlay pattern's outlines: twelve filled polygons in logical units, in the
// order they are drawn. Every row but the tenth repeats its first point at its end.
#pragma once

#include <span>

#include "platform/gui/draw.h"

namespace mdr {

std::span<const std::span<const gui::point>> world_map_outlines();

}  // namespace mdr
