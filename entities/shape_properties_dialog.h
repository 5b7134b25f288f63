// Shape Properties (every field of the marked Shape, Flip, the way to Make Copies) and Shape
// Defaults (the global line colour and the line style of new Shapes).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gui/window_id.h"

namespace mdr {

// The kinds the Shape combo offers, in its order: the Toolbox's drawing shapes, then the
// ready-made outlines.
std::vector<std::int32_t> shape_kind_list();

// Opens Shape Properties over parent for the first marked Shape and applies it on OK as one
// "Change Shape" step. False, showing nothing, when no Shape is marked or its kind is not
// in the kind list (Diamond, regions).
bool open_shape_properties(window_id parent);

// Opens Shape Defaults over parent; true when OK stored its choices.
bool open_shape_defaults(window_id parent);

// Makes open_shape_properties the routine the popup item and Ctrl+click reach.
void register_shape_dialogs();

}  // namespace mdr
