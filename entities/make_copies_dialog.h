// Make Copies: a row of shifted and grown copies of the marked Shape, as one undo step.
#pragma once

#include "platform/gui/window_id.h"
#include "shell/rect.h"

namespace mdr {

// What the four fields ask of each step: shift (dx, dy) and growth on every side (ex, ey).
struct copy_steps {
    int dx = 0;
    int dy = 0;
    int ex = 0;
    int ey = 0;
};

// The rectangle of copy i (1-based) of r: i steps shifted and grown by i * ex to the left and
// right, i * ey up and down (Y points up); each side held within -10000..10000.
rect copy_rect(const rect& r, int i, const copy_steps& s);

// Opens Make Copies over parent for the first marked Shape; true when copies were made.
// Nothing opens when no Shape is marked.
bool open_make_copies(window_id parent);

}  // namespace mdr
