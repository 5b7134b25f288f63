// Candidate lists of the hit test: uniform grids of buckets over the painter's caches, each
// rebuilt on first use after its table changed, so a query reads one bucket.
#include "editing/hit_index.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <tuple>

#include "chrome/view_state.h"
#include "document/geometry_records.h"
#include "editing/hit_test.h"
#include "entities/object_services.h"
#include "platform/gui/windows.h"
#include "shell/geometry.h"
#include "shell/numeric.h"
#include "shell/state_tables.h"

namespace mdr {

namespace {

using wide = std::int64_t;

// The label rule's reach in pixels (strictly less than 15 and 5), and the slack around a
// painted Link's ends: lines hit within a few pixels, arcs may bow out by up to the chord.
constexpr int label_reach_x = 14;
constexpr int label_reach_y = 4;
constexpr int line_slack = 64;
constexpr int arc_slack = 400;
constexpr int arc_form_a = 5;
constexpr int arc_form_b = 6;
constexpr int bezier_link_form = 14;
constexpr int organic_link_form = 15;
constexpr int bezier_shape_kind = 38;
constexpr int polygon_kind = 26;
constexpr int polyline_kind = 27;
constexpr int line_shape_kind = 9;
constexpr int axis_line_slack = 50;
constexpr int line_shape_arc_tolerance = 2500;
constexpr int max_cells_per_axis = 1024;
// A box over more buckets than this is kept in one list that every query reads, so that a
// few huge entities cannot fill the buckets with copies of themselves.
constexpr wide max_cells_per_box = 64;

struct box {
    wide left, bottom, right, top;  // left <= right, bottom <= top
    std::uint32_t handle;
};

wide clamp_wide(double v) { return static_cast<wide>(std::clamp(v, -4.0e18, 4.0e18)); }

// Buckets in compressed rows: items[start[c] .. start[c+1]) are the ordinals (positions in
// the list of boxes given, which is table order) of the boxes over cell c. The cells span
// the middle 98 % of the box centres; a box or a query beyond them falls in the edge cells,
// so one far entity does not stretch every cell.
struct grid {
    wide x0 = 0, y0 = 0, cw = 1, ch = 1;
    int nx = 0, ny = 0;
    std::vector<std::uint32_t> start, items, handles, everywhere;

    void build(const std::vector<box>& boxes) {
        start.clear();
        items.clear();
        handles.clear();
        everywhere.clear();
        nx = ny = 0;
        if (boxes.empty()) return;
        std::vector<wide> xs, ys;
        xs.reserve(boxes.size());
        ys.reserve(boxes.size());
        for (const box& b : boxes) {
            xs.push_back(b.left / 2 + b.right / 2);
            ys.push_back(b.bottom / 2 + b.top / 2);
            handles.push_back(b.handle);
        }
        const auto [l, r] = middle_span(xs);
        const auto [b, t] = middle_span(ys);
        const int side = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(boxes.size()))), 1, max_cells_per_axis);
        nx = ny = side;
        x0 = l;
        y0 = b;
        cw = (r - l) / nx + 1;
        ch = (t - b) / ny + 1;
        start.assign(static_cast<std::size_t>(nx) * ny + 1, 0);
        for (int pass = 0; pass < 2; ++pass) {
            std::vector<std::uint32_t> fill;
            if (pass == 1) {
                for (std::size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
                items.resize(start.back());
                fill.assign(start.begin(), start.end() - 1);
            }
            for (std::uint32_t ordinal = 0; ordinal < boxes.size(); ++ordinal) {
                const box& x = boxes[ordinal];
                const int cx0 = cell_x(x.left), cx1 = cell_x(x.right), cy0 = cell_y(x.bottom), cy1 = cell_y(x.top);
                if (wide{cx1 - cx0 + 1} * (cy1 - cy0 + 1) > max_cells_per_box) {
                    if (pass == 0) everywhere.push_back(ordinal);
                    continue;
                }
                for (int cy = cy0; cy <= cy1; ++cy)
                    for (int cx = cx0; cx <= cx1; ++cx) {
                        const std::size_t c = static_cast<std::size_t>(cy) * nx + cx;
                        if (pass == 0) ++start[c + 1];
                        else items[fill[c]++] = ordinal;
                    }
            }
        }
    }

