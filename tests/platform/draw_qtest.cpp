// Drawing contexts: inverting figures vanish when drawn twice, rectangles cover exactly
// their pixels, the mapping scales and turns axes, text is measured in logical units, and a
// window's context draws into its backing image and keeps its state.
#include "platform/gui/draw.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QString>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gui/widget_registry.h"
#include "platform/gui/windows.h"

namespace mdr::gui {
namespace {

// Draws mostly into small in-memory images and reads device pixels back, comparing them with
// worked-out colours or with a second drawing of the same figures. Named cases feed the
// parameterised suites, while pixels_of and count_changed do the comparisons of whole images. The
// window tests read a window's backing image instead, and process pending events after creating,
// moving or scrolling the window before they look at it. Tools, mapping and draw mode stay set on
// a context until changed, so the order of the setting calls matters throughout.
constexpr colour red = rgb(255, 0, 0);
constexpr colour blue = rgb(0, 0, 255);
constexpr colour light_grey = rgb(192, 192, 192);

// Lists the pixels row by row from the top, so (x, y) stands at index y * width + x. device_pixel
// gives an empty optional outside the image; the loops stay inside, which makes the dereference
// valid.
std::vector<colour> pixels_of(const draw_context& dc) {
    std::vector<colour> out;
    for (int y = 0; y < dc.height(); ++y)
        for (int x = 0; x < dc.width(); ++x) out.push_back(*dc.device_pixel(x, y));
    return out;
}

// Walks the length of a, so b must hold at least as many pixels; callers pass images of equal
// size.
int count_changed(const std::vector<colour>& a, const std::vector<colour>& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

// An image with stripes of several colours, so that an inverting figure meets more than one
// kind of pixel.
draw_context striped_image() {
    draw_context dc = draw_context::for_image(80, 60, white);
    const colour stripes[] = {black, red, blue, light_grey, rgb(12, 200, 90)};
    // Five stripes of 16 columns fill the width of 80 exactly. The right edge is left out of a
    // filled rectangle, so neighbours meet without overlapping.
    for (int i = 0; i < 5; ++i) dc.fill_rect(i * 16, 0, i * 16 + 16, 60, stripes[i]);
    return dc;
}

TEST(Colour, KeepsRedInTheLowByte) {
    // Red is the low byte, green the next and blue the third: 1 + 2 * 256 + 3 * 65536 is 0x030201.
    static_assert(rgb(1, 2, 3) == 0x030201);
    static_assert(red_of(0x030201) == 1 && green_of(0x030201) == 2 && blue_of(0x030201) == 3);
    draw_context dc = draw_context::for_image(2, 2, rgb(10, 20, 30));
    EXPECT_EQ(dc.device_pixel(1, 1), rgb(10, 20, 30));
}

// ---------------------------------------------------------------- inverting modes

struct inverting_case {
    // Becomes part of a test name, so it must be unique in the table and hold nothing but letters,
    // digits and underscores.
    const char* name;
    // Called twice on the same context, so it has to set the same tools and draw the same figure
    // on both calls.
    std::function<void(draw_context&)> draw;
};

// The third segment runs back over the second: halfway from (10, 50) to (70, 10) lies (40, 30).
// The figure thus passes over some of its own pixels within one drawing.
const point zigzag[] = {{5, 5}, {40, 30}, {10, 50}, {70, 10}};
// One curve: the first and last points are its ends, the two between them pull it upwards.
const point bezier_pts[] = {{5, 55}, {20, 0}, {60, 0}, {75, 55}};

const inverting_case inverting_cases[] = {
    {"line", [](draw_context& dc) { dc.line({3, 4}, {77, 51}); }},
    {"dotted_line",
     [](draw_context& dc) {
         // The gaps matter here: the second drawing must begin its dots at the same place, or it
         // would turn pixels the first one left alone.
         dc.set_pen({1, pen_style::dot, light_grey});
         dc.line({30, 0}, {30, 60});
     }},
    {"dash_dot_wide_pen",
     [](draw_context& dc) {
         // A slightly sloping line with a wide pen, where the dashes have ends of their own that
         // must fall on the same pixels both times.
         dc.set_pen({5, pen_style::dash_dot, red});
         dc.line({0, 20}, {80, 25});
     }},
    {"polyline", [](draw_context& dc) { dc.polyline(zigzag); }},
    {"hollow_rectangle",
     [](draw_context& dc) {
         // With a hollow brush the inside stays as it was, so this case tests the outline by
         // itself.
         dc.set_brush({brush_style::hollow, white});
         dc.rectangle(10, 10, 70, 50);
     }},
    {"filled_rectangle",
     [](draw_context& dc) {
         // The hatch, like the dots of a line, has to land on the same pixels in both drawings.
         dc.set_brush({brush_style::cross, blue});
         dc.rectangle(10, 10, 70, 50);
     }},
    {"filled_polygon",
     [](draw_context& dc) {
         dc.set_brush({brush_style::solid, red});
         dc.polygon(zigzag);
     }},
    {"ellipse", [](draw_context& dc) { dc.ellipse(5, 5, 75, 55); }},
    {"pie", [](draw_context& dc) { dc.pie(5, 5, 75, 55, {80, 30}, {40, 0}); }},
    {"bezier", [](draw_context& dc) { dc.bezier(bezier_pts); }},
    {"text", [](draw_context& dc) { dc.text_out(4, 10, "Rubber"); }},
};

class InvertingDrawing
    : public testing::TestWithParam<std::tuple<draw_mode, inverting_case>> {};

TEST_P(InvertingDrawing, SecondDrawingRestoresTheImage) {
    const auto& [mode, c] = GetParam();
    draw_context dc = striped_image();
    const std::vector<colour> before = pixels_of(dc);
    // Set after the first snapshot and kept for both drawings. Inverting twice gives the old
    // colour back, and so does combining twice by exclusive or with the same pen colour.
    dc.set_draw_mode(mode);
    // A starting pen for the cases that choose none; a case may replace it.
    dc.set_pen({1, pen_style::solid, light_grey});
    c.draw(dc);
    // Without this check a figure that drew nothing would pass, since an untouched image is
    // trivially restored.
    EXPECT_GT(count_changed(before, pixels_of(dc)), 0);
    c.draw(dc);
    EXPECT_EQ(count_changed(before, pixels_of(dc)), 0);
}

// Two modes combined with eleven figures give 22 tests; the tuple holds the mode first and the
// case second, as the class declares it.
INSTANTIATE_TEST_SUITE_P(
    Figures, InvertingDrawing,
    testing::Combine(testing::Values(draw_mode::invert, draw_mode::xor_pen),
                     testing::ValuesIn(inverting_cases)),
    [](const auto& info) {
        // Each figure occurs once per mode, so the prefix is needed to keep the test names unique.
        return std::string(std::get<0>(info.param) == draw_mode::invert ? "invert_" : "xor_") +
               std::get<1>(info.param).name;
    });

// The frame's margin drag: a dotted light-grey line on black, drawn again where it was to
// erase it before the next one.
TEST(InvertingDrawing, MarginLineMovesWithoutTrail) {
    draw_context dc = draw_context::for_image(100, 40, black);
    dc.set_pen({1, pen_style::dot, light_grey});
    dc.set_draw_mode(draw_mode::xor_pen);
    dc.line({20, 0}, {20, 40});
    // Exclusive or with black leaves the pen's own colour, so the first dot reads as plain light
    // grey.
    EXPECT_EQ(dc.device_pixel(20, 0), light_grey);
    EXPECT_EQ(dc.device_pixel(21, 0), black);
    dc.line({20, 0}, {20, 40});
    dc.line({30, 0}, {30, 40});
    // Looks at the whole column, so that neither a leftover dot nor a dot turned on by the second
    // drawing goes unnoticed.
    for (int y = 0; y < 40; ++y) EXPECT_EQ(dc.device_pixel(20, y), black) << y;
    EXPECT_EQ(dc.device_pixel(30, 0), light_grey);
}

TEST(InvertingDrawing, InvertRectangleTurnsEachOutlinePixelOnce) {
    draw_context dc = draw_context::for_image(20, 20, white);
    dc.set_draw_mode(draw_mode::invert);
    dc.set_brush({brush_style::hollow, white});
    // Right and bottom are left out, so the outline runs along columns 2 and 11 and rows 3 and 8.
    dc.rectangle(2, 3, 12, 9);
    // A corner belongs to two sides. Were it turned once for each of them, it would be white
    // again, which is what these four points would show.
    for (const point corner : {point{2, 3}, point{11, 3}, point{2, 8}, point{11, 8}})
        EXPECT_EQ(dc.device_pixel(corner.x, corner.y), black) << corner.x << "," << corner.y;
    EXPECT_EQ(dc.device_pixel(5, 5), white);
    // The point named by the right and bottom arguments is already outside the figure.
    EXPECT_EQ(dc.device_pixel(12, 9), white);
}

// ---------------------------------------------------------------- figures and pixels

TEST(Figures, FilledRectangleCoversUpToRightAndBottomEdge) {
    draw_context dc = draw_context::for_image(20, 20, white);
    dc.set_pen({1, pen_style::solid, blue});
    dc.set_brush({brush_style::solid, red});
    // The outline takes columns 2 and 9 and rows 2 and 7, leaving columns 3 to 8 and rows 3 to 6
    // for the brush.
    dc.rectangle(2, 2, 10, 8);
    EXPECT_EQ(dc.device_pixel(2, 2), blue);
    EXPECT_EQ(dc.device_pixel(9, 7), blue);
    EXPECT_EQ(dc.device_pixel(5, 2), blue);
    EXPECT_EQ(dc.device_pixel(3, 3), red);
    EXPECT_EQ(dc.device_pixel(8, 6), red);
    EXPECT_EQ(dc.device_pixel(10, 5), white);
    EXPECT_EQ(dc.device_pixel(5, 8), white);

    // Without a pen the brush fills the outline's place too: columns 12 to 14 and rows 12 and 13
    // turn red.
    dc.set_pen({1, pen_style::none, black});
    dc.rectangle(12, 12, 15, 14);
    EXPECT_EQ(dc.device_pixel(12, 12), red);
    EXPECT_EQ(dc.device_pixel(14, 13), red);
    EXPECT_EQ(dc.device_pixel(15, 13), white);
    EXPECT_EQ(dc.device_pixel(14, 14), white);
}

TEST(Figures, LinesLeaveOutTheirLastPixel) {
    draw_context dc = draw_context::for_image(10, 10, white);
    // A fresh context draws with a solid black pen, so no tool is set here.
    dc.move_to({1, 1});
    dc.line_to({6, 1});
    dc.line_to({6, 5});
    EXPECT_EQ(dc.device_pixel(1, 1), black);
    EXPECT_EQ(dc.device_pixel(6, 1), black);  // drawn as the start of the second line
    EXPECT_EQ(dc.device_pixel(6, 4), black);
    EXPECT_EQ(dc.device_pixel(6, 5), white);
    // The current position moves to the end point although that pixel was not drawn; this is how a
    // following line_to joins on without a gap.
    EXPECT_EQ(dc.state().position, (point{6, 5}));
}

TEST(Figures, ArcRunsCounterClockwiseFromStartRay) {
    draw_context dc = draw_context::for_image(41, 41, white);
    // From the ray to the right round to the ray upwards: the upper right quarter only.
    dc.arc(0, 0, 41, 41, {40, 20}, {20, 0});
    // The centre is (20, 20), and the quarter is taken one pixel wider on both sides to allow for
    // rounding where the rays cut the circle. A quarter of radius 20 is about 31 pixels long, so
    // more than 20 must be found.
    int upper_right = 0, elsewhere = 0;
    for (int y = 0; y < 41; ++y)
        for (int x = 0; x < 41; ++x) {
            if (dc.device_pixel(x, y) != black) continue;
            (x >= 19 && y <= 21 ? upper_right : elsewhere) += 1;
        }
    EXPECT_GT(upper_right, 20);
    EXPECT_EQ(elsewhere, 0);
}

// The reach a figure sums piece by piece holds every pixel it draws, while a long diagonal's
// piece misses the corners its whole area covers: a painter may skip the figure there.
TEST(Figures, ReachPiecesHoldEveryPixelDrawnAndMissTheCornersOfADiagonal) {
    struct pen_case {
        const char* name;
        pen p;
    };
    // The thick pen spreads several pixels to either side of the ideal line, so the pieces have to
    // allow for the pen's width and not just for the points.
    const pen_case pens[] = {{"thin", {0, pen_style::solid, black}},
                             {"dotted", {1, pen_style::dot, black}},
                             {"thick", {9, pen_style::solid, black}}};
    for (const pen_case& c : pens) {
        SCOPED_TRACE(c.name);
        draw_context dc = draw_context::for_image(120, 90, white);
        dc.set_pen(c.p);
        // Figures drawn from here to end_reach are summed up; the single pieces are read after the
        // reach has ended.
        dc.begin_reach();
        const point zigzag[] = {{3, 4}, {115, 80}, {60, 85}, {2, 30}};
        dc.polyline(zigzag);
        dc.line({118, 2}, {70, 40});
        dc.arc(10, 10, 50, 40, {50, 25}, {30, 10});
        const draw_context::device_area whole = dc.end_reach();
        const std::vector<draw_context::reach_piece> pieces = dc.reach_pieces();
        // An assertion that stops the test, because pieces[0] is read further down.
        ASSERT_EQ(pieces.size(), 5u);  // three segments, a line and the arc's area
        int outside = 0;
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 120; ++x) {
                if (dc.device_pixel(x, y) == white) continue;
                // One pixel as an area whose right and bottom are left out, the form that both the
                // pieces and the whole are compared in.
                const draw_context::device_area pixel{x, y, x + 1, y + 1};
                const bool held = std::any_of(pieces.begin(), pieces.end(),
                                              [&](const draw_context::reach_piece& r) { return r.meets(pixel); });
                outside += held ? 0 : 1;
                EXPECT_TRUE(pixel.left >= whole.left && pixel.right <= whole.right && pixel.top >= whole.top &&
                            pixel.bottom <= whole.bottom);
            }
        EXPECT_EQ(outside, 0);
        // The first segment runs from the top left to the bottom right: its area holds the
        // other two corners, which it passes far from.
        const draw_context::reach_piece& diagonal = pieces[0];
        // The segment from (3, 4) to (115, 80) passes x = 60 at about y = 43, inside this box. At
        // x = 105 it is near y = 73 and at x = 13 near y = 11, far from the two corner boxes that
        // follow.
        EXPECT_TRUE(diagonal.meets({55, 38, 65, 48}));
        EXPECT_FALSE(diagonal.meets({100, 5, 110, 15}));
        EXPECT_FALSE(diagonal.meets({8, 60, 18, 70}));
    }
}

// Every pen style on figures that collapse to a point or a line must neither crash nor
// scribble; a zero-length line draws nothing at all.
TEST(Figures, DegenerateFiguresWithEveryPenStyle) {
    // Goes through the pen styles by number, with a fresh image for each style and width, so no
    // earlier figure can hide a stray pixel from the zero-length line's check.
    for (int style = 0; style <= 5; ++style)
        for (int width : {0, 1, 3}) {
            draw_context dc = draw_context::for_image(10, 10, white);
            const std::vector<colour> before = pixels_of(dc);
            dc.set_pen({width, static_cast<pen_style>(style), black});
            // A line leaves out its last pixel, and here the last pixel is also the first.
            dc.line({4, 4}, {4, 4});
            EXPECT_EQ(count_changed(before, pixels_of(dc)), 0) << style << " " << width;
            for (draw_mode m : {draw_mode::copy, draw_mode::invert}) {
                dc.set_draw_mode(m);
                dc.rectangle(4, 4, 4, 4);
                dc.ellipse(4, 4, 4, 9);
                dc.arc(4, 4, 4, 4, {4, 4}, {4, 4});
                // The box is not empty, but both ray points sit at its centre (4, 4), so neither
                // ray has a direction.
                dc.pie(3, 3, 5, 5, {4, 4}, {4, 4});
                // A single point makes no segment, while the four equal points below make segments
                // without length.
                const point one[] = {{4, 4}};
                const point same[] = {{4, 4}, {4, 4}, {4, 4}, {4, 4}};
                dc.polyline(one);
                dc.polygon(same);
                dc.bezier(same);
                dc.text_out(4, 4, "");
            }
        }
}

TEST(Pixels, SetAndReadInLogicalUnits) {
    draw_context dc = draw_context::for_image(10, 10, white);
    // Logical zero now lies at device (5, 5), so logical -5 is the first pixel and logical 5 would
    // be device 10, one past the last.
    dc.set_origin({5, 5});
    dc.set_pixel({-5, -5}, red);
    EXPECT_EQ(dc.device_pixel(0, 0), red);
    EXPECT_EQ(dc.get_pixel({-5, -5}), red);
    EXPECT_EQ(dc.get_pixel({5, 0}), std::nullopt);  // device (10, 5): outside
    dc.set_pixel({5, 0}, red);                       // ignored
    // Reading by device coordinates reports the outside in the same way, with an empty optional
    // instead of a colour.
    EXPECT_EQ(dc.device_pixel(-1, 0), std::nullopt);
}

TEST(Pictures, RgbBytesStretchAndCombine) {
    const std::uint8_t two[] = {255, 0, 0, 0, 0, 255};  // red, blue
    draw_context dc = draw_context::for_image(10, 4, white);
    // A picture of two pixels by one is stretched to four by two, so red covers columns 0 and 1
    // and blue columns 2 and 3.
    dc.draw_rgb_image(0, 0, 4, 2, two, 2, 1);
    EXPECT_EQ(dc.device_pixel(0, 0), red);
    EXPECT_EQ(dc.device_pixel(1, 1), red);
    EXPECT_EQ(dc.device_pixel(3, 1), blue);
    EXPECT_EQ(dc.device_pixel(4, 0), white);

    const std::vector<colour> before = pixels_of(dc);
    // Two pixels of three bytes need six bytes and the span holds five. The call has to refuse it
    // as a whole rather than draw the one complete pixel.
    dc.draw_rgb_image(6, 0, 8, 1, std::span(two, 5), 2, 1);  // one byte short: nothing
    EXPECT_EQ(count_changed(before, pixels_of(dc)), 0);
    // source_invert combines by exclusive or, so equal colours give black, and the same call
    // repeated below brings the old picture back.
    dc.draw_rgb_image(0, 0, 8, 4, two, 2, 1, blit_op::source_invert);
    EXPECT_EQ(dc.device_pixel(0, 0), black);  // red over red
    dc.draw_rgb_image(0, 0, 8, 4, two, 2, 1, blit_op::source_invert);
    EXPECT_EQ(count_changed(before, pixels_of(dc)), 0);
}

// ---------------------------------------------------------------- mapping

TEST(Mapping, ExtentsScaleEachAxis) {
    draw_context dc = draw_context::for_image(60, 60, white);
    dc.set_map_mode(map_mode::anisotropic);
    // The four pairs are logical origin, logical extent, device origin and device extent. A device
    // coordinate is (logical - logical origin) * device extent / logical extent + device origin,
    // here simply half the logical one.
    ASSERT_TRUE(dc.set_mapping({{0, 0}, {100, 100}, {0, 0}, {50, 50}}));
    EXPECT_EQ(dc.to_device({100, 100}), (point{50, 50}));
    EXPECT_EQ(dc.to_device({33, 10}), (point{17, 5}));  // 16.5 rounds away from zero
    // The way back multiplies by 100 / 50, so 50 becomes 100 and 25 becomes 50.
    EXPECT_EQ(dc.to_logical({50, 25}), (point{100, 50}));
    dc.set_pen({1, pen_style::none, black});
    dc.set_brush({brush_style::solid, red});
    // The edges are mapped first and the right and bottom then left out in device pixels: 100
    // becomes 50, and the last pixel filled is 49.
    dc.rectangle(0, 0, 100, 100);
    EXPECT_EQ(dc.device_pixel(0, 0), red);
    EXPECT_EQ(dc.device_pixel(49, 49), red);
    EXPECT_EQ(dc.device_pixel(50, 49), white);
    EXPECT_EQ(dc.device_pixel(49, 50), white);
}

TEST(Mapping, NegativeExtentTurnsTheYAxisUp) {
    draw_context dc = draw_context::for_image(100, 100, white);
    dc.set_map_mode(map_mode::anisotropic);
    // The device y is 50 - y / 2, so logical 100 lands on row 0 and -100 on row 100, while x grows
    // to the right as before.
    ASSERT_TRUE(dc.set_mapping({{0, 0}, {100, -100}, {50, 50}, {50, 50}}));
    EXPECT_EQ(dc.to_device({0, 100}), (point{50, 0}));
    EXPECT_EQ(dc.to_device({-100, -100}), (point{0, 100}));
    // A document rectangle, top above bottom, fills the same pixels as the screen rectangle.
    dc.fill_rect(10, 40, 30, 20, red);
    // Columns run from 50 + 10 / 2 = 55 up to but not including 65, rows from 50 - 40 / 2 = 30 up
    // to but not including 40. The edges left out are the right and lower ones on the device,
    // whichever way the logical axis points.
    EXPECT_EQ(dc.device_pixel(55, 30), red);
    EXPECT_EQ(dc.device_pixel(64, 39), red);
    EXPECT_EQ(dc.device_pixel(65, 39), white);
    EXPECT_EQ(dc.device_pixel(55, 40), white);
    EXPECT_EQ(dc.get_pixel({10, 39}), red);
}

TEST(Mapping, TextModeKeepsOriginsButNotExtents) {
    draw_context dc = draw_context::for_image(50, 50, white);
    // The mapping is accepted and stored whole even though the mode in force at the start uses
    // just its origins.
    ASSERT_TRUE(dc.set_mapping({{10, 10}, {100, 100}, {20, 0}, {50, 50}}));
    EXPECT_EQ(dc.to_device({10, 10}), (point{20, 0}));
    // Origins alone: 30 - 10 + 20 = 40 and 15 - 10 + 0 = 5.
    EXPECT_EQ(dc.to_device({30, 15}), (point{40, 5}));
    dc.set_map_mode(map_mode::anisotropic);
    // The extents stored earlier now count: 20 / 2 + 20 = 30, and 5 / 2 = 2.5 rounds to 3. No
    // second set_mapping is needed after the change of mode.
    EXPECT_EQ(dc.to_device({30, 15}), (point{30, 3}));
}

TEST(Mapping, ZeroExtentIsRefused) {
    draw_context dc = draw_context::for_image(10, 10, white);
    const mapping before = dc.state().maps;
    // A zero logical extent would be divided by on the way to the device, a zero device extent on
    // the way back. Either one is refused, on either axis, and the old mapping stays.
    EXPECT_FALSE(dc.set_mapping({{0, 0}, {0, 100}, {0, 0}, {50, 50}}));
    EXPECT_FALSE(dc.set_mapping({{0, 0}, {100, 100}, {0, 0}, {50, 0}}));
    EXPECT_EQ(dc.state().maps, before);
    draw_state s = dc.state();
    // set_state checks the mapping as well: a bad one is dropped and the old one kept, while the
    // other fields, such as the draw mode here, still take effect.
    s.maps.viewport_extent = {0, 1};
    s.mode = draw_mode::invert;
    dc.set_state(s);
    EXPECT_EQ(dc.state().maps, before);
    EXPECT_EQ(dc.state().mode, draw_mode::invert);
}

// ---------------------------------------------------------------- text

TEST(Text, ExtentGrowsWithTextAndFont) {
    draw_context dc = draw_context::for_image(10, 10, white);
    dc.set_font({.face = "Sans Serif", .height = 16});
    const text_size empty = dc.text_extent("");
    const text_size one = dc.text_extent("Mind");
    const text_size two = dc.text_extent("MindMind");
    EXPECT_EQ(empty.width, 0);
    EXPECT_GT(one.width, 0);
    // A little slack, since the advance of the doubled text need not be exactly twice the rounded
    // width of one.
    EXPECT_NEAR(two.width, 2 * one.width, 2);
    EXPECT_EQ(two.height, one.height);
    EXPECT_GE(one.height, 16);

    dc.set_font({.face = "Sans Serif", .height = 32});
    // Twice the font height must give clearly more width; one and a half times leaves room for
    // rounding and for how the font scales.
    EXPECT_GT(dc.text_extent("Mind").width, one.width * 3 / 2);
}

// A 20 MB label once took most of a gigabyte to lay out at each zoom: a text is laid out up
// to its first 64 KiB, cut before a character that would straddle the cut.
TEST(Text, OnlyATextsFirst64KiBAreLaidOut) {
    draw_context dc = draw_context::for_image(10, 10, white);
    dc.set_font({.face = "Sans Serif", .height = 16});
    const std::string head(64 * 1024, 'x');
    // Four MiB of further text must not change the width, so nothing past the first 64 KiB is
    // measured.
    EXPECT_EQ(dc.text_extent(head + std::string(4 << 20, 'x')).width, dc.text_extent(head).width);
    const std::string before(64 * 1024 - 1, 'x');
    // The two bytes of the character take offsets 65535 and 65536, on either side of the cut at
    // 65536. It is dropped whole, and the letters after it are not taken in its place.
    EXPECT_EQ(dc.text_extent(before + "\xc3\xa9" + "yyyy").width, dc.text_extent(before).width);
}

TEST(Text, ExtentIsInLogicalUnits) {
    draw_context dc = draw_context::for_image(10, 10, white);
    dc.set_font({.face = "Sans Serif", .height = 40});
    const text_size plain = dc.text_extent("Mapped text");
    dc.set_map_mode(map_mode::anisotropic);
    dc.set_mapping({{0, 0}, {100, -100}, {0, 0}, {50, 50}});  // half size, y up
    const text_size mapped = dc.text_extent("Mapped text");
    // The font is really laid out at half the size and its width scaled back up, so rounding to
    // device pixels shows and a tenth plus two units is allowed.
    EXPECT_NEAR(mapped.width, plain.width, plain.width / 10 + 2);
    EXPECT_NEAR(mapped.height, plain.height, plain.height / 10 + 2);
}

// Widths are kept per drawing font: a font height and a zoom that give the same pixel size
// share them, and a weight or slant apart never takes another's. Each case is measured
// after the one before, so that a kept width given to the wrong font shows.
TEST(Text, KeptWidthsAreThoseOfTheDrawingFont) {
    struct font_case {
        int height, weight;
        bool italic;
        // One logical unit is scale_num / scale_den device pixels; 1 and 2 therefore stand for a
        // view at half size.
        int scale_num, scale_den;  // logical unit to device pixels
    };
    // The first six cases all come to 20 device pixels, for instance 40 * 1 / 2 and 10 * 2 / 1,
    // and differ in weight or slant; the last two come to 21. Neighbours in the table thus either
    // must share their widths or must not.
    const font_case cases[] = {
        {20, 400, false, 1, 1}, {40, 400, false, 1, 2}, {40, 700, false, 1, 2}, {20, 700, false, 1, 1},
        {10, 400, true, 2, 1},  {20, 400, true, 1, 1},  {21, 400, false, 1, 1}, {42, 400, false, 1, 2},
    };
    const std::string text = "Kept per drawing font: Wij 0123";
    for (const font_case& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) + " " + std::to_string(c.weight) + (c.italic ? " italic" : ""));
        draw_context dc = draw_context::for_image(10, 10, white);
        dc.set_map_mode(map_mode::anisotropic);
        // The ratio of device to logical extent is scale_num / scale_den on both axes, with y
        // turned upwards.
        dc.set_mapping({{0, 0}, {100 * c.scale_den, -100 * c.scale_den}, {0, 0}, {100 * c.scale_num, 100 * c.scale_num}});
        dc.set_font({.face = "Sans Serif", .height = c.height, .weight = c.weight, .italic = c.italic});
        QFont own(QStringLiteral("Sans Serif"));
        // The division leaves no remainder for any case in the table, so the reference font has
        // exactly the size meant.
        own.setPixelSize(c.height * c.scale_num / c.scale_den);
        own.setWeight(static_cast<QFont::Weight>(c.weight));
        own.setItalic(c.italic);
        const double device = QFontMetrics(own).horizontalAdvance(QString::fromStdString(text));
        // The reference is measured in device pixels and has to be brought back to logical units
        // before the two can be compared.
        EXPECT_NEAR(dc.text_extent(text).width, device * c.scale_den / c.scale_num, 1.0);
    }
}

