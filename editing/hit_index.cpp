// Candidate lists of the hit test. Each walks its table once, in table order: O(rows).
#include "editing/hit_index.h"

#include "entities/object_services.h"

namespace mdr {

std::vector<std::uint16_t> objects_drawn_at(window_id window, int /*x*/, int /*y*/) {
    std::vector<std::uint16_t> out;
    for (const object_rect_row& row : objrect_)
        if (row.window == window && row.ref >= 0 && row.ref <= 0xFFFF) out.push_back(static_cast<std::uint16_t>(row.ref));
    return out;
}

std::vector<point_row> points_near(int /*x*/, int /*y*/, int level) {
    std::vector<point_row> out;
    for (const point_row& p : xy_)
        if (p.level == level) out.push_back(p);
    return out;
}

std::vector<const label_point_row*> labels_near(gui::point /*device*/) {
    std::vector<const label_point_row*> out;
    for (const label_point_row& row : label_pt_) out.push_back(&row);
    return out;
}

std::vector<const label_point_row*> links_near(gui::point device) { return labels_near(device); }

std::vector<std::uint32_t> bent_links_near(int /*x*/, int /*y*/) {
    std::vector<std::uint32_t> out;
    for (const attachment_row& a : bin_)
        if (a.kind == attach::link_curve) out.push_back(a.key);
    return out;
}

std::vector<const shape_row*> shapes_near(int /*x*/, int /*y*/) {
    std::vector<const shape_row*> out;
    for (const shape_row& s : s_)
        if (s.ref != 0) out.push_back(&s);
    return out;
}

}  // namespace mdr
