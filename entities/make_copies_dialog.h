// Make Copies: a row of shifted and grown copies of the marked Shape, as one undo step.
#pragma once

#include "platform/gui/window_id.h"
#include "shell/util/rect.h"

namespace mdr {

// The dialog's id and its control ids.
namespace make_copies_ctl {
constexpr int clone_dialog_id = 10343;
constexpr int copies_combo = 10345;
constexpr int x_shift = 10350;
constexpr int y_shift = 10351;
constexpr int x_expand = 10352;
constexpr int y_expand = 10353;
}  // namespace make_copies_ctl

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