// A zoom keeps tens of thousands of widths of one font: each kept width, asked again after
// the others were added and the widths kept so far moved to more room, is its own text's,
// also for texts that begin or end another.
TEST(Text, ManyKeptWidthsStayEachTextsOwn) {
    draw_context dc = draw_context::for_image(10, 10, white);
    dc.set_font({.face = "Sans Serif", .height = 15});
    std::vector<std::string> texts;
    // The number at the end makes every text different, while the run of up to 36 letters before
    // it gives many of them a common beginning.
    for (int i = 0; i < 3000; ++i) texts.push_back(std::string(static_cast<std::size_t>(i % 37), i % 2 ? 'W' : 'i') + std::to_string(i));
    // Bare runs of W, from the empty text to 39 letters, are the beginnings of many texts above
    // and of each other.
    for (int i = 0; i < 40; ++i) texts.push_back(std::string(static_cast<std::size_t>(i), 'W'));
    std::vector<int> first;
    // The first pass measures every text once, before any of them is asked for again.
    for (const std::string& t : texts) first.push_back(dc.text_extent(t).width);
    QFont own(QStringLiteral("Sans Serif"));
    own.setPixelSize(15);
    const QFontMetrics fm(own);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i]);
        // A second asking must give exactly the first answer; the next check ties that answer to
        // the toolkit's own measure, so a width wrong both times is noticed too.
        EXPECT_EQ(dc.text_extent(texts[i]).width, first[i]);
        EXPECT_NEAR(first[i], fm.horizontalAdvance(QString::fromStdString(texts[i])), 1.0);
    }
}

