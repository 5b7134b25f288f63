// The painter's per-Object cull cache, one per drawing target, with what was learnt at each of
// the last few scales. An entry stays good while its Object's row, mark and level and the
// target's paint inputs are unchanged; the row is compared field by field only once after
// each change of j_.
#include "view/object_culling.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "render/object_rects.h"
#include "shell/state/state_tables.h"
#include "viewport/drawn_rects.h"

namespace mdr {

namespace {

// The row an Object was last drawn from, shared by every scale; version counts the rows
// learnt, so that what a scale learnt from an older row is told apart.
struct learnt_row {
    object_row row;
    std::uint64_t checked = 0;  // j_'s stamp at which row last matched the table
    std::uint64_t version = 0;
};

struct learnt_object {
    std::uint64_t row_version = 0;
    // What the drawing covered, in document units, low edges first, rounded outward to
    // floats: a box a hair larger culls a hair less, never more.
    float reach_x0 = 0, reach_y0 = 0, reach_x1 = 0, reach_y1 = 0;
    // The rectangle the drawing recorded, when it recorded one; its window and device
    // rectangle follow from the target at each paint.
    rect recorded_r;
    std::int32_t recorded_level = 0, slide_vertical = 0, slide_horizontal = 0;
    std::int32_t level = 0;
    std::int32_t mark = 0;
    bool recorded = false;
    // Drew no pixel anywhere, so it is left out wherever the area to paint lies.
    bool drew_nothing = false;
};

// What was learnt at one scale (one zoom of one level's mapping): a zoom the view comes back
// to culls at once. slot_of is indexed by the Object's slot in the target's rows, so a scale
// costs what its Objects take, not the whole Ref range.
struct scale_cache {
    gui::point window_extent, viewport_extent;
    std::vector<std::int32_t> slot_of;
    std::vector<learnt_object> objects;
    std::uint64_t last_use = 0;
};

// The Objects of one level that paints keeping the rectangles walk, in buckets over the
// document: items[start[c] .. start[c+1]) are the indices, in table order, of the Objects
// whose drawing met cell c. The cells span the middle of the drawings; one beyond them falls
// in the edge cells. Those with nothing learnt that holds, or over very many cells, are in
// always.
struct kept_level {
    double x0 = 0, y0 = 0, cw = 1, ch = 1;
    int nx = 0, ny = 0;
    std::vector<std::uint32_t> start, items, always;
    std::int64_t last = -1;
    // Some Object had nothing learnt that held: the level is sorted again once one is learnt.
    bool unlearnt = false;
    std::uint64_t built_at = 0;  // the target's learnt_objects then

