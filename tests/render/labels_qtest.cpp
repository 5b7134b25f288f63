// Object labels on an image mapped like the view (Y up): centred in their box, moved by the
// offset index, wrapped from the top when too wide, turned for rotated bodies; and the
// white highlight edges on the side each light corner selects, none for a flat Object.
#include "render/labels.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace mdr {
namespace {

constexpr gui::colour grey = gui::rgb(128, 128, 128);
constexpr gui::colour yellow = gui::rgb(255, 255, 0);

// Window extent (e, e) and viewport extent (b, -b): e / b units a pixel, Y up, the logical
// origin at the image's centre.
gui::draw_context view_like_image(int w, int h, int e, int b, gui::colour fill = gui::white) {
    gui::draw_context dc = gui::draw_context::for_image(w, h, fill);
    dc.set_map_mode(gui::map_mode::anisotropic);
    dc.set_mapping({{0, 0}, {e, e}, {w / 2, h / 2}, {b, -b}});
    return dc;
}

// The device pixels that are not the background: where the text went.
struct ink_box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    double centre_x() const { return (left + right) / 2.0; }
    double centre_y() const { return (top + bottom) / 2.0; }
};

std::optional<ink_box> ink_of(const gui::draw_context& dc, gui::colour background = gui::white) {
    ink_box b;
    for (int y = 0; y < dc.height(); ++y)
        for (int x = 0; x < dc.width(); ++x)
            if (*dc.device_pixel(x, y) != background) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
    if (b.right < 0) return std::nullopt;
    return b;
}

// Two units a pixel; a 20-pixel font as the painter selects the ID font.
class Labels : public testing::Test {
protected:
    static constexpr int font_h = 29;  // the label height unit of a 10-point ID font
    static constexpr rect box{-200, 60, 200, -60};
    gui::draw_context dc = view_like_image(300, 300, 2, 1);

    void SetUp() override {
        dc.set_font({"Sans Serif", -40, 400, false, false, 0});
        dc.set_background(gui::background_mode::transparent, gui::white);
        dc.set_text_colour(gui::black);
    }
    ink_box label(int mode, const rect& r, int place, const std::string& text) {
        gui::draw_context fresh = view_like_image(300, 300, 2, 1);
        fresh.set_state(dc.state());
        draw_id_text(fresh, mode, r, fresh.text_extent(text).width, font_h, place, text);
        const std::optional<ink_box> b = ink_of(fresh);
        EXPECT_TRUE(b) << "nothing drawn";
        return b.value_or(ink_box{});
    }
};

TEST_F(Labels, OffsetIndexMovesTheLabelIn40UnitSteps) {
    const ink_box plain = label(0, box, 2, "Hello");
    EXPECT_NEAR(plain.centre_y(), 150.0, 3.0);  // the box's centre row
    EXPECT_NEAR(plain.centre_x(), 150.0, 3.0);
    struct offset_case {
        int index;
        int raised_units;
    };
    const offset_case cases[] = {{0, 0}, {4, 0}, {1, 120}, {2, 80}, {3, 40}, {5, -40}, {7, -120}};
    for (const offset_case& t : cases) {
        SCOPED_TRACE(t.index);
        EXPECT_EQ(label_offset(t.index * 65536 + 2), -t.raised_units);
        const ink_box moved = label(0, box, t.index * 65536 + 2, "Hello");
        EXPECT_EQ(plain.top - moved.top, t.raised_units / 2);  // in pixels
        EXPECT_EQ(moved.left, plain.left);
    }
}

TEST_F(Labels, AlignmentFiveStartsAtTheLeftEdge) {
    const ink_box left = label(0, box, 5, "Hello");
    const ink_box centred = label(0, box, 2, "Hello");
    EXPECT_LT(left.left, centred.left);
    EXPECT_NEAR(left.left, 50, 3);  // the box's left edge, -200 units
    EXPECT_EQ(left.top, centred.top);
}

TEST_F(Labels, ModeOneKeepsANarrowTextOnOneCentredLine) {
    const ink_box one = label(1, box, 2, "Hello");
    const ink_box zero = label(0, box, 2, "Hello");
    EXPECT_EQ(one.left, zero.left);
    EXPECT_EQ(one.top, zero.top);
    EXPECT_EQ(one.bottom, zero.bottom);
}

