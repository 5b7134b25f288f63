// Shape Properties (every field of the marked Shape, Flip, the way to Make Copies) and Shape
// Defaults (the global line colour and the line style of new Shapes).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gui/window_id.h"

namespace mdr {

// The ids of Shape Properties and Shape Defaults and of their controls.
namespace shape_dialogs_ctl {
constexpr int shape_dialog_id = 10837;
constexpr int kind_combo = 10838;
constexpr int rotate_check = 10839;
constexpr int thin_radio = 10840;
constexpr int thick_radio = 10841;
constexpr int fill_style_combo = 10846;
constexpr int left_edit = 10847;
constexpr int top_edit = 10848;
constexpr int right_edit = 10849;
constexpr int bottom_edit = 10850;
constexpr int fill_colour_combo = 10851;
constexpr int make_copies_button = 10852;
constexpr int flip_lr_button = 10853;
constexpr int flip_ud_button = 10854;
constexpr int group_check = 10855;
constexpr int global_line_radio = 10857;
constexpr int as_above_radio = 10858;
constexpr int curvature_combo = 10861;
constexpr int level_combo = 10862;
constexpr int line_style_combo = 10866;
constexpr int picture_button = 10867;
constexpr int extension_button = 10868;
constexpr int ref_label = 10869;
constexpr int defaults_dialog_id = 10469;
constexpr int global_colour_combo = 10471;
constexpr int default_line_combo = 10473;
}  // namespace shape_dialogs_ctl

// The kinds the Shape combo offers, in its order: the Toolbox's drawing shapes, then the
// ready-made outlines.
std::vector<std::int32_t> shape_kind_list();

// Opens Shape Properties over parent for the first marked Shape and applies it on OK as one
// "Change Shape" step. False, showing nothing, when no Shape is marked or its kind is not
// in the kind list (Diamond, regions).
bool open_shape_properties(window_id parent);

// Opens Shape Defaults over parent; true when OK stored its choices.
bool open_shape_defaults(window_id parent);

}  // namespace mdr
