// The drawing primitives on image targets mapped like the view (Y up): the arc of a
// curvature with its radius and tangent points, and no drawing when it cannot be held in
// coordinates; handles, the shaded ball's rings, capsules and boxes; document points in
// view pixels only while there is a view.
#include "render/primitives.h"
#include "viewport/view_mapping.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"

namespace mdr {
namespace {

// The tests draw on in-memory images and judge the result from pixels read back, from the geometry
// that draw_arc returns and from the pen and brush left selected. y_up_image supplies a white
// target with a black pen, so a caller that needs a fill colour selects its brush first. Outlines
// are probed with drawn_near, which allows for rounding, while interiors are read exactly and
// whole images are compared through pixels_of. The ViewTargets tests use real windows instead and
// share the state tables, which their fixture clears before and after each test.
constexpr gui::colour red = gui::rgb(200, 40, 40);

// An image whose logical origin is at its centre, Y up, `units` logical units a pixel.
gui::draw_context y_up_image(int w, int h, int units = 1, gui::target_kind kind = gui::target_kind::picture) {
    gui::draw_context dc = gui::draw_context::for_image(w, h, gui::white, kind);
    dc.set_map_mode(gui::map_mode::anisotropic);
    // Logical (0, 0) lands on pixel (w / 2, h / 2), and the extent -1 turns Y upward. On a 120 by
    // 120 image at one unit a pixel, (-30, 30) becomes pixel (30, 30).
    dc.set_mapping({{0, 0}, {units, units}, {w / 2, h / 2}, {1, -1}});
    dc.set_pen({1, gui::pen_style::solid, gui::black});
    return dc;
}

// Pixels are listed row by row from the top, so two results can be compared position by position
// only when the images have the same size.
std::vector<gui::colour> pixels_of(const gui::draw_context& dc) {
    std::vector<gui::colour> out;
    for (int y = 0; y < dc.height(); ++y)
        for (int x = 0; x < dc.width(); ++x) out.push_back(*dc.device_pixel(x, y));
    return out;
}

// This relies on the white background of y_up_image; anything drawn in white goes uncounted.
int count_not_white(const gui::draw_context& dc) {
    int n = 0;
    for (gui::colour c : pixels_of(dc)) n += c != gui::white;
    return n;
}

// True when a pixel of colour c lies within two pixels of the logical point p (outlines
// sit a pixel inside the far edges of their box).
bool drawn_near(const gui::draw_context& dc, gui::point p, gui::colour c = gui::black) {
    // Converting first makes the tolerance two device pixels whatever the scale of the mapping.
    const gui::point d = dc.to_device(p);
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (dc.device_pixel(d.x + dx, d.y + dy) == c) return true;
    return false;
}

// ---------------------------------------------------------------- arcs

TEST(DrawArc, HalfCircleAtCurvature70) {
    gui::draw_context dc = y_up_image(240, 240);
    // The end point (100, 0) is passed before the start (0, 0). The expected centres in these
    // tests fit an offset from the chord's middle of chord × (70 - curvature) / 20, which is 0
    // here and 350 for curvature 0.
    const arc_geometry g = draw_arc(dc, 70, 100, 0, 0, 0);
    EXPECT_DOUBLE_EQ(g.radius, 50.0);
    // T1 lies one radius ahead of the start along the tangent, and T2 one radius back from the
    // end. Here both tangents are vertical, so each point is 50 below its end of the chord.
    EXPECT_EQ(g.t1, (gui::point{0, -50}));
    EXPECT_EQ(g.t2, (gui::point{100, -50}));
    // Counter-clockwise from (0, 0) to (100, 0) round the centre (50, 0): the lower half.
    EXPECT_TRUE(drawn_near(dc, {50, -50}));
    // The upper half would show up here if the arc ran clockwise or its ends were exchanged.
    EXPECT_FALSE(drawn_near(dc, {50, 50}));
}

TEST(DrawArc, FlatArcAtCurvature0) {
    gui::draw_context dc = y_up_image(240, 240);
    const arc_geometry g = draw_arc(dc, 0, 100, 0, 0, 0);
    EXPECT_NEAR(g.radius, 353.553, 0.001);  // centre (50, 350)
    // The start seen from the centre is (-50, -350); a quarter turn counter-clockwise makes that
    // (350, -50), which is added to the start (0, 0).
    EXPECT_EQ(g.t1, (gui::point{350, -50}));
    EXPECT_EQ(g.t2, (gui::point{-250, -50}));
    EXPECT_TRUE(drawn_near(dc, {50, -4}));  // the sagitta is 3.55 units
    EXPECT_FALSE(drawn_near(dc, {50, 40}));
}

TEST(DrawArc, TangentPointsAreRoundedHalvesAwayFromZero) {
    gui::draw_context dc = y_up_image(60, 60);
    // Centre (1.5, 10.5): T1 = (10.5, -1.5), T2 = (-7.5, -1.5).
    const arc_geometry g = draw_arc(dc, 0, 3, 0, 0, 0);
    EXPECT_NEAR(g.radius, std::sqrt(112.5), 1e-9);
    // Truncation would give (10, -1), and adding a half before rounding down would give -1 for the
    // Y value.
    EXPECT_EQ(g.t1, (gui::point{11, -2}));
    // The X value tells the rounding rules apart on the negative side: -7.5 must become -8, not
    // -7.
    EXPECT_EQ(g.t2, (gui::point{-8, -2}));
}

TEST(DrawArc, EqualEndPointsGiveRadiusZeroAndDrawNothing) {
    gui::draw_context dc = y_up_image(60, 60);
    // A chord of length zero has no direction, so the curvature of 30 has no effect and both
    // tangent points fall on the shared end point.
    const arc_geometry g = draw_arc(dc, 30, 7, -5, 7, -5);
    EXPECT_EQ(g.radius, 0.0);
    EXPECT_EQ(g.t1, (gui::point{7, -5}));
    EXPECT_EQ(g.t2, (gui::point{7, -5}));
    EXPECT_EQ(count_not_white(dc), 0);
}

TEST(DrawArc, CircleBeyondTheIntRangeIsNotDrawn) {
    // The coordinates stand in the order of draw_arc's parameters, end point before start.
    struct huge_case {
        const char* name;
        int curvature, x2, y2, x1, y1;
    };
    const huge_case cases[] = {
        {"far_end_points", 0, 2000000000, 0, -2000000000, 0},  // centre at y = 1.4e10
        {"huge_curvature", INT_MAX, 100, 0, 0, 0},              // centre 1e10 below
        {"huge_negative_curvature", INT_MIN, 100, 0, 0, 0},
    };
    for (const huge_case& t : cases) {
        SCOPED_TRACE(t.name);
        // Each case needs its own image, or a stray pixel from one would be counted against the
        // next.
        gui::draw_context dc = y_up_image(60, 60);
        const arc_geometry g = draw_arc(dc, t.curvature, t.x2, t.y2, t.x1, t.y1);
        // The radius is a double and is reported unclamped even though the circle is not drawn, so
        // a caller can still see how large it was.
        EXPECT_GT(g.radius, double{INT_MAX});
        EXPECT_EQ(count_not_white(dc), 0);
    }
    gui::draw_context dc = y_up_image(60, 60);
    // The end points are 4e9 apart, which already exceeds an int, so the chord itself has to be
    // computed in a wider type.
    const arc_geometry g = draw_arc(dc, 0, 2000000000, 0, -2000000000, 0);
    EXPECT_EQ(g.t1.x, INT_MAX);  // -2e9 + 1.4e10, clamped
    // T2 mirrors T1: 2e9 - 1.4e10 is far below the int range and stops at its lower end.
    EXPECT_EQ(g.t2.x, INT_MIN);
}

// ---------------------------------------------------------------- marks

TEST(ResizeHandles, EightSquaresWithBlackOutlineAndWhiteFill) {
    gui::draw_context dc = y_up_image(240, 240);
    // A red ground tells the white fill and the black outline of a handle from pixels that were
    // never touched.
    dc.fill_rect(-120, 120, 120, -120, red);
    draw_resize_handles(dc, {-80, 60, 80, -60});
    // The four corners come first, then the middles of the four sides.
    const gui::point centres[] = {{-80, 60}, {80, 60}, {80, -60}, {-80, -60}, {0, 60}, {0, -60}, {-80, 0}, {80, 0}};
    for (const gui::point& c : centres) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(dc.get_pixel(c), gui::white);
        EXPECT_EQ(dc.get_pixel({c.x - 12, c.y}), gui::black);  // left edge of the square
        EXPECT_EQ(dc.get_pixel({c.x - 14, c.y}), red);
    }
    // This point is inside the rectangle but away from every handle, so it shows that the
    // rectangle itself is not filled.
    EXPECT_EQ(dc.get_pixel({40, 30}), red);
    // The function leaves its own pen and brush selected, so a caller that goes on drawing has to
    // select its own again.
    EXPECT_EQ(dc.state().pen, (gui::pen{0, gui::pen_style::solid, gui::black}));
    EXPECT_EQ(dc.state().brush, (gui::brush{gui::brush_style::solid, gui::white}));
}

TEST(ResizeHandles, ZeroWidthRectangleStillGetsItsHandles) {
    gui::draw_context dc = y_up_image(120, 200);
    dc.fill_rect(-60, 100, 60, -100, red);
    draw_resize_handles(dc, {0, 60, 0, -60});
    // Left and right sides coincide at x = 0, so the eight handles fall on three places, one above
    // the other.
    for (int y : {60, 0, -60}) EXPECT_EQ(dc.get_pixel({0, y}), gui::white) << y;
}

TEST(Marks, PointCircleCrossAndHandleSquare) {
    gui::draw_context dc = y_up_image(120, 120);
    // The point circle and the single handle square take the current brush, unlike
    // draw_resize_handles, which fills with white.
    dc.set_brush({gui::brush_style::solid, red});
    draw_point_circle(dc, -30, 30);
    EXPECT_EQ(dc.get_pixel({-30, 30}), red);
    EXPECT_TRUE(drawn_near(dc, {-44, 30}));
    // Sixteen units above the centre is already outside the circle, whose outline was found about
    // 14 from it.
    EXPECT_EQ(dc.get_pixel({-30, 46}), gui::white);

    draw_cross(dc, 30, 30, 10);
    EXPECT_EQ(dc.get_pixel({25, 30}), gui::black);
    EXPECT_EQ(dc.get_pixel({30, 35}), gui::black);
    // The diagonal stays empty, so the arms run along the axes.
    EXPECT_EQ(dc.get_pixel({35, 35}), gui::white);

    draw_handle_square(dc, 0, -30);
    EXPECT_EQ(dc.get_pixel({0, -30}), red);
    EXPECT_EQ(dc.get_pixel({-12, -30}), gui::black);
}

// ---------------------------------------------------------------- bodies

TEST(ShadedBall, RingsDarkenOutwardAndTheBrushColourFillsTheMiddle) {
    const gui::colour c0 = gui::rgb(0, 128, 255);
    // The factors are 128ths, so c90 is (0, 90, 179): 128 × 90 / 128 and 255 × 90 / 128,
    // truncated.
    const auto [c118, c104, c90] = shade_colors(c0, 118, 104, 90);
    gui::draw_context dc = y_up_image(440, 240);
    dc.set_brush({gui::brush_style::solid, c0});
    // dx = -10, dy = 5: r1 ends 20 units inside, r3 50, r4 70 on the right.
    draw_object_ellipse(dc, 1, {-200, 100, 200, -100});
    // The right-hand edge is at 200 and the rings end at 180, 150 and 130. The probes at 190, 165
    // and 140 therefore fall in one ring each, darkest outside.
    EXPECT_EQ(dc.get_pixel({190, 0}), c90);
    EXPECT_EQ(dc.get_pixel({165, 0}), c104);
    EXPECT_EQ(dc.get_pixel({140, 0}), c118);
    EXPECT_EQ(dc.get_pixel({0, 0}), c0);
    EXPECT_TRUE(drawn_near(dc, {200, 0}));  // the black outline of the outer ellipse
    EXPECT_EQ(dc.state().brush, (gui::brush{gui::brush_style::solid, c0}));
    // The brush comes back in the caller's colour but the pen does not: black has been replaced by
    // the ball's colour.
    EXPECT_EQ(dc.state().pen, (gui::pen{1, gui::pen_style::solid, c0}));
}

TEST(ShadedBall, SmallBallShowsOnlyTheLastColour) {
    const gui::colour c0 = gui::rgb(0, 128, 255);
    gui::draw_context dc = y_up_image(60, 60);
    dc.set_brush({gui::brush_style::solid, c0});
    // The steps fit a fortieth of the box, so 38 / 40 and 30 / 40 both truncate to 0. All the
    // ellipses then coincide and the last one covers the rings and the black outline.
    draw_object_ellipse(dc, 1, {-19, 15, 19, -15});  // dx = dy = 0
    for (gui::colour c : pixels_of(dc)) ASSERT_TRUE(c == gui::white || c == c0);
    EXPECT_EQ(dc.get_pixel({0, 0}), c0);
}

TEST(ShadedBall, PrinterPageGetsAPlainEllipse) {
    const gui::colour c0 = gui::rgb(0, 128, 255);
    gui::draw_context dc = y_up_image(440, 240, 1, gui::target_kind::printer);
    dc.set_brush({gui::brush_style::solid, c0});
    draw_object_ellipse(dc, 1, {-200, 100, 200, -100});
    // The same box on a picture target has its darkest ring at this point.
    EXPECT_EQ(dc.get_pixel({190, 0}), c0);
    EXPECT_EQ(dc.get_pixel({0, 0}), c0);
    // Without shading the caller's pen is left as it was.
    EXPECT_EQ(dc.state().pen.col, gui::black);
}

TEST(Bodies, PlainEllipseCapsuleAndBox) {
    gui::draw_context ellipse = y_up_image(240, 120);
    gui::draw_context capsule = y_up_image(240, 120);
    for (gui::draw_context* dc : {&ellipse, &capsule}) dc->set_brush({gui::brush_style::solid, red});
    draw_object_ellipse(ellipse, 0, {-100, 40, 100, -40});
    draw_ellipse_or_capsule(capsule, 1, {-100, 40, 100, -40});
    // Near the top edge halfway to the end the capsule is filled and the ellipse is not.
    EXPECT_EQ(capsule.get_pixel({-50, 37}), red);
    // At x = -50 the ellipse is only 40 × sqrt(0.75) = 34.6 high, while the capsule still has its
    // full 40.
    EXPECT_EQ(ellipse.get_pixel({-50, 37}), gui::white);
    // The capsule's ends are half circles: its box corners stay empty.
    EXPECT_EQ(capsule.get_pixel({-97, 37}), gui::white);
    // The left end is a half circle of radius 40 round (-60, 0). This point is 37 from that centre
    // and filled; (-97, 37) is 52 from it and empty.
    EXPECT_EQ(capsule.get_pixel({-97, 0}), red);

    gui::draw_context again = y_up_image(240, 120);
    again.set_brush({gui::brush_style::solid, red});
    draw_ellipse_or_capsule(again, 0, {-100, 40, 100, -40});
    // With flag 0 the result must match the plain ellipse in every pixel, not just look similar.
    EXPECT_TRUE(pixels_of(again) == pixels_of(ellipse));
}

TEST(Bodies, BoxIgnoresItsFlag) {
    std::vector<std::vector<gui::colour>> drawn;
    for (int flag : {0, 1, 7}) {
        gui::draw_context dc = y_up_image(100, 100);
        dc.set_brush({gui::brush_style::solid, red});
        draw_object_box(dc, flag, {-30, 20, 30, -20});
        drawn.push_back(pixels_of(dc));
    }
    EXPECT_TRUE(drawn[0] == drawn[1]);
    EXPECT_TRUE(drawn[0] == drawn[2]);
    gui::draw_context white_box = y_up_image(100, 100);
    // No brush is selected here, so a difference from the red boxes can only come from the fill.
    draw_object_box(white_box, 0, {-30, 20, 30, -20});
    EXPECT_FALSE(drawn[0] == pixels_of(white_box)) << "the box is filled with the current brush";
}

TEST(Colours, SetFillColorSelectsBrushAndHairlinePen) {
    gui::draw_context dc = y_up_image(10, 10);
    set_fill_color(red, dc);
    EXPECT_EQ(dc.state().brush, (gui::brush{gui::brush_style::solid, red}));
    EXPECT_EQ(dc.state().pen, (gui::pen{1, gui::pen_style::solid, red}));
}

// ---------------------------------------------------------------- view targets

class ViewTargets : public testing::Test {
protected:
    window_id view = no_window;
    window_id overview = no_window;

