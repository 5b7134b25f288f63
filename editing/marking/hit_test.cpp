// The hit test of the diagram view: classify_point tries its rules from the cheapest and
// most specific (margin, handles of marked entities) to the walks over all entities, and
// reads the painter's caches of the last paint rather than recomputing outlines.
//
// [SECTION] Helpers   [SECTION] Handles   [SECTION] Lines   [SECTION] Rules
// [SECTION] Link ends   [SECTION] Drag geometry
#include "editing/marking/hit_test.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "document/action_codes.h"
#include "document/entities.h"
#include "document/entity_codes.h"
#include "document/geometry_records.h"
#include "document/hooks.h"
#include "document/level_masks.h"
#include "document/object_shapes.h"
#include "document/records.h"
#include "editing/drag/resize_handles.h"
#include "editing/marking/hit_index.h"
#include "editing/setting_positions.h"
#include "entities/link_services.h"
#include "entities/shape_services.h"
#include "levels/level_services.h"
#include "platform/gui/windows.h"
#include "render/primitives.h"
#include "shell/hooks.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "shell/util/geometry.h"
#include "shell/util/numeric.h"
#include "viewport/drag_state.h"
#include "viewport/drawn_rects.h"
#include "viewport/view_mapping.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

using wide = std::int64_t;

// Both comparisons in margin_rule leave the limit itself outside the band: in a client area 800
// pixels wide, 0 to 11 and 789 upward are margin, while 12 to 788 are not.
constexpr int margin_band = 12;        // pixels
// Compared with a strict less-than, so an end is hit up to 4 pixels away on each axis. The label
// reaches below work the same way, giving 14 and 4 pixels.
constexpr int link_end_reach = 5;      // pixels, each axis
constexpr int label_reach_x = 15;      // pixels
constexpr int label_reach_y = 5;       // pixels
// Document y grows upward here, so the title band runs from the top edge down to top - 65.
constexpr int class_title_band = 65;   // document units below the top
constexpr int axis_line_slack = 50;    // document units
constexpr int arc_tolerance = 2500;
constexpr int filled_bit = 0x10;

// ---------------------------------------------------------------- [SECTION] Helpers

int middle(int a, int b) { return static_cast<int>((wide{a} + b) / 2); }

// Both axes must be near, so the hit area is a square around (px, py), not a circle.
bool near_point(int x, int y, int px, int py) { return is_near(x, px) && is_near(y, py); }

// None means the Object has no row in j_. The Link rules use this to pass over a cached Link whose
// first Object is gone.
std::optional<int> level_of_object(std::uint16_t ref) {
    const object_row* o = j_.find(by_key, ref);
    if (!o) return std::nullopt;
    return o->level;
}

bool level_locked(int level) { return level_is_locked(level); }

// The two end points of a painted Link in document units; none unless exactly two.
std::optional<std::array<gui::point, 2>> link_ends_in_document(const label_point_row& row) {
    if (row.ends.size() != 2) return std::nullopt;
    const std::optional<gui::point> a = view_device_to_document(row.ends[0]);
    const std::optional<gui::point> b = view_device_to_document(row.ends[1]);
    if (!a || !b) return std::nullopt;
    return std::array<gui::point, 2>{*a, *b};
}

// The control points of a bent Link from its kind-25 row; none without a usable row.
std::optional<control_points> link_controls(std::uint16_t ref1, std::uint16_t ref2, const std::array<gui::point, 2>& e) {
    // Each control point is stored as an offset from its own end, the first from e[0] and the
    // second from e[1], so the curve follows when an Object moves. An end at (100, 200) with
    // offset (30, -10) gives the control point (130, 190). The sum is formed in 64 bits and then
    // held to the int range.
    const std::optional<control_points> d = stored_control_offsets(link_key(ref1, ref2), attach::link_curve);
    if (!d) return std::nullopt;
    return control_points{saturate_int(wide{e[0].x} + d->c1x), saturate_int(wide{e[0].y} + d->c1y),
                          saturate_int(wide{e[1].x} + d->c2x), saturate_int(wide{e[1].y} + d->c2y)};
}

// A Bezier Shape's control points; a Shape without its row gets the default points,
// computed here and never stored, so that hovering leaves the document as it was.
control_points shape_controls(const shape_row& s) {
    const std::optional<control_points> d = stored_control_offsets(s.ref, attach::bezier);
    if (!d) return default_control_points(s.left, s.top, s.right, s.bottom);
    // The offsets count from the left/top corner for the first control point and from the
    // right/bottom corner for the second, the same two corners the curve starts and ends at.
    return control_points{saturate_int(wide{s.left} + d->c1x), saturate_int(wide{s.top} + d->c1y),
                          saturate_int(wide{s.right} + d->c2x), saturate_int(wide{s.bottom} + d->c2y)};
}

