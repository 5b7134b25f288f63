// The Object Defaults dialog: the document's widths, depth and icon style of Objects and its
// global Object switches, the first ones previewed live while the dialog is open.
#pragma once

#include <cstdint>

#include "platform/gui/draw.h"
#include "platform/gui/window_id.h"

namespace mdr {

constexpr int object_defaults_dialog_id = 10266;

// The dialog's control ids.
namespace object_defaults_ctl {
constexpr int bar_width_list = 10268;
constexpr int symbol_width_list = 10271;
constexpr int icon_width_list = 10273;
constexpr int box_depth_list = 10275;
constexpr int no_protrude_box = 10276;
constexpr int black_id_box = 10277;
constexpr int rich_colour_list = 10279;
constexpr int icon_style_list = 10281;
constexpr int auto_rotate_box = 10282;
constexpr int picture_size_box = 10283;
constexpr int pictures_last_box = 10284;
constexpr int annotation_combo = 10286;
}  // namespace object_defaults_ctl

// Opens the dialog modal over parent. OK stores every value and redraws the view; Cancel
// puts back the previewed values and takes their undo steps away.
void open_object_defaults(window_id parent);

}  // namespace mdr
