// The painter's per-Object cull cache, one per drawing target. An entry stays good while its
// Object's row, mark and level and the target's scale and paint inputs are unchanged; the
// row is compared field by field only once after each change of j_.
#include "view/object_culling.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "render/object_rects.h"
#include "viewport/drawn_rects.h"

namespace mdr {

namespace {

struct learnt_object {
    object_row row;
    int level = 0;
    int mark = 0;
    gui::point window_extent, viewport_extent;  // the scale it was drawn at
    std::uint64_t checked = 0;  // j_'s stamp at which row last matched the table
    bool recorded = false;
    object_rect_row rect_row;
    // What the drawing covered, in document units.
    double reach_left = 0, reach_top = 0, reach_right = 0, reach_bottom = 0;
};

struct target_cache {
    object_paint_inputs inputs;
    std::vector<std::int32_t> slot_of = std::vector<std::int32_t>(65536, -1);
    std::vector<learnt_object> objects;
    // The level's mapping, read once per level.
    gui::mapping maps;
    double kx = 1, ky = 1;
    gui::draw_context::device_area area;
    std::size_t recorded_before = 0;
};

using target_key = std::pair<window_id, gui::target_kind>;
std::map<target_key, std::unique_ptr<target_cache>>& caches() {
    static std::map<target_key, std::unique_ptr<target_cache>> c;
    return c;
}
target_cache* current = nullptr;

// A pixel either side for the rounding of the corners.
constexpr double device_slack = 2.0;
constexpr int unlearnt_level = -100000;

}  // namespace

bool begin_object_culling(const gui::draw_context& dc, const object_paint_inputs& inputs) {
    current = nullptr;
    const gui::target_kind kind = dc.kind();
    if (kind == gui::target_kind::printer || kind == gui::target_kind::metafile) return false;
    std::unique_ptr<target_cache>& c = caches()[{dc.window(), kind}];
    if (!c) c = std::make_unique<target_cache>();
    if (!(c->inputs == inputs)) {
        c->inputs = inputs;
        std::fill(c->slot_of.begin(), c->slot_of.end(), -1);
        c->objects.clear();
    }
    const gui::draw_state s = dc.state();
    c->maps = s.maps;
    if (s.map == gui::map_mode::text) c->maps = {};
    c->kx = static_cast<double>(c->maps.viewport_extent.x) / c->maps.window_extent.x;
    c->ky = static_cast<double>(c->maps.viewport_extent.y) / c->maps.window_extent.y;
    c->area = dc.drawable_area();
    current = c.get();
    return true;
}

bool cull_object(gui::draw_context& dc, const object_row& o, int level, int mark) {
    target_cache* c = current;
    if (!c) return false;
    const std::int32_t slot = c->slot_of[o.ref];
    if (slot < 0) return false;
    learnt_object& e = c->objects[static_cast<std::size_t>(slot)];
    if (e.level != level || e.mark != mark || e.window_extent != c->maps.window_extent ||
        e.viewport_extent != c->maps.viewport_extent)
        return false;
    const std::uint64_t stamp = j_.changes();
    if (e.checked != stamp) {
        if (e.row.fields() != o.fields()) return false;
        e.checked = stamp;
    }
    const gui::mapping& m = c->maps;
    const double x0 = (e.reach_left - m.window_origin.x) * c->kx + m.viewport_origin.x;
    const double x1 = (e.reach_right - m.window_origin.x) * c->kx + m.viewport_origin.x;
    const double y0 = (e.reach_top - m.window_origin.y) * c->ky + m.viewport_origin.y;
    const double y1 = (e.reach_bottom - m.window_origin.y) * c->ky + m.viewport_origin.y;
    const gui::draw_context::device_area& a = c->area;
    const bool outside = std::max(x0, x1) + device_slack < a.left || std::min(x0, x1) - device_slack >= a.right ||
                         std::max(y0, y1) + device_slack < a.top || std::min(y0, y1) - device_slack >= a.bottom;
    if (!outside) return false;
    if (e.recorded) {
        object_rect_row row = e.rect_row;
        row.window = dc.window();
        const device_rect_result d = object_device_rect(level, dc, row.r);
        row.device = d.device;
        row.on_view_level = d.no_device;
        add_object_rect(row);
    }
    return true;
}

void begin_learning_object(gui::draw_context& dc) {
    if (!current) return;
    current->recorded_before = objrect_.size();
    dc.begin_reach();
}

void learn_object(gui::draw_context& dc, const object_row& o, int level, int mark) {
    target_cache* c = current;
    if (!c) return;
    const gui::draw_context::device_area reach = dc.end_reach();
    std::int32_t& slot = c->slot_of[o.ref];
    // An Object that drew nothing cannot be told from one drawn far off: it stays uncached.
    if (reach.empty()) {
        if (slot >= 0) c->objects[static_cast<std::size_t>(slot)].level = unlearnt_level;
        return;
    }
    if (slot < 0) {
        slot = static_cast<std::int32_t>(c->objects.size());
        c->objects.emplace_back();
    }
    learnt_object& e = c->objects[static_cast<std::size_t>(slot)];
    const std::uint64_t stamp = j_.changes();
    if (e.checked != stamp || e.row.fields() != o.fields()) e.row = o;
    e.checked = stamp;
    e.level = level;
    e.mark = mark;
    e.window_extent = c->maps.window_extent;
    e.viewport_extent = c->maps.viewport_extent;
    e.recorded = false;
    if (objrect_.size() > c->recorded_before)
        if (const object_rect_row* row = get_cached_object_rect(dc.window(), o.ref)) {
            e.rect_row = *row;
            e.recorded = true;
        }
    const gui::mapping& m = c->maps;
    e.reach_left = (reach.left - m.viewport_origin.x) / c->kx + m.window_origin.x;
    e.reach_right = (reach.right - m.viewport_origin.x) / c->kx + m.window_origin.x;
    e.reach_top = (reach.top - m.viewport_origin.y) / c->ky + m.window_origin.y;
    e.reach_bottom = (reach.bottom - m.viewport_origin.y) / c->ky + m.window_origin.y;
}

void forget_object_culling() {
    caches().clear();
    current = nullptr;
}

}  // namespace mdr