// The curve is tested as ten straight pieces between eleven computed points, so a hit is measured
// against these chords and not against the exact curve.
bool on_bezier(int x, int y, gui::point p0, const control_points& c, gui::point p3) {
    const std::array<int, 11> xs = bezier_coords(p0.x, c.c1x, c.c2x, p3.x);
    const std::array<int, 11> ys = bezier_coords(p0.y, c.c1y, c.c2y, p3.y);
    return is_on_polyline(x, std::vector<int>(xs.begin(), xs.end()), y, std::vector<int>(ys.begin(), ys.end()));
}

bool on_point_list(int x, int y, const shape_row& s, bool closed) {
    const attachment_row* list = bin_.find(by_key, attachment_key(s.ref, attach::polygon));
    if (!list) return false;
    const std::optional<std::vector<gui::point>> pts = decode_polygon_points(list->data, list->a);
    // An empty list has to leave here, because closing the outline below reads the first point.
    if (!pts || pts->empty()) return false;
    std::vector<int> xs, ys;
    xs.reserve(pts->size() + 1);
    ys.reserve(pts->size() + 1);
    for (const gui::point& p : *pts) {
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    // Repeating the first point adds the edge from the last corner back to the start. A polyline
    // is left open, so that edge cannot be hit.
    if (closed) {
        xs.push_back(pts->front().x);
        ys.push_back(pts->front().y);
    }
    return is_on_polyline(x, xs, y, ys);
}

// The curvature is the second lowest byte of curve_fill: 0x0A03 gives 2563 / 256 = 10. The mask
// drops anything above 16 bits before the division.
int curvature_of(const shape_row& s) { return (s.curve_fill & 0xFFFF) / 256; }

}  // namespace

namespace {

// One axis of the view's mapping, from one coordinate space to the other, rounded and held
// to the int range.
int map_axis(int v, int from_origin, int from_extent, int to_origin, int to_extent) {
    // The caller must rule out a zero from_extent. With origin 100 and extent 200 mapped to origin
    // 0 and extent 1000, v = 150 gives 0 + 50 * 1000 / 200 = 250. Extents of opposite sign reverse
    // the axis.
    const double mapped = to_origin + (static_cast<double>(v) - from_origin) * to_extent / from_extent;
    // The clamp comes before llround because rounding a double outside the 64-bit range has no
    // defined result; saturate_int then narrows the value to int.
    return saturate_int(std::llround(std::clamp(mapped, -9.0e18, 9.0e18)));
}

// The mapping is built anew from the client size on each call, so a resized window needs no notice
// here. Without a view window that only_window accepts there is no mapping, and both conversions
// return none.
std::optional<gui::mapping> current_view_mapping() {
    const std::optional<window_id> view = only_window(view_inst_);
    if (!view) return std::nullopt;
    const gui::screen_rect c = gui::client_rect(*view);
    return view_level_mapping(c.width(), c.height(), 0, 0, 0);
}

}  // namespace

std::optional<gui::point> view_device_to_document(gui::point device) {
    const std::optional<gui::mapping> m = current_view_mapping();
    // The viewport extents are the divisors in this direction; the opposite conversion checks the
    // window extents instead.
    if (!m || m->viewport_extent.x == 0 || m->viewport_extent.y == 0) return std::nullopt;
    return gui::point{map_axis(device.x, m->viewport_origin.x, m->viewport_extent.x, m->window_origin.x, m->window_extent.x),
                      map_axis(device.y, m->viewport_origin.y, m->viewport_extent.y, m->window_origin.y, m->window_extent.y)};
}

std::optional<gui::point> view_document_to_device(gui::point doc) {
    const std::optional<gui::mapping> m = current_view_mapping();
    if (!m || m->window_extent.x == 0 || m->window_extent.y == 0) return std::nullopt;
    return gui::point{map_axis(doc.x, m->window_origin.x, m->window_extent.x, m->viewport_origin.x, m->viewport_extent.x),
                      map_axis(doc.y, m->window_origin.y, m->window_extent.y, m->viewport_origin.y, m->viewport_extent.y)};
}

// Publishes the two conversions through the document hooks. The lambdas only translate between
// view_point and gui::point and pass a none result on unchanged.
void register_hit_test() {
    hooks::document.view_device_to_document = [](view_point d) -> std::optional<view_point> {
        const std::optional<gui::point> p = view_device_to_document({d.x, d.y});
        if (!p) return std::nullopt;
        return view_point{p->x, p->y};
    };
    hooks::document.view_document_to_device = [](view_point d) -> std::optional<view_point> {
        const std::optional<gui::point> p = view_document_to_device({d.x, d.y});
        if (!p) return std::nullopt;
        return view_point{p->x, p->y};
    };
}

