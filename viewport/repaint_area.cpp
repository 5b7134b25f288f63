// Gathering repaint rectangles and invalidating them once.
#include "shell/state/change_marks.h"
#include "viewport/repaint_area.h"

#include <algorithm>

#include "viewport/invalidation.h"

namespace mdr {

// Corners are put in order first, with top the larger y, because the union below compares like
// sides. Each margin keeps one growing bounding box until flush hands it to mark_area_changed.
void repaint_area::add(const rect& r, int margin) {
    const rect n{std::min(r.left, r.right), std::max(r.top, r.bottom), std::max(r.left, r.right),
                 std::min(r.top, r.bottom)};
    const auto [at, fresh] = by_margin.try_emplace(margin, n);
    if (fresh) return;
    rect& u = at->second;
    // Boxes {0, 10, 5, 0} and {20, 30, 25, 20} become {0, 30, 25, 0}, gap included.
    u = {std::min(u.left, n.left), std::max(u.top, n.top), std::max(u.right, n.right), std::min(u.bottom, n.bottom)};
}

void repaint_area::add_link(std::uint16_t ref1, std::uint16_t ref2) {
    for (const repaint_rect& a : link_repaint_rects(ref1, ref2)) add(a.r, a.margin);
}

void repaint_area::flush() {
    for (const auto& [margin, r] : by_margin) mark_area_changed(r, margin);
    by_margin.clear();
}

}  // namespace mdr