    // The conversions and target checks look the windows up in these tables, so a row left by
    // another test would change their answers.
    void SetUp() override { clear_state_tables(); }
    void TearDown() override {
        for (window_id w : {view, overview})
            if (w != no_window) gui::destroy_window(w);
        clear_state_tables();
    }
    // The caller stores the id in view or overview, because TearDown destroys only what those two
    // hold.
    static window_id make_window() {
        gui::window_spec desc;
        desc.kind = gui::window_kind::frame;
        desc.rect = {0, 0, 300, 200};
        return gui::create_window(desc);
    }
};

TEST_F(ViewTargets, NoViewNoPixels) {
    EXPECT_FALSE(doc_to_pixel_point({10, 10}));
    EXPECT_FALSE(doc_to_pixel_rect({0, 10, 10, 0}));
    view_inst_.push_back({12345});  // a window that is gone
    // A row in the table is not enough; the window it names must still exist.
    EXPECT_FALSE(doc_to_pixel_point({10, 10}));
}

TEST_F(ViewTargets, ConvertsUnderTheViewsMappingKeepingCornerOrder) {
    view = make_window();
    view_inst_.push_back({view});
    // The conversions take no context, so the mapping set through this one has to stay with the
    // window.
    gui::draw_context dc = gui::draw_context::for_window(view);
    dc.set_map_mode(gui::map_mode::anisotropic);
    // Two units a pixel, Y up, document origin at pixel (150, 100).
    ASSERT_TRUE(dc.set_mapping({{0, 0}, {200, 200}, {150, 100}, {100, -100}}));
    // X is 150 + 40 × 100 / 200 = 170 and Y is 100 - 60 × 100 / 200 = 70.
    EXPECT_EQ(doc_to_pixel_point({40, 60}), (gui::point{170, 70}));
    EXPECT_EQ(doc_to_pixel_rect({-100, 50, 100, -50}), (rect{100, 75, 200, 125}));
    // Corners given in reverse come back in reverse; the result is not sorted, so its width and
    // height can be negative.
    EXPECT_EQ(doc_to_pixel_rect({100, -50, -100, 50}), (rect{200, 125, 100, 75}));

    EXPECT_TRUE(is_view_target(dc));
    EXPECT_FALSE(is_overview_target(dc));
    EXPECT_FALSE(is_view_target(gui::draw_context::for_image(4, 4)));
}

TEST_F(ViewTargets, OverviewGetsAPlainBall) {
    overview = make_window();
    oview_inst_.push_back({overview});
    gui::draw_context dc = gui::draw_context::for_window(overview);
    // Stopping here keeps a failed lookup from being mistaken for a shading error below.
    ASSERT_TRUE(is_overview_target(dc));
    const gui::colour c0 = gui::rgb(0, 128, 255);
    dc.set_brush({gui::brush_style::solid, c0});
    draw_shaded_ellipse(dc, {20, 20, 220, 120});
    EXPECT_EQ(dc.get_pixel({28, 70}), c0);  // a shaded ball has its darkest ring here
    // A shaded ball would have left its own colour in the pen.
    EXPECT_EQ(dc.state().pen.col, gui::black);
}

}  // namespace
}  // namespace mdr
