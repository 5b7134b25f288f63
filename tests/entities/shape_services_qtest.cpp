// draw_shape on an image under the view's Y-up mapping: a figure of every family lands
// where its kind puts it (boxes, rounded and elliptic outlines, triangles and their rotated
// twins, lines and brackets, half ellipses toward Top or Right, arrows, polygons, the
// ready-made outlines, Beziers, the marked region); unknown kinds and polylines without
// points draw nothing; the point style samples of the Point Shape list.
#include "entities/shape_services.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "entities/point_services.h"
#include "entities/shape_services_pixels.h"
#include "support/reset_hooks.h"
#include "viewport/palette.h"

namespace mdr {
namespace {

using shape_test::at;
using shape_test::inked_near;
using shape_test::side;
constexpr gui::colour red = gui::rgb(255, 0, 0);

using pts = std::vector<gui::point>;

// Hides nothing from the shared helper, which stays reachable by its qualified name. The hollow
// brush keeps the inside of a closed figure white, so the off points in the middle of a figure
// hold, and the black pen makes the outline the ink that inked_near looks for.
gui::draw_context view_like_image() {
    gui::draw_context dc = shape_test::view_like_image();
    dc.set_pen({0, gui::pen_style::solid, gui::black});
    dc.set_brush({gui::brush_style::hollow, gui::white});
    return dc;
}

// Reads device pixels, so the scan covers the whole target whatever mapping is set. A stray mark
// far from the figure's rectangle counts too.
bool blank(const gui::draw_context& dc) {
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y)
            if (dc.device_pixel(x, y) != gui::white) return false;
    return true;
}

// Compares pixel by pixel without tolerance. Both images must be side × side, as those from
// view_like_image are.
bool same_pixels(const gui::draw_context& a, const gui::draw_context& b) {
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y)
            if (a.device_pixel(x, y) != b.device_pixel(x, y)) return false;
    return true;
}

// Each call starts from a fresh white image, so results can be compared or scanned without ink
// from an earlier figure. Leaving out g passes a geometry without corners, which the polygon kinds
// need in order to draw.
gui::draw_context drawn(int kind, int rotated, const rect& r, const shape_geometry& g = {}) {
    gui::draw_context dc = view_like_image();
    draw_shape(kind, dc, rotated, g, r);
    return dc;
}

class ShapeDrawing : public testing::Test {
protected:
    void SetUp() override {
        testing_support::reset_all_hooks();
        set_palette_color(-3, 0);
    }
    void TearDown() override { testing_support::reset_all_hooks(); }
};

// One figure and the document points that prove its place. The on points go through inked_near and
// tolerate two pixels of rounding; the off points are read as single pixels, so they must lie
// clear of the outline.
struct figure_case {
    const char* what;
    int kind;
    int rotated;
    rect r;
    pts on;   // ink within a pixel
    pts off;  // no ink at all
};

// The order is left, top, right, bottom, and with Y up the top is the larger number. Document (x,
// y) lands on device (200 + x, 200 - y), so this box covers 150 to 250 both ways, well inside the
// 400 pixel image.
constexpr rect box100{-50, 50, 50, -50};

