// The rubber band's marking: what the band encloses, by the drawn geometry of the view.
#include "editing/marking/region_marking.h"
#include "shell/state/change_marks.h"

#include <optional>
#include <unordered_set>

#include "document/records.h"
#include "editing/marking/hit_test.h"
#include "platform/gui/draw.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "shell/util/numeric.h"
#include "viewport/drawn_rects.h"
#include "viewport/invalidation.h"

namespace mdr {

namespace {

bool spans_inside(const rect& e, const rect& band) {
    return is_between(e.left, band.left, band.right) && is_between(e.right, band.left, band.right) &&
           is_between(e.top, band.top, band.bottom) && is_between(e.bottom, band.top, band.bottom);
}

// Only Objects drawn in the view count, whatever their level: the band marks what it shows.
void mark_drawn_objects(const rect& band) {
    const std::optional<window_id> view = only_window(view_inst_);
    if (!view) return;
    const gui::draw_context dc = gui::draw_context::for_window(*view);
    std::unordered_set<std::int32_t> seen;
    for (const object_rect_row* row : enum_object_rects(*view)) {
        if (!seen.insert(row->ref).second) continue;
        const std::optional<rect> r = get_object_rect(row->ref, *view, &dc);
        if (r && spans_inside(*r, band)) mark_object(static_cast<std::uint16_t>(row->ref));
    }
}

void mark_shapes(std::int32_t level, const rect& band) {
    for (const shape_row& s : s_)
        if (s.level == level && spans_inside({s.left, s.top, s.right, s.bottom}, band)) mark_shape(s.ref);
}

// Drawn Link ends are device pixels, so the band goes to pixels rather than each end to
// document units; without the view's mapping no Link is marked.
void mark_drawn_links(const rect& band) {
    const std::optional<gui::point> a = view_document_to_device({band.left, band.top});
    const std::optional<gui::point> b = view_document_to_device({band.right, band.bottom});
    if (!a || !b) return;
    const rect pixels{a->x, a->y, b->x, b->y};
    const auto inside = [&](gui::point p) {
        return is_between(p.x, pixels.left, pixels.right) && is_between(p.y, pixels.top, pixels.bottom);
    };
    for (const label_point_row& row : label_pt_)
        if (row.ends.size() == 2 && inside(row.ends[0]) && inside(row.ends[1])) mark_link(row.ref1, row.ref2);
}

}  // namespace

void mark_entities_in_rect(std::int32_t mode, std::int32_t level, const rect& band) {
    if (mode == 0) {
        mark_drawn_objects(band);
        mark_shapes(level, band);
        mark_drawn_links(band);
    }
    mark_marked_changed();
}

}  // namespace mdr