    static std::pair<wide, wide> middle_span(std::vector<wide>& v) {
        const std::size_t lo = v.size() / 100, hi = v.size() - 1 - v.size() / 100;
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(lo), v.end());
        const wide low = v[lo];
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(hi), v.end());
        return {low, std::max(low, v[hi])};
    }

    int cell_x(wide x) const { return static_cast<int>(std::clamp<wide>((x - x0) / cw, 0, nx - 1)); }
    int cell_y(wide y) const { return static_cast<int>(std::clamp<wide>((y - y0) / ch, 0, ny - 1)); }

    // The handles of the boxes that may hold (x, y), in the order they were given.
    template <class Visit>
    void visit(wide x, wide y, Visit&& f) const {
        if (nx == 0) return;
        const std::size_t c = static_cast<std::size_t>(cell_y(y)) * nx + cell_x(x);
        const std::uint32_t *a = items.data() + start[c], *a_end = items.data() + start[c + 1];
        const std::uint32_t *e = everywhere.data(), *e_end = e + everywhere.size();
        while (a != a_end || e != e_end) {
            const bool take_a = e == e_end || (a != a_end && *a < *e);
            f(handles[take_a ? *a++ : *e++]);
        }
    }
};

// What an Object grid was built against: the table's stamp, the windows, and, when some
// Object was drawn behind the current level, the mapping its pixels are read back through.
struct object_stamp {
    std::uint64_t changes = 0;
    window_id window = no_window;
    std::optional<window_id> view;
    std::optional<std::array<gui::point, 2>> mapping;
    bool operator==(const object_stamp&) const = default;
};

std::optional<std::array<gui::point, 2>> view_mapping_probe(std::optional<window_id> view) {
    if (!view) return std::nullopt;
    const gui::draw_context dc = gui::draw_context::for_window(*view);
    return std::array<gui::point, 2>{dc.to_logical({0, 0}), dc.to_logical({1 << 14, 1 << 14})};
}

object_stamp current_object_stamp(window_id window, bool mapped) {
    object_stamp s{objrect_.changes(), window, only_window(view_inst_), std::nullopt};
    if (mapped) s.mapping = view_mapping_probe(s.view);
    return s;
}

const grid& object_grid(window_id window) {
    static grid g;
    static std::optional<object_stamp> built;
    static bool mapped = false;
    if (built && *built == current_object_stamp(window, mapped)) return g;
    std::vector<box> boxes;
    mapped = false;
    for (auto h = objrect_.first(); h != objrect_.npos; h = objrect_.next(h)) {
        const object_rect_row& row = objrect_[h];
        if (row.window != window || row.ref < 0 || row.ref > 0xFFFF) continue;
        mapped = mapped || row.on_view_level == 0;
        // The hit test tries an Object by the rectangle get_object_rect gives, whichever row it is.
        const std::optional<rect> r = get_object_rect(row.ref);
        if (!r) continue;
        boxes.push_back({std::min<wide>(r->left, r->right), std::min<wide>(r->top, r->bottom),
                         std::max<wide>(r->left, r->right), std::max<wide>(r->top, r->bottom), h});
    }
    g.build(boxes);
    built = current_object_stamp(window, mapped);
    return g;
}

template <class Boxer>
const grid& label_grid(grid& g, std::uint64_t& built, Boxer&& boxer) {
    if (built == label_pt_.changes() && built != 0) return g;
    std::vector<box> boxes;
    for (auto h = label_pt_.first(); h != label_pt_.npos; h = label_pt_.next(h))
        if (std::optional<box> b = boxer(label_pt_[h])) {
            b->handle = h;
            boxes.push_back(*b);
        }
    g.build(boxes);
    built = label_pt_.changes();
    return g;
}

std::optional<box> label_box(const label_point_row& row) {
    return box{wide{row.hot_x} - label_reach_x, wide{row.hot_y} - label_reach_y, wide{row.hot_x} + label_reach_x,
               wide{row.hot_y} + label_reach_y, 0};
}

std::optional<box> line_box(const label_point_row& row) {
    if (row.form == bezier_link_form || row.form == organic_link_form || row.ends.size() != 2) return std::nullopt;
    const gui::point a = row.ends[0], b = row.ends[1];
    const wide dx = std::llabs(wide{b.x} - a.x), dy = std::llabs(wide{b.y} - a.y);
    const wide slack = row.form == arc_form_a || row.form == arc_form_b ? dx + dy + arc_slack : line_slack;
    return box{std::min<wide>(a.x, b.x) - slack, std::min<wide>(a.y, b.y) - slack, std::max<wide>(a.x, b.x) + slack,
               std::max<wide>(a.y, b.y) + slack, 0};
}