TEST_F(Labels, ModeOneWrapsAWideTextFromTheBoxTop) {
    const std::string text = "many words that will never fit on a single line of this box";
    ASSERT_GE(dc.text_extent(text).width, box.right - box.left);
    const ink_box wrapped = label(1, box, 2, text);
    const ink_box single = label(0, box, 2, "many");
    EXPECT_GE(wrapped.top, 120 - 1);  // not above the box's top (60 units, row 120)
    EXPECT_GT(wrapped.height(), 2 * single.height());
    EXPECT_LE(wrapped.width(), 200 + 1);
    // Raised by the offset index like the single line.
    const ink_box raised = label(1, box, 65536 + 2, text);
    EXPECT_EQ(wrapped.top - raised.top, 60);
}

TEST_F(Labels, ModeOneInABoxTooNarrowToWrapStillDraws) {
    // Right - Left - 10 is 0 and then negative: the line count stays defined.
    for (int width : {10, 4, -30}) {
        SCOPED_TRACE(width);
        const ink_box b = label(1, {0, 60, width, -60}, 2, "Hello world");
        EXPECT_LE(b.top, 150);
    }
}

TEST_F(Labels, RotatedLabelIsTurnedAndMovedSidewaysByTheOffset) {
    const std::string text = "Rotated";
    const int w = dc.text_extent(text).width;
    gui::draw_context a = view_like_image(300, 300, 2, 1);
    a.set_state(dc.state());
    draw_rotated_label(a, 0, 0, w, font_h, 2, text);
    const std::optional<ink_box> turned = ink_of(a);
    ASSERT_TRUE(turned);
    EXPECT_GT(turned->height(), 2 * turned->width());
    EXPECT_EQ(a.state().font.escapement, 0);
    // Centred on the point it is given, across and along.
    const gui::point centre = a.to_device({0, 0});
    EXPECT_NEAR((turned->top + turned->bottom) / 2, centre.y, 4);
    EXPECT_NEAR((turned->left + turned->right) / 2, centre.x, 4);

    gui::draw_context b = view_like_image(300, 300, 2, 1);
    b.set_state(dc.state());
    draw_rotated_label(b, 0, 0, w, font_h, 65536 + 2, text);
    const std::optional<ink_box> moved = ink_of(b);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->left - turned->left, 60);  // 120 units to the right
    EXPECT_EQ(moved->top, turned->top);
}

// ---------------------------------------------------------------- highlight edges

// One unit a pixel on grey, so white edges show.
gui::draw_context grey_image() { return view_like_image(260, 160, 1, 1, grey); }

bool edge_at(const gui::draw_context& dc, gui::point p, gui::colour c = gui::white) {
    const gui::point d = dc.to_device(p);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dc.device_pixel(d.x + dx, d.y + dy) == c) return true;
    return false;
}

struct edge_case {
    const char* name;
    shadow_spec shadow;
    bool left, top, right, bottom;
};

TEST(Highlight, RectangleEdgesFaceAwayFromTheLightCorner) {
    const edge_case cases[] = {
        {"shadows_off", no_shadow, true, true, false, false},
        {"wall_right_floor_up", {10, 10, 0}, true, false, false, true},
        {"wall_left_floor_down", {-10, -10, 0}, false, true, true, false},
        {"wall_left_floor_up", {-10, 10, 0}, false, false, true, true},
    };
    const rect r{-100, 60, 100, -60};
    for (const edge_case& t : cases) {
        SCOPED_TRACE(t.name);
        gui::draw_context dc = grey_image();
        draw_rect_highlight(dc, gui::white, r, t.shadow);
        EXPECT_EQ(dc.get_pixel({r.left, 0}) == gui::white, t.left);
        EXPECT_EQ(dc.get_pixel({0, r.top}) == gui::white, t.top);
        EXPECT_EQ(dc.get_pixel({r.right, 0}) == gui::white, t.right);
        EXPECT_EQ(dc.get_pixel({0, r.bottom}) == gui::white, t.bottom);
    }
}