TEST(Text, BackgroundModeDecidesTheCell) {
    for (background_mode mode : {background_mode::opaque, background_mode::transparent}) {
        draw_context dc = draw_context::for_image(60, 30, white);
        dc.set_font({.height = 16});
        dc.set_background(mode, red);
        dc.set_text_colour(blue);
        // Two thin letters leave most of their cell to the background, which makes the count of
        // red pixels telling.
        dc.text_out(2, 2, "ii");
        const text_size cell = dc.text_extent("ii");
        int reds = 0, blues = 0;
        // The point given to text_out is the cell's top left corner, and text_extent gives the
        // cell's size.
        for (int y = 2; y < 2 + cell.height; ++y)
            for (int x = 2; x < 2 + cell.width; ++x) {
                reds += dc.device_pixel(x, y) == red;
                // Counts whatever is neither background nor paper, so blended pixels at the edges
                // of the letters are taken for text as well.
                blues += dc.device_pixel(x, y) != red && dc.device_pixel(x, y) != white;
            }
        EXPECT_GT(blues, 0);
        if (mode == background_mode::opaque) EXPECT_GT(reds, cell.width * cell.height / 2);
        else EXPECT_EQ(reds, 0);
        // Just right of the cell the paper must still be white: the background colour does not
        // spread past the measured width.
        EXPECT_EQ(dc.device_pixel(2 + cell.width + 2, 2), white);
    }
}


