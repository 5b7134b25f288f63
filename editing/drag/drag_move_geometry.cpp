// The bend and pan arithmetic of the move step.
#include "editing/drag/drag_move_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "editing/drag/drag_geometry.h"
#include "shell/util/numeric.h"

namespace mdr {

namespace {

using wide = std::int64_t;
constexpr int pan_reference_width = 640;

}  // namespace

// The curvature a shape bend shows for round(V): 18 M^0.3 - 17 of M = max(1, round(V)), 64 at most.
int shape_bend_curvature(wide rounded_v) {
    // The lower bound of 1 keeps the logarithm defined and makes 1 the smallest result, also for
    // zero and negative input. An input of 60 gives 18 x 3.415 - 17, rounded to 44.
    const double m = static_cast<double>(std::max<wide>(1, rounded_v));
    return std::min(round_to_int(18.0 * std::exp(0.3 * std::log(m)) - 17.0), 64);
}

link_bend_result link_bend(int form, const rect& ends, std::int32_t x, std::int32_t y) {
    const std::optional<four_values> o = order_points_by_handle(form, ends.left, ends.top, ends.right, ends.bottom);
    // A form other than 0, 5 or 6 gives the default result, which bend_link takes as the end of
    // the bend.
    if (!o) return {};
    const wide x1 = o->a, y1 = o->b, x2 = o->c, y2 = o->d;
    const double dist = std::sqrt(static_cast<double>((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1)));
    const double inv = 1.0 / (dist + 0.01);
    const wide c = (x2 - x1) * (wide{y} - y1) - (y2 - y1) * (wide{x} - x1);
    // Ends (0, 0) and (100, 0) with form 5 and the pointer at (50, 20) give about 5.4, so
    // curvature 5, shown as 6. At (50, -20) the form turns to 6.
    const double v = static_cast<double>(c) * inv * inv * 27.0;
    const wide rounded = std::llround(v);
    // Form 0 is treated as 6, matching the swapped ends both receive.
    const int same = form == 5 ? 5 : 6;
    const int other = form == 5 ? 6 : 5;
    link_bend_result res;
    res.valid = true;
    res.form = rounded >= 0 ? same : other;
    res.curvature = static_cast<int>(std::clamp<wide>(std::llabs(rounded), 0, 15));
    res.shown = res.curvature > 0 ? res.curvature + 1 : 0;
    return res;
}

std::optional<gui::point> pan_scroll_target(int scroll_x, int scroll_y, int anchor_x, int anchor_y,
                                            gui::screen_point pointer, int screen_width) {
    // The width is the divisor below.
    if (screen_width <= 0) return std::nullopt;
    const int dx = saturate_int(wide{anchor_x} - pointer.x);
    const int dy = saturate_int(wide{anchor_y} - pointer.y);
    // Both axes use the screen width, so they scroll at one rate: on a 1920 pixel screen, 300
    // pixels scroll by 100.
    const int sx = mul_div(dx, pan_reference_width, screen_width);
    const int sy = mul_div(dy, pan_reference_width, screen_width);
    return gui::point{saturate_int(wide{scroll_x} + sx), saturate_int(wide{scroll_y} + sy)};
}

}  // namespace mdr
