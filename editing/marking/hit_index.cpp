// Candidate lists of the hit test: uniform grids of buckets over the painter's caches, each
// rebuilt on first use after its table changed, so a query reads the few buckets around it.
#include "editing/marking/hit_index.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "document/entity_codes.h"
#include "document/geometry_records.h"
#include "editing/marking/hit_test.h"
#include "platform/gui/windows.h"
#include "render/primitives.h"
#include "shell/state/state_tables.h"
#include "shell/util/geometry.h"
#include "shell/util/numeric.h"
#include "viewport/drawn_rects.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

using wide = std::int64_t;

// The label rule's reach in pixels (strictly less than 15 and 5), and the slack around a
// painted Link's ends: lines hit within a few pixels, arcs may bow out by up to the chord.
constexpr int label_reach_x = 14;
constexpr int label_reach_y = 4;
constexpr int near_axis_link = 16;  // pixels: a Link this close to an axis is hit along it
constexpr int link_reach = 4;       // pixels
constexpr int axis_line_slack = 50;
constexpr int line_shape_arc_tolerance = 2500;
constexpr int max_cells_per_axis = 1024;
// A curve or a Shape's outline is hit within two pixels' units and two more of its course: the
// two units are kept in its buckets, the pixels, which grow as the zoom falls, widen the query.
constexpr wide curve_reach = 2;
// A box over more buckets than this is kept in one list that every query reads, so that a
// few huge entities cannot fill the buckets with copies of themselves.
constexpr wide max_cells_per_box = 64;

struct segment {
    wide x1, y1, x2, y2;
};

// Where an entity can be hit: its bounds, and when segments are given, only the cells
// within reach of one of them (a long diagonal line then sits in the cells it crosses
// instead of every cell of its bounds).
struct box {
    wide left, bottom, right, top;  // left <= right, bottom <= top
    std::uint32_t handle;
    std::vector<segment> segments = {};
    wide reach = 0;
};

// A box over the segments, each grown by reach.
box segments_box(std::vector<segment> segments, wide reach) {
    box b{segments[0].x1, segments[0].y1, segments[0].x1, segments[0].y1, 0};
    for (const segment& g : segments) {
        b.left = std::min({b.left, g.x1, g.x2});
        b.right = std::max({b.right, g.x1, g.x2});
        b.bottom = std::min({b.bottom, g.y1, g.y2});
        b.top = std::max({b.top, g.y1, g.y2});
    }
    return box{b.left - reach, b.bottom - reach, b.right + reach, b.top + reach, 0, std::move(segments), reach};
}

// Segments joining the points in turn.
std::vector<segment> path_of(const std::vector<std::array<wide, 2>>& points) {
    std::vector<segment> out;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        out.push_back({points[i][0], points[i][1], points[i + 1][0], points[i + 1][1]});
    if (points.size() == 1) out.push_back({points[0][0], points[0][1], points[0][0], points[0][1]});
    return out;
}

wide clamp_wide(double v) { return static_cast<wide>(std::clamp(v, -4.0e18, 4.0e18)); }

// Buckets in compressed rows: items[start[c] .. start[c+1]) are the ordinals (positions in
// the list of boxes given, which is table order) of the boxes over cell c. The cells span
// the middle 98 % of the box centres; a box or a query beyond them falls in the edge cells,
// so one far entity does not stretch every cell.
struct grid {
    wide x0 = 0, y0 = 0, cw = 1, ch = 1;
    int nx = 0, ny = 0;
    std::vector<std::uint32_t> start, items, handles, everywhere;