bool margin_scroll_allowed() {
    const drag_row* drag = current_drag();
    // A running scroll drag is refused first, so neither the setting nor the drag's ref can allow
    // margin scrolling again while it lasts.
    if (drag && drag->mode == drag_mode::scroll_view) return false;
    if (regi_get_int("Pref", pref::margin_click_scroll) == 1) return true;
    // With the setting off, the margin still scrolls while something with a nonzero ref is being
    // dragged, so the drag can continue beyond the visible part.
    return drag && drag->ref != 0;
}

// ---------------------------------------------------------------- [SECTION] Handles

std::optional<int> hit_rect_handle(int x, int y, int l, int t, int r, int b) {
    // The lock is that of the view's current level and is decided before the position is looked
    // at, so the answer is handle::locked wherever the point lies. Callers that want another
    // result on a locked level must check it themselves first.
    if (level_locked(get_view_state().level)) return handle::locked;
    const int mx = middle(l, r), my = middle(t, b);
    // Handles are numbered round the rectangle from left/top: 1, 3, 5 and 7 are corners, 2, 4, 6
    // and 8 the side middles. On a rectangle so small that handles overlap, the first test that
    // matches wins, which favours corners 1 and 5.
    if (near_point(x, y, l, t)) return 1;
    if (near_point(x, y, r, b)) return 5;
    if (is_near(y, t) && is_near(x, mx)) return 2;
    if (near_point(x, y, r, t)) return 3;
    if (is_near(x, r) && is_near(y, my)) return 4;
    if (is_near(y, b) && is_near(x, mx)) return 6;
    if (near_point(x, y, l, b)) return 7;
    if (is_near(x, l) && is_near(y, my)) return 8;
    if (near_point(x, y, mx, my)) return handle::centre;
    // The interior comes last, since the inner halves of the handles and the centre also lie
    // between the edges.
    if (is_between(x, l, r) && is_between(y, t, b)) return handle::inside;
    return std::nullopt;
}

// The two ends use numbers 1 and 5, the same as the left/top and right/bottom corners of a
// rectangle, so a line's handles can be treated like those two corners.
std::optional<int> hit_segment_handle(int x, int y, int x1, int y1, int x2, int y2) {
    if (near_point(x, y, x1, y1)) return 1;
    if (near_point(x, y, x2, y2)) return 5;
    if (near_point(x, y, middle(x1, x2), middle(y1, y2))) return handle::centre;
    return std::nullopt;
}

std::optional<int> adjust_hover_code(std::uint16_t ref, int h) {
    if (h == handle::centre) {
        const object_row* o = j_.find(by_key, ref);
        if (o && o->shape == object_shape::symbol) return hover::symbol_centre;
    }
    // No code for the interior of a marked Object: marked_object_rule then goes on, and
    // object_rule can still classify the point by band or action.
    if (h == handle::inside) return std::nullopt;
    // The other handles are shifted by a fixed base, so handle 3 becomes locked_object + 3 and
    // stays distinct from the unshifted numbers that Shapes return.
    return hover::locked_object + h;
}

// Closed Shapes keep the handle number, except that their centre counts as interior. Line Shapes
// have handles at their two ends, so the side middles and the other two corners of their rectangle
// give none.
std::optional<int> shape_handle_hover_code(int kind, int h) {
    const bool line = is_line_shape(kind);
    if (h == handle::centre && !line) return hover::shape_inside;
    if (!line) return h;
    if (kind == shape_kind::curve && h == handle::centre) return hover::line_midpoint;
    if (h == 1 || h == 5) return h;
    if (h == handle::inside) return hover::shape_inside;
    return std::nullopt;
}

std::optional<int> control_point_hover_code(int x, int y, int c1x, int c1y, int c2x, int c2y) {
    // When both control points lie together the first one is reported.
    if (near_point(x, y, c1x, c1y)) return hover::control_point1;
    if (near_point(x, y, c2x, c2y)) return hover::control_point2;
    return std::nullopt;
}

bool is_near_axis_line(int x, int y, int curv, int l, int t, int r, int b) {
    // The slack grows with the curvature, because a bent line strays further from its axis. With
    // curvature 10 it is 60: a rectangle 59 wide passes as nearly vertical, one 60 wide does not.
    const wide slack = wide{curv} + axis_line_slack;
    if (std::llabs(wide{r} - l) < slack && is_between(y, t, b)) return true;
    return std::llabs(wide{b} - t) < slack && is_between(x, l, r);
}

