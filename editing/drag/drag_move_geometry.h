// The arithmetic of the move step's bends and pan, apart from the drawing: the curvature a
// bent Shape or Link takes from the pointer, and the scroll position a pan reaches.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/gui/draw.h"
#include "platform/gui/windows.h"
#include "shell/util/rect.h"

namespace mdr {

// The curvature 1..64 of a Shape bent by round(V) = rounded_v (1 for anything below 1).
int shape_bend_curvature(std::int64_t rounded_v);

// A Link of `form` between ends (left, top) and (right, bottom), stored order, bent towards
// (x, y): the arc form drawn (5 or 6), the curvature 0..15 and the value shown for it (0, or
// curvature + 1). Not valid for a form other than 0, 5 and 6.
struct link_bend_result {
    bool valid = false;
    int form = 0;
    int curvature = 0;
    int shown = 0;
    friend bool operator==(const link_bend_result&, const link_bend_result&) = default;
};
link_bend_result link_bend(int form, const rect& ends, std::int32_t x, std::int32_t y);

// The scroll position of a pan that started at (scroll_x, scroll_y) with the pointer at
// anchor, now at pointer (client pixels): 640 scroll units per screen width. None for a
// screen of no width.
std::optional<gui::point> pan_scroll_target(int scroll_x, int scroll_y, int anchor_x, int anchor_y,
                                            gui::screen_point pointer, int screen_width);

}  // namespace mdr