// clang-format off
const figure_case figure_cases[] = {
    {"Rectangle",                 1, 0, box100, {{-50, 0}, {0, 50}, {-50, 50}},     {{0, 0}, {-60, 0}}},
    {"flipped Rectangle",         1, 0, {50, -50, -50, 50}, {{-50, 0}, {0, 50}},    {{0, 0}}},
    {"RoundRect: rounded corner", 2, 0, box100, {{-50, 0}, {0, 50}},                {{-50, 50}, {0, 0}}},
    {"RoundRect under 6 high",    2, 0, {-50, 2, 50, -3}, {{-50, 2}},               {}},
    {"Ellipse",                   3, 0, box100, {{0, 50}, {50, 0}},                 {{-50, 50}, {0, 0}}},
    {"Diamond",                   4, 0, box100, {{0, 50}, {25, 25}, {-25, -25}},    {{-50, 50}, {0, 0}}},
    {"Triang1",                   5, 0, box100, {{0, 50}, {-50, -50}, {-25, 0}},    {{-50, 50}, {50, 50}}},
    {"Triang2",                   6, 0, box100, {{-50, 50}, {-50, -50}, {50, 0}},   {{50, 50}, {50, -50}}},
    {"Triang2 rotated: apex down",6, 1, box100, {{0, -50}, {0, 50}, {-50, 50}},     {{-50, -50}, {50, -50}}},
    {"Line",                      7, 0, box100, {{-50, 50}, {0, 0}, {40, -40}},     {{-50, -50}}},
    {"Corner",                    8, 0, box100, {{-50, -40}, {-50, 50}, {40, 50}},  {{50, -50}, {0, -50}}},
    {"Bracket1",                 21, 0, box100, {{0, -50}, {-50, 0}, {0, 50}},      {{50, 0}}},
    {"Bracket2",                 22, 0, box100, {{-50, 0}, {0, 50}, {50, 0}},       {{0, -50}}},
    {"Bracket2 rotated",         22, 1, box100, {{0, -50}, {50, 0}, {0, 50}},       {{-50, 0}}},
    {"Ellip Line1: toward Top",  12, 0, {-50, 50, 50, 0}, {{0, 50}, {-35, 35}},     {{0, -50}, {0, 0}}},
    {"Ellip Line2: toward Right",13, 0, {0, 50, 50, -50}, {{50, 0}, {35, 35}},      {{-50, 0}, {0, 0}}},
    {"Box: front, top, edge",    29, 0, box100, {{30, 0}, {-40, 40}, {40, 40}},     {{0, 0}, {-50, 45}}},
    {"Note: folded corner",      31, 0, box100, {{40, 40}, {-50, 0}},               {{50, 50}, {0, 0}}},
    {"Package: tab",             32, 0, box100, {{-50, 40}, {-17, 40}, {0, 30}},    {{0, 40}, {0, 0}}},
    {"Parallelogram",            33, 0, box100, {{-25, 50}, {25, -50}},             {{-50, 50}, {50, -50}}},
    {"Parallelogram rotated",    33, 1, box100, {{50, 25}, {-50, -25}},             {{50, 50}, {-50, -50}}},
    {"Trapezium",                34, 0, box100, {{-30, 50}, {30, 50}, {-50, -50}},  {{-50, 50}, {50, 50}}},
    {"Hexagon",                  35, 0, box100, {{-50, 0}, {0, 50}, {50, 0}},       {{-50, 50}, {-50, -50}}},
    {"Hexagon rotated",          35, 1, box100, {{0, 50}, {50, 0}, {0, -50}},       {{-50, 50}, {50, -50}}},
    {"Keyboard",                 36, 0, box100, {{0, 25}, {-50, -50}, {50, 50}},    {{-50, 50}}},
    {"Flag: pole and cloth",     37, 0, box100, {{-40, 0}, {0, 44}, {0, -25}},      {{-45, 0}, {0, -40}}},
};
// clang-format on

TEST_F(ShapeDrawing, FiguresByKind) {
    // EXPECT lets the loop go on after a failure, so one run reports every figure that is off,
    // each with its label and point.
    for (const figure_case& c : figure_cases) {
        const gui::draw_context dc = drawn(c.kind, c.rotated, c.r);
        for (const gui::point& p : c.on) EXPECT_TRUE(inked_near(dc, p)) << c.what << " at " << p.x << "," << p.y;
        for (const gui::point& p : c.off) EXPECT_EQ(at(dc, p), gui::white) << c.what << " at " << p.x << "," << p.y;
    }
}

TEST_F(ShapeDrawing, RotatedKindsDrawTheirTwins) {
    // The turned form of 5, 10 and 21 must be exactly the plain form of 6, 11 and 22. The reverse
    // does not hold: the figure table has kind 6 rotated with its apex down, not as kind 5.
    EXPECT_TRUE(same_pixels(drawn(5, 1, box100), drawn(6, 0, box100)));
    EXPECT_TRUE(same_pixels(drawn(10, 1, box100), drawn(11, 0, box100)));
    EXPECT_TRUE(same_pixels(drawn(21, 1, box100), drawn(22, 0, box100)));
    // Kinds without a turned form ignore the bit.
    EXPECT_TRUE(same_pixels(drawn(1, 1, box100), drawn(1, 0, box100)));
    EXPECT_TRUE(same_pixels(drawn(36, 1, box100), drawn(36, 0, box100)));
}