int object_band_divider(int left, int right) {
    // The band takes the left third of the Object but at most 80 units. From 100 to 220 the
    // divider is (200 + 220) / 3 = 140; from 100 to 700 the third would end at 300, so 180 is
    // used.
    return static_cast<int>(std::min((2 * wide{left} + right) / 3, wide{left} + 80));
}

int object_action_hover_code(std::uint16_t ref) {
    const object_row* o = j_.find(by_key, ref);
    if (!o) return hover::object_action;
    // An Object set to open hypertext but without contents counts as having no action only if
    // check_level_lock also returns true for its level; otherwise it falls through to
    // object_action.
    if (o->action == action_code::open_hypertext && o->contents.empty() && check_level_lock(o->level, false))
        return hover::object_no_action;
    if (o->action == action_code::no_action) return hover::object_no_action;
    return hover::object_action;
}

int object_hover_code(int x, int y, int l, int t, int r, int /*b*/, std::uint16_t ref) {
    // With the file or the Object's level locked, the band is never reported, and the whole area
    // answers with the Object's action.
    if (hooks::shell.is_file_locked()) return object_action_hover_code(ref);
    const object_row* o = j_.find(by_key, ref);
    if (o && level_locked(o->level)) return object_action_hover_code(ref);
    if (x < object_band_divider(l, r)) return hover::object_band;
    // A class box has a second band along its top: with top 500, y = 436 belongs to it and y = 435
    // does not. The sum is done in 64 bits so that an extreme top cannot overflow.
    if (o && o->shape == object_shape::class_box && wide{y} > wide{t} - class_title_band) return hover::object_band;
    return object_action_hover_code(ref);
}

bool has_nested_object_at(int x, int y, int level, int l, int t, int r, int b, std::uint16_t ref) {
    const std::optional<window_id> view = only_window(view_inst_);
    if (!view) return false;
    // Being drawn in the view is a condition: an Object without a drawn rectangle cannot hide the
    // one around it. The candidates may miss the point, so their document rectangles are tested
    // again below.
    for (std::uint16_t other : objects_drawn_at(*view, x, y)) {
        if (other == ref) continue;
        const std::optional<int> lv = level_of_object(other);
        if (!lv || *lv != level) continue;
        const std::optional<rect> o = get_object_rect(other);
        if (!o || !is_between(x, o->left, o->right) || !is_between(y, o->top, o->bottom)) continue;
        // All four edges must lie strictly inside, with top above bottom in document units. Two
        // Objects with equal rectangles therefore do not count as nested in each other, which
        // would make object_rule skip both.
        if (o->left > l && o->top < t && o->right < r && o->bottom > b) return true;
    }
    return false;
}

// ---------------------------------------------------------------- [SECTION] Lines

bool is_on_polyline(int x, const std::vector<int>& xs, int y, const std::vector<int>& ys) {
    // Lists of unequal length are read up to the shorter one. Fewer than two points make no
    // segment and give false; writing i + 1 < n avoids the wrap that n - 1 would cause at zero.
    const std::size_t n = std::min(xs.size(), ys.size());
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const int x1 = xs[i], y1 = ys[i], x2 = xs[i + 1], y2 = ys[i + 1];
        // Nearly vertical and nearly horizontal segments have a bounding box too thin to hold a
        // point beside the line, so they get their own tests with the reach of is_near across the
        // line.
        if (is_near(x1, x2) && is_near(x, x1) && is_between(y, y1, y2)) return true;
        if (is_near(y1, y2) && is_near(y, y1) && is_between(x, x1, x2)) return true;
        if (is_between(x, x1, x2) && is_between(y, y1, y2) && is_near_line(x, y, x1, y1, x2, y2)) return true;
    }
    return false;
}

std::optional<int> find_polygon_point(int x, int y, std::uint16_t ref, int level) {
    const shape_row* shape = nullptr;
    // Several Shapes may share a ref, so the rows are walked until one has both the wanted level
    // and a point-list kind.
    for (auto h = s_.find_first(by_key, ref); h != shape_table::npos; h = s_.next_same(by_key, h)) {
        const shape_row& s = s_[h];
        if (s.level == level && (s.kind == shape_kind::polygon || s.kind == shape_kind::polyline)) {
            shape = &s;
            break;
        }
    }
    if (!shape) return std::nullopt;
    const attachment_row* list = bin_.find(by_key, attachment_key(ref, attach::polygon));
    if (!list) return std::nullopt;
    const std::optional<std::vector<gui::point>> pts = decode_polygon_points(list->data, list->a);
    if (!pts) return std::nullopt;
    // The result counts from 1 in stored order, so a hit on the first point returns 1. The first
    // match wins where points coincide.
    for (std::size_t i = 0; i < pts->size(); ++i)
        if (near_point(x, y, (*pts)[i].x, (*pts)[i].y)) return static_cast<int>(i + 1);
    return std::nullopt;
}

