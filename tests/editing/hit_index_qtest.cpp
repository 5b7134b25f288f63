// The hit test's candidate lists against walks over the whole tables on random painter
// caches: every row a rule could accept at a point is in the list, in table order, also
// after the tables change, and classify_point answers as over the walks.
#include <gtest/gtest.h>

#include <random>

#include "document/geometry_records.h"
#include "document/records.h"
#include "editing/marking/hit_index.h"
#include "editing/marking/hit_test.h"
#include "entities/link_services.h"
#include "platform/gui/windows.h"
#include "render/primitives.h"
#include "shell/util/geometry.h"
#include "shell/util/numeric.h"
#include "support/diagram_support.h"
#include "support/plain_view_fixture.h"
#include "support/reset_hooks.h"
#include "viewport/drag_state.h"
#include "viewport/drawn_rects.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

// Checks that the hit test's candidate lists lose no row and keep table order, by comparing them
// with plain walks over the same tables. A list may hold rows that the exact rule then rejects, so
// list and walk both pass through one rule before they are compared, and a missing or misplaced
// row shows as a difference. The random tests fill the shared caches first, collect the walks,
// then click at random or beside edges. Links, labels and Shapes are compared by row address, so
// their tables must stay unchanged between collecting a walk and its last click. The last test
// changes tables between identical clicks.
class HitIndex : public plain_view_fixture {
protected:

    // Objects of random sizes, some stacked, and Links of every straight and arced form.
    void random_caches(std::mt19937& rng, int objects, int links) {
        objrect_.clear();
        label_pt_.clear();
        // Forms stop at 13, so the straight and arced rows made here never include form 14, which
        // the rule for lines leaves out.
        std::uniform_int_distribution<int> pos(-2000, 2000), size(1, 600), px(-100, 1300), form(0, 13), curv(0, 15);
        for (int i = 1; i <= objects; ++i) {
            const int x = pos(rng), y = pos(rng);
            // Object rows outlive the clearing above, so a second call must not add a ref twice:
            // after a round of 60 Objects, a round of 100 adds rows for 61 to 100 only. The kept
            // rows hold their old positions, which does no harm because the rectangle below is
            // what the lists are checked against.
            if (!j_.find(by_key, static_cast<std::uint16_t>(i)))
                j_.push_back(testing_support::object_at(static_cast<std::uint16_t>(i), 1, x, y));
            // Y grows upwards in document units, so the top is y plus a size and the bottom is y
            // itself.
            add_object_rect({view, i, 1, {x, y + size(rng), x + size(rng), y}, 0, 0, {}, 1});
        }
        for (int i = 0; i < links; ++i) {
            // Dividing by 1, 2 or 3 in turn pulls the second end towards the left, so lengths and
            // slopes vary more than with two plain draws.
            const gui::point a{px(rng), px(rng)}, b{px(rng) / (i % 3 + 1), px(rng)};
            // The second ref is i + 1 and so differs for each row, which keeps the pairs distinct
            // even when the first ref wraps round. The hot spot lies halfway between the ends, in
            // pixels like them.
            label_pt_.push_front({static_cast<std::uint16_t>(i % objects + 1), static_cast<std::uint16_t>(i + 1), form(rng),
                                  0, 0, (a.x + b.x) / 2, (a.y + b.y) / 2, curv(rng), {a, b}});
        }
        xy_.clear();
        // Levels 1 and 2 alternate, so half the rows must be left out of a search on level 1. An
        // eighth of the range, about -250 to 250, packs the points densely enough for random
        // clicks to meet some.
        for (int i = 0; i < objects; ++i) xy_.push_back({0, i % 2 + 1, pos(rng) / 8, pos(rng) / 8, 0});
    }
};

// Keeps the rows that pass the rule, in their given order. The order must survive, since the
// comparisons check table order as well as content.
template <class T>
std::vector<T> kept(const std::vector<T>& rows, auto&& suits) {
    std::vector<T> out;
    for (const T& r : rows)
        if (suits(r)) out.push_back(r);
    return out;
}

// Reduces point rows to their coordinates, which are all that the comparisons look at.
std::vector<std::pair<int, int>> places(const std::vector<point_row>& rows) {
    std::vector<std::pair<int, int>> out;
    for (const point_row& p : rows) out.emplace_back(p.x, p.y);
    return out;
}

