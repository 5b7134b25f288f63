// Level overlay patterns drawn on an image in the view's mapping: the Scale's ticks run from
// one axis end to the other, the World Map is filled, the Stars stay in their field, codes
// without a figure draw nothing, and the drawing state comes back as it was.
#include "render/level_patterns.h"

#include <gtest/gtest.h>

#include <climits>

#include "document/para_codes.h"
#include "document/params.h"
#include "support/document_fixture.h"
#include "viewport/palette.h"

namespace mdr {
namespace {

using gui::point;

// 810 × 610 pixels, 10 logical units a pixel, Y up: the whole ±4000 × ±3000 cross fits.
constexpr int width = 810;
constexpr int height = 610;
constexpr int line_index = 12;

class LevelPattern : public testing_support::document_fixture {
protected:
    gui::draw_context dc = gui::draw_context::for_image(width, height, gui::white);
    gui::colour line = 0;

    void SetUp() override {
        document_fixture::SetUp();
        set_para(para::line_colour, line_index);
        line = get_palette_color(line_index);
        ASSERT_NE(line, gui::white);
        dc = fresh();
    }
    static gui::draw_context fresh() {
        gui::draw_context c = gui::draw_context::for_image(width, height, gui::white);
        c.set_map_mode(gui::map_mode::anisotropic);
        c.set_mapping({{0, 0}, {10, 10}, {width / 2, height / 2}, {1, -1}});
        return c;
    }
    int count_line_pixels(const gui::draw_context& c) const {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (c.device_pixel(x, y) == line) ++n;
        return n;
    }
    gui::colour at(point logical) const { return *dc.get_pixel(logical); }
    // True when the line colour lies within a pixel of the point.
    bool drawn_near(point logical) const {
        const point d = dc.to_device(logical);
        for (int y = d.y - 1; y <= d.y + 1; ++y)
            for (int x = d.x - 1; x <= d.x + 1; ++x)
                if (dc.device_pixel(x, y) == line) return true;
        return false;
    }
};

TEST_F(LevelPattern, scale_ticks_run_from_axis_end_to_axis_end) {
    const gui::draw_state before = dc.state();
    draw_level_pattern(15, dc);
    EXPECT_EQ(dc.state(), before);
    int x_ticks = 0, y_ticks = 0;
    // A tick stands 20 units off its axis; the axes themselves lie at 0.
    for (int x = -4000; x <= 4000; x += 200) x_ticks += at({x, 10}) == line;
    for (int y = -3000; y <= 3000; y += 200) y_ticks += at({10, y}) == line;
    EXPECT_EQ(x_ticks, 41);
    EXPECT_EQ(y_ticks, 31);
    // Nothing between ticks, nor a step beyond the ends.
    EXPECT_NE(at({-3900, 10}), line);
    EXPECT_NE(at({-4040, 0}), line);
    EXPECT_NE(at({0, 3040}), line);
    EXPECT_EQ(at({-4000, 0}), line);
    EXPECT_EQ(at({3990, 0}), line);
    EXPECT_EQ(at({0, -3000}), line);
}

TEST_F(LevelPattern, codes_without_a_figure_draw_nothing) {
    for (int code : {0, 5, 8, 17, 9999, -3, INT_MIN}) {
        draw_level_pattern(code, dc);
        EXPECT_EQ(count_line_pixels(dc), 0) << code;
    }
}

TEST_F(LevelPattern, world_map_is_filled_in_the_line_colour) {
    draw_level_pattern(4, dc);
    const int filled = count_line_pixels(dc);
    gui::draw_context outline = fresh();
    outline.set_pen({0, gui::pen_style::solid, line});
    outline.set_brush({gui::brush_style::hollow, line});
    draw_pattern_figure(4, outline);
    EXPECT_GT(filled, 3 * count_line_pixels(outline));
}

TEST_F(LevelPattern, hollow_figures_leave_their_inside_to_the_background) {
    // Ellipses, Circles, Rectangles and the Tunnel: the origin stays clear, their outer
    // edge is drawn.
    const struct {
        int code;
        point edge;
    } figures[] = {{1, {-800, 0}}, {14, {0, 800}}, {2, {-800, 100}}, {7, {-600, 100}}};
    for (const auto& f : figures) {
        dc = fresh();
        draw_level_pattern(f.code, dc);
        EXPECT_EQ(at({0, 0}), gui::white) << f.code;
        EXPECT_EQ(at({100, 100}), gui::white) << f.code;
        EXPECT_TRUE(drawn_near(f.edge)) << f.code;
    }
}

TEST_F(LevelPattern, grid_and_stars_stay_in_their_fields) {
    draw_level_pattern(6, dc);
    EXPECT_EQ(count_line_pixels(dc), 31 * 21);
    EXPECT_EQ(at({-1500, -1000}), line);
    EXPECT_EQ(at({1500, 1000}), line);

    // 50 stars of four pixels (here mostly one: 10 units a pixel) at random places inside
    // ±500 × ±400, new ones at every paint.
    dc = fresh();
    draw_level_pattern(16, dc);
    const int stars = count_line_pixels(dc);
    EXPECT_GT(stars, 20);
    EXPECT_LE(stars, 200);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (dc.device_pixel(x, y) == line) {
                const point p = dc.to_logical({x, y});
                EXPECT_TRUE(p.x >= -510 && p.x <= 510 && p.y >= -410 && p.y <= 410) << p.x << "," << p.y;
            }
    gui::draw_context again = fresh();
    draw_level_pattern(16, again);
    bool same = true;
    for (int y = 0; y < height && same; ++y)
        for (int x = 0; x < width && same; ++x) same = dc.device_pixel(x, y) == again.device_pixel(x, y);
    EXPECT_FALSE(same);
}

}  // namespace
}  // namespace mdr
