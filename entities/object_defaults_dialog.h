// The Object Defaults dialog: the document's widths, depth and icon style of Objects and its
// global Object switches, the first ones previewed live while the dialog is open.
#pragma once

#include <cstdint>

#include "platform/gui/draw.h"
#include "platform/gui/window_id.h"

namespace mdr {

constexpr int object_defaults_dialog_id = 10266;

// The icon raster styles in list order; the drawing of icon Objects takes the row at the
// position the document's icon style names.
struct icon_style_row {
    int position;
    const char* name;
    int code;
    gui::blit_op raster;
};
extern const icon_style_row icon_style_[7];

// Opens the dialog modal over parent. OK stores every value and redraws the view; Cancel
// puts back the previewed values and takes their undo steps away.
void open_object_defaults(window_id parent);

}  // namespace mdr