TEST(Highlight, DiamondGetsOneEdge) {
    const std::array<gui::point, 4> corners{{{0, 50}, {80, 0}, {0, -50}, {-80, 0}}};
    const gui::point lower_left{-40, -25}, upper_left{-40, 25}, lower_right{40, -25}, upper_right{40, 25};
    struct diamond_case {
        const char* name;
        shadow_spec shadow;
        gui::point lit;
    };
    const diamond_case cases[] = {
        {"shadows_off", no_shadow, lower_left},
        {"floor_down", {5, -5, 0}, upper_left},
        {"wall_left", {-5, 5, 0}, lower_right},
        {"both_negative", {-5, -5, 0}, upper_right},
    };
    for (const diamond_case& t : cases) {
        SCOPED_TRACE(t.name);
        gui::draw_context dc = grey_image();
        draw_diamond_highlight(gui::white, t.shadow, dc, corners);
        for (gui::point p : {lower_left, upper_left, lower_right, upper_right})
            EXPECT_EQ(edge_at(dc, p), p == t.lit) << p.x << "," << p.y;
    }
}

TEST(Highlight, HexagonGetsThreeCornersOfEdges) {
    const std::array<gui::point, 6> corners{{{-100, 0}, {-60, 50}, {60, 50}, {100, 0}, {60, -50}, {-60, -50}}};
    // Midpoints of the edges P1P2, P2P3, P3P4, P4P5, P5P6, P6P1.
    const gui::point mids[] = {{-80, 25}, {0, 50}, {80, 25}, {80, -25}, {0, -50}, {-80, -25}};
    struct hexagon_case {
        const char* name;
        shadow_spec shadow;
        int first_edge;  // the two lit edges are this one and the next
    };
    const hexagon_case cases[] = {
        {"shadows_off", no_shadow, 4},  // bottom and lower left
        {"floor_down", {5, -5, 0}, 0},
        {"wall_left", {-5, 5, 0}, 3},
        {"both_negative", {-5, -5, 0}, 1},
    };
    for (const hexagon_case& t : cases) {
        SCOPED_TRACE(t.name);
        gui::draw_context dc = grey_image();
        draw_hexagon_highlight(gui::white, t.shadow, dc, corners);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(edge_at(dc, mids[i]), i == t.first_edge || i == (t.first_edge + 1) % 6) << "edge " << i;
    }
}

TEST(Highlight, EllipseGetsTheQuarterAwayFromTheLight) {
    const rect r{-100, 60, 100, -60};
    // Points of the outline at 45 degrees.
    const gui::point upper_left{-71, 42}, lower_left{-71, -42}, upper_right{71, 42}, lower_right{71, -42};
    struct ellipse_case {
        const char* name;
        shadow_spec shadow;
        gui::point lit;
    };
    const ellipse_case cases[] = {
        {"shadows_off", no_shadow, upper_left},
        {"floor_up", {5, 5, 0}, lower_left},
        {"both_negative", {-5, -5, 0}, upper_right},
        {"wall_left_floor_up", {-5, 5, 0}, lower_right},
    };
    for (const ellipse_case& t : cases) {
        SCOPED_TRACE(t.name);
        gui::draw_context dc = grey_image();
        draw_ellipse_highlight(0, yellow, t.shadow, dc, r, 0, 0);
        for (gui::point p : {upper_left, lower_left, upper_right, lower_right})
            EXPECT_EQ(edge_at(dc, p, yellow), p == t.lit) << p.x << "," << p.y;
    }
}

TEST(Highlight, FlatObjectsAndShadedBallsGetNoEdges) {
    const rect r{-100, 60, 100, -60};
    gui::draw_context dc = grey_image();
    draw_rect_highlight(dc, 0, r, no_shadow);
    draw_rect_highlight(dc, yellow, r, no_shadow);  // rectangles take white edges only
    draw_ellipse_highlight(0, 0, no_shadow, dc, r, 0, 0);
    draw_ellipse_highlight(1, gui::white, no_shadow, dc, r, 0, 0);
    draw_diamond_highlight(0, no_shadow, dc, {{{0, 50}, {80, 0}, {0, -50}, {-80, 0}}});
    draw_hexagon_highlight(0, no_shadow, dc, {{{-100, 0}, {-60, 50}, {60, 50}, {100, 0}, {60, -50}, {-60, -50}}});
    EXPECT_FALSE(ink_of(dc, grey));
}

}  // namespace
}  // namespace mdr