// ---------------------------------------------------------------- batches and clips

// A mixed drawing that changes the tools between figures, inverts, fills and writes text.
void mixed_drawing(draw_context& dc) {
    dc.set_map_mode(map_mode::anisotropic);
    // Twenty logical units make one pixel, with the origin at the centre of a 120 by 80 image and
    // y upwards. The rectangle from (-500, 300) to (200, -100) thus covers columns 35 to 69 and
    // rows 25 to 44.
    dc.set_mapping({{0, 0}, {1600, 1600}, {60, 40}, {80, -80}});
    dc.set_pen({3, pen_style::solid, red});
    dc.set_brush({brush_style::solid, blue});
    dc.rectangle(-500, 300, 200, -100);
    dc.set_pen({1, pen_style::dash, black});
    dc.set_brush({brush_style::cross, rgb(0, 128, 0)});
    dc.ellipse(-100, 600, 600, 0);
    dc.fill_rect(300, -200, 500, -400, light_grey);
    dc.set_text_colour(red);
    dc.set_background(background_mode::transparent, white);
    dc.set_font({.height = 90});
    dc.draw_text(-700, 700, 700, 400, "Label & text", text_flag::centre | text_flag::single_line);
    dc.set_font({.height = 90, .escapement = 900});
    dc.text_out(-650, -300, "Up");
    dc.set_font({.height = 90});
    // Inverting depends on what lies beneath, so this rectangle shows whether the earlier figures
    // were drawn before it and in their order.
    dc.set_draw_mode(draw_mode::invert);
    dc.rectangle(-300, 100, 300, -300);
    // Back to plain copying, so that the curve and the polygon cover what they meet.
    dc.set_draw_mode(draw_mode::copy);
    const point curve[] = {{-700, -700}, {-300, 0}, {300, -700}, {700, 0}};
    dc.bezier(curve);
    const point tri[] = {{0, -500}, {200, -700}, {-200, -700}};
    dc.set_brush({brush_style::solid, rgb(200, 200, 0)});
    dc.polygon(tri);
}