TEST_F(ShapeDrawing, HalfEllipsesFillTheHalfTowardTopOrRight) {
    for (int kind : {10, 11}) {
        gui::draw_context dc = view_like_image();
        dc.set_brush({gui::brush_style::solid, red});
        // The rectangle holds only the visible half. For kind 10 it runs from y = 0 to 50, so the
        // ellipse is centred on (0, 0): (0, 25) lies in the half and (0, -25) is its mirror image,
        // which a whole ellipse would have filled.
        const rect r = kind == 10 ? rect{-50, 50, 50, 0} : rect{0, 50, 50, -50};
        draw_shape(kind, dc, 0, {}, r);
        const gui::point inside = kind == 10 ? gui::point{0, 25} : gui::point{25, 0};
        const gui::point mirror = kind == 10 ? gui::point{0, -25} : gui::point{-25, 0};
        EXPECT_EQ(at(dc, inside), red) << kind;
        EXPECT_EQ(at(dc, mirror), gui::white) << kind;
        // The chord closes it with the pen, which the fill left selected.
        const gui::point chord = kind == 10 ? gui::point{-20, 0} : gui::point{0, -20};
        EXPECT_TRUE(inked_near(dc, chord)) << kind;
        // The caller's pen must come back unchanged, since whatever is drawn next on the same
        // context uses it.
        EXPECT_EQ(dc.state().pen, (gui::pen{0, gui::pen_style::solid, gui::black})) << kind;
    }
    // Top and Bottom exchanged: the same half ellipse turns downward.
    gui::draw_context down = view_like_image();
    down.set_brush({gui::brush_style::solid, red});
    // Here Top is 0 and Bottom 50, so the flat side lies at y = 50 and the curve hangs down to y =
    // 0. The point (0, 25) is filled, and (0, 75), its mirror across the flat side, stays white.
    draw_shape(10, down, 0, {}, {-50, 0, 50, 50});
    EXPECT_EQ(at(down, {0, 25}), red);
    EXPECT_EQ(at(down, {0, 75}), gui::white);
}

TEST_F(ShapeDrawing, ArcOfKindNineBulgesBetweenItsEnds) {
    shape_geometry g;
    g.curvature = 70;  // a half circle on the chord
    // The rectangle has no height: its corners are just the two ends of the chord. With a chord
    // 200 long, the half circle has radius 100 around (0, 0) and peaks at (0, 100).
    const gui::draw_context dc = drawn(9, 0, {-100, 0, 100, 0}, g);
    // Counter-clockwise on screen from (Right, Bottom) to (Left, Top): over the top.
    EXPECT_TRUE(inked_near(dc, {0, 100}));
    EXPECT_FALSE(inked_near(dc, {0, -100}));
    EXPECT_TRUE(inked_near(dc, {-100, 0}));
    // The middle of the chord stays white, because the arc is open and no line joins its ends.
    EXPECT_EQ(at(dc, {0, 0}), gui::white);
}

TEST_F(ShapeDrawing, ArrowsCarryOneOrTwoHeads) {
    const rect r{-150, 0, 150, 0};
    const gui::draw_context one = drawn(14, 0, r);
    const gui::draw_context two = drawn(15, 0, r);
    // Counts ink in the columns within 40 of the tip, taking rows y and -y together as one. Rows
    // start at 3 so that the shaft along y = 0 adds nothing and only the spread of a head is
    // counted. For tips at 150 and -150 the two windows, 110 to 190 and -190 to -110, do not
    // overlap.
    const auto head_ink = [](const gui::draw_context& dc, int tip_x) {
        int n = 0;
        for (int x = tip_x - 40; x <= tip_x + 40; ++x)
            for (int y = 3; y <= 40; ++y) n += at(dc, {x, y}) != gui::white || at(dc, {x, -y}) != gui::white;
        return n;
    };
    EXPECT_TRUE(inked_near(one, {0, 0}));
    EXPECT_GT(head_ink(one, 150), 0);  // Arrow1: a head at (Right, Bottom) only
    EXPECT_EQ(head_ink(one, -150), 0);
    EXPECT_GT(head_ink(two, 150), 0);
    EXPECT_GT(head_ink(two, -150), 0);
}