// ---------------------------------------------------------------- [SECTION] Rules

namespace {

// One point in two spaces: x and y in document units, dev in view pixels. Rules that read painted
// ends and label anchors compare with dev, those that read stored geometry with x and y.
struct query {
    int x, y, level;
    gui::point dev;
};

using rule_result = std::optional<hover_result>;

rule_result margin_rule(const query& q) {
    const std::optional<window_id> view = only_window(view_inst_);
    if (!view) return std::nullopt;
    const gui::screen_rect c = gui::client_rect(*view);
    const int w = c.width(), h = c.height();
    if (q.dev.x >= margin_band && wide{q.dev.x} <= wide{w} - margin_band && q.dev.y >= margin_band &&
        wide{q.dev.y} <= wide{h} - margin_band)
        return std::nullopt;
    // Asked only once the point is known to be in the margin, so the setting is not read for
    // points elsewhere in the view.
    if (!margin_scroll_allowed()) return std::nullopt;
    const std::optional<border_zone> zone = classify_offset_in_box(q.dev.x, q.dev.y, w, h);
    if (!zone) return std::nullopt;
    return hover_result{hover::margin, 0, zone->cursor_kind, q.level};
}

// Rules 2 to 5: the handles of the marked Shapes, each rule over every marked Shape.
rule_result marked_shape_rules(const query& q) {
    // Each kind of handle is tried on all marked Shapes before the next kind, so a vertex of the
    // last marked Shape wins over a rectangle corner of the first.
    for (const marked_ref_row& m : marked_shape_)
        if (find_polygon_point(q.x, q.y, m.ref, q.level)) return hover_result{hover::vertex, m.ref, 0, q.level};
    for (const marked_ref_row& m : marked_shape_) {
        const shape_row* s = s_.find(by_key, m.ref);
        if (!s || s->kind != shape_kind::bezier || s->level != q.level) continue;
        const control_points c = shape_controls(*s);
        if (std::optional<int> code = control_point_hover_code(q.x, q.y, c.c1x, c.c1y, c.c2x, c.c2y))
            return hover_result{*code, m.ref, 0, q.level};
    }
    const bool locked = level_locked(q.level);
    // Vertices and control points are still found on a locked level; the end and rectangle handles
    // below are not.
    if (locked) return std::nullopt;
    for (const marked_ref_row& m : marked_shape_) {
        const shape_row* s = s_.find(by_key, m.ref);
        if (!s || s->kind != shape_kind::curve || s->level != q.level) continue;
        if (std::optional<int> h = hit_segment_handle(q.x, q.y, s->left, s->top, s->right, s->bottom))
            return hover_result{*h, m.ref, 0, q.level};
    }
    for (const marked_ref_row& m : marked_shape_) {
        const shape_row* s = s_.find(by_key, m.ref);
        if (!s || s->kind == shape_kind::curve || s->level != q.level) continue;
        const std::optional<int> h = hit_rect_handle(q.x, q.y, s->left, s->top, s->right, s->bottom);
        if (!h) continue;
        const std::optional<int> code = shape_handle_hover_code(s->kind, *h);
        if (!code) continue;
        // The product of the two signs tells whether the rectangle is mirrored. With right > left
        // and top > bottom the signs agree; with one axis flipped they differ, and handle 1 then
        // lies on the other diagonal. Flipping both axes gives the same product as flipping none.
        const int aux = sign_flags(saturate_int(wide{s->right} - s->left)).sign *
                        sign_flags(saturate_int(wide{s->top} - s->bottom)).sign;
        return hover_result{*code, m.ref, aux, q.level};
    }
    return std::nullopt;
}

rule_result point_rule(const query& q) {
    // The result carries the point's coordinates in the two fields where other rules put refs.
    for (const point_row& p : points_near(q.x, q.y, q.level))
        if (near_point(q.x, q.y, p.x, p.y)) return hover_result{hover::point, p.x, p.y, q.level};
    return std::nullopt;
}

// Rules 7, 8, 10 and 11: the ends, middle and control points of the marked Links.
rule_result marked_link_rules(const query& q) {
    // The ends are the outer loop, so the first ends of all marked Links are tried before any
    // second end. Where Links meet in one place, a first end wins.
    for (int end = 0; end < 2; ++end) {
        for (const marked_link_row& m : marked_link_) {
            const std::optional<label_point_row> row = get_link_label_point(m.ref1, m.ref2);
            if (!row || row->ends.size() != 2) continue;
            // The ends are pixels from the last paint, which keeps the reach the same on screen at
            // any zoom.
            const gui::point e = row->ends[end];
            if (std::llabs(wide{q.dev.x} - e.x) >= link_end_reach || std::llabs(wide{q.dev.y} - e.y) >= link_end_reach)
                continue;
            const std::optional<int> lv = level_of_object(m.ref1);
            if (!lv) continue;
            return hover_result{end == 0 ? hover::link_end1 : hover::link_end2, m.ref1, m.ref2, *lv};
        }
    }
    return std::nullopt;
}

rule_result label_rule(const query& q) {
    for (const label_point_row* row : labels_near(q.dev)) {
        if (std::llabs(wide{q.dev.x} - row->hot_x) >= label_reach_x || std::llabs(wide{q.dev.y} - row->hot_y) >= label_reach_y)
            continue;
        const link_row* link = b_.find(by_key, link_key(row->ref1, row->ref2));
        // The anchor is cached by the painter, so the Link's row decides whether there is a label
        // to hit; a Link without one is passed over and the next candidate is tried.
        if (!link || link->label.empty()) continue;
        const std::optional<int> lv = level_of_object(row->ref1);
        if (!lv) continue;
        return hover_result{hover::label, row->ref1, row->ref2, *lv};
    }
    return std::nullopt;
}

rule_result marked_link_bend_rules(const query& q) {
    for (const marked_link_row& m : marked_link_) {
        const link_row* link = b_.find(by_key, link_key(m.ref1, m.ref2));
        const std::optional<label_point_row> row = get_link_label_point(m.ref1, m.ref2);
        const std::optional<int> lv = level_of_object(m.ref1);
        if (!link || !row || !lv) continue;
        // The form is what lies above the low byte of shape_style: 0x0502 gives 5. A midpoint is
        // offered for forms 0, 5 and 6 only.
        const std::uint32_t form = link->shape_style / 256;
        if ((form == 0 || form == 5 || form == 6) && near_point(q.x, q.y, row->mid_x, row->mid_y))
            return hover_result{hover::link_midpoint, m.ref1, m.ref2, *lv};
    }
    // A second pass, so that a midpoint of any marked Link wins over a control point. Links
    // without a usable curve row drop out at link_controls.
    for (const marked_link_row& m : marked_link_) {
        const std::optional<label_point_row> row = get_link_label_point(m.ref1, m.ref2);
        const std::optional<int> lv = level_of_object(m.ref1);
        if (!row || !lv) continue;
        const std::optional<std::array<gui::point, 2>> ends = link_ends_in_document(*row);
        if (!ends) continue;
        const std::optional<control_points> c = link_controls(m.ref1, m.ref2, *ends);
        if (!c) continue;
        if (std::optional<int> code = control_point_hover_code(q.x, q.y, c->c1x, c->c1y, c->c2x, c->c2y))
            return hover_result{*code, m.ref1, m.ref2, *lv};
    }
    return std::nullopt;
}

rule_result bent_link_rule(const query& q) {
    for (std::uint32_t key : bent_links_near(q.x, q.y)) {
        // Undoes the key's packing: 196620 is 12 + 65536 * 3, so ref1 is 12 and ref2 is 3.
        const auto ref1 = static_cast<std::uint16_t>(key & 0xFFFF), ref2 = static_cast<std::uint16_t>(key >> 16);
        const std::optional<label_point_row> row = get_link_label_point(ref1, ref2);
        const std::optional<int> lv = level_of_object(ref1);
        if (!row || !lv) continue;
        // The painted ends are turned back into document units because the control offsets are
        // stored in those units.
        const std::optional<std::array<gui::point, 2>> ends = link_ends_in_document(*row);
        if (!ends) continue;
        const std::optional<control_points> c = link_controls(ref1, ref2, *ends);
        if (c && on_bezier(q.x, q.y, (*ends)[0], *c, (*ends)[1])) return hover_result{hover::link, ref1, ref2, *lv};
    }
    return std::nullopt;
}

// Rules 13 to 15, 19 and 20: the Shapes, in table order within each rule.
rule_result shape_rules(const query& q) {
    const std::vector<const shape_row*> near = shapes_near(q.x, q.y);
    // Bezier Shapes are found on any level and report their own, whereas the polygons and
    // polylines below must be on the queried level.
    for (const shape_row* s : near)
        if (s->kind == shape_kind::bezier && s->ref != 0 &&
            on_bezier(q.x, q.y, {s->left, s->top}, shape_controls(*s), {s->right, s->bottom}))
            return hover_result{hover::shape, s->ref, 0, s->level};
    // The kind is the outer loop, so a polygon anywhere in the table wins over a polyline before
    // it.
    for (int kind : {shape_kind::polygon, shape_kind::polyline})
        for (const shape_row* s : near)
            if (s->kind == kind && s->level == q.level && on_point_list(q.x, q.y, *s, kind == shape_kind::polygon))
                return hover_result{hover::shape, s->ref, 0, q.level};
    return std::nullopt;
}

rule_result link_rule(const query& q) {
    for (const label_point_row* row : links_near(q.dev)) {
        // Bezier and organic Links are not tested as plain forms here; a Link with a stored curve
        // row has already had its turn in bent_link_rule.
        if (row->form == link_form::bezier || row->form == link_form::organic || row->ends.size() != 2) continue;
        if (!hit_test_link(row->form, q.dev.x, q.dev.y, row->ends[0].x, row->ends[0].y, row->ends[1].x,
                           row->ends[1].y, row->curvature))
            continue;
        const std::optional<int> lv = level_of_object(row->ref1);
        if (!lv) continue;
        return hover_result{hover::link, row->ref1, row->ref2, *lv};
    }
    return std::nullopt;
}

rule_result marked_object_rule(const query& q) {
    for (const marked_ref_row& m : marked_obj_) {
        const std::optional<int> lv = level_of_object(m.ref);
        // The lock checked is that of the Object's own level, which need not be the queried one.
        if (!lv || level_locked(*lv)) continue;
        const std::optional<rect> r = get_object_rect(m.ref);
        if (!r) continue;
        const std::optional<int> h = hit_rect_handle(q.x, q.y, r->left, r->top, r->right, r->bottom);
        if (!h) continue;
        if (std::optional<int> code = adjust_hover_code(m.ref, *h)) return hover_result{*code, m.ref, 0, *lv};
    }
    return std::nullopt;
}

rule_result object_rule(const query& q) {
    const std::optional<window_id> view = only_window(view_inst_);
    if (!view) return std::nullopt;
    // Newest drawn first, so of overlapping Objects the one on top is taken unless the nesting
    // test below prefers an inner one.
    for (std::uint16_t ref : objects_drawn_at(*view, q.x, q.y)) {
        const std::optional<int> lv = level_of_object(ref);
        const std::optional<rect> r = get_object_rect(ref);
        if (!lv || !r || !is_between(q.x, r->left, r->right) || !is_between(q.y, r->top, r->bottom)) continue;
        const int code = object_hover_code(q.x, q.y, r->left, r->top, r->right, r->bottom, ref);
        // An Object around a smaller one of its level gives way when the point is in both, so the
        // inner one can be reached even if the outer was drawn later.
        if (has_nested_object_at(q.x, q.y, *lv, r->left, r->top, r->right, r->bottom, ref)) continue;
        return hover_result{code, ref, 0, *lv};
    }
    return std::nullopt;
}

rule_result plain_shape_rules(const query& q) {
    if (level_locked(q.level)) return std::nullopt;
    const std::vector<const shape_row*> near = shapes_near(q.x, q.y);
    for (const shape_row* s : near) {
        if (s->kind != shape_kind::curve || s->level != q.level) continue;
        const int curv = curvature_of(*s);
        // The rectangle test is a cheap filter before the arc test, and it also keeps lines that
        // are neither nearly vertical nor nearly horizontal out of this pass.
        if (is_near_axis_line(q.x, q.y, curv, s->left, s->top, s->right, s->bottom) &&
            is_near_arc(q.x, q.y, s->left, s->top, s->right, s->bottom, curv, 1, arc_tolerance))
            return hover_result{hover::shape, s->ref, 0, q.level};
    }
    for (const shape_row* s : near) {
        // These three kinds were tested along their outline in shape_rules and must not be hit
        // through their rectangle here. Curves are not excluded, so one that failed the arc test
        // is tried again by kind.
        if (s->level != q.level || s->kind == shape_kind::bezier || s->kind == shape_kind::polygon || s->kind == shape_kind::polyline)
            continue;
        if (!is_between(q.x, s->left, s->right) || !is_between(q.y, s->top, s->bottom)) continue;
        const int filled = (s->style & filled_bit) != 0 ? 1 : 0;
        if (is_point_on_shape(s->kind, curvature_of(*s), filled, q.x, q.y, rect{s->left, s->top, s->right, s->bottom}))
            return hover_result{hover::shape, s->ref, 0, q.level};
    }
    return std::nullopt;
}

}  // namespace