// Each round refills the caches with more rows, 60 Objects and 80 Links at first and 180 and 230
// in the fourth, so lists left over from the round before would give wrong answers. The fixed seed
// repeats the same rows and clicks on every run with the same library.
TEST_F(HitIndex, ListsHoldEveryRowARuleCouldTakeInTableOrder) {
    std::mt19937 rng(77);
    std::uniform_int_distribution<int> doc(-2300, 2300), px(-150, 1350);
    for (int round = 0; round < 4; ++round) {
        random_caches(rng, 60 + round * 40, 80 + round * 50);
        // Collected in the order of the rectangle table, which puts the newest row first, and not
        // in the order of the refs.
        std::vector<std::uint16_t> all_objects;
        for (const object_rect_row& r : objrect_) all_objects.push_back(static_cast<std::uint16_t>(r.ref));
        // Pointers to the rows themselves: the lists have to return these very rows and not
        // copies. They are collected again in each round because the refill replaces the rows.
        std::vector<const label_point_row*> all_links;
        for (const label_point_row& r : label_pt_) all_links.push_back(&r);
        std::vector<point_row> all_points;
        for (const point_row& p : xy_)
            if (p.level == 1) all_points.push_back(p);
        for (int k = 0; k < 3000; ++k) {
            // The range reaches 300 units past that of the Objects' corners, so clicks beyond the
            // left and bottom of the whole set occur too.
            const int x = doc(rng), y = doc(rng);
            // The click is divided by 8 just as the points were, which brings it to their scale.
            const auto near = [&](const point_row& p) { return is_near(x / 8, p.x) && is_near(y / 8, p.y); };
            ASSERT_EQ(places(kept(points_near(x / 8, y / 8, 1), near)), places(kept(all_points, near))) << x << "," << y;
            const auto inside = [&](std::uint16_t ref) {
                // A ref without a rectangle counts as not hit, so the rule can be asked about
                // whatever ref the list returns.
                const std::optional<rect> r = get_object_rect(ref);
                return r && is_between(x, r->left, r->right) && is_between(y, r->top, r->bottom);
            };
            ASSERT_EQ(kept(objects_drawn_at(view, x, y), inside), kept(all_objects, inside)) << x << "," << y;
            const gui::point d{px(rng), px(rng)};
            const auto on_label = [&](const label_point_row* r) {
                // A label reaches 14 pixels to each side of its hot spot and 4 up and down; at 15
                // or 5 it is missed.
                return std::abs(d.x - r->hot_x) < 15 && std::abs(d.y - r->hot_y) < 5;
            };
            const auto on_line = [&](const label_point_row* r) {
                // Forms 14 and 15 are not judged by this rule, and a row without exactly two ends
                // has no line to test. The size check must come before the ends are read.
                return r->form != 14 && r->form != 15 && r->ends.size() == 2 &&
                       hit_test_link(r->form, d.x, d.y, r->ends[0].x, r->ends[0].y, r->ends[1].x, r->ends[1].y,
                                     r->curvature);
            };
            ASSERT_EQ(kept(labels_near(d), on_label), kept(all_links, on_label)) << d.x << "," << d.y;
            ASSERT_EQ(kept(links_near(d), on_line), kept(all_links, on_line)) << d.x << "," << d.y;
        }
    }
}

// Packs each value into four bytes, lowest first: 258 becomes 2, 1, 0, 0 and -2 becomes 254, 255,
// 255, 255. The cast to unsigned comes before the shift so that negative values give their two's
// complement bytes.
binary le32s(std::initializer_list<int> values) {
    binary out;
    for (int v : values)
        for (int b = 0; b < 4; ++b) out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * b)));
    return out;
}

// Tests the curve as a polyline through the 11 points that bezier_coords gives for each axis.
bool on_curve(int x, int y, int x0, int y0, int c1x, int c1y, int c2x, int c2y, int x3, int y3) {
    const std::array<int, 11> xs = bezier_coords(x0, c1x, c2x, x3), ys = bezier_coords(y0, c1y, c2y, y3);
    return is_on_polyline(x, std::vector<int>(xs.begin(), xs.end()), y, std::vector<int>(ys.begin(), ys.end()));
}