TEST_F(ShapeDrawing, PolygonsAndPolylinesThroughTheirCorners) {
    shape_geometry g;
    // A triangle with its base open or closed by the kind. The points tested below are the middles
    // of the slanted sides: halfway from (-50, -50) to (0, 50) is (-25, 0).
    g.corners = {{-50, -50}, {0, 50}, {50, -50}};
    const gui::draw_context polygon = drawn(26, 0, box100, g);
    const gui::draw_context polyline = drawn(27, 0, box100, g);
    for (const gui::point& p : {gui::point{-25, 0}, gui::point{25, 0}}) {
        EXPECT_TRUE(inked_near(polygon, p));
        EXPECT_TRUE(inked_near(polyline, p));
    }
    EXPECT_TRUE(inked_near(polygon, {0, -50}));  // the closing side
    // The polyline does not return from its last corner to its first, so the middle of the base
    // stays white.
    EXPECT_EQ(at(polyline, {0, -50}), gui::white);
    // Without points neither draws anything, whatever the rectangle.
    EXPECT_TRUE(blank(drawn(26, 0, box100)));
    EXPECT_TRUE(blank(drawn(27, 0, box100)));
}

TEST_F(ShapeDrawing, BezierThroughItsControlPointsOrTheDefaultOnes) {
    const rect r{-100, 0, 100, 0};
    shape_geometry g;
    // Two control points as x, y pairs, (-50, 50) and (0, -50). At t = 0.25 the curve from (-100,
    // 0) to (100, 0) has x = -42.2 - 21.1 + 0 + 1.6 = -61.7 and y = 21.1 - 7.0 = 14.1, the point
    // checked below.
    g.control = {-50, 50, 0, -50};  // the defaults of these ends
    const gui::draw_context with = drawn(38, 0, r, g);
    EXPECT_TRUE(inked_near(with, {-62, 14}));  // t = 0.25
    EXPECT_FALSE(inked_near(with, {-62, -14}));
    // With no control points given, the drawing must match the one above to the pixel, which pins
    // down how the defaults follow from the ends.
    EXPECT_TRUE(same_pixels(with, drawn(38, 0, r)));
    g.control = {-100, -80, 100, -80};
    // Both control points are at y = -80, and at t = 0.5 they weigh 0.75 together: y = -60,
    // halfway between the ends.
    EXPECT_TRUE(inked_near(drawn(38, 0, r, g), {0, -60}));
}

TEST_F(ShapeDrawing, RegionIsDottedInTheCurrentColourAndKeepsThePen) {
    gui::draw_context dc = view_like_image();
    const gui::pen before = dc.state().pen;
    draw_shape(0, dc, 0, {}, box100);
    EXPECT_EQ(dc.state().pen, before);
    const gui::colour current = get_current_color().value;
    int coloured = 0, gaps = 0;
    // Walks along the top edge, stopping 10 short of each corner so that the vertical sides do not
    // count. Of these 81 pixels more than 10 must have the current colour and more than 10 must be
    // white, which neither a solid line nor a missing one can give.
    for (int x = -40; x <= 40; ++x) {
        const gui::colour c = at(dc, {x, 50});
        coloured += c == current;
        gaps += c == gui::white;
    }
    EXPECT_GT(coloured, 10);
    EXPECT_GT(gaps, 10);
    EXPECT_EQ(at(dc, {0, 0}), gui::white);
}

TEST_F(ShapeDrawing, RegionWithHandlesAddsTheEightSquares) {
    const gui::draw_context dc = drawn(25, 0, box100);
    // Four of the eight places are sampled, two corners and two side middles. The probe is 12 to
    // the left and 6 up, so it stays at least 6 from the outline, beyond the two pixels inked_near
    // allows: the dotted line alone cannot pass for a handle.
    for (const gui::point& corner : {gui::point{-50, 50}, gui::point{0, 50}, gui::point{50, 0}, gui::point{50, -50}})
        EXPECT_TRUE(inked_near(dc, {corner.x - 12, corner.y + 6})) << corner.x << "," << corner.y;
}

TEST_F(ShapeDrawing, UnknownKindsDrawNothing) {
    // The values just outside the range 0 to 38, numbers inside it that draw nothing, and one far
    // away.
    for (int kind : {-1, 16, 20, 23, 24, 28, 39, 1000}) EXPECT_TRUE(blank(drawn(kind, 0, box100))) << kind;
}