    int column(double x) const { return cell(x, x0, cw, nx); }
    int row(double y) const { return cell(y, y0, ch, ny); }
    static int cell(double v, double from, double size, int count) {
        return static_cast<int>(std::clamp(std::floor((v - from) / size), 0.0, static_cast<double>(count - 1)));
    }
};

struct target_cache {
    object_paint_inputs inputs;
    std::vector<std::int32_t> row_slot_of = std::vector<std::int32_t>(65536, -1);
    std::vector<learnt_row> rows;
    std::vector<std::unique_ptr<scale_cache>> scales;
    scale_cache* now = nullptr;  // the scale of the level being painted
    std::uint64_t clock = 0;
    // The level's mapping, read once per level.
    gui::mapping maps;
    double kx = 1, ky = 1;
    gui::draw_context::device_area area;
    std::size_t recorded_before = 0;
    // objrect_'s change stamp as the target's last paint left it, with the levels it drew.
    std::optional<std::uint64_t> rects_left;
    std::vector<int> levels_left;
    // While paints keep those rectangles: per level, the Objects the loop walks by where they
    // drew, and the answer of the last question.
    std::map<int, kept_level> kept;
    kept_objects walk;
    std::uint64_t learnt_objects = 0;  // Objects learnt so far
};

// Scales kept per target, and the Objects learnt over all of them: about twice the Objects
// the target drew (a zoom and the one before it), or a few zooms of a small document, so the
// heap follows the document and not the number of zooms shown.
constexpr std::size_t max_scales = 24;
constexpr std::size_t min_learnt_cap = 4096;

std::size_t learnt_cap(const target_cache& c) { return std::max(min_learnt_cap, 2 * c.rows.size()); }

std::size_t learnt_count(const target_cache& c) {
    std::size_t n = 0;
    for (const auto& s : c.scales) n += s->objects.size();
    return n;
}

// The scale cache of the level's mapping, made when there is none; the least recently used
// ones go beyond the caps.
scale_cache& scale_of(target_cache& c) {
    for (const auto& s : c.scales)
        if (s->window_extent == c.maps.window_extent && s->viewport_extent == c.maps.viewport_extent) {
            s->last_use = ++c.clock;
            return *s;
        }
    // Room is made for the new scale's Objects too, so that it and the one before it stay.
    while (!c.scales.empty() && (c.scales.size() >= max_scales || learnt_count(c) + c.rows.size() > learnt_cap(c))) {
        auto oldest = std::min_element(c.scales.begin(), c.scales.end(),
                                       [](const auto& a, const auto& b) { return a->last_use < b->last_use; });
        c.scales.erase(oldest);
    }
    auto s = std::make_unique<scale_cache>();
    s->window_extent = c.maps.window_extent;
    s->viewport_extent = c.maps.viewport_extent;
    s->last_use = ++c.clock;
    // As many Objects as the target drew at any scale, so that learning them grows nothing.
    s->objects.reserve(c.rows.size());
    c.scales.push_back(std::move(s));
    return *c.scales.back();
}

using target_key = std::pair<window_id, gui::target_kind>;
std::map<target_key, std::unique_ptr<target_cache>>& caches() {
    static std::map<target_key, std::unique_ptr<target_cache>> c;
    return c;
}
target_cache* current = nullptr;

// A pixel either side for the rounding of the corners.
constexpr double device_slack = 2.0;

// What was learnt of the Object at the scale under way, while it holds for the Object's row,
// level and mark; null when there is nothing that holds.
const learnt_object* holding_entry(target_cache& c, const object_row& o, int level, int mark) {
    const std::int32_t row_slot = c.row_slot_of[o.ref];
    if (row_slot < 0 || static_cast<std::size_t>(row_slot) >= c.now->slot_of.size()) return nullptr;
    const std::int32_t slot = c.now->slot_of[static_cast<std::size_t>(row_slot)];
    if (slot < 0) return nullptr;
    const learnt_object& e = c.now->objects[static_cast<std::size_t>(slot)];
    if (e.level != level || e.mark != mark) return nullptr;
    learnt_row& learnt = c.rows[static_cast<std::size_t>(row_slot)];
    if (e.row_version != learnt.version) return nullptr;
    const std::uint64_t stamp = j_.changes();
    if (learnt.checked != stamp) {
        if (learnt.row.fields() != o.fields()) return nullptr;
        learnt.checked = stamp;
    }
    return &e;
}

// The nearest float at or below v (above it, with up): +-infinity beyond the floats' range.
float float_outward(double v, bool up) {
    const double big = std::numeric_limits<float>::max();
    if (v > big) return up ? std::numeric_limits<float>::infinity() : std::numeric_limits<float>::max();
    if (v < -big) return up ? -std::numeric_limits<float>::max() : -std::numeric_limits<float>::infinity();
    const float f = static_cast<float>(v);
    if (up ? f < v : f > v) return std::nextafter(f, up ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity());
    return f;
}

// True when all the learnt drawing covers lies outside the device area a.
bool outside(const target_cache& c, const learnt_object& e, const gui::draw_context::device_area& a) {
    const gui::mapping& m = c.maps;
    const double x0 = (e.reach_x0 - m.window_origin.x) * c.kx + m.viewport_origin.x;
    const double x1 = (e.reach_x1 - m.window_origin.x) * c.kx + m.viewport_origin.x;
    const double y0 = (e.reach_y0 - m.window_origin.y) * c.ky + m.viewport_origin.y;
    const double y1 = (e.reach_y1 - m.window_origin.y) * c.ky + m.viewport_origin.y;
    return std::max(x0, x1) + device_slack < a.left || std::min(x0, x1) - device_slack >= a.right ||
           std::max(y0, y1) + device_slack < a.top || std::min(y0, y1) - device_slack >= a.bottom;
}

}  // namespace

bool begin_object_culling(const gui::draw_context& dc, const object_paint_inputs& inputs) {
    current = nullptr;
    const gui::target_kind kind = dc.kind();
    if (kind == gui::target_kind::printer || kind == gui::target_kind::metafile) return false;
    std::unique_ptr<target_cache>& c = caches()[{dc.window(), kind}];
    if (!c) c = std::make_unique<target_cache>();
    if (!(c->inputs == inputs)) {
        c->inputs = inputs;
        c->kept.clear();
        c->scales.clear();
        std::fill(c->row_slot_of.begin(), c->row_slot_of.end(), -1);
        c->rows.clear();
    }
    const gui::draw_state s = dc.state();
    c->maps = s.maps;
    if (s.map == gui::map_mode::text) c->maps = {};
    c->kx = static_cast<double>(c->maps.viewport_extent.x) / c->maps.window_extent.x;
    c->ky = static_cast<double>(c->maps.viewport_extent.y) / c->maps.window_extent.y;
    c->now = &scale_of(*c);
    c->area = dc.drawable_area();
    current = c.get();
    return true;
}

bool cull_object(gui::draw_context& dc, const object_row& o, int level, int mark) {
    target_cache* c = current;
    if (!c) return false;
    const learnt_object* e = holding_entry(*c, o, level, mark);
    if (!e || !(e->drew_nothing || outside(*c, *e, c->area))) return false;
    if (e->recorded) {
        object_rect_row row{dc.window(), o.ref, e->recorded_level, e->recorded_r, e->slide_vertical, e->slide_horizontal};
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
    scale_cache& at = *c->now;
    std::int32_t& row_slot = c->row_slot_of[o.ref];
    const bool new_row = row_slot < 0;
    if (new_row) {
        row_slot = static_cast<std::int32_t>(c->rows.size());
        c->rows.emplace_back();
    }
    learnt_row& learnt = c->rows[static_cast<std::size_t>(row_slot)];
    if (at.slot_of.size() <= static_cast<std::size_t>(row_slot)) at.slot_of.resize(c->rows.size(), -1);
    std::int32_t& slot = at.slot_of[static_cast<std::size_t>(row_slot)];
    // Every primitive sums its reach however far from the area to paint it falls: an Object
    // whose drawing left none draws nothing at this scale from this row.
    if (slot < 0) {
        slot = static_cast<std::int32_t>(at.objects.size());
        at.objects.emplace_back();
    }
    learnt_object& e = at.objects[static_cast<std::size_t>(slot)];
    const std::uint64_t stamp = j_.changes();
    // A row checked at this stamp is the table's; another is compared before it is copied.
    if (new_row || (learnt.checked != stamp && learnt.row.fields() != o.fields())) {
        learnt.row = o;
        ++learnt.version;
    }
    learnt.checked = stamp;
    e.row_version = learnt.version;
    e.level = level;
    e.mark = mark;
    e.recorded = false;
    // While the rows are held, the drawing recorded the row that the last paint left on the level.
    const object_rect_row* row = nullptr;
    if (object_rects_held()) row = get_cached_object_rect(dc.window(), o.ref, level);
    else if (objrect_.size() > c->recorded_before) row = get_cached_object_rect(dc.window(), o.ref);
    if (row) {
        e.recorded_r = row->r;
        e.recorded_level = row->level;
        e.slide_vertical = row->slide_vertical;
        e.slide_horizontal = row->slide_horizontal;
        e.recorded = true;
    }
    ++c->learnt_objects;
    e.drew_nothing = reach.empty();
    const gui::mapping& m = c->maps;
    const double left = (reach.left - m.viewport_origin.x) / c->kx + m.window_origin.x;
    const double right = (reach.right - m.viewport_origin.x) / c->kx + m.window_origin.x;
    const double top = (reach.top - m.viewport_origin.y) / c->ky + m.window_origin.y;
    const double bottom = (reach.bottom - m.viewport_origin.y) / c->ky + m.window_origin.y;
    e.reach_x0 = float_outward(std::min(left, right), false);
    e.reach_x1 = float_outward(std::max(left, right), true);
    e.reach_y0 = float_outward(std::min(top, bottom), false);
    e.reach_y1 = float_outward(std::max(top, bottom), true);
}

bool keeps_object_rects(const gui::draw_context& dc, bool repeats, const std::vector<int>& levels) {
    auto it = caches().find({dc.window(), dc.kind()});
    if (it == caches().end()) return false;
    target_cache& c = *it->second;
    const bool keep = repeats && c.rects_left == objrect_.changes() && c.levels_left == levels &&
                      !object_rects_repeat_a_ref();
    if (!keep) c.kept.clear();
    c.rects_left.reset();
    return keep;
}

void left_object_rects(const gui::draw_context& dc, const std::vector<int>& levels) {
    auto it = caches().find({dc.window(), dc.kind()});
    if (it == caches().end()) return;
    it->second->rects_left = objrect_.changes();
    it->second->levels_left = levels;
}

namespace {

// A box of an Object's drawing in document units, low edges first.
struct reach_box {
    std::uint32_t index;
    double x0, y0, x1, y1;
};

// The span of the middle 98 % of the values (all of them when few).
std::pair<double, double> middle_span(std::vector<double> v) {
    const std::size_t cut = v.size() / 100;
    auto low = v.begin() + static_cast<std::ptrdiff_t>(cut);
    auto high = v.end() - 1 - static_cast<std::ptrdiff_t>(cut);
    std::nth_element(v.begin(), low, v.end());
    const double a = *low;
    std::nth_element(v.begin(), high, v.end());
    return {a, *high};
}

// A box over more cells than this is walked at every paint rather than copied into them all.
constexpr std::int64_t max_cells_per_box = 64;
constexpr int max_cells_per_axis = 256;

// Learnt at the paint that keeps the rectangles first (the paints repeat it, but for scrolls),
// an Object that drew nothing draws nothing anywhere; one with nothing that holds is always
// walked. O(level's Objects), once while paints keep the rectangles.
void build_kept_level(target_cache& c, kept_level& k, int level, const std::vector<const object_row*>& objects,
                      const std::function<bool(const object_row&)>& visits) {
    std::vector<reach_box> boxes;
    std::vector<double> xs, ys;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const object_row& o = *objects[i];
        if (!visits(o)) continue;
        k.last = static_cast<std::int64_t>(i);
        const auto index = static_cast<std::uint32_t>(i);
        const learnt_object* e = holding_entry(c, o, level, is_object_marked(o.ref) ? 1 : 0);
        if (!e) {
            k.unlearnt = true;
            k.always.push_back(index);
            continue;
        }
        if (e->drew_nothing) continue;
        const reach_box b{index, e->reach_x0, e->reach_y0, e->reach_x1, e->reach_y1};
        boxes.push_back(b);
        xs.push_back((b.x0 + b.x1) / 2);
        ys.push_back((b.y0 + b.y1) / 2);
    }
    if (boxes.empty()) return;
    const auto [left, right] = middle_span(std::move(xs));
    const auto [bottom, top] = middle_span(std::move(ys));
    const int side = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(boxes.size()))), 1, max_cells_per_axis);
    k.nx = k.ny = side;
    k.x0 = left;
    k.y0 = bottom;
    k.cw = std::max((right - left) / side, 1.0);
    k.ch = std::max((top - bottom) / side, 1.0);
    // Two passes over the boxes: the count of each cell, then its items.
    k.start.assign(static_cast<std::size_t>(side) * side + 1, 0);
    auto each_cell = [&](const reach_box& b, auto&& at) {
        const int cx0 = k.column(b.x0), cx1 = k.column(b.x1), cy0 = k.row(b.y0), cy1 = k.row(b.y1);
        if (std::int64_t{cx1 - cx0 + 1} * (cy1 - cy0 + 1) > max_cells_per_box) return false;
        for (int y = cy0; y <= cy1; ++y)
            for (int x = cx0; x <= cx1; ++x) at(static_cast<std::size_t>(y) * side + x);
        return true;
    };
    for (const reach_box& b : boxes)
        if (!each_cell(b, [&](std::size_t cell) { ++k.start[cell + 1]; })) k.always.push_back(b.index);
    for (std::size_t cell = 1; cell < k.start.size(); ++cell) k.start[cell] += k.start[cell - 1];
    k.items.resize(k.start.back());
    std::vector<std::uint32_t> filled(k.start.begin(), k.start.end() - 1);
    for (const reach_box& b : boxes) each_cell(b, [&](std::size_t cell) { k.items[filled[cell]++] = b.index; });
    std::sort(k.always.begin(), k.always.end());
}

}  // namespace