    // cells_per_root: cells per axis for each square root of the count.
    void build(const std::vector<box>& boxes, int cells_per_root = 2) {
        // Built afresh, so that no list keeps the room an earlier, larger build took.
        *this = grid{};
        if (boxes.empty()) return;
        std::vector<wide> xs, ys;
        xs.reserve(boxes.size());
        ys.reserve(boxes.size());
        handles.reserve(boxes.size());
        for (const box& b : boxes) {
            xs.push_back(b.left / 2 + b.right / 2);
            ys.push_back(b.bottom / 2 + b.top / 2);
            handles.push_back(b.handle);
        }
        const auto [l, r] = middle_span(xs);
        const auto [b, t] = middle_span(ys);
        // Twice as many cells per axis as the square root of the count by default: long lines
        // then share a cell with few others.
        const int side = std::clamp(static_cast<int>(cells_per_root * std::sqrt(static_cast<double>(boxes.size()))), 1,
                                    max_cells_per_axis);
        nx = ny = side;
        x0 = l;
        y0 = b;
        cw = (r - l) / nx + 1;
        ch = (t - b) / ny + 1;
        const std::size_t cell_count = static_cast<std::size_t>(nx) * ny;
        start.assign(cell_count + 1, 0);
        std::vector<bool> spread(boxes.size(), false);
        // The box each cell took last: a box whose segments meet a cell more than once is
        // kept there once.
        std::vector<std::uint32_t> last_in(cell_count, UINT32_MAX);
        std::vector<std::uint32_t> fill;
        for (std::uint32_t ordinal = 0; ordinal < boxes.size(); ++ordinal) {
            const box& x = boxes[ordinal];
            if (x.segments.empty() && too_spread(x)) {
                spread[ordinal] = true;
                everywhere.push_back(ordinal);
                continue;
            }
            std::size_t cells = 0;
            fill.clear();
            for_cells(x, [&](std::size_t c) {
                ++cells;
                if (last_in[c] == ordinal) return;
                last_in[c] = ordinal;
                fill.push_back(static_cast<std::uint32_t>(c));
            });
            // Each segment may cross the grid once; a list of many short ones is as good as one.
            if (cells > spread_limit() * std::max<std::size_t>(1, x.segments.size())) {
                spread[ordinal] = true;
                everywhere.push_back(ordinal);
                continue;
            }
            for (std::uint32_t c : fill) ++start[c + 1];
        }
        for (std::size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
        items.resize(start.back());
        std::fill(last_in.begin(), last_in.end(), UINT32_MAX);
        fill.assign(start.begin(), start.end() - 1);
        for (std::uint32_t ordinal = 0; ordinal < boxes.size(); ++ordinal) {
            if (spread[ordinal]) continue;
            for_cells(boxes[ordinal], [&](std::size_t c) {
                if (last_in[c] == ordinal) return;
                last_in[c] = ordinal;
                items[fill[c]++] = ordinal;
            });
        }
    }

    // True when a plain box would sit in more cells than one entity should fill.
    bool too_spread(const box& x) const {
        const wide cells = wide{cell_x(x.right) - cell_x(x.left) + 1} * (cell_y(x.top) - cell_y(x.bottom) + 1);
        return cells > static_cast<wide>(spread_limit());
    }

    std::size_t spread_limit() const {
        return std::max<std::size_t>(static_cast<std::size_t>(max_cells_per_box), static_cast<std::size_t>(2 * (nx + ny)));
    }

    // Calls f with every cell the box covers, once per segment that reaches it.
    template <class F>
    void for_cells(const box& x, F&& f) const {
        if (x.segments.empty()) {
            const int cx0 = cell_x(x.left), cx1 = cell_x(x.right), cy0 = cell_y(x.bottom), cy1 = cell_y(x.top);
            for (int cy = cy0; cy <= cy1; ++cy)
                for (int cx = cx0; cx <= cx1; ++cx) f(static_cast<std::size_t>(cy) * nx + cx);
            return;
        }
        for (const segment& g : x.segments) {
            const int cy0 = cell_y(std::min(g.y1, g.y2) - x.reach), cy1 = cell_y(std::max(g.y1, g.y2) + x.reach);
            for (int cy = cy0; cy <= cy1; ++cy) {
                // The part of the segment whose y lies within reach of this row of cells.
                const double lo = cy == 0 ? -9.0e18 : static_cast<double>(y0 + cy * ch - x.reach);
                const double hi = cy == ny - 1 ? 9.0e18 : static_cast<double>(y0 + (cy + 1) * ch + x.reach);
                double xa = static_cast<double>(g.x1), xb = static_cast<double>(g.x2);
                if (g.y1 != g.y2) {
                    const double dy = static_cast<double>(g.y2 - g.y1);
                    double t0 = (lo - static_cast<double>(g.y1)) / dy, t1 = (hi - static_cast<double>(g.y1)) / dy;
                    if (t0 > t1) std::swap(t0, t1);
                    t0 = std::clamp(t0, 0.0, 1.0);
                    t1 = std::clamp(t1, 0.0, 1.0);
                    xa = static_cast<double>(g.x1) + t0 * static_cast<double>(g.x2 - g.x1);
                    xb = static_cast<double>(g.x1) + t1 * static_cast<double>(g.x2 - g.x1);
                }
                const int cx0 = cell_x(clamp_wide(std::min(xa, xb)) - x.reach - 1);
                const int cx1 = cell_x(clamp_wide(std::max(xa, xb)) + x.reach + 1);
                for (int cx = cx0; cx <= cx1; ++cx) f(static_cast<std::size_t>(cy) * nx + cx);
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

    // The handles of the boxes that may meet the area, each once, in the order they were
    // given. Costs the cells the area covers, whatever the size of the document.
    template <class Visit>
    void visit_area(wide left, wide bottom, wide right, wide top, Visit&& f) const {
        if (nx == 0) return;
        std::vector<std::uint32_t> ordinals(everywhere);
        for (int cy = cell_y(bottom); cy <= cell_y(top); ++cy)
            for (int cx = cell_x(left); cx <= cell_x(right); ++cx) {
                const std::size_t c = static_cast<std::size_t>(cy) * nx + cx;
                ordinals.insert(ordinals.end(), items.begin() + start[c], items.begin() + start[c + 1]);
            }
        std::sort(ordinals.begin(), ordinals.end());
        ordinals.erase(std::unique(ordinals.begin(), ordinals.end()), ordinals.end());
        for (std::uint32_t ordinal : ordinals) f(handles[ordinal]);
    }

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
// Object was drawn behind the current level, the mapping its pixels are read back through,
// taken from the pixels its rows hold: a scroll moves both alike and leaves the grid as built.
struct object_stamp {
    std::uint64_t changes = 0;
    window_id window = no_window;
    std::optional<window_id> view;
    std::optional<std::array<gui::point, 2>> mapping;
    bool operator==(const object_stamp&) const = default;
};

// Two pixels, offset by `at`, read back through the view's mapping.
std::optional<std::array<gui::point, 2>> view_mapping_probe(std::optional<window_id> view, gui::point at) {
    if (!view) return std::nullopt;
    const gui::draw_context dc = gui::draw_context::for_window(*view);
    return std::array<gui::point, 2>{dc.to_logical(at), dc.to_logical({at.x + (1 << 14), at.y + (1 << 14)})};
}

object_stamp current_object_stamp(window_id window, bool mapped) {
    object_stamp s{objrect_.changes(), window, only_window(view_inst_), std::nullopt};
    if (mapped) s.mapping = view_mapping_probe(s.view, s.view ? object_rects_shift(*s.view) : gui::point{});
    return s;
}

// What of an Object's drawn row the grid reads. Every paint refills the rows, usually with
// the same ones in the same places; comparing them is far cheaper than building again.
struct object_grid_input {
    std::uint32_t handle = 0;
    std::int32_t ref = 0;
    rect r, device;
    std::int32_t on_view_level = 1;
    bool operator==(const object_grid_input&) const = default;
};

std::vector<object_grid_input> object_grid_inputs(window_id window) {
    std::vector<object_grid_input> out;
    for (auto h = objrect_.first(); h != objrect_.npos; h = objrect_.next(h)) {
        const object_rect_row& row = objrect_[h];
        if (row.window != window || row.ref < 0 || row.ref > 0xFFFF) continue;
        out.push_back({h, row.ref, row.r, row.device, row.on_view_level});
    }
    return out;
}

const grid& object_grid(window_id window) {
    static grid g;
    static std::optional<object_stamp> built;
    static std::vector<object_grid_input> built_from;
    static bool mapped = false;
    const object_stamp now = current_object_stamp(window, mapped);
    if (built && *built == now) return g;
    std::vector<object_grid_input> inputs = object_grid_inputs(window);
    // Same rows, windows and mapping: only the table's stamp moved.
    if (built && inputs == built_from && now.window == built->window && now.view == built->view &&
        now.mapping == built->mapping) {
        built = now;
        return g;
    }
    std::vector<box> boxes;
    mapped = false;
    const gui::draw_context view_dc = gui::draw_context::for_window(window);
    // One rectangle per Ref, asked once: asking it walks every row of that Ref, so a file
    // repeating one Ref many times would cost the square of its rows.
    std::unordered_map<std::int32_t, std::optional<rect>> rect_of;
    rect_of.reserve(inputs.size());
    for (const object_grid_input& in : inputs) {
        const auto h = in.handle;
        mapped = mapped || in.on_view_level == 0;
        // The hit test tries an Object by the rectangle get_object_rect gives, whichever row it is.
        auto [at, fresh] = rect_of.try_emplace(in.ref);
        if (fresh) at->second = get_object_rect(in.ref, window, &view_dc);
        const std::optional<rect>& r = at->second;
        if (!r) continue;
        boxes.push_back({std::min<wide>(r->left, r->right), std::min<wide>(r->top, r->bottom),
                         std::max<wide>(r->left, r->right), std::max<wide>(r->top, r->bottom), h});
    }
    g.build(boxes);
    built = current_object_stamp(window, mapped);
    built_from = std::move(inputs);
    return g;
}

// The rows moved with a scroll since the grid was built from them, as label_pt_ now holds them.
std::optional<gui::point> label_rows_moved_since(std::uint64_t built) {
    const std::optional<label_points_move> m = last_label_points_move();
    if (!m || built != m->from || label_pt_.changes() != m->to) return std::nullopt;
    return m->by;
}

template <class Boxer>
const grid& label_grid(grid& g, std::uint64_t& built, Boxer&& boxer) {
    if (built == label_pt_.changes() && built != 0) return g;
    // Every box moved by as much: the cells move with them.
    if (const std::optional<gui::point> by = label_rows_moved_since(built); by && built != 0) {
        g.x0 += by->x;
        g.y0 += by->y;
        built = label_pt_.changes();
        return g;
    }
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

// An arc Link is hit near its circle on the side of the chord it bows to: the arc between
// its ends on that side, sampled, with the band's radial width and the sampling's sag.
std::optional<box> arc_box(const link_arc& arc, wide ax, wide ay, wide bx, wide by) {
    const arc_circle c = near_arc_circle(static_cast<int>(ax), static_cast<int>(ay), static_cast<int>(bx),
                                         static_cast<int>(by), arc.curve, arc.side, arc.tolerance);
    if (!(c.band > 0.0)) return std::nullopt;
    const double r = std::sqrt(c.r2);
    const double radial = std::max(r - std::sqrt(std::max(0.0, c.r2 - c.band)), std::sqrt(c.r2 + c.band) - r);
    const double t1 = std::atan2(static_cast<double>(ay) - c.cy, static_cast<double>(ax) - c.cx);
    double sweep = std::atan2(static_cast<double>(by) - c.cy, static_cast<double>(bx) - c.cx) - t1;
    if (sweep < 0) sweep += 2 * std::numbers::pi;
    // Of the two arcs between the ends, take the one whose middle lies on the arc's side.
    const auto on_side = [&](double t) {
        const double x = c.cx + r * std::cos(t), y = c.cy + r * std::sin(t);
        const double q = (y - static_cast<double>(by)) * (x - static_cast<double>(ax) + 0.001) -
                         (y - static_cast<double>(ay)) * (x - static_cast<double>(bx) + 0.001);
        return arc.side * q > 0.0;
    };
    if (!on_side(t1 + sweep / 2)) sweep -= 2 * std::numbers::pi;
    constexpr int samples = 32;
    const double step = sweep / samples;
    const double sag = r * (1.0 - std::cos(step / 2));
    constexpr wide everywhere_else = wide{1} << 60;
    if (!std::isfinite(radial + sag) || radial + sag > 1.0e9)
        return box{-everywhere_else, -everywhere_else, everywhere_else, everywhere_else, 0};
    std::vector<std::array<wide, 2>> points;
    for (int k = 0; k <= samples; ++k)
        points.push_back({clamp_wide(c.cx + r * std::cos(t1 + k * step)), clamp_wide(c.cy + r * std::sin(t1 + k * step))});
    points.front() = {ax, ay};
    points.back() = {bx, by};
    return segments_box(path_of(points), static_cast<wide>(std::ceil(radial + sag)) + 2);
}

// Where a painted Link can be hit, in client pixels: a line within its ends' box is hit a
// pixel or two off its course, so each form's course is indexed with a few pixels' reach;
// arcs bow out of the box by up to the chord.
std::optional<box> line_box(const label_point_row& row) {
    if (row.form == link_form::bezier || row.form == link_form::organic || row.ends.size() != 2) return std::nullopt;
    const wide ax = row.ends[0].x, ay = row.ends[0].y, bx = row.ends[1].x, by = row.ends[1].y;
    const wide dx = std::llabs(bx - ax), dy = std::llabs(by - ay);
    const auto bounds = [&](wide slack) {
        return box{std::min(ax, bx) - slack, std::min(ay, by) - slack, std::max(ax, bx) + slack, std::max(ay, by) + slack, 0};
    };
    if (const std::optional<link_arc> arc = link_arc_of(row.form, row.curvature)) return arc_box(*arc, ax, ay, bx, by);
    if (dx < near_axis_link || dy < near_axis_link) return bounds(near_axis_link + 1);
    const auto path = [](std::vector<std::array<wide, 2>> points) { return segments_box(path_of(points), link_reach); };
    // The 45-degree leg from the first end and the level leg into the second.
    const auto slope = [](wide x1, wide y1, wide x2, wide y2) {
        const wide s = y1 - y2 >= 0 ? 1 : -1, s2 = x2 - x1 >= 0 ? 1 : -1;
        return segments_box({{x1, y1, x2, y1 - s * std::llabs(x2 - x1)}, {x1 + s2 * std::llabs(y2 - y1), y2, x2, y2}},
                            link_reach);
    };
    switch (row.form) {
        case 1: return path({{ax, ay}, {ax, by}, {bx, by}});
        case 2: return path({{ax, ay}, {bx, ay}, {bx, by}});
        case 3: return path({{ax, ay}, {ax, (ay + by) / 2}, {bx, (ay + by) / 2}, {bx, by}});
        case 4: return path({{ax, ay}, {(ax + bx) / 2, ay}, {(ax + bx) / 2, by}, {bx, by}});
        case 9: return slope(ax, ay, bx, by);
        case 10: return slope(bx, by, ax, ay);
        case 11: return bounds(link_reach);
        default: return path({{ax, ay}, {bx, by}});
    }
}

// The eleven points the hit test samples along a cubic curve, joined.
box curve_box(int x0, int y0, const control_points& c, int x3, int y3, wide reach) {
    const std::array<int, 11> xs = bezier_coords(x0, c.c1x, c.c2x, x3);
    const std::array<int, 11> ys = bezier_coords(y0, c.c1y, c.c2y, y3);
    std::vector<std::array<wide, 2>> path;
    for (std::size_t i = 0; i < xs.size(); ++i) path.push_back({xs[i], ys[i]});
    return segments_box(path_of(path), reach);
}

// The sampled points of a Bezier Shape's curve, as the hit test samples them; a Shape
// without its row is tried with the default points.
std::optional<box> bezier_shape_box(const shape_row& s, wide reach) {
    const std::optional<control_points> d = stored_control_offsets(s.ref, attach::bezier);
    const control_points c = d ? control_points{saturate_int(wide{s.left} + d->c1x), saturate_int(wide{s.top} + d->c1y),
                                                saturate_int(wide{s.right} + d->c2x), saturate_int(wide{s.bottom} + d->c2y)}
                               : default_control_points(s.left, s.top, s.right, s.bottom);
    return curve_box(s.left, s.top, c, s.right, s.bottom, reach);
}

std::optional<box> point_list_box(const shape_row& s, wide reach) {
    const attachment_row* list = bin_.find(by_key, attachment_key(s.ref, attach::polygon));
    if (!list) return std::nullopt;
    const std::optional<std::vector<gui::point>> pts = decode_polygon_points(list->data, list->a);
    if (!pts || pts->empty()) return std::nullopt;
    std::vector<std::array<wide, 2>> path;
    path.reserve(pts->size() + 1);
    for (const gui::point& p : *pts) path.push_back({p.x, p.y});
    // Whether the outline closes or not, the closing side only adds cells.
    path.push_back({pts->front().x, pts->front().y});
    return segments_box(path_of(path), reach);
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
        case shape_kind::bezier: return bezier_shape_box(s, reach);
        case shape_kind::polygon:
        case shape_kind::polyline: return point_list_box(s, reach);
        case shape_kind::curve: {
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

// A point near a segment within its box, or along a near-vertical or near-horizontal one,
// lies within two tolerances of it (the tolerance is a pixel's units) and curve_reach more.
template <class Visit>
void visit_near_curves(const grid& g, wide x, wide y, Visit&& f) {
    const wide widen = 2 * wide{get_units_per_pixel()};
    g.visit_area(x - widen, y - widen, x + widen, y + widen, f);
}

// Each point sits in the one bucket that holds it, whatever the zoom: the pixel's reach,
// which grows as the zoom falls, widens the query instead, so the grid holds for one level.
const grid& point_grid(int level) {
    static grid g;
    static std::array<std::uint64_t, 2> built{};
    const std::array<std::uint64_t, 2> now{xy_.changes(), static_cast<std::uint64_t>(level)};
    if (now != built || now[0] == 0) {
        std::vector<box> boxes;
        for (auto h = xy_.first(); h != xy_.npos; h = xy_.next(h)) {
            const point_row& p = xy_[h];
            if (p.level == level) boxes.push_back({p.x, p.y, p.x, p.y, h});
        }
        // A point sits in one cell: as many cells as points keep a few in each.
        g.build(boxes, 1);
        built = now;
    }
    return g;
}

const grid& label_anchor_grid() {
    static grid g;
    static std::uint64_t built = 0;
    return label_grid(g, built, label_box);
}

const grid& link_line_grid() {
    static grid g;
    static std::uint64_t built = 0;
    return label_grid(g, built, line_box);
}

// A bent Link's curve, in document units; the grid holds while bin_, the painted ends and
// the view's mapping do. Its handles index bent_keys.
std::vector<std::uint32_t> bent_keys;

const grid& bent_grid() {
    static grid g;
    static std::optional<std::tuple<std::uint64_t, std::uint64_t, int, std::optional<std::array<gui::point, 2>>>> built;
    const std::optional<window_id> view = only_window(view_inst_);
    const auto now = std::make_tuple(bin_.changes(), label_pt_.changes(), get_units_per_pixel(), view_mapping_probe(view, {}));
    if (built && *built == now) return g;
    // A scroll moved the painted ends and the mapping alike: the curves stay where they were.
    if (const std::optional<gui::point> by = built ? label_rows_moved_since(std::get<1>(*built)) : std::nullopt;
        by && std::get<0>(*built) == std::get<0>(now) && std::get<2>(*built) == std::get<2>(now) &&
        std::get<3>(*built) == view_mapping_probe(view, *by)) {
        built = now;
        return g;
    }
    bent_keys.clear();
    std::vector<box> boxes;
    // Rebuilt at each zoom all the same, since its ends are read back through the view's mapping.
    const wide reach = 2 * wide{get_units_per_pixel()} + 2;
    for (const attachment_row& a : bin_) {
        if (a.kind != attach::link_curve) continue;
        const auto ref1 = static_cast<std::uint16_t>(a.key & 0xFFFF), ref2 = static_cast<std::uint16_t>(a.key >> 16);
        const std::optional<label_point_row> row = get_link_label_point(ref1, ref2);
        const std::optional<control_points> d = stored_control_offsets(a.key, attach::link_curve);
        if (!row || row->ends.size() != 2 || !d) continue;
        const std::optional<gui::point> e0 = view_device_to_document(row->ends[0]);
        const std::optional<gui::point> e1 = view_device_to_document(row->ends[1]);
        if (!e0 || !e1) continue;
        const control_points c{saturate_int(wide{e0->x} + d->c1x), saturate_int(wide{e0->y} + d->c1y),
                               saturate_int(wide{e1->x} + d->c2x), saturate_int(wide{e1->y} + d->c2y)};
        box b = curve_box(e0->x, e0->y, c, e1->x, e1->y, reach);
        b.handle = static_cast<std::uint32_t>(bent_keys.size());
        boxes.push_back(std::move(b));
        bent_keys.push_back(a.key);
    }
    g.build(boxes);
    built = now;
    return g;
}

const grid& shape_grid() {
    static grid g;
    static std::optional<std::array<std::uint64_t, 2>> built;
    const std::array<std::uint64_t, 2> now{s_.changes(), bin_.changes()};
    if (built && *built == now) return g;
    std::vector<box> boxes;
    for (auto h = s_.first(); h != s_.npos; h = s_.next(h)) {
        const shape_row& s = s_[h];
        if (s.ref == 0) continue;
        if (std::optional<box> b = shape_box(s, curve_reach)) {
            b->handle = h;
            boxes.push_back(*b);
        }
    }
    g.build(boxes);
    built = now;
    return g;
}

}  // namespace

void refresh_hit_index() {
    const std::optional<window_id> view = only_window(view_inst_);
    if (!view) return;
    object_grid(*view);
    point_grid(get_view_state().level);
    label_anchor_grid();
    link_line_grid();
    bent_grid();
    shape_grid();
}

std::vector<std::uint16_t> objects_drawn_at(window_id window, int x, int y) {
    std::vector<std::uint16_t> out;
    object_grid(window).visit(x, y, [&](std::uint32_t h) { out.push_back(static_cast<std::uint16_t>(objrect_[h].ref)); });
    return out;
}

std::vector<std::uint16_t> objects_drawn_near(window_id window, int x, int y, int reach) {
    std::vector<std::uint16_t> out;
    object_grid(window).visit_area(wide{x} - reach, wide{y} - reach, wide{x} + reach, wide{y} + reach,
                                   [&](std::uint32_t h) { out.push_back(static_cast<std::uint16_t>(objrect_[h].ref)); });
    return out;
}

std::vector<point_row> points_near(int x, int y, int level) {
    std::vector<point_row> out;
    const wide reach = get_units_per_pixel();
    point_grid(level).visit_area(wide{x} - reach, wide{y} - reach, wide{x} + reach, wide{y} + reach,
                                 [&](std::uint32_t h) { out.push_back(xy_[h]); });
    return out;
}

std::vector<const label_point_row*> labels_near(gui::point device) {
    return rows_of<const label_point_row*>(label_anchor_grid(), label_pt_, device.x, device.y);
}

std::vector<const label_point_row*> links_near(gui::point device) {
    return rows_of<const label_point_row*>(link_line_grid(), label_pt_, device.x, device.y);
}

std::vector<std::uint32_t> bent_links_near(int x, int y) {
    std::vector<std::uint32_t> out;
    bent_grid().visit(x, y, [&](std::uint32_t i) { out.push_back(bent_keys[i]); });
    return out;
}

std::vector<const shape_row*> shapes_near(int x, int y) {
    std::vector<const shape_row*> out;
    visit_near_curves(shape_grid(), x, y, [&](std::uint32_t h) { out.push_back(&s_[h]); });
    return out;
}

}  // namespace mdr
