// The area a command repaints, gathered while it changes many entities and invalidated
// once at its end: one rectangle per margin, so that moving thousands of Objects costs the
// view one update instead of thousands of overlapping ones.
#pragma once

#include <cstdint>
#include <map>

#include "shell/util/rect.h"

namespace mdr {

struct repaint_area {
    // Union of the document rectangles (corners in any order) added with each margin in pixels.
    std::map<int, rect> by_margin;

    void add(const rect& r, int margin);
    // The Link's label area and the box between its drawn ends; nothing when it was not drawn.
    void add_link(std::uint16_t ref1, std::uint16_t ref2);
    // Invalidates each gathered rectangle once and forgets them.
    void flush();
};

}  // namespace mdr