const kept_objects& objects_kept_on(int level, const std::vector<const object_row*>& objects,
                                    const std::function<bool(const object_row&)>& visits) {
    static const kept_objects none;
    target_cache* c = current;
    if (!c) return none;
    auto [at, fresh] = c->kept.try_emplace(level);
    kept_level& k = at->second;
    if (!fresh && k.unlearnt && k.built_at != c->learnt_objects) {
        k = {};
        fresh = true;
    }
    if (fresh) {
        k.built_at = c->learnt_objects;
        build_kept_level(*c, k, level, objects, visits);
    }
    kept_objects& walk = c->walk;
    walk.last = k.last;
    walk.shown = k.always;
    if (k.nx > 0 && !c->area.empty()) {
        // The area to paint in document units, with the slack of the cull test and a pixel more.
        const gui::mapping& m = c->maps;
        const double slack = device_slack + 1;
        const double ax0 = (c->area.left - slack - m.viewport_origin.x) / c->kx + m.window_origin.x;
        const double ax1 = (c->area.right + slack - m.viewport_origin.x) / c->kx + m.window_origin.x;
        const double ay0 = (c->area.top - slack - m.viewport_origin.y) / c->ky + m.window_origin.y;
        const double ay1 = (c->area.bottom + slack - m.viewport_origin.y) / c->ky + m.window_origin.y;
        const int cx0 = k.column(std::min(ax0, ax1)), cx1 = k.column(std::max(ax0, ax1));
        const int cy0 = k.row(std::min(ay0, ay1)), cy1 = k.row(std::max(ay0, ay1));
        for (int y = cy0; y <= cy1; ++y)
            for (int x = cx0; x <= cx1; ++x) {
                const std::size_t cell = static_cast<std::size_t>(y) * k.nx + x;
                walk.shown.insert(walk.shown.end(), k.items.begin() + k.start[cell], k.items.begin() + k.start[cell + 1]);
            }
        std::sort(walk.shown.begin(), walk.shown.end());
        walk.shown.erase(std::unique(walk.shown.begin(), walk.shown.end()), walk.shown.end());
    }
    return walk;
}

void forget_object_culling() {
    caches().clear();
    current = nullptr;
}

}  // namespace mdr