// Shapes of every kind the rules tell apart (curves with and without their row, long thin
// polygons and polylines, arced lines along an axis, plain figures) and bent Links: every
// one a rule's own test accepts at a point is in the candidate list, in table order.
TEST_F(HitIndex, ShapeAndCurveListsHoldEveryRowARuleCouldTake) {
    std::mt19937 rng(31);
    std::uniform_int_distribution<int> pos(-3000, 3000), off(-1500, 1500), thin(-60, 60), curv(0, 255), kind(0, 5);
    // No Links are asked for, so the label table holds only the bent ones added further down.
    random_caches(rng, 40, 0);
    for (int i = 1; i <= 160; ++i) {
        shape_row s;
        s.ref = static_cast<std::uint16_t>(i);
        s.level = 1;
        s.left = pos(rng);
        s.top = pos(rng);
        switch (kind(rng)) {
            case 0:
                s.kind = 38;
                s.right = pos(rng);
                s.bottom = pos(rng);
                // Only odd refs get a stored row of offsets; even ones have to be found by their
                // default control points.
                if (i % 2) bin_.push_back({static_cast<std::uint32_t>(i), attach::bezier, "", 0, 0, le32s({off(rng), off(rng), off(rng), off(rng)})});
                break;
            case 1:
            case 2: {
                // Between 2 and 6 corners, depending on the ref. They are document positions drawn
                // independently of left and top, so a list that trusted the row's own box would
                // miss such Shapes.
                s.kind = i % 2 ? 26 : 27;
                // Corners Y before X, as the document stores them.
                const int n = 2 + i % 5;
                binary corners;
                for (int k = 0; k < n; ++k) {
                    const binary yx = le32s({pos(rng), pos(rng)});
                    corners.insert(corners.end(), yx.begin(), yx.end());
                }
                bin_.push_back({static_cast<std::uint32_t>(i), attach::polygon, "", n, 0, corners});
                break;
            }
            case 3:
                s.kind = 9;
                // The curve value sits in the high byte: 255 * 256 = 65280 still fits the 16 bits.
                s.curve_fill = static_cast<std::uint16_t>(curv(rng) * 256);
                // Odd refs are at most 60 units wide and even ones at most 60 high, in both cases
                // up to 3000 long. The arc can then bulge well outside the box of its two ends.
                if (i % 2) s.right = s.left + thin(rng), s.bottom = s.top + pos(rng);
                else s.right = s.left + pos(rng), s.bottom = s.top + thin(rng);
                break;
            default:
                // Gives kinds 1 to 20 with 9 replaced, so none of these needs an attachment. The
                // offsets may be negative, which puts right before left or bottom above top.
                s.kind = 1 + i % 20;
                if (s.kind == 9) s.kind = 1;
                s.right = s.left + off(rng);
                s.bottom = s.top + off(rng);
        }
        s_.push_back(s);
    }
    // Bent Links: painted ends in pixels, control offsets in document units.
    std::uniform_int_distribution<int> px(-100, 1300);
    for (int i = 1; i <= 60; ++i) {
        const auto r1 = static_cast<std::uint16_t>(i % 40 + 1), r2 = static_cast<std::uint16_t>(100 + i);
        // The second refs run from 101 to 160 and are unique, so each pair finds exactly one
        // painted row later. The row goes to the front here but its attachment to the back of
        // bin_.
        label_pt_.push_front({r1, r2, 14, 0, 0, 0, 0, 0, {{px(rng), px(rng)}, {px(rng), px(rng)}}});
        bin_.push_back({link_key(r1, r2), attach::link_curve, "", 0, 0, le32s({off(rng), off(rng), off(rng), off(rng)})});
    }
    std::vector<const shape_row*> all_shapes;
    for (const shape_row& s : s_) all_shapes.push_back(&s);
    // The walk follows the attachment table, which is the order the list of bent Links is held to.
    std::vector<std::uint32_t> all_bent;
    for (const attachment_row& a : bin_)
        if (a.kind == attach::link_curve) all_bent.push_back(a.key);
    // Half the points fall just beside an outline, where a list too narrow would miss one.
    std::vector<std::vector<gui::point>> outlines;
    // Each outline has at least two points, because the clicks below take a remainder by the
    // number of its sides. A curve gets its 11 points, any other figure its diagonal and bottom
    // side.
    for (const shape_row& s : s_) {
        if (s.kind == 26 || s.kind == 27)
            outlines.push_back(*decode_polygon_points(bin_.find(by_key, attachment_key(s.ref, attach::polygon))->data,
                                                      bin_.find(by_key, attachment_key(s.ref, attach::polygon))->a));
        else if (s.kind == 38) {
            const std::optional<control_points> d = stored_control_offsets(s.ref, attach::bezier);
            const control_points c = d ? control_points{s.left + d->c1x, s.top + d->c1y, s.right + d->c2x, s.bottom + d->c2y}
                                       : default_control_points(s.left, s.top, s.right, s.bottom);
            const std::array<int, 11> xs = bezier_coords(s.left, c.c1x, c.c2x, s.right), ys = bezier_coords(s.top, c.c1y, c.c2y, s.bottom);
            outlines.emplace_back();
            for (std::size_t k = 0; k < xs.size(); ++k) outlines.back().push_back({xs[k], ys[k]});
        } else
            outlines.push_back({{s.left, s.top}, {s.right, s.bottom}, {s.left, s.bottom}});
    }
    std::uniform_int_distribution<int> doc(-3300, 3300);
    std::uniform_real_distribution<double> along(0.0, 1.0);
    // The reach grows as the zoom falls: the points beside an outline stray up to just past it.
    for (const int zoom : {100, 10, 3}) {
        ASSERT_TRUE(change_view_state(view_target_zoom, view_code::set, zoom));
        // With 5 units per pixel, for example, clicks stray up to 14 units from the outline on
        // each axis.
        const int stray = 2 * get_units_per_pixel() + 4;
        std::uniform_int_distribution<int> beside(-stray, stray);
        for (int k = 0; k < 2000; ++k) {
            int x = doc(rng), y = doc(rng);
            if (k % 2) {
                // Odd k visit the outlines in turn and change the side every seventh k. With 160
                // outlines, k = 15 takes outline 7 and side 2, or the remainder if it has fewer
                // sides. The 1000 such clicks at each zoom pass every outline at least six times.
                const std::vector<gui::point>& o = outlines[static_cast<std::size_t>(k / 2) % outlines.size()];
                const std::size_t i = static_cast<std::size_t>(k / 7) % (o.size() - 1);
                const double t = along(rng);
                x = static_cast<int>(o[i].x + t * (o[i + 1].x - o[i].x)) + beside(rng);
                y = static_cast<int>(o[i].y + t * (o[i + 1].y - o[i].y)) + beside(rng);
            }
            // The exact rules, restated for one Shape by kind. Control offsets count from the
            // start for the first point and from the end for the second.
            const auto hits = [&](const shape_row* s) {
                if (s->kind == 38) {
                    const std::optional<control_points> d = stored_control_offsets(s->ref, attach::bezier);
                    const control_points c = d ? control_points{s->left + d->c1x, s->top + d->c1y, s->right + d->c2x, s->bottom + d->c2y}
                                               : default_control_points(s->left, s->top, s->right, s->bottom);
                    return on_curve(x, y, s->left, s->top, c.c1x, c.c1y, c.c2x, c.c2y, s->right, s->bottom);
                }
                if (s->kind == 26 || s->kind == 27) {
                    const attachment_row* list = bin_.find(by_key, attachment_key(s->ref, attach::polygon));
                    const std::optional<std::vector<gui::point>> pts = decode_polygon_points(list->data, list->a);
                    std::vector<int> xs, ys;
                    for (const gui::point& p : *pts) xs.push_back(p.x), ys.push_back(p.y);
                    // The first corner is added again at the end because is_on_polyline does not
                    // close the figure itself.
                    xs.push_back(pts->front().x), ys.push_back(pts->front().y);
                    return is_on_polyline(x, xs, y, ys);
                }
                const int curve = (s->curve_fill & 0xFFFF) / 256;
                // An arced line is accepted on its arc or, failing that, inside its box like a
                // plain figure, so the list has to cover both areas.
                if (s->kind == 9 && is_near_axis_line(x, y, curve, s->left, s->top, s->right, s->bottom) &&
                    is_near_arc(x, y, s->left, s->top, s->right, s->bottom, curve, 1, 2500))
                    return true;
                return is_between(x, s->left, s->right) && is_between(y, s->top, s->bottom);
            };
            ASSERT_EQ(kept(shapes_near(x, y), hits), kept(all_shapes, hits)) << zoom << "%: " << x << "," << y;
            // The key holds the first ref in its low 16 bits and the second above them. The
            // painted ends are pixels and must be converted before the offsets, which are document
            // units, are added.
            const auto bent = [&](std::uint32_t key) {
                const std::optional<label_point_row> row = get_link_label_point(key & 0xFFFF, key >> 16);
                const std::optional<gui::point> a = view_device_to_document(row->ends[0]), b = view_device_to_document(row->ends[1]);
                const control_points d = *stored_control_offsets(key, attach::link_curve);
                return on_curve(x, y, a->x, a->y, a->x + d.c1x, a->y + d.c1y, b->x + d.c2x, b->y + d.c2y, b->x, b->y);
            };
            // Bent Links are read back through the painted ends, which these caches give at 100 %.
            if (zoom == 100) { ASSERT_EQ(kept(bent_links_near(x, y), bent), kept(all_bent, bent)) << x << "," << y; }
        }
    }
}