TEST_F(ShapeDrawing, FarCoordinatesDoNotOverflow) {
    // The width and height are 4294967295, too large for int, so the drawing has to work out sizes
    // and middles in a wider type.
    const rect huge{INT_MIN, INT_MAX, INT_MAX, INT_MIN};
    for (int kind = 0; kind <= 38; ++kind) {
        shape_geometry g;
        g.curvature = 20;
        gui::draw_context dc = view_like_image();
        // There is no expectation on the pixels; the test asks that every call returns. Odd kinds
        // are drawn rotated and even ones upright, and the polygon kinds get no corners here.
        draw_shape(kind, dc, kind % 2, g, huge);
    }
}

// ---------------------------------------------------------------- Point style samples

struct sample_case {
    int pos;
    pts on;
    pts off;
};

// No mapping is set on these images, so Y runs down: the triangle's apex at (10, 17) is above its
// middle at (10, 20). The last argument of draw_point_sample gives that middle row.
TEST(PointSamples, EachStyleDrawsItsSampleAroundTheItemMiddle) {
    // clang-format off
    const sample_case cases[] = {
        {0, {{8, 18}, {12, 18}, {8, 23}, {12, 23}}, {{10, 20}}},   // Dots
        {1, {{10, 20}},                              {{10, 24}}},   // Dot
        {2, {{10, 23}, {12, 20}, {8, 20}},           {{12, 22}}},   // upright cross
        {3, {{12, 22}, {8, 18}},                     {{10, 23}}},   // diagonal cross
        {4, {{6, 20}, {10, 16}},                     {{10, 20}}},   // square
        {5, {{6, 20}, {10, 16}},                     {{10, 20}, {6, 16}}},  // circle
        {6, {{10, 17}, {8, 22}},                     {{10, 25}}},   // triangle
    };
    // clang-format on
    for (const sample_case& c : cases) {
        gui::draw_context dc = gui::draw_context::for_image(30, 40, gui::white);
        dc.set_pen({1, gui::pen_style::solid, red});
        // A white fill leaves the inside of the square and circle white, so their middle can serve
        // as an off point.
        dc.set_brush({gui::brush_style::solid, gui::white});
        draw_point_sample(dc, c.pos, 20);
        for (const gui::point& p : c.on) {
            bool ink = false;
            // Accepts ink at the point, its left neighbour, or the two pixels above those. The
            // samples are only a few pixels wide, so the wider tolerance of inked_near would reach
            // the neighbouring strokes.
            for (int dx = 0; dx <= 1; ++dx)
                for (int dy = -1; dy <= 0; ++dy) ink = ink || dc.get_pixel({p.x - dx, p.y + dy}) != gui::white;
            EXPECT_TRUE(ink) << c.pos << " at " << p.x << "," << p.y;
        }
        for (const gui::point& p : c.off) EXPECT_EQ(dc.get_pixel(p), gui::white) << c.pos << " at " << p.x << "," << p.y;
        EXPECT_EQ(dc.state().brush, (gui::brush{gui::brush_style::solid, gui::white})) << c.pos;
    }
}

TEST(PointSamples, SphereIsFilledBlackAndUnknownPositionsDrawNothing) {
    gui::draw_context dc = gui::draw_context::for_image(30, 40, gui::white);
    dc.set_pen({1, gui::pen_style::solid, red});
    dc.set_brush({gui::brush_style::solid, gui::white});
    // The black inside has to come from a brush of the sample's own, as the context's brush is
    // white; the check below asks for the white one back.
    draw_point_sample(dc, 7, 20);
    EXPECT_EQ(dc.get_pixel({10, 20}), gui::black);
    EXPECT_EQ(dc.state().brush, (gui::brush{gui::brush_style::solid, gui::white}));
    for (int pos : {-1, 8, 100}) {
        gui::draw_context empty = gui::draw_context::for_image(30, 40, gui::white);
        draw_point_sample(empty, pos, 20);
        // ASSERT ends the test at the first wrong pixel instead of reporting up to 1200 of them.
        for (int x = 0; x < 30; ++x)
            for (int y = 0; y < 40; ++y) ASSERT_EQ(empty.device_pixel(x, y), gui::white) << pos;
    }
    EXPECT_EQ(point_para_.size(), 8u);
    EXPECT_EQ(point_para_[7].name, "Sphere");
    // Position in the list and stored code are different numbers: the style at position 1 carries
    // code 7.
    EXPECT_EQ(point_para_[1].code, 7);
}

}  // namespace
}  // namespace mdr