TEST(Batch, DrawsTheSamePixelsAsSeparateFigures) {
    draw_context plain = draw_context::for_image(120, 80, white);
    mixed_drawing(plain);
    draw_context batched = draw_context::for_image(120, 80, white);
    batched.begin_batch();
    mixed_drawing(batched);
    // The batch has to be ended before the pixels are read and compared.
    batched.end_batch();
    // More than 1000 of the 9600 pixels must have changed, or two blank images would count as
    // equal.
    EXPECT_GT(count_changed(pixels_of(plain), std::vector<colour>(120 * 80, white)), 1000);
    EXPECT_EQ(count_changed(pixels_of(plain), pixels_of(batched)), 0);
}

TEST(Batch, ClipKeepsPixelsOutsideAndMatchesInside) {
    draw_context plain = draw_context::for_image(120, 80, white);
    mixed_drawing(plain);
    for (bool batch : {false, true}) {
        draw_context clipped = draw_context::for_image(120, 80, white);
        // Given in device pixels, so the mapping set inside mixed_drawing does not move it:
        // columns 30 to 89 and rows 20 to 59 stay open.
        clipped.set_device_clip(30, 20, 90, 60);
        if (batch) clipped.begin_batch();
        mixed_drawing(clipped);
        // Also called on the pass that opened no batch, where it has nothing to finish.
        clipped.end_batch();
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 120; ++x) {
                const bool inside = x >= 30 && x < 90 && y >= 20 && y < 60;
                // A figure cut by the clip must keep the pixels it has without one, so its shape,
                // dashes and hatch may not start afresh at the clip's edge.
                if (inside) ASSERT_EQ(clipped.device_pixel(x, y), plain.device_pixel(x, y)) << x << "," << y;
                else ASSERT_EQ(clipped.device_pixel(x, y), white) << x << "," << y;
            }
    }
}