// x, y and device must describe the same point. The first rule with a result ends the search, so
// the table's order is the priority between overlapping things; moving a rule changes what the
// user can grab. If none matches, the result is void_area on the given level.
hover_result classify_point(int x, int y, int cur_level, gui::point device) {
    const query q{x, y, cur_level, device};
    using rule = rule_result (*)(const query&);
    // Links come before Objects, so a Link drawn across an Object is found as the Link.
    static constexpr std::array<rule, 12> rules{margin_rule,   marked_shape_rules, point_rule,
                                                marked_link_rules, label_rule,     marked_link_bend_rules,
                                                bent_link_rule, shape_rules,       link_rule,
                                                marked_object_rule, object_rule,   plain_shape_rules};
    for (rule r : rules)
        if (rule_result found = r(q)) return *found;
    return hover_result{hover::void_area, 0, 0, cur_level};
}

// ---------------------------------------------------------------- [SECTION] Link ends

std::optional<int> end_position_for_handle(int h) {
    // Indexed by handle - 1: corners 1, 3, 5, 7 map to 6, 7, 8, 9 and side middles 2, 4, 6, 8 to
    // 3, 4, 5, 2. Handles 9 to 21 give 0, and numbers outside 1 to 21 give none.
    static constexpr std::array<int, 21> positions{6, 3, 7, 4, 8, 5, 9, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    if (h < 1 || h > static_cast<int>(positions.size())) return std::nullopt;
    return positions[static_cast<std::size_t>(h - 1)];
}

std::optional<int> end_position_under_cursor(std::uint16_t ref, int fallback) {
    const std::optional<window_id> view = only_window(view_inst_);
    if (!view) return fallback;
    // The cursor is read at the time of the call, not taken from an event.
    const gui::screen_point c = gui::cursor_position_in(*view);
    const std::optional<gui::point> doc = view_device_to_document({c.x, c.y});
    const std::optional<rect> r = get_object_rect(ref);
    if (!doc || !r) return fallback;
    const std::optional<int> h = hit_rect_handle(doc->x, doc->y, r->left, r->top, r->right, r->bottom);
    if (!h) return fallback;
    // Once a handle is hit, the table's answer stands even if it is 0 or none; the fallback covers
    // a missing view, mapping or rectangle and a point that hits nothing.
    return end_position_for_handle(*h);
}

// ---------------------------------------------------------------- [SECTION] Drag geometry

gui::point constrain_drag_point(int on, int x0, int y0, int x, int y) {
    if (on == 0) return {x, y};
    const wide dx = wide{x} - x0, dy = wide{y} - y0;
    // The added 0.01 keeps a purely vertical drag from dividing by zero and hardly changes the
    // ratio otherwise.
    const double r = std::llabs(dy) / (std::llabs(dx) + 0.01);
    // 1.1547 plus or minus 0.57735 spans slopes from 0.577 to 1.732, about 30 to 60 degrees.
    // Outside that range the point snaps to the axis of the larger movement: from (0, 0), (100,
    // 20) becomes (100, 0).
    if (std::abs(r - 1.1547) > 0.57735) return std::llabs(dx) >= std::llabs(dy) ? gui::point{x, y0} : gui::point{x0, y};
    const wide p = (dx >= 0 ? 1 : -1) * (dy >= 0 ? 1 : -1);
    // Projects the movement onto the diagonal of its quadrant, p being the diagonal's slope. From
    // (0, 0), (100, 80) gives (90, 90), and (100, -80) with p = -1 gives (90, -90).
    return {saturate_int(x0 + (dx + p * dy) / 2), saturate_int(y0 + (dy + p * dx) / 2)};
}

bool fill_point_binary(const std::vector<int>& list, binary& data, int offset, int n) {
    // An offset above 1 would make the element index below wrap under zero for the last value.
    // With n = 0 nothing is written and the call succeeds.
    if ((offset != 0 && offset != 1) || n < 0 || list.size() < static_cast<std::size_t>(n)) return false;
    const std::size_t need = 4 * (2 * static_cast<std::size_t>(n));
    // The buffer grows but never shrinks, so a second call with the other offset keeps what the
    // first one wrote.
    if (data.size() < need) data.resize(need, 0);
    for (int k = 0; k < n; ++k) {
        // Values go in from the back, into every second element. With n = 2, offset 0 fills
        // elements 3 and 1 and offset 1 fills 2 and 0, so two calls interleave two lists with the
        // last pair first.
        const std::size_t element = 2 * static_cast<std::size_t>(n - k) - 1 - static_cast<std::size_t>(offset);
        const auto u = static_cast<std::uint32_t>(list[static_cast<std::size_t>(k)]);
        // Written byte by byte, lowest first, so the layout does not depend on the machine;
        // negative values keep their two's complement bits through the unsigned cast.
        for (int b = 0; b < 4; ++b) data[4 * element + static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(u >> (8 * b));
    }
    return true;
}

}  // namespace mdr
