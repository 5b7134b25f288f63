// Link line forms on images mapped like the view (Y up): where each form puts its lines,
// arcs, wedge, teeth and curves, where its arrowheads go, the straight fallbacks of short
// or level Links, and that no end points, counts or settings a document can hold make the
// drawing fault or loop.
#include "render/link_forms.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "render/arrowheads.h"
#include "render/primitives.h"
#include "tests/render/link_forms_pixels.h"

namespace mdr {
namespace {

using namespace link_test;

struct link_case {
    int form = 0;
    int heads = 0;
    int tails = 0;
    int head_style = 0;
    int tail_style = 0;
    int curvature = 0;
    gui::point p1;
    gui::point p2;
    std::vector<int> controls;
};

void draw(gui::draw_context& dc, const link_case& c) {
    draw_link_line(c.form, c.heads, c.tails, c.head_style, c.tail_style, c.curvature, dc, inv_len_of(c.p1, c.p2),
                   c.p1.x, c.p1.y, c.p2.x, c.p2.y, c.controls);
}

gui::draw_context drawn(const link_case& c, int w = 400, int h = 400) {
    gui::draw_context dc = view_image(w, h);
    draw(dc, c);
    return dc;
}

void expect_marks(const gui::draw_context& dc, const std::vector<gui::point>& on, const std::vector<gui::point>& off) {
    for (gui::point p : on) EXPECT_TRUE(drawn_near(dc, p)) << "expected a line near " << p.x << "," << p.y;
    for (gui::point p : off) EXPECT_FALSE(drawn_near(dc, p)) << "expected nothing near " << p.x << "," << p.y;
}

// ---------------------------------------------------------------- straight and its fallbacks

TEST(StraightForm, HeadsNeedAboutTwentyUnits) {
    // Ends 15 apart: a bare line whatever the heads; 20 apart: heads with wings 14 aside.
    for (int len : {15, 20}) {
        SCOPED_TRACE(len);
        const link_case with_heads{0, 1, 1, 0, 0, 0, {-10, 0}, {-10 + len, 0}};
        link_case bare = with_heads;
        bare.heads = bare.tails = 0;
        EXPECT_EQ(same_pixels(drawn(with_heads), drawn(bare)), len == 15);
    }
    const gui::draw_context dc = drawn({0, 1, 0, 0, 0, 0, {-10, 0}, {10, 0}});
    expect_marks(dc, {{-32, 14}, {-32, -14}}, {{32, 14}});
}

TEST(ArcForm, NearlyLevelLinksAreDrawnStraightHeadsIncluded) {
    for (int dy : {14, -14}) {
        SCOPED_TRACE(dy);
        link_case arc{11, 1, 2, 1, 3, 0, {-120, 0}, {100, dy}};
        link_case straight = arc;
        straight.form = 0;
        EXPECT_TRUE(same_pixels(drawn(arc), drawn(straight)));
    }
    link_case arc{11, 1, 1, 0, 0, 0, {-120, 0}, {100, 15}};
    link_case straight = arc;
    straight.form = 0;
    EXPECT_FALSE(same_pixels(drawn(arc), drawn(straight)));
}

// ---------------------------------------------------------------- quarter ellipse

TEST(ArcForm, QuarterOfTheEllipseCentredBelowOrAboveTheSecondEnd) {
    struct arc_case {
        const char* name;
        gui::point p1, p2;
        gui::point on_arc, off_arc, tail_wing, head_wing;
    };
    // Centre (X2, Y1), radii 160: P1 is the ellipse's leftmost point and P2 its top or bottom.
    const arc_case cases[] = {
        {"rising", {-100, -80}, {60, 80}, {-53, 33}, {173, 33}, {-114, -45}, {25, 94}},
        {"falling", {-100, 80}, {60, -80}, {-53, -33}, {173, -33}, {-114, 45}, {25, -94}},
    };
    for (const arc_case& t : cases) {
        SCOPED_TRACE(t.name);
        const gui::draw_context dc = drawn({11, 1, 1, 0, 0, 0, t.p1, t.p2});
        expect_marks(dc, {t.on_arc, t.tail_wing, {t.tail_wing.x + 28, t.tail_wing.y}, t.head_wing},
                     {t.off_arc});
    }
}

// ---------------------------------------------------------------- curves

TEST(CurveForms, HalfCirclesOnEitherSideAtHighCurvature) {
    // Curvature 13 to 15 bend the arc to a half circle over the Link (centre on its middle).
    for (int curvature : {13, 15}) {
        SCOPED_TRACE(curvature);
        const gui::draw_context one = drawn({5, 0, 0, 0, 0, curvature, {-100, 0}, {100, 0}});
        expect_marks(one, {{0, 100}, {-100, 0}, {100, 0}, {-71, 71}}, {{0, -100}, {-71, -71}});
        const gui::draw_context two = drawn({6, 0, 0, 0, 0, curvature, {-100, 0}, {100, 0}});
        expect_marks(two, {{0, -100}, {-100, 0}, {100, 0}}, {{0, 100}});
    }
}

TEST(CurveForms, CurvatureSettingPicksTheArcsBulge) {
    struct bulge {
        int curvature;
        int arc_curvature;  // what the arc of the drawing primitives gets
    };
    const bulge cases[] = {{0, 6}, {1, 18}, {5, 50}, {9, 65}, {-4, 6}, {40, 70}};
    for (const bulge& b : cases) {
        SCOPED_TRACE(b.curvature);
        gui::draw_context want = view_image();
        draw_arc(want, b.arc_curvature, -120, 10, 120, -10);  // Curve 1 runs from P2 to P1
        EXPECT_TRUE(same_pixels(drawn({5, 0, 0, 0, 0, b.curvature, {-120, 10}, {120, -10}}), want));
    }
}

TEST(CurveForms, EachHeadPullsItsEndBackAndAsideAndFollowsTheTangent) {
    // One head on P2 (100, 0): its end of the arc moves 10 back and 10 aside, to (90, ±10).
    struct pulled {
        int form;
        gui::point q1;
    };
    for (const pulled& t : {pulled{5, {90, 10}}, pulled{6, {90, -10}}}) {
        SCOPED_TRACE(t.form);
        gui::draw_context want = view_image();
        if (t.form == 5) {
            const arc_geometry g = draw_arc(want, 62, -100, 0, t.q1.x, t.q1.y);
            draw_link_head(28, 1, 1, want, 1.0 / (g.radius + 0.01), g.t1, t.q1);
        } else {
            const arc_geometry g = draw_arc(want, 62, t.q1.x, t.q1.y, -100, 0);
            draw_link_head(28, 1, 1, want, 1.0 / (g.radius + 0.01), g.t2, t.q1);
        }
        const gui::draw_context got = drawn({t.form, 1, 0, 1, 0, 8, {-100, 0}, {100, 0}});
        EXPECT_TRUE(same_pixels(got, want));
        EXPECT_FALSE(drawn_near(got, {100, 0}, 3));
        EXPECT_TRUE(drawn_near(got, t.q1, 1, fill) || drawn_near(got, t.q1, 1));
    }
}

// ---------------------------------------------------------------- corners and slopes

struct polyline_case {
    const char* name;
    link_case link;
    std::vector<gui::point> on;
    std::vector<gui::point> off;
};

TEST(CornerForms, SharpOrRoundedCornersAndAxisAlignedHeads) {
    // Every Link here has one open head at each end; the wings show where and which way.
    const polyline_case cases[] = {
        {"v_h rounded", {1, 1, 1, 0, 0, 1, {-100, -100}, {100, 100}},
         {{-85, 85}, {0, 100}, {-100, 0}, {65, 114}, {65, 86}, {-114, -65}, {-86, -65}}, {{-100, 100}, {-15, 15}}},
        {"v_h rounded falling", {1, 1, 1, 0, 0, 1, {-100, 100}, {100, -100}},
         {{-85, -85}, {0, -100}, {-100, 0}}, {{-100, -100}, {-15, -15}}},
        {"v_h sharp", {1, 1, 1, 0, 0, 0, {-100, -100}, {100, 100}}, {{-100, 100}, {0, 100}}, {{-85, 85}}},
        {"h_v rounded", {2, 1, 1, 0, 0, 3, {-100, -100}, {100, 100}},
         {{85, -85}, {-50, -100}, {100, 50}, {86, 65}, {114, 65}, {-65, -86}, {-65, -114}}, {{100, -100}, {15, -15}}},
        {"h_v short vertical leg", {2, 0, 0, 0, 0, 3, {-100, -100}, {100, -70}}, {{100, -100}}, {}},
        {"h_v short horizontal leg", {2, 0, 0, 0, 0, 3, {-100, -100}, {-70, 100}}, {{-70, -100}}, {}},
        {"v_h_v rounded", {3, 1, 1, 0, 0, 15, {-100, -100}, {100, 100}},
         {{-93, -7}, {93, 7}, {0, 0}, {86, 65}, {-114, -65}}, {{-100, 0}, {100, 0}}},
        {"v_h_v sharp", {3, 0, 0, 0, 0, 0, {-100, -100}, {100, 100}}, {{-100, 0}, {100, 0}}, {{-93, -7}}},
        {"h_v_h rounded", {4, 1, 1, 0, 0, 2, {-100, -100}, {100, 100}},
         {{-7, -93}, {7, 93}, {0, 0}, {65, 114}, {-65, -86}}, {{0, -100}, {0, 100}}},
        {"h_v_h narrow", {4, 0, 0, 0, 0, 2, {-30, -100}, {30, 100}}, {{0, -100}, {0, 100}}, {}},
    };
    for (const polyline_case& t : cases) {
        SCOPED_TRACE(t.name);
        expect_marks(drawn(t.link), t.on, t.off);
    }
}

TEST(SlopeForms, FortyFiveDegreesThenLevelOrTheOtherWayRound) {
    const polyline_case cases[] = {
        // Knee (0, 50); level head at P2, slanted tail along the slope.
        {"slope_horz", {9, 1, 1, 0, 0, 0, {-100, -50}, {100, 50}},
         {{-50, 0}, {50, 50}, {65, 64}, {65, 36}, {-60, -30}, {-80, -10}}, {{0, 0}, {-50, 50}}},
        // Knee (0, -50); slanted head along the slope, level tail.
        {"horz_slope", {10, 1, 1, 0, 0, 0, {-100, -50}, {100, 50}},
         {{-50, -50}, {50, 0}, {60, 30}, {80, 10}, {-65, -36}, {-65, -64}}, {{0, 0}, {50, -50}}},
        // Leftwards: the knee is on the left of the end it slopes to.
        {"slope_horz leftwards", {9, 0, 0, 0, 0, 0, {100, -50}, {-100, 50}}, {{50, 0}, {-50, 50}}, {{-50, 0}}},
        // A rise steeper than the run puts the knee beyond the far end; the line goes back.
        {"slope_horz steep", {9, 0, 0, 0, 0, 0, {-50, -100}, {50, 100}}, {{0, -50}, {100, 50}, {150, 100}, {100, 100}}, {}},
    };
    for (const polyline_case& t : cases) {
        SCOPED_TRACE(t.name);
        expect_marks(drawn(t.link), t.on, t.off);
    }
}

// ---------------------------------------------------------------- tapered and double

TEST(TaperedForm, WedgeFiftyUnitsWideNearTheFirstEndPointedAtTheSecond) {
    const link_case wedge{7, 0, 0, 0, 0, 0, {-100, 0}, {100, 0}};
    const gui::draw_context dc = drawn(wedge);
    for (gui::point p : {gui::point{-70, 0}, {-70, 20}, {-70, -20}, {0, 10}, {70, 0}})
        EXPECT_EQ(dc.get_pixel(p), fill) << p.x << "," << p.y;
    for (gui::point p : {gui::point{-80, 0}, {-70, 28}, {90, 5}, {0, 18}})
        EXPECT_EQ(dc.get_pixel(p), gui::white) << p.x << "," << p.y;
    EXPECT_TRUE(drawn_near(dc, {-75, 25}));

    link_case sixteen = wedge;
    sixteen.form = 16;
    sixteen.heads = 2;
    link_case seven = sixteen;
    seven.form = 7;
    EXPECT_TRUE(same_pixels(drawn(sixteen), drawn(seven)));
}

TEST(TaperedForm, LinkShorterThanTheWedgesBaseIsAPlainLine) {
    // 20 units: the wedge's base would stand 25 units from P1, behind P2.
    const gui::draw_context dc = drawn({7, 0, 0, 0, 0, 0, {0, 0}, {20, 0}});
    EXPECT_EQ(count_of(dc, fill), 0);
    gui::draw_context want = view_image();
    want.line({0, 0}, {20, 0});
    EXPECT_TRUE(same_pixels(dc, want));
}

TEST(DoubleForm, TwoLinesTenUnitsAsideShortenedAtBothEndsWithWideHeads) {
    const gui::draw_context bare = drawn({8, 0, 0, 0, 0, 0, {-100, 0}, {100, 0}});
    for (int y : {10, -10}) {
        EXPECT_EQ(bare.get_pixel({0, y}), ink);
        EXPECT_EQ(bare.get_pixel({-89, y}), ink);
        EXPECT_EQ(bare.get_pixel({-92, y}), gui::white);
        EXPECT_EQ(bare.get_pixel({92, y}), gui::white);
    }
    EXPECT_EQ(bare.get_pixel({0, 0}), gui::white);

    // Back 15: wings 27 to either side of the point 42 back from the tip.
    const gui::draw_context headed = drawn({8, 1, 1, 0, 0, 0, {-100, 0}, {100, 0}});
    expect_marks(headed, {{58, 27}, {58, -27}, {-58, 27}, {-58, -27}}, {{58, 14}});
}

// ---------------------------------------------------------------- spiral and sawtooth

TEST(SpiralForm, HalfCirclesOfRadiusTenOnAlternateSides) {
    // 200 units: n = 10 steps of 20, the first (even) one below the line.
    const gui::draw_context dc = drawn({12, 0, 0, 0, 0, 0, {-100, 0}, {100, 0}});
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const int cx = -90 + 20 * i, side = i % 2 == 0 ? -10 : 10;
        expect_marks(dc, {{cx, side}}, {{cx, -side}});
    }