// ---------------------------------------------------------------- thin lines

// Thin lines go straight into the image's rows; the toolkit's painter, given the same
// stepped pixels as points, must come out the same for every line.
struct thin_line_case {
    const char* name;
    std::function<void(draw_context&)> draw;
};

// A colour per figure, so that the order in which pixels are written shows.
colour shade(int i) { return rgb(40 * i % 256, 255 - 30 * i % 256, 90 + 50 * i % 166); }

const thin_line_case thin_line_cases[] = {
    {"every_octant",
     [](draw_context& dc) {
         // Twenty-four ends round the centre (40, 30): steep and flat slopes on all sides,
         // straight lines along both axes, and two diagonals one step long.
         const point ends[] = {{75, 35}, {75, 50}, {68, 58}, {60, 59}, {45, 59}, {40, 59}, {35, 59}, {20, 58},
                               {12, 58}, {5, 50},  {5, 30},  {5, 25},  {5, 10},  {12, 2},  {20, 2},  {40, 1},
                               {45, 2},  {60, 2},  {68, 2},  {75, 10}, {75, 25}, {79, 30}, {41, 31}, {39, 29}};
         int i = 0;
         for (const point& end : ends) {
             // Changes the colour but keeps the style, which the test has put into the context
             // before calling the case.
             dc.set_pen({1, dc.state().pen.style, shade(++i)});
             dc.line({40, 30}, end);
         }
     }},
    {"lengths_zero_and_one",
     [](draw_context& dc) {
         int i = 0;
         // Nine offsets from (-1, -1) to (1, 1), among them (0, 0), the line without length. Each
         // is drawn once as it is and once doubled.
         for (int dy = -1; dy <= 1; ++dy)
             for (int dx = -1; dx <= 1; ++dx) {
                 // Four places to a row, 20 columns and 15 rows apart, so the short lines do not
                 // touch.
                 const point a{10 + 20 * (i % 4), 10 + 15 * (i / 4)};
                 dc.set_pen({0, dc.state().pen.style, shade(++i)});
                 dc.line(a, {a.x + dx, a.y + dy});
                 dc.line({a.x + 5, a.y}, {a.x + 5 + 2 * dx, a.y + 2 * dy});
             }
     }},
    {"beyond_the_edges",
     [](draw_context& dc) {
         // The image is 80 by 60. Some lines start thousands of pixels away, some run along the
         // outermost row or column, and two miss the image altogether. Cutting a line at the edge
         // must not shift the steps or dashes that remain visible.
         const point lines[][2] = {{{-5000, -3000}, {5000, 3100}}, {{-20, 70}, {100, -10}}, {{0, 0}, {80, 0}},
                                   {{79, -5}, {79, 65}},         {{-3, 59}, {90, 59}},   {{30, 80}, {50, -20}},
                                   {{80, 60}, {0, 0}},           {{-100, 10}, {-1, 40}}, {{5, 61}, {70, 61}}};
         int i = 0;
         for (const auto& l : lines) {
             dc.set_pen({1, dc.state().pen.style, shade(++i)});
             dc.line(l[0], l[1]);
         }
     }},
    {"polyline_dashes_run_across_corners",
     [](draw_context& dc) {
         const point zig[] = {{2, 2}, {70, 8}, {8, 20}, {75, 55}, {75, 30}, {40, 30}, {-10, 50}};
         dc.polyline(zig);
         // Lines joined through the current position instead of a list of points: the second
         // starts at (30, 40), where the first ended.
         dc.move_to({3, 57});
         dc.line_to({30, 40});
         dc.line_to({30, 57});
     }},
    {"polygon_outline_over_its_fill",
     [](draw_context& dc) {
         // The outline is written by the code under test over a fill, so the order of the two
         // shows in the pixels along the edge.
         dc.set_brush({brush_style::solid, blue});
         const point tri[] = {{5, 55}, {40, 3}, {78, 50}};
         dc.polygon(tri);
         dc.set_brush({brush_style::cross, red});
         const point box[] = {{20, 20}, {60, 20}, {60, 45}, {20, 45}};
         dc.polygon(box);
     }},
    {"arcs_and_curves",
     [](draw_context& dc) {
         // An arc larger than the image, of which just parts are visible.
         dc.arc(-30, -20, 110, 90, {100, 10}, {-20, 10});
         // Start and end rays are the same here, the border case between no arc and the whole way
         // round.
         dc.arc(10, 5, 70, 55, {40, 0}, {40, 0});
         // Seven points make two curves, the first ending and the second beginning at (90, 5).
         const point curves[] = {{-10, 50}, {20, -40}, {60, 120}, {90, 5}, {40, 30}, {0, 20}, {10, 58}};
         dc.bezier(curves);
     }},
    {"scaled_and_turned",
     [](draw_context& dc) {
         dc.set_map_mode(map_mode::anisotropic);
         // Thirty-two logical units make one pixel, y upwards from the centre (40, 30). The second
         // line below rises by 37 units, little more than one pixel, over a run of 50 pixels.
         dc.set_mapping({{0, 0}, {1600, 1600}, {40, 30}, {50, -50}});
         dc.line({-1500, -1100}, {1400, 1200});
         dc.line({-700, 0}, {900, 37});
         const point pts[] = {{-900, 900}, {-100, -800}, {333, 555}, {1000, -1000}};
         dc.polyline(pts);
     }},
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const thin_line_case& c, std::ostream* os) { *os << c.name; }

