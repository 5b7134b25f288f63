// Candidate lists of the hit test: uniform grids of buckets over the painter's caches, each
// rebuilt on first use after its table changed, so a query reads one bucket.
#include "editing/hit_index.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "chrome/view_state.h"
#include "entities/object_services.h"
#include "platform/gui/windows.h"
#include "shell/geometry.h"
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
constexpr int max_cells_per_axis = 1024;

struct box {
    wide left, bottom, right, top;  // left <= right, bottom <= top
    std::uint32_t handle;
};

// Buckets in compressed rows: items[start[c] .. start[c+1]) are the handles of cell c,
// in the order the boxes were given, which is table order.
struct grid {
    wide x0 = 0, y0 = 0, cw = 1, ch = 1;
    int nx = 0, ny = 0;
    std::vector<std::uint32_t> start, items;

    void build(const std::vector<box>& boxes) {
        start.clear();
        items.clear();
        nx = ny = 0;
        if (boxes.empty()) return;
        wide l = boxes[0].left, r = boxes[0].right, b = boxes[0].bottom, t = boxes[0].top;
        for (const box& x : boxes) {
            l = std::min(l, x.left);
            r = std::max(r, x.right);
            b = std::min(b, x.bottom);
            t = std::max(t, x.top);
        }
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
            for (const box& x : boxes) {
                const int cx0 = cell_x(x.left), cx1 = cell_x(x.right), cy0 = cell_y(x.bottom), cy1 = cell_y(x.top);
                for (int cy = cy0; cy <= cy1; ++cy)
                    for (int cx = cx0; cx <= cx1; ++cx) {
                        const std::size_t c = static_cast<std::size_t>(cy) * nx + cx;
                        if (pass == 0) ++start[c + 1];
                        else items[fill[c]++] = x.handle;
                    }
            }
        }
    }

    int cell_x(wide x) const { return static_cast<int>(std::clamp<wide>((x - x0) / cw, 0, nx - 1)); }
    int cell_y(wide y) const { return static_cast<int>(std::clamp<wide>((y - y0) / ch, 0, ny - 1)); }

    // The handles of the bucket under (x, y); none outside the grid.
    std::pair<const std::uint32_t*, const std::uint32_t*> at(wide x, wide y) const {
        if (nx == 0 || x < x0 || y < y0 || x >= x0 + cw * nx || y >= y0 + ch * ny) return {nullptr, nullptr};
        const std::size_t c = static_cast<std::size_t>(cell_y(y)) * nx + cell_x(x);
        return {items.data() + start[c], items.data() + start[c + 1]};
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

}  // namespace

std::vector<std::uint16_t> objects_drawn_at(window_id window, int x, int y) {
    std::vector<std::uint16_t> out;
    auto [from, to] = object_grid(window).at(x, y);
    for (; from != to; ++from) out.push_back(static_cast<std::uint16_t>(objrect_[*from].ref));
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
    auto [from, to] = g.at(x, y);
    for (; from != to; ++from) out.push_back(xy_[*from]);
    return out;
}

std::vector<const label_point_row*> labels_near(gui::point device) {
    static grid g;
    static std::uint64_t built = 0;
    std::vector<const label_point_row*> out;
    auto [from, to] = label_grid(g, built, label_box).at(device.x, device.y);
    for (; from != to; ++from) out.push_back(&label_pt_[*from]);
    return out;
}

std::vector<const label_point_row*> links_near(gui::point device) {
    static grid g;
    static std::uint64_t built = 0;
    std::vector<const label_point_row*> out;
    auto [from, to] = label_grid(g, built, line_box).at(device.x, device.y);
    for (; from != to; ++from) out.push_back(&label_pt_[*from]);
    return out;
}

std::vector<std::uint32_t> bent_links_near(int /*x*/, int /*y*/) {
    // Few Links are bent; the list of them is kept while bin_ stays as it was.
    static std::vector<std::uint32_t> keys;
    static std::uint64_t built = 0;
    if (built == 0 || built != bin_.changes()) {
        keys.clear();
        for (const attachment_row& a : bin_)
            if (a.kind == attach::link_curve) keys.push_back(a.key);
        built = bin_.changes();
    }
    return keys;
}

std::vector<const shape_row*> shapes_near(int /*x*/, int /*y*/) {
    std::vector<const shape_row*> out;
    for (const shape_row& s : s_)
        if (s.ref != 0) out.push_back(&s);
    return out;
}

}  // namespace mdr