    // A head at each end leaves the first and last step empty; the others keep their side.
    const gui::draw_context headed = drawn({12, 1, 1, 2, 2, 0, {-100, 0}, {100, 0}});
    expect_marks(headed, {{-70, 10}, {70, -10}, {-58, 14}, {58, 14}}, {{-90, -10}, {90, 10}});
}

TEST(SawtoothForm, TeethFromValleysTenBelowToPeaksTenAbove) {
    // 300 units: n = 9 teeth of 33.3; perp of +X is +Y, so the valleys are at y = -10.
    const gui::draw_context dc = drawn({13, 0, 0, 0, 0, 0, {-150, 0}, {150, 0}}, 400, 100);
    for (int k = 0; k < 9; ++k) {
        SCOPED_TRACE(k);
        const double valley = -150 + 100.0 * k / 3;
        expect_marks(dc, {{static_cast<int>(std::lround(valley)), -10},
                          {static_cast<int>(std::lround(valley + 50.0 / 3)), 10},
                          {static_cast<int>(std::lround(valley + 25.0 / 3)), 0}},
                     {{static_cast<int>(std::lround(valley)), 10}});
    }
    expect_marks(dc, {{150, -10}}, {{150, 10}});
}

TEST(RunForms, TooShortForOneStepIsAStraightLink) {
    // Spiral under about 10 units, sawtooth under about 17: no step fits.
    const link_case cases[] = {
        {12, 1, 1, 0, 0, 0, {0, 0}, {9, 0}},
        {13, 1, 1, 0, 0, 0, {0, 0}, {16, 0}},
        {13, 0, 0, 0, 0, 0, {0, 0}, {0, 0}},
    };
    for (const link_case& c : cases) {
        SCOPED_TRACE(c.form);
        link_case straight = c;
        straight.form = 0;
        EXPECT_TRUE(same_pixels(drawn(c), drawn(straight)));
    }
}

TEST(RunForms, MoreHeadsThanStepsDrawOnlyTheHeads) {
    // 40 units, two steps: two heads at each end leave no step to draw.
    for (int form : {12, 13}) {
        SCOPED_TRACE(form);
        const gui::point p1{-20, 0}, p2{20, 0};
        gui::draw_context want = view_image();
        draw_link_head(28, 2, 1, want, inv_len_of(p1, p2), p1, p2);
        draw_link_head(28, 2, 1, want, inv_len_of(p1, p2), p2, p1);
        EXPECT_TRUE(same_pixels(drawn({form, 2, 2, 1, 1, 0, p1, p2}), want));
    }
}

TEST(RunPieces, RunsEndWhenTheCounterStartsAtOrPastTheEnd) {
    gui::draw_context dc = view_image(64, 64);
    draw_spiral_run(dc, 5, 5, 0, 0, 10, 20, 0);
    draw_spiral_run(dc, 7, 2, 0, 0, 10, 20, 0);
    draw_sawtooth_run(dc, 3, -4, 0, -10, 10, 10, 20, 0);
    EXPECT_EQ(count_not_white(dc), 0);
}

// ---------------------------------------------------------------- Bezier and Organic

TEST(BezierForm, OneCurveThroughTheControlPointsWithHeadsAlongItsEndTangents) {
    const gui::point p1{-150, -100}, c1{-150, 100}, c2{150, 100}, p2{150, -100};
    const gui::draw_context got = drawn({14, 1, 2, 1, 0, 0, p1, p2, {c1.x, c1.y, c2.x, c2.y}});
    gui::draw_context want = view_image();
    draw_bezier(want, {p1, c1, c2, p2});
    draw_link_head(28, 1, 1, want, 1.2 / (200 + 0.1), c2, p2);
    draw_link_head(28, 2, 0, want, 1.2 / (200 + 0.1), c1, p1);
    EXPECT_TRUE(same_pixels(got, want));
    // The 1.2 in the heads' length stands for a tangent shorter than the curve: the tail's
    // wings stand 50 units up from P1 and 17 aside.
    expect_marks(got, {{0, 50}, {-133, -50}, {-167, -50}}, {{0, 100}, {0, -100}});
    EXPECT_EQ(got.get_pixel({150, -80}), fill);  // the filled head points down onto P2
}

TEST(CurveForms, WithoutExactlyFourControlValuesNothingIsDrawn) {
    for (int form : {14, 15})
        for (const std::vector<int>& controls :
             {std::vector<int>{}, std::vector<int>{1, 2, 3}, std::vector<int>{1, 2, 3, 4, 5}}) {
            SCOPED_TRACE(testing::Message() << form << " with " << controls.size());
            EXPECT_EQ(count_not_white(drawn({form, 2, 2, 1, 1, 0, {-100, 0}, {100, 0}, controls})), 0);
        }
}

TEST(OrganicForm, TwoCurvesLeaveTheFirstEndSixtyApartAndMeetAtTheSecond) {
    const gui::point p1{-150, 0}, c1{-50, 0}, c2{50, 100}, p2{150, 0};
    const gui::draw_context got = drawn({15, 1, 1, 0, 0, 0, p1, p2, {c1.x, c1.y, c2.x, c2.y}});
    // 30 units from P1 towards C1 is (-120, 0); the curves start 30 to either side of it.
    gui::draw_context want = view_image();
    draw_bezier(want, {gui::point{-120, -30}, c1, c2, p2});
    draw_bezier(want, {gui::point{-120, 30}, c1, c2, p2});
    draw_link_head(28, 1, 0, want, 1.0 / std::hypot(100.0, 100.0), c2, p2);
    draw_link_head(28, 1, 0, want, 1.0 / 100.0, c1, p1);
    EXPECT_TRUE(same_pixels(got, want));
    expect_marks(got, {{-120, 30}, {-120, -30}}, {{-135, 0}});
}

TEST(OrganicForm, ControlPointOnItsEndAimsAtTheNextPoint) {
    // C1 on P1: the spread and the tail head follow the direction towards C2, as the
    // curve's own tangent does; C2 on P2 likewise turns the head towards C1.
    const gui::point p1{-150, 0}, c2{50, 0}, p2{150, 0};
    const gui::draw_context got = drawn({15, 0, 1, 0, 0, 0, p1, p2, {p1.x, p1.y, c2.x, c2.y}});
    expect_marks(got, {{-120, 30}, {-120, -30}, {-108, 14}, {-108, -14}}, {});

    const gui::draw_context head = drawn({15, 1, 0, 0, 0, 0, p1, p2, {-50, 0, p2.x, p2.y}});
    expect_marks(head, {{108, 14}, {108, -14}}, {});
}

// ---------------------------------------------------------------- whatever a document holds

TEST(LinkLine, UnknownFormsDrawNothing) {
    for (int form : {-1, 17, 255, INT_MIN})
        EXPECT_EQ(count_not_white(drawn({form, 2, 2, 1, 1, 3, {-100, 0}, {100, 50}, {0, 0, 10, 10}})), 0) << form;
}

TEST(LinkLine, NoEndsCountsStylesOrSettingsFaultOrHang) {
    struct ends {
        gui::point p1, p2;
        double inv_len;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const ends cases[] = {
        {{0, 0}, {0, 0}, 100.0},                                     // zero length
        {{5, 5}, {5, 30}, inv_len_of({5, 5}, {5, 30})},              // vertical, short
        {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, inv_len_of({INT_MIN, INT_MIN}, {INT_MAX, INT_MAX})},
        {{INT_MAX, 0}, {INT_MIN, 7}, 1e-12},
        {{-50, 0}, {50, 0}, 0.0},
        {{-50, 0}, {50, 0}, -0.01},
        {{-50, 0}, {50, 0}, nan},
        {{-50, 0}, {50, 0}, inf},
    };
    const std::vector<int> controls[] = {{0, 0, 0, 0}, {INT_MAX, INT_MIN, INT_MIN, INT_MAX}, {-50, 0, 50, 0}};
    const int counts[] = {0, 2, -3, 1000000};
    for (const ends& e : cases)
        for (int form = -1; form <= 17; ++form)
            for (int count : counts)
                for (const std::vector<int>& c : controls) {
                    // Only the curve forms read the control points.
                    if (&c != &controls[0] && form != 14 && form != 15) continue;
                    gui::draw_context dc = view_image(48, 48);
                    draw_link_line(form, count, 2, count & 15, 13, count, dc, e.inv_len, e.p1.x, e.p1.y, e.p2.x,
                                   e.p2.y, c);
                }
    SUCCEED();
}

}  // namespace
}  // namespace mdr