class ThinLines : public testing::TestWithParam<thin_line_case> {
protected:
    // The switch outlives a context and is left on by the last pass of the test, or by an
    // assertion that ends it early; without this reset later tests would draw through the painter.
    void TearDown() override { detail::draw_thin_lines_through_painter(false); }
};

TEST_P(ThinLines, WrittenPixelsMatchThePainters) {
    const thin_line_case& c = GetParam();
    // Five styles, two backgrounds, clipped or not and batched or not give 40 combinations for
    // each case, each drawn once by either route.
    for (int style = 0; style <= 4; ++style)
        for (background_mode background : {background_mode::transparent, background_mode::opaque})
            for (bool clipped : {false, true})
                for (bool batch : {false, true}) {
                    SCOPED_TRACE(testing::Message() << "style " << style << " opaque " << (background == background_mode::opaque)
                                                    << " clipped " << clipped << " batch " << batch);
                    std::vector<colour> pixels[2];
                    for (bool through_painter : {false, true}) {
                        // Set before the context is made and anything is drawn, so that the whole
                        // picture comes from one route.
                        detail::draw_thin_lines_through_painter(through_painter);
                        draw_context dc = striped_image();
                        if (clipped) dc.set_device_clip(13, 9, 67, 47);
                        if (batch) dc.begin_batch();
                        // Must come before the case runs, since the cases copy the style out of
                        // the context's state.
                        dc.set_pen({1, static_cast<pen_style>(style), black});
                        dc.set_background(background, light_grey);
                        c.draw(dc);
                        dc.end_batch();
                        // The flag serves as the index: 0 holds the directly written pixels, 1
                        // those of the painter.
                        pixels[through_painter] = pixels_of(dc);
                    }
                    // The painter's picture must differ from the bare stripes, or the comparison
                    // below could hold between two images without lines.
                    EXPECT_GT(count_changed(pixels_of(striped_image()), pixels[1]), 0);
                    ASSERT_EQ(count_changed(pixels[0], pixels[1]), 0);
                }
}

