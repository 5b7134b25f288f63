// What the painter hands to every entity it draws: the corner toward
// which shadows fall (the back wall x = lx, the floor y = ly) and their colour.
#pragma once

#include "platform/gui/draw.h"

namespace mdr {

struct shadow_spec {
    int lx = 0;
    int ly = 0;
    gui::colour colour = 0;
    // No shadows are cast unless both corner coordinates are set.
    bool casts() const { return lx != 0 && ly != 0; }
    friend bool operator==(const shadow_spec&, const shadow_spec&) = default;
};

// [0, 0, 0]: shadows off.
constexpr shadow_spec no_shadow{};

}  // namespace mdr