// A Bezier Shape's curve stays inside the hull of its ends and control points; a Shape
// without its row is tried with the default points, as the hit test does.
std::optional<box> bezier_shape_box(const shape_row& s, wide reach) {
    const std::optional<control_points> d = stored_control_offsets(s.ref, attach::bezier);
    const control_points c = d ? control_points{saturate_int(wide{s.left} + d->c1x), saturate_int(wide{s.top} + d->c1y),
                                                saturate_int(wide{s.right} + d->c2x), saturate_int(wide{s.bottom} + d->c2y)}
                               : default_control_points(s.left, s.top, s.right, s.bottom);
    return box{std::min({wide{s.left}, wide{s.right}, wide{c.c1x}, wide{c.c2x}}) - reach,
               std::min({wide{s.top}, wide{s.bottom}, wide{c.c1y}, wide{c.c2y}}) - reach,
               std::max({wide{s.left}, wide{s.right}, wide{c.c1x}, wide{c.c2x}}) + reach,
               std::max({wide{s.top}, wide{s.bottom}, wide{c.c1y}, wide{c.c2y}}) + reach, 0};
}

std::optional<box> point_list_box(const shape_row& s, wide reach) {
    const attachment_row* list = bin_.find(by_key, attachment_key(s.ref, attach::polygon));
    if (!list) return std::nullopt;
    const std::optional<std::vector<gui::point>> pts = decode_polygon_points(list->data, list->a);
    if (!pts || pts->empty()) return std::nullopt;
    box b{wide{pts->front().x}, wide{pts->front().y}, wide{pts->front().x}, wide{pts->front().y}, 0};
    for (const gui::point& p : *pts) {
        b.left = std::min<wide>(b.left, p.x);
        b.right = std::max<wide>(b.right, p.x);
        b.bottom = std::min<wide>(b.bottom, p.y);
        b.top = std::max<wide>(b.top, p.y);
    }
    return box{b.left - reach, b.bottom - reach, b.right + reach, b.top + reach, 0};
}

box rect_box(const shape_row& s) {
    return box{std::min<wide>(s.left, s.right), std::min<wide>(s.top, s.bottom), std::max<wide>(s.left, s.right),
               std::max<wide>(s.top, s.bottom), 0};
}

box merge(const box& a, const box& b) {
    return box{std::min(a.left, b.left), std::min(a.bottom, b.bottom), std::max(a.right, b.right), std::max(a.top, b.top), 0};
}

// A line Shape hits along an axis band when the squared distance from the arc's centre
// misses the squared radius by less than the band, so it lies within sqrt(r2 + band).
std::optional<box> axis_line_box(const shape_row& s) {
    const int curv = (s.curve_fill & 0xFFFF) / 256;
    const arc_circle a = near_arc_circle(s.left, s.top, s.right, s.bottom, curv, 1, line_shape_arc_tolerance);
    if (!(a.band > 0.0)) return std::nullopt;
    const double reach = std::sqrt(std::max(0.0, a.r2 + a.band)) + 2.0;
    const box circle{clamp_wide(a.cx - reach), clamp_wide(a.cy - reach), clamp_wide(a.cx + reach), clamp_wide(a.cy + reach), 0};
    const box r = rect_box(s);
    const wide slack = wide{curv} + axis_line_slack;
    std::optional<box> out;
    if (r.right - r.left < slack)
        out = box{circle.left, std::max(circle.bottom, r.bottom), circle.right, std::min(circle.top, r.top), 0};
    if (r.top - r.bottom < slack) {
        const box across{std::max(circle.left, r.left), circle.bottom, std::min(circle.right, r.right), circle.top, 0};
        out = out ? merge(*out, across) : across;
    }
    if (out && (out->left > out->right || out->bottom > out->top)) return std::nullopt;
    return out;
}

// The box over which any of the Shape rules can hit s.
std::optional<box> shape_box(const shape_row& s, wide reach) {
    switch (s.kind) {
        case bezier_shape_kind: return bezier_shape_box(s, reach);
        case polygon_kind:
        case polyline_kind: return point_list_box(s, reach);
        case line_shape_kind: {
            const std::optional<box> axis = axis_line_box(s);
            return axis ? merge(*axis, rect_box(s)) : rect_box(s);
        }
        default: return rect_box(s);
    }
}

template <class Row, class Table>
std::vector<Row> rows_of(const grid& g, const Table& table, wide x, wide y) {
    std::vector<Row> out;
    g.visit(x, y, [&](std::uint32_t h) { out.push_back(&table[h]); });
    return out;
}

}  // namespace

std::vector<std::uint16_t> objects_drawn_at(window_id window, int x, int y) {
    std::vector<std::uint16_t> out;
    object_grid(window).visit(x, y, [&](std::uint32_t h) { out.push_back(static_cast<std::uint16_t>(objrect_[h].ref)); });
    return out;
}