INSTANTIATE_TEST_SUITE_P(Figures, ThinLines, testing::ValuesIn(thin_line_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- windows

class WindowDrawing : public testing::Test {
protected:
    void SetUp() override {
        window_spec desc;
        desc.kind = window_kind::frame;
        desc.title = "draw";
        desc.rect = {40, 40, 340, 240};
        desc.visible = true;
        win = create_window(desc);
        // The backing image is looked for after the pending events have run; if it is still
        // missing, the assertion keeps the test body from running.
        process_pending_events();
        ASSERT_NE(detail::backing_store(win), nullptr);
    }
    void TearDown() override {
        // One of the tests destroys the window itself, so tear-down asks first.
        if (is_window(win)) destroy_window(win);
        process_pending_events();
    }
    window_id win = no_window;
};

TEST_F(WindowDrawing, DrawsIntoTheBackingImage) {
    {
        draw_context dc = draw_context::for_window(win);
        ASSERT_TRUE(dc.valid());
        EXPECT_EQ(dc.window(), win);
        const QImage* backing = detail::backing_store(win);
        EXPECT_EQ(dc.width(), backing->width());
        EXPECT_EQ(dc.height(), backing->height());
        dc.fill_rect(0, 0, dc.width(), dc.height(), black);
        dc.set_brush({brush_style::solid, red});
        dc.set_pen({1, pen_style::none, black});
        dc.rectangle(10, 10, 20, 20);
    }
    // Fetched again after the drawing context has ended, rather than kept from inside the block.
    const QImage* backing = detail::backing_store(win);
    EXPECT_EQ(backing->pixel(15, 15) & 0xFFFFFF, 0xFF0000u);  // the toolkit's 0xRRGGBB
    // Outside the rectangle the black fill must remain; the mask takes away the alpha byte before
    // comparing.
    EXPECT_EQ(backing->pixel(25, 25) & 0xFFFFFF, 0u);
    process_pending_events();
}

// A resize keeps the picture where the new size reaches; what a smaller size gave up comes
// back white when the window grows again, whatever the pixels held before.
TEST_F(WindowDrawing, AResizeKeepsThePictureWhereItReachesAndWhiteBeyond) {
    {
        draw_context dc = draw_context::for_window(win);
        dc.fill_rect(0, 0, dc.width(), dc.height(), black);
    }
    // The size is copied, because the resizes below may replace the image it was read from.
    const QSize first = detail::backing_store(win)->size();
    move_window(win, {40, 40, 140, 120});
    process_pending_events();
    // Makes sure the window really became smaller, since otherwise nothing was given up and the
    // white checks would test something else.
    ASSERT_LT(detail::backing_store(win)->width(), first.width());
    move_window(win, {40, 40, 440, 340});
    process_pending_events();
    const QImage* backing = detail::backing_store(win);
    ASSERT_GT(backing->width(), first.width());
    ASSERT_GT(backing->height(), first.height());
    // The top left corner lay within every size, so its black must have survived both moves.
    EXPECT_EQ(backing->pixel(0, 0) & 0xFFFFFF, 0u);
    // The last pixel of the first size, which the smaller window gave up, then the first column
    // that size never had, then the far corner of the new one.
    for (const QPoint at : {QPoint(first.width() - 1, first.height() - 1), QPoint(first.width(), 0),
                            QPoint(backing->width() - 1, backing->height() - 1)})
        EXPECT_EQ(backing->pixel(at) & 0xFFFFFF, 0xFFFFFFu) << at.x() << "," << at.y();
}

TEST_F(WindowDrawing, WindowKeepsItsStateBetweenContexts) {
    {
        draw_context dc = draw_context::for_window(win);
        dc.set_draw_mode(draw_mode::invert);
        dc.set_pen({1, pen_style::dot, light_grey});
        dc.set_font({.height = 30});
    }
    // A new context starts from the state the earlier one left on the window, not from the
    // defaults.
    draw_context again = draw_context::for_window(win);
    EXPECT_EQ(again.state().mode, draw_mode::invert);
    EXPECT_EQ(again.state().pen, (pen{1, pen_style::dot, light_grey}));
    EXPECT_EQ(again.state().font.height, 30);
    // Two contexts of one window share it.
    draw_context other = draw_context::for_window(win);
    other.set_draw_mode(draw_mode::copy);
    // The change made through the other context is seen here, so the state is shared and not
    // copied when a context is made.
    EXPECT_EQ(again.state().mode, draw_mode::copy);
}

TEST_F(WindowDrawing, ContextOfAGoneWindowDrawsNothing) {
    // The context is made while the window lives and outlasts it, so it has to notice the loss by
    // itself.
    draw_context dc = draw_context::for_window(win);
    destroy_window(win);
    process_pending_events();
    EXPECT_FALSE(dc.valid());
    // From here on setting, drawing and measuring must all be harmless: reads give an empty
    // optional and the text's size is zero.
    dc.set_pen({3, pen_style::solid, red});
    dc.line({0, 0}, {50, 50});
    dc.text_out(0, 0, "gone");
    EXPECT_EQ(dc.get_pixel({1, 1}), std::nullopt);
    EXPECT_EQ(dc.text_extent("gone"), (text_size{}));
    EXPECT_FALSE(draw_context::for_window(no_window).valid());
}

// A window scrolled by a few steps and painted only where each step uncovered must show what
// a paint of the whole window shows: thin arcs and curves long and steep enough that the
// uncovered strips cut them anywhere along their way, solid and dotted.
TEST(WindowScroll, ThinCurvesInTheUncoveredStripsMatchAWholePaint) {
    // Captured by reference, so each paint sees the scroll position of that moment.
    point offset{0, 0};
    auto paint = [&offset](window_id w, const event& e) -> result {
        if (e.kind != event_kind::update) return std::nullopt;
        draw_context dc = draw_context::for_window(w);
        // Drawing is held to the area the event names, so a strip is painted by figures cut at its
        // edges.
        dc.set_device_clip(e.left, e.top, e.right, e.bottom);
        dc.begin_batch();
        dc.set_origin({0, 0});  // the window keeps the origin of its last paint
        dc.fill_rect(e.left, e.top, e.right, e.bottom, white);
        // After the white fill, which is in window coordinates, the figures are moved by the
        // distance scrolled so far.
        dc.set_origin(offset);
        int i = 0;
        for (pen_style style : {pen_style::solid, pen_style::dot}) {
            // Shifts the dotted set so that it does not lie on the solid one.
            const int shift = style == pen_style::dot ? 37 : 0;
            dc.set_pen({1, style, shade(++i)});
            // The box is thousands of pixels in size, so the window sees a short, nearly straight
            // piece of an arc that begins and ends far outside.
            dc.arc(-2900 + shift, -150, 3310 + shift, 9071, {3000, 4000}, {-2000, 4000});
            dc.set_pen({1, style, shade(++i)});
            dc.arc(-11 + shift, -60, 8613 + shift, 2205, {0, 0}, {9000, 1000});
            dc.set_pen({1, style, shade(++i)});
            const point steep[] = {{20 + shift, -400}, {400 + shift, 300}, {-300 + shift, 500}, {251 + shift, 1100}};
            dc.bezier(steep);
            dc.set_pen({1, style, shade(++i)});
            const point flat[] = {{-700, 30 + shift}, {100, 400 + shift}, {200, -300 + shift}, {1000, 170 + shift}};
            dc.bezier(flat);
        }
        dc.end_batch();
        return 0;
    };
    const window_id win = create_window({window_kind::frame, no_window, "scroll", {40, 40, 340, 240}, false, true, paint});
    process_pending_events();
    // Steps along one axis uncover a single strip, the last two uncover strips on both. Together
    // they move the picture by (-24, -32).
    const point steps[] = {{0, -13}, {0, -13}, {-17, 0}, {0, 29}, {11, 0}, {0, -7}, {-23, -31}, {5, 3}};
    for (const point& step : steps) {
        // Moved before scrolling, because the paint of the uncovered strip must already use the
        // new position.
        offset = {offset.x + step.x, offset.y + step.y};
        scroll_window(win, step.x, step.y);
        // Run after each step, so that every strip is painted at its own offset before the next
        // scroll moves it.
        process_pending_events();
    }
    // A copy of its own, as the full repaint below writes into the same backing image.
    const QImage scrolled = detail::backing_store(win)->copy();
    // Asks for the whole window again at the unchanged offset, which gives the picture the strips
    // must add up to.
    invalidate(win);
    process_pending_events();
    const QImage whole = *detail::backing_store(win);
    ASSERT_EQ(scrolled.size(), whole.size());
    int differ = 0, drawn = 0;
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x) {
            differ += scrolled.pixel(x, y) != whole.pixel(x, y) ? 1 : 0;
            drawn += (whole.pixel(x, y) & 0xFFFFFF) != 0xFFFFFFu ? 1 : 0;
        }
    // Enough curve pixels must be visible for equality to mean anything; two white windows would
    // match as well.
    EXPECT_GT(drawn, 500);
    EXPECT_EQ(differ, 0);
    destroy_window(win);
    process_pending_events();
}

}  // namespace
}  // namespace mdr::gui