// Clicks just inside, on and just outside a point's reach and an Object's edges, at zooms
// from the closest to the farthest: the lists find what walks over the whole tables find.
TEST_F(HitIndex, PointAndObjectListsHoldAtEveryZoom) {
    std::mt19937 rng(5);
    random_caches(rng, 120, 0);
    std::vector<point_row> all_points;
    for (const point_row& p : xy_)
        if (p.level == 1) all_points.push_back(p);
    std::vector<std::uint16_t> all_objects;
    for (const object_rect_row& r : objrect_) all_objects.push_back(static_cast<std::uint16_t>(r.ref));
    for (const int zoom : {275, 100, 33, 10, 3, 1}) {
        ASSERT_TRUE(change_view_state(view_target_zoom, view_code::set, zoom));
        // Taken anew at each zoom, since the clicks are only useful if they straddle the current
        // reach. With a reach of 5, a point at (100, 40) is clicked at x = 104, 105 and 106, then
        // likewise below it and diagonally.
        const int reach = get_units_per_pixel();
        std::vector<gui::point> clicks;
        for (const point_row& p : all_points)
            for (const int d : {reach - 1, reach, reach + 1})
                clicks.insert(clicks.end(), {{p.x + d, p.y}, {p.x, p.y - d}, {p.x - d, p.y + d}});
        for (const std::uint16_t ref : all_objects) {
            const rect r = *get_object_rect(ref);
            // For each edge, -1 falls one unit inside, 0 on it and 1 one unit outside. The other
            // coordinate lies exactly on a neighbouring edge, so the corners are tried as well.
            for (const int d : {-1, 0, 1})
                clicks.insert(clicks.end(), {{r.left - d, r.bottom}, {r.right + d, r.top}, {r.left, r.top + d}, {r.right, r.bottom - d}});
        }
        for (const gui::point c : clicks) {
            // Unlike in the first test, the coordinates are not scaled down, so the clicks meet
            // the point's reach to the unit.
            const auto near = [&](const point_row& p) { return is_near(c.x, p.x) && is_near(c.y, p.y); };
            ASSERT_EQ(places(kept(points_near(c.x, c.y, 1), near)), places(kept(all_points, near)))
                << zoom << "%: " << c.x << "," << c.y;
            const auto inside = [&](std::uint16_t ref) {
                const std::optional<rect> r = get_object_rect(ref);
                return r && is_between(c.x, r->left, r->right) && is_between(c.y, r->top, r->bottom);
            };
            ASSERT_EQ(kept(objects_drawn_at(view, c.x, c.y), inside), kept(all_objects, inside))
                << zoom << "%: " << c.x << "," << c.y;
        }
    }
}

