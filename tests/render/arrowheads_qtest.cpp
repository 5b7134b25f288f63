// Arrowheads on images mapped like the view (Y up): the figure of every style from its
// wings and tip, one or two heads along a line or an axis, and the owner-drawn pictures of
// the dialogs' lists in plain pixels (y down).
#include "render/arrowheads.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "render/link_forms.h"
#include "tests/render/link_forms_pixels.h"

namespace mdr {
namespace {

using namespace link_test;

// What a pixel near a point shows: the pen, the brush, or nothing.
enum class seen { ink_line, filled, blank };

struct probe {
    gui::point at;
    seen what;
};

void expect_probes(const gui::draw_context& dc, const std::vector<probe>& probes) {
    for (const probe& p : probes) {
        SCOPED_TRACE(testing::Message() << "at " << p.at.x << "," << p.at.y);
        switch (p.what) {
        case seen::ink_line: EXPECT_TRUE(drawn_near(dc, p.at)); break;
        case seen::filled: EXPECT_EQ(dc.get_pixel(p.at), fill); break;
        case seen::blank:
            EXPECT_FALSE(drawn_near(dc, p.at));
            EXPECT_EQ(dc.get_pixel(p.at), gui::white);
            break;
        }
    }
}

// ---------------------------------------------------------------- styles

TEST(ArrowheadStyles, EachStyleDrawsItsFigureFromWingsAndTip) {
    // A head from (-200, 0) to the tip (0, 0): base B (-42, 0), wings W1 (-42, 14), W2 (-42, -14).
    struct style_case {
        int style;
        std::vector<probe> probes;
    };
    const style_case cases[] = {
        {0, {{{-21, 7}, seen::ink_line}, {{-21, -7}, seen::ink_line}, {{-20, 0}, seen::blank}, {{-42, 0}, seen::blank}}},
        {1, {{{-21, 7}, seen::ink_line}, {{-20, 0}, seen::filled}, {{-36, 8}, seen::filled}, {{-50, 0}, seen::blank}}},
        {2, {{{-42, 0}, seen::ink_line}, {{-42, 12}, seen::ink_line}, {{-21, 7}, seen::blank}, {{0, 0}, seen::blank}}},
        {3, {{{-63, 7}, seen::ink_line}, {{-42, 0}, seen::filled}, {{-70, 0}, seen::filled}, {{-90, 0}, seen::blank}}},
        {4, {{{-42, 0}, seen::ink_line}, {{-21, 7}, seen::ink_line}, {{-25, 0}, seen::blank}}},
        {5, {{{-63, 7}, seen::ink_line}, {{-63, -7}, seen::ink_line}, {{-42, 0}, seen::blank}, {{-60, 0}, seen::blank}}},
        // Dot and ring: radius 18 round C (-21, 0), halfway from the base to the tip.
        {6, {{{-21, 0}, seen::filled}, {{-21, 14}, seen::filled}, {{-3, 0}, seen::ink_line}, {{-21, 22}, seen::blank}}},
        {7, {{{-3, 0}, seen::ink_line}, {{-39, 0}, seen::ink_line}, {{-21, 18}, seen::ink_line}, {{-21, -18}, seen::ink_line},
             {{-21, 0}, seen::blank}}},
        // Socket: the part of the radius-38 circle round B that faces the tip.
        {8, {{{-4, 0}, seen::ink_line}, {{-80, 0}, seen::blank}, {{-42, 38}, seen::blank}, {{-42, -38}, seen::blank}}},
        // Fork: its point on the base, its arms ending beside the tip.
        {9, {{{-42, 0}, seen::ink_line}, {{-21, 7}, seen::ink_line}, {{0, 13}, seen::ink_line}, {{0, 0}, seen::blank},
             {{-42, 14}, seen::blank}}},
        // Darts: G (-28, 0), a third of the way from the base to the tip.
        {10, {{{-35, 7}, seen::ink_line}, {{-28, 0}, seen::ink_line}, {{-12, 0}, seen::blank}, {{-42, 0}, seen::blank}}},
        {11, {{{-12, 0}, seen::filled}, {{-35, 7}, seen::ink_line}, {{-38, 0}, seen::blank}}},
    };
    for (const style_case& t : cases) {
        SCOPED_TRACE(t.style);
        gui::draw_context dc = view_image(240, 160);
        draw_link_head(28, 1, t.style, dc, 1.0 / 200.01, {-200, 0}, {0, 0});
        expect_probes(dc, t.probes);
    }
}

TEST(ArrowheadStyles, StylesOutsideTheTableDrawNothing) {
    for (int style : {-1, 12, 15, INT_MAX}) {
        gui::draw_context dc = view_image(240, 160);
        draw_link_head(28, 2, style, dc, 1.0 / 200.01, {-200, 0}, {0, 0});
        draw_horizontal_head(1, style, dc, 0, 50, 50);
        draw_vertical_head(2, style, dc, 0, 50, 50);
        EXPECT_EQ(count_not_white(dc), 0) << style;
    }
}

// ---------------------------------------------------------------- heads along a line

TEST(LinkHeads, CountTwoPutsASecondHeadOnTheFirstOnesBase) {
    gui::draw_context dc = view_image(240, 160);
    draw_link_head(28, 2, 1, dc, 1.0 / 200.01, {-200, 0}, {0, 0});
    expect_probes(dc, {{{-20, 0}, seen::filled}, {{-60, 0}, seen::filled}, {{-75, 3}, seen::filled},
                       {{-84, 14}, seen::ink_line}, {{-95, 0}, seen::blank}});

    // Any count above 0 other than 2 draws one head; 0 and below none.
    for (int count : {1, 3, 7}) {
        gui::draw_context one = view_image(240, 160);
        draw_link_head(28, count, 1, one, 1.0 / 200.01, {-200, 0}, {0, 0});
        EXPECT_EQ(one.get_pixel({-60, 0}), gui::white) << count;
        EXPECT_EQ(one.get_pixel({-20, 0}), fill) << count;
    }
    for (int count : {0, -1, INT_MIN}) {
        gui::draw_context none = view_image(240, 160);
        draw_link_head(28, count, 1, none, 1.0 / 200.01, {-200, 0}, {0, 0});
        EXPECT_EQ(count_not_white(none), 0) << count;
    }
}

TEST(LinkHeads, WideHeadsStandTwentySevenAside) {
    gui::draw_context dc = view_image(240, 160);
    draw_link_head(15, 1, 0, dc, 1.0 / 200.01, {-200, 0}, {0, 0});
    expect_probes(dc, {{{-42, 27}, seen::ink_line}, {{-42, -27}, seen::ink_line}, {{-42, 14}, seen::blank}});
}

TEST(LinkHeads, AnySlantFollowsTheLineFromFromToTip) {
    // From (-60, -80) to (0, 0), 100 long: the base is 42 back, (-25, -34), wings 14 aside.
    gui::draw_context dc = view_image(200, 200);
    draw_link_head(28, 1, 2, dc, 1.0 / 100.01, {-60, -80}, {0, 0});
    expect_probes(dc, {{{-14, -42}, seen::ink_line}, {{-36, -25}, seen::ink_line}, {{0, 0}, seen::blank}});
}

// ---------------------------------------------------------------- axis-aligned heads

TEST(AxisHeads, ThirtyFiveLongPointingAwayFromTheOtherEnd) {
    struct axis_case {
        const char* name;
        bool horizontal;
        int count, from;
        std::vector<probe> probes;
    };
    // Tip (0, 0) in every case.
    const axis_case cases[] = {
        {"+x", true, 1, -100, {{{-35, 14}, seen::ink_line}, {{-35, -14}, seen::ink_line}, {{35, 14}, seen::blank}}},
        {"equal ends point +x", true, 1, 0, {{{-35, 14}, seen::ink_line}, {{35, 14}, seen::blank}}},
        {"-x", true, 1, 100, {{{35, 14}, seen::ink_line}, {{-35, 14}, seen::blank}}},
        {"-x twice", true, 2, 100, {{{35, 14}, seen::ink_line}, {{70, 14}, seen::ink_line}, {{35, 0}, seen::ink_line}}},
        {"+y", false, 1, -100, {{{-14, -35}, seen::ink_line}, {{14, -35}, seen::ink_line}, {{14, 35}, seen::blank}}},
        {"-y twice", false, 2, 100, {{{-14, 35}, seen::ink_line}, {{14, 70}, seen::ink_line}, {{0, 35}, seen::ink_line}}},
    };
    for (const axis_case& t : cases) {
        SCOPED_TRACE(t.name);
        gui::draw_context dc = view_image(200, 200);
        if (t.horizontal)
            draw_horizontal_head(t.count, 0, dc, t.from, 0, 0);
        else
            draw_vertical_head(t.count, 0, dc, t.from, 0, 0);
        expect_probes(dc, t.probes);
    }
}

// ---------------------------------------------------------------- list pictures

// Columns of the row image that hold a pixel of the pen or the brush.
std::vector<bool> used_columns(const gui::draw_context& dc) {
    std::vector<bool> used(static_cast<std::size_t>(dc.width()), false);
    for (int y = 0; y < dc.height(); ++y)
        for (int x = 0; x < dc.width(); ++x)
            if (dc.device_pixel(x, y) != gui::white) used[static_cast<std::size_t>(x)] = true;
    return used;
}

TEST(ArrowheadSamples, EachStylePointsRightWithItsTipAtForty) {
    struct sample_case {
        int style;
        int leftmost;  // first column drawn
        gui::point filled_at;  // {0, 0} when nothing is filled
    };
    const sample_case cases[] = {{0, 30, {}},         {1, 30, {33, 10}}, {2, 30, {}},        {3, 20, {30, 10}},
                                 {4, 30, {}},         {5, 20, {}},       {6, 33, {36, 10}},  {7, 33, {}},
                                 {8, 37, {}},         {9, 30, {}},       {10, 30, {}},       {11, 30, {37, 10}}};
    for (const sample_case& t : cases) {
        SCOPED_TRACE(t.style);
        gui::draw_context dc = row_image(48, 20);
        EXPECT_TRUE(draw_arrowhead_sample(t.style, dc, 6, 10, 14));
        const std::vector<bool> used = used_columns(dc);
        int first = -1, last = -1;
        for (int x = 0; x < dc.width(); ++x)
            if (used[static_cast<std::size_t>(x)]) {
                if (first < 0) first = x;
                last = x;
            }
        EXPECT_EQ(first, t.leftmost);
        EXPECT_LE(last, 40);
        EXPECT_GE(last, 38);
        if (t.filled_at != gui::point{}) {
            EXPECT_EQ(dc.get_pixel(t.filled_at), fill);
        }
        for (int y : {0, 4, 16, 19}) EXPECT_EQ(dc.get_pixel({35, y}), gui::white) << y;
    }
    gui::draw_context dc = row_image(48, 20);
    for (int style : {-1, 12, 99}) EXPECT_FALSE(draw_arrowhead_sample(style, dc, 6, 10, 14));
    EXPECT_EQ(count_not_white(dc), 0);
}

TEST(LinkFormIcons, EachFormFitsItsRowBetweenFiveAndTwentyFive) {
    for (int form = 0; form <= 15; ++form) {
        SCOPED_TRACE(form);
        gui::draw_context dc = row_image(40, 30);
        EXPECT_TRUE(draw_link_form_icon(form, dc, 8, 12, 16));
        EXPECT_GT(count_of(dc, ink), 4);
        for (int y = 0; y < dc.height(); ++y)
            for (int x = 0; x < dc.width(); ++x)
                if (dc.device_pixel(x, y) != gui::white) {
                    EXPECT_TRUE(x >= 2 && x <= 28 && y >= 5 && y <= 17) << x << "," << y;
                }
    }
    gui::draw_context dc = row_image(40, 30);
    for (int form : {-1, 16, 17}) EXPECT_FALSE(draw_link_form_icon(form, dc, 8, 12, 16));
    EXPECT_EQ(count_not_white(dc), 0);
}

TEST(LinkFormIcons, PicturesShowTheFormsShape) {
    struct icon_case {
        int form;
        std::vector<probe> probes;
    };
    // Row top 8, middle 12, bottom 16 (y down). A box's outline runs a pixel inside its
    // right and bottom edges, hence the one pixel of slack.
    const icon_case cases[] = {
        {0, {{{15, 12}, seen::ink_line}, {{15, 8}, seen::blank}}},
        {1, {{{7, 12}, seen::ink_line}, {{15, 8}, seen::ink_line}, {{15, 16}, seen::blank}}},
        {8, {{{15, 8}, seen::ink_line}, {{15, 16}, seen::ink_line}, {{15, 12}, seen::blank}}},
        // Spiral: half circles of radius 2 over steps of 2, alternating sides.
        {12, {{{6, 13}, seen::ink_line}, {{24, 10}, seen::ink_line}}},
        {13, {{{5, 16}, seen::ink_line}, {{9, 8}, seen::ink_line}, {{5, 8}, seen::blank}}},
    };
    for (const icon_case& t : cases) {
        SCOPED_TRACE(t.form);
        gui::draw_context dc = row_image(40, 30);
        draw_link_form_icon(t.form, dc, 8, 12, 16);
        for (const probe& p : t.probes) {
            SCOPED_TRACE(testing::Message() << p.at.x << "," << p.at.y);
            if (p.what == seen::ink_line)
                EXPECT_TRUE(drawn_near(dc, p.at, 1));
            else
                EXPECT_EQ(dc.get_pixel(p.at), gui::white);
        }
    }
}

TEST(ShapeStyleSamples, RowsDrawTheirLineNameAndSelectionFrame) {
    const rect row{0, 20, 90, 36};
    for (int r = 0; r <= 2; ++r) {
        SCOPED_TRACE(r);
        for (int states : {0, 1}) {
            gui::draw_context dc = row_image(100, 50);
            EXPECT_TRUE(draw_shape_style_sample(r, dc, states, row));
            int line_pixels = 0;
            for (int x = 4; x < 40; ++x) line_pixels += dc.get_pixel({x, 27}) == gui::black;
            if (r == 0) {
                EXPECT_EQ(line_pixels, 36);
            } else {
                EXPECT_LT(line_pixels, 36);  // broken by its dashes or dots
            }
            EXPECT_GT(line_pixels, 10);
            int name_pixels = 0;
            for (int y = 20; y < 36; ++y)
                for (int x = 43; x < 80; ++x) name_pixels += dc.get_pixel({x, y}) != gui::white;
            EXPECT_GT(name_pixels, 10);
            EXPECT_EQ(dc.get_pixel({0, 30}) == gui::black, states == 1);  // the frame's left edge
            EXPECT_EQ(dc.state().pen.style, static_cast<gui::pen_style>(r));
        }
    }
    gui::draw_context dc = row_image(100, 50);
    for (int r : {-1, 3}) EXPECT_FALSE(draw_shape_style_sample(r, dc, 1, row));
    EXPECT_EQ(count_not_white(dc), 0);
}

}  // namespace
}  // namespace mdr