std::vector<point_row> points_near(int x, int y, int level) {
    // Each point sits in the buckets of the square a pixel's reach around it covers, so the
    // grid holds for one level and one zoom.
    static grid g;
    static std::array<std::uint64_t, 3> built{};
    const int reach = get_units_per_pixel();
    const std::array<std::uint64_t, 3> now{xy_.changes(), static_cast<std::uint64_t>(level), static_cast<std::uint64_t>(reach)};
    if (now != built || now[0] == 0) {
        std::vector<box> boxes;
        for (auto h = xy_.first(); h != xy_.npos; h = xy_.next(h)) {
            const point_row& p = xy_[h];
            if (p.level == level) boxes.push_back({wide{p.x} - reach, wide{p.y} - reach, wide{p.x} + reach, wide{p.y} + reach, h});
        }
        g.build(boxes);
        built = now;
    }
    std::vector<point_row> out;
    g.visit(x, y, [&](std::uint32_t h) { out.push_back(xy_[h]); });
    return out;
}

std::vector<const label_point_row*> labels_near(gui::point device) {
    static grid g;
    static std::uint64_t built = 0;
    return rows_of<const label_point_row*>(label_grid(g, built, label_box), label_pt_, device.x, device.y);
}

std::vector<const label_point_row*> links_near(gui::point device) {
    static grid g;
    static std::uint64_t built = 0;
    return rows_of<const label_point_row*>(label_grid(g, built, line_box), label_pt_, device.x, device.y);
}

std::vector<std::uint32_t> bent_links_near(int x, int y) {
    // A bent Link's curve lies in the hull of its painted ends and its control points, in
    // document units; the grid holds while bin_, the painted ends and the view's mapping do.
    static grid g;
    static std::vector<std::uint32_t> keys;
    static std::optional<std::tuple<std::uint64_t, std::uint64_t, int, std::optional<std::array<gui::point, 2>>>> built;
    const std::optional<window_id> view = only_window(view_inst_);
    const auto now = std::make_tuple(bin_.changes(), label_pt_.changes(), get_units_per_pixel(), view_mapping_probe(view));
    if (!built || *built != now) {
        keys.clear();
        std::vector<box> boxes;
        const wide reach = wide{get_units_per_pixel()} + 1;
        for (const attachment_row& a : bin_) {
            if (a.kind != attach::link_curve) continue;
            const auto ref1 = static_cast<std::uint16_t>(a.key & 0xFFFF), ref2 = static_cast<std::uint16_t>(a.key >> 16);
            const std::optional<label_point_row> row = get_link_label_point(ref1, ref2);
            const std::optional<control_points> d = stored_control_offsets(a.key, attach::link_curve);
            if (!row || row->ends.size() != 2 || !d) continue;
            const std::optional<gui::point> e0 = view_device_to_document(row->ends[0]);
            const std::optional<gui::point> e1 = view_device_to_document(row->ends[1]);
            if (!e0 || !e1) continue;
            const wide c1x = saturate_int(wide{e0->x} + d->c1x), c1y = saturate_int(wide{e0->y} + d->c1y);
            const wide c2x = saturate_int(wide{e1->x} + d->c2x), c2y = saturate_int(wide{e1->y} + d->c2y);
            boxes.push_back({std::min({wide{e0->x}, wide{e1->x}, c1x, c2x}) - reach,
                             std::min({wide{e0->y}, wide{e1->y}, c1y, c2y}) - reach,
                             std::max({wide{e0->x}, wide{e1->x}, c1x, c2x}) + reach,
                             std::max({wide{e0->y}, wide{e1->y}, c1y, c2y}) + reach, static_cast<std::uint32_t>(keys.size())});
            keys.push_back(a.key);
        }
        g.build(boxes);
        built = now;
    }
    std::vector<std::uint32_t> out;
    g.visit(x, y, [&](std::uint32_t i) { out.push_back(keys[i]); });
    return out;
}

std::vector<const shape_row*> shapes_near(int x, int y) {
    static grid g;
    static std::optional<std::array<std::uint64_t, 3>> built;
    const int units = get_units_per_pixel();
    const std::array<std::uint64_t, 3> now{s_.changes(), bin_.changes(), static_cast<std::uint64_t>(units)};
    if (!built || *built != now) {
        std::vector<box> boxes;
        // is_near reaches strictly less than a pixel's units; one more covers the rounding
        // of the sampled curve points.
        const wide reach = wide{units} + 1;
        for (auto h = s_.first(); h != s_.npos; h = s_.next(h)) {
            const shape_row& s = s_[h];
            if (s.ref == 0) continue;
            if (std::optional<box> b = shape_box(s, reach)) {
                b->handle = h;
                boxes.push_back(*b);
            }
        }
        g.build(boxes);
        built = now;
    }
    return rows_of<const shape_row*>(g, s_, x, y);
}

}  // namespace mdr