// Repeats the same click after each change, so a list remembered from before the change would
// fail. Both rectangles contain (50, 50), and the newer one comes first.
TEST_F(HitIndex, ListsFollowRowsAddedAndRemoved) {
    add_object_rect({view, 1, 1, {0, 100, 100, 0}, 0, 0, {}, 1});
    EXPECT_EQ(objects_drawn_at(view, 50, 50), std::vector<std::uint16_t>{1});
    add_object_rect({view, 2, 1, {40, 60, 60, 40}, 0, 0, {}, 1});
    EXPECT_EQ(objects_drawn_at(view, 50, 50), (std::vector<std::uint16_t>{2, 1}));
    // The first row is the newest, ref 2, so the older Object must remain.
    objrect_.erase(objrect_.first());
    EXPECT_EQ(objects_drawn_at(view, 50, 50), std::vector<std::uint16_t>{1});
    objrect_.clear();
    EXPECT_TRUE(objects_drawn_at(view, 50, 50).empty());
    label_pt_.push_front({1, 2, 0, 0, 0, 500, 400, 0, {{400, 400}, {600, 400}}});
    // The click is 10 pixels beside and 2 below the hot spot, within the label's reach; the next
    // one lies on the line from (400, 400) to (600, 400).
    EXPECT_EQ(labels_near({510, 402}).size(), 1u);
    EXPECT_EQ(links_near({450, 400}).size(), 1u);
    label_pt_.clear();
    EXPECT_TRUE(labels_near({510, 402}).empty());
    EXPECT_TRUE(links_near({450, 400}).empty());
}

}  // namespace
}  // namespace mdr
