// Object drawing: each shape code leaves its rectangle in the object rectangle cache with its
// slide flags, the Box depth follows the contents' length, Symbols keep their text upright and
// inside their rectangle, icons and pictures show their pictures (or fall back), unknown codes and
// non-numeric angles draw nothing, and no size or place from a document breaks the drawing.
#include "document/para_codes.h"
#include "render/object_drawing.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/hooks.h"
#include "document/params.h"
#include "document/pictures.h"
#include "platform/clock.h"
#include "platform/pictkit/bmp.h"
#include "platform/pictkit/pictkit.h"
#include "render/picture_cache.h"
#include "shell/util/numeric.h"
#include "support/document_fixture.h"
#include "support/picture_files.h"
#include "support/temp_folder.h"
#include "viewport/drawn_rects.h"
#include "viewport/palette.h"

namespace mdr {
namespace {

using gui::point;

// The fixture maps 1600 units onto these 400 pixels, so one pixel covers 4 units and document
// points from about -800 to 800 fall on the image.
constexpr int image_side = 400;
constexpr gui::colour red = gui::rgb(255, 0, 0);
constexpr gui::colour blue = gui::rgb(0, 0, 255);

// The part of a cache row that the tests compare: the rectangle and both slide flags. The
// defaulted comparison covers all three, so a right rectangle with a wrong flag still fails.
struct recorded {
    rect r;
    int slide_vertical = 0;
    int slide_horizontal = 0;
    friend bool operator==(const recorded&, const recorded&) = default;
};

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the same
// namespace as recorded. It makes a failed comparison show left, top, right, bottom and the
// slides, vertical first.
void PrintTo(const recorded& x, std::ostream* os) {
    *os << "(" << x.r.left << ", " << x.r.top << ", " << x.r.right << ", " << x.r.bottom << ") slides ("
        << x.slide_vertical << ", " << x.slide_horizontal << ")";
}

// Gives each test a white image mapped like the view and an empty rectangle cache. The cache is
// emptied both before and after a test, because it is shared state that outlives the fixture
// object.
class ObjectDrawing : public testing_support::document_fixture {
protected:
    // changed_pixels and drawn_bounds take white as "nothing drawn here", so the ground has to
    // stay white for them to mean anything.
    gui::draw_context dc = gui::draw_context::for_image(image_side, image_side, gui::white);

    void SetUp() override {
        // The base fixture goes first; the cache and the hook set below then have their values
        // when the test body starts.
        document_fixture::SetUp();
        objrect_.clear();
        // No picture file can be found under this folder, so shapes are drawn here without their
        // icon pictures. PictureDrawing replaces the hook after calling this SetUp.
        hooks::document.program_folder_file = [](const std::string& name) { return "/nonexistent/" + name; };
        // The view's mapping: 1600 units across the image, Y up, the origin in the middle.
        const int e = mul_div(400, 400, 100);
        // e is 400 * 400 / 100 = 1600 units, shown on 400 pixels from the image's middle. The
        // Object's centre (100, -50) thus falls at x = 200 + 100 / 4 = 225 and about 12 pixels
        // below the middle. The negative vertical extent is what turns Y upwards.
        dc.set_map_mode(gui::map_mode::anisotropic);
        dc.set_mapping({{0, 0}, {e, e}, {image_side / 2, image_side / 2}, {image_side, -image_side}});
        // What the painter selects before each Object.
        dc.set_pen({1, gui::pen_style::solid, gui::black});
        dc.set_brush({gui::brush_style::solid, gui::white});
        dc.set_text_colour(gui::black);
        dc.set_background(gui::background_mode::transparent, gui::white);
        // The test of the unturned Symbol expects to find this height still selected after the
        // drawing.
        dc.set_font({"Sans Serif", -52});
    }
    void TearDown() override {
        objrect_.clear();
        document_fixture::TearDown();
    }

    // An Object at (100, -50) of Size 15 with a label 80 units wide and label height 29.
    static object_draw_args args(int shape) {
        object_draw_args a;
        a.shape = shape;
        // Just a number for shapes that are drawn from these arguments alone. Tests that depend on
        // stored contents, geometry or pictures replace it with the number that set_object
        // returned.
        a.ref = 7;
        // An empty label keeps text out of the pixel checks, while text_w and font_h below still
        // give the shape a label to measure itself by.
        a.text = "";
        a.x = 100;
        a.y = -50;
        a.font_h = 29;
        a.text_w = 80;
        a.size = 15;
        a.colour_index = 4;
        // Zero also reads as a number, which a Symbol needs for its angle; with an empty extension
        // it would draw nothing.
        a.extension = "0";
        return a;
    }

    // Copies the cache in its own order, so the result stays valid when a test clears the cache or
    // draws again.
    std::vector<recorded> rows() const {
        std::vector<recorded> out;
        for (const object_rect_row& row : objrect_)
            out.push_back({row.r, row.slide_vertical, row.slide_horizontal});
        return out;
    }
    // Returns nothing when the cache holds no row or more than one. Comparing the result with an
    // expected row therefore checks the count together with the values.
    std::optional<recorded> only_row() const {
        const std::vector<recorded> all = rows();
        if (all.size() != 1) return std::nullopt;
        return all.front();
    }

    // Takes document coordinates, not pixels. When get_pixel has no value for the point, the
    // result is 0xFFFFFFFF instead of an error.
    gui::colour at(int x, int y) const { return dc.get_pixel({x, y}).value_or(0xFFFFFFFF); }

    // Whether the colour appears within a pixel of the document point.
    bool near(int x, int y, gui::colour c) const {
        // The 3 by 3 block of pixels reaches about 4 units to each side of the point, which allows
        // for the rounding of a line's position to a pixel. Use at() where the exact pixel
        // matters.
        const point d = dc.to_device({x, y});
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (dc.device_pixel(d.x + dx, d.y + dy) == c) return true;
        return false;
    }

    // Drawing in white cannot be seen by this count: zero means that no other colour was left, not
    // that no drawing call was made.
    int changed_pixels() const {
        int n = 0;
        for (int y = 0; y < image_side; ++y)
            for (int x = 0; x < image_side; ++x) n += dc.device_pixel(x, y) != gui::white;
        return n;
    }

    // The document rectangle (left, top, right, bottom) around every pixel that is not white.
    std::optional<rect> drawn_bounds() const {
        // Stays empty when the whole image is white, so a caller has to test the result before
        // reading its edges.
        std::optional<rect> out;
        for (int y = 0; y < image_side; ++y)
            for (int x = 0; x < image_side; ++x) {
                if (dc.device_pixel(x, y) == gui::white) continue;
                const point p = dc.to_logical({x, y});
                // The first coloured pixel starts the rectangle; starting from zeros would wrongly
                // pull the origin into it.
                if (!out) out = rect{p.x, p.y, p.x, p.y};
                out->left = std::min(out->left, p.x);
                out->right = std::max(out->right, p.x);
                // Y points up in the document, so the top is the largest y and the bottom the
                // smallest, the reverse of the pixel rows.
                out->top = std::max(out->top, p.y);
                out->bottom = std::min(out->bottom, p.y);
            }
        return out;
    }
};

// ---------------------------------------------------------------- recorded rectangles

struct shape_case {
    const char* name;
    int shape;
    // 1 asks for the alternative form of the shape code, such as the shaded ellipse, the
    // parallelogram or the capsule.
    int alt_shape;
    int rotate;
    // Size 0 overrides the shape code: its row expects a plain square of 15 units to each side of
    // the centre and no slides.
    int size;
    // For the box, half the label and the Size make 40 + 15 = 55, hence 45 to 155 around X = 100;
    // the label height and the Size make 29 + 15 = 44, hence -6 to -94 around Y = -50.
    recorded expected;
};

// Object at (100, -50), Size 15 (s = 10), label 80 wide, label height 29.
const shape_case shape_cases[] = {
    {"size 0 of any shape", 161, 0, 0, 0, {{85, -35, 115, -65}, 0, 0}},
    {"box", 161, 0, 0, 15, {{45, -6, 155, -94}, 0, 1}},
    {"bar", 160, 0, 0, 15, {{45, -6, 155, -94}, 0, 1}},
    {"bar without its width parameter", 160, 1, 0, 15, {{45, -6, 155, -94}, 0, 1}},
    {"ellipse", 162, 0, 0, 15, {{-80, 40, 280, -140}, 0, 1}},
    {"shaded ellipse", 162, 1, 0, 15, {{-80, 40, 280, -140}, 0, 1}},
    {"rotated ellipse", 162, 0, 1, 15, {{10, 130, 190, -230}, 0, 1}},
    {"circle", 164, 0, 0, 15, {{-15, 65, 215, -165}, 1, 1}},
    {"square", 166, 0, 0, 15, {{-20, 70, 220, -170}, 1, 1}},
    {"rounded square", 166, 1, 0, 15, {{-20, 70, 220, -170}, 1, 1}},
    {"diamond", 163, 0, 0, 15, {{-100, 50, 300, -150}, 0, 0}},
    {"rotated diamond", 163, 0, 1, 15, {{0, 150, 200, -250}, 0, 0}},
    {"parallelogram", 163, 1, 0, 15, {{-100, 50, 300, -150}, 0, 0}},
    {"rotated parallelogram", 163, 1, 1, 15, {{-100, 50, 300, -150}, 0, 0}},
    {"hexagon", 175, 0, 0, 15, {{16, -6, 184, -94}, 0, 1}},
    {"capsule", 175, 1, 0, 15, {{16, -6, 184, -94}, 0, 1}},
    {"class", 174, 0, 0, 15, {{-20, 70, 220, -170}, 1, 1}},
    {"rounded class", 174, 1, 0, 15, {{-20, 70, 220, -170}, 1, 1}},
    {"line1", 172, 0, 0, 15, {{50, -6, 150, -94}, 0, 1}},
    {"line2", 167, 0, 0, 15, {{50, -6, 150, -94}, 0, 0}},
    {"triangle", 183, 0, 0, 15, {{-4, 70, 204, -110}, 1, 1}},
    {"polygon4", 184, 0, 0, 15, {{-20, 70, 220, -170}, 1, 1}},
    {"pentagon", 185, 0, 0, 15, {{-14, 70, 214, -147}, 1, 1}},
    {"polygon6", 186, 0, 0, 15, {{-4, 70, 204, -170}, 1, 1}},
    {"polygon8", 188, 0, 0, 15, {{-20, 70, 220, -170}, 1, 1}},
    {"icon, label below", 210, 0, 0, 15, {{15, 56, 185, -144}, 1, 1}},
    {"icon size 5", 210, 0, 0, 5, {{25, 46, 175, -134}, 1, 1}},
    {"alternative icon without its column width", 210, 1, 0, 15, {{15, 56, 185, -144}, 1, 1}},
    {"picture file shown as icon 208", 169, 0, 0, 15, {{15, 56, 185, -144}, 1, 1}},
};

// Only the records are checked here, so the figures may pile up on one image, but the cache has to
// be emptied for each case or only_row would find several rows and return nothing.
TEST_F(ObjectDrawing, EachShapeRecordsItsRectangleAndSlideFlags) {
    for (const shape_case& c : shape_cases) {
        SCOPED_TRACE(c.name);
        objrect_.clear();
        object_draw_args a = args(c.shape);
        a.alt_shape = c.alt_shape;
        a.rotate = c.rotate;
        a.size = c.size;
        draw_object_shape(dc, a);
        EXPECT_EQ(only_row(), c.expected);
    }
}

TEST_F(ObjectDrawing, WidthParametersGiveTheAlternativeBarAndIconTheirWidths) {
    // The parameter counts in steps of 5 units: 40 gives 200 and 20 gives 100. Left unset, the
    // alternative Bar and Icon keep the ordinary rectangle, as the table of shape cases shows.
    set_para(para::bar_width, 40);         // bar 200 wide
    set_para(para::icon_label_width, 20);  // icon label column 100 wide
    object_draw_args bar = args(160);
    bar.alt_shape = 1;
    draw_object_shape(dc, bar);
    // 200 units around X = 100 give 0 to 200, and the height stays as before. The vertical slide
    // flag is now 1, where the Bar that follows its label has 0.
    EXPECT_EQ(only_row(), (recorded{{0, -6, 200, -94}, 1, 1}));

    objrect_.clear();
    object_draw_args icon = args(210);
    icon.alt_shape = 1;
    // With the label beside the square, the record ends 15 units below the square (-79 - 15 = -94)
    // instead of 65 below it. Its right edge is 160 + 100 for the column + 50 = 310.
    draw_object_shape(dc, icon);
    // Square (40, 41, 160, -79), the label column right of it.
    EXPECT_EQ(only_row(), (recorded{{15, 56, 310, -94}, 1, 1}));
}

TEST_F(ObjectDrawing, ClassHeightFollowsItsGeometryRatioWithinSaneBounds) {
    struct ratio_case {
        const char* name;
        // The bottom is 70 minus the width of 240 times the ratio. One half gives 70 - 120 = -50.
        // Bytes 10, 0, 0 and 50 give (0 - 50) / (10 - 0) = -5, which is raised to 0.05 and leaves
        // a height of 12, so the bottom is 58. Equal bytes 3 and 1 would divide by zero and count
        // as a ratio of one.
        std::uint32_t geometry;
        int bottom;
    };
    // Bytes 3..0 of the geometry: the ratio is (byte 2 - byte 0) / (byte 3 - byte 1).
    const ratio_case cases[] = {
        {"zero: square", 0, -170},
        {"ratio one half", 20u << 24 | 10u << 16, -50},
        {"bytes 3 and 1 equal: square", 5u << 24 | 10u << 16 | 5u << 8, -170},
        {"ratio 255 kept to 20", 1u << 24 | 255u << 16, 70 - 240 * 20},
        {"negative ratio kept to 0.05", 10u << 24 | 0u << 16 | 0u << 8 | 50u, 58},
    };
    // The tables are emptied for each case, so the drawing finds no geometry but that of the
    // Object stored just now.
    for (const ratio_case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_document_tables();
        objrect_.clear();
        object_row o = object(0, "C");
        o.shape = 174;
        o.geometry = c.geometry;
        const std::optional<std::uint16_t> ref = set_object(o);
        ASSERT_TRUE(ref);
        object_draw_args a = args(174);
        // The geometry is not among the drawing arguments; the drawing gets at it through this
        // number, so the default 7 would not do.
        a.ref = *ref;
        draw_object_shape(dc, a);
        EXPECT_EQ(only_row(), (recorded{{-20, 70, 220, c.bottom}, 1, 1}));
    }
}

TEST_F(ObjectDrawing, UnknownShapeCodesDrawAndRecordNothing) {
    // Most of these codes lie next to a known one or in a gap between known ones, so a range test
    // that is one too wide shows up here.
    for (int shape : {0, 159, 165, 168, 171, 176, 182, 189, 200}) {
        SCOPED_TRACE(shape);
        object_draw_args a = args(shape);
        // A label is given so that text drawn for an unknown code would also change pixels.
        a.text = "Label";
        draw_object_shape(dc, a);
        EXPECT_TRUE(objrect_.empty());
        EXPECT_EQ(changed_pixels(), 0);
    }
}

// ---------------------------------------------------------------- box depth

TEST_F(ObjectDrawing, BoxDepthFollowsTheContentsLength) {
    // The lengths stand on both sides of the steps. Up to 479 the depth is the length divided by
    // 16, rounded down: 100 gives 6 and 479 gives 29. Then it grows more slowly, 500 giving 30,
    // and it jumps from 37 at 991 to 110 at 992.
    struct depth_case {
        std::size_t length;
        int depth;
    };
    const depth_case cases[] = {{0, 0},    {15, 0},   {100, 6},   {479, 29},   {500, 30},
                                {991, 37}, {992, 110}, {1000, 110}, {2047, 110}, {2048, 111}};
    for (const depth_case& c : cases) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(get_box_depth(0, std::string(c.length, 'x')), c.depth);
        // Without parameter 228 the alternative Box also follows the length.
        EXPECT_EQ(get_box_depth(1, std::string(c.length, 'x')), c.depth);
    }
    // Set only after the loop, which needs the parameter absent. Once set, it decides the depth of
    // the alternative Box whatever the length, while the ordinary Box goes on following its
    // contents.
    set_para(para::box_depth, 7);
    EXPECT_EQ(get_box_depth(1, std::string(1000, 'x')), 7);
    EXPECT_EQ(get_box_depth(0, std::string(1000, 'x')), 110);
}

TEST_F(ObjectDrawing, BoxDrawsItsBackFaceInTheObjectColourAndFillsItsBody) {
    // 80 units are 20 pixels, enough to tell the back face's edges from the body. The parameter
    // works for the alternative Box only, hence alt_shape = 1 below.
    set_para(para::box_depth, 80);
    dc.set_brush({gui::brush_style::solid, red});
    object_draw_args a = args(161);
    a.alt_shape = 1;
    draw_object_shape(dc, a);
    // Body (45, -6, 155, -94); back face top edge 80 units up and right.
    EXPECT_EQ(at(100, -50), red);
    const gui::colour colour = get_palette_color(a.colour_index);
    // The back face is the body moved by (80, 80), that is (125, 74, 235, -14). This point lies on
    // its top edge and the next one on its right edge.
    EXPECT_TRUE(near(100 + 80, -6 + 80, colour));
    EXPECT_TRUE(near(155 + 80, -50 + 80, colour));
    EXPECT_EQ(at(100, -6 + 40), gui::white);  // between the body and the back face's top edge
    // The record is the front face alone.
    EXPECT_EQ(only_row(), (recorded{{45, -6, 155, -94}, 0, 1}));
}

// ---------------------------------------------------------------- pixels of bodies

TEST_F(ObjectDrawing, BodiesAreFilledWithTheBrushAndHollowOnesStayOpen) {
    struct fill_case {
        const char* name;
        int shape;
        // The hollow brushes carry red as well, so a body filled without regard to the brush style
        // would show at the centre.
        gui::brush brush;
        gui::colour centre;
    };
    const fill_case cases[] = {
        {"red box", 161, {gui::brush_style::solid, red}, red},
        {"blue circle", 164, {gui::brush_style::solid, blue}, blue},
        {"blue diamond", 163, {gui::brush_style::solid, blue}, blue},
        {"red hexagon", 175, {gui::brush_style::solid, red}, red},
        {"blue polygon5", 185, {gui::brush_style::solid, blue}, blue},
        {"transparent box", 161, {gui::brush_style::hollow, red}, gui::white},
        {"transparent square", 166, {gui::brush_style::hollow, red}, gui::white},
    };
    for (const fill_case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own white image, as an earlier body would otherwise shine through the
        // hollow ones and make them look filled.
        gui::draw_context fresh = gui::draw_context::for_image(image_side, image_side, gui::white);
        // The copied state brings the view's mapping along. Without it, (100, -50) would be read
        // as plain pixels and lie above the image.
        fresh.set_state(dc.state());
        fresh.set_brush(c.brush);
        draw_object_shape(fresh, args(c.shape));
        // get_pixel gives an optional, and an empty one equals no colour, so a point off the image
        // fails the check instead of passing as white.
        EXPECT_EQ(fresh.get_pixel({100, -50}), c.centre);
    }
}

TEST_F(ObjectDrawing, ProtrudingBoxIsLitOnItsBottomEdgeAndBarOnItsTop) {
    // Body (45, -6, 155, -94) for both; shadows off put the light at the left. On a grey
    // ground the white edges show whichever pixel row they round to.
    struct lit_case {
        const char* name;
        int shape;
        // A point in the middle of the horizontal edge that has to be lit; dark is the middle of
        // the opposite one, which may have any colour but white.
        point lit;
        point dark;
    };
    const lit_case cases[] = {
        {"box", 161, {100, -94}, {100, -6}},
        {"bar", 160, {100, -6}, {100, -94}},
    };
    constexpr gui::colour grey = gui::rgb(128, 128, 128);
    for (const lit_case& c : cases) {
        SCOPED_TRACE(c.name);
        gui::draw_context fresh = gui::draw_context::for_image(image_side, image_side, grey);
        fresh.set_state(dc.state());
        fresh.set_brush({gui::brush_style::solid, blue});
        object_draw_args a = args(c.shape);
        // Body, ground and highlight have three different colours, so white near an edge can come
        // from the lit edge alone.
        a.highlight = gui::white;
        draw_object_shape(fresh, a);
        // Looks at three pixels in a line across the edge: sideways for a vertical edge, up and
        // down for a horizontal one. Pixels along the edge are left out because they tell nothing
        // about its position.
        const auto white_near = [&](point p, bool across_x) {
            const point d = fresh.to_device(p);
            for (int k = -1; k <= 1; ++k)
                if (fresh.device_pixel(d.x + (across_x ? k : 0), d.y + (across_x ? 0 : k)) == gui::white)
                    return true;
            return false;
        };
        EXPECT_TRUE(white_near({45, -50}, true));
        EXPECT_FALSE(white_near({155, -50}, true));
        EXPECT_TRUE(white_near(c.lit, false));
        EXPECT_FALSE(white_near(c.dark, false));
    }
}

TEST_F(ObjectDrawing, SizeZeroDrawsNoBody) {
    // Red would show against the white ground if a body were filled. The Object still leaves a
    // record, a square of 30 units around its centre, so it is not treated like an unknown code.
    dc.set_brush({gui::brush_style::solid, red});
    object_draw_args a = args(164);
    a.size = 0;
    draw_object_shape(dc, a);
    EXPECT_EQ(changed_pixels(), 0);
    EXPECT_EQ(only_row(), (recorded{{85, -35, 115, -65}, 0, 0}));
}

TEST_F(ObjectDrawing, LineOneUnderlinesInTheObjectColourAndKeepsThePen) {
    // Kept before the drawing, because the underline needs a pen in the Object's colour and the
    // painter's own pen has to be selected again afterwards.
    const gui::pen painter_pen = dc.state().pen;
    object_draw_args a = args(172);
    a.text = "";
    draw_object_shape(dc, a);
    const gui::colour colour = get_palette_color(a.colour_index);
    EXPECT_TRUE(near(100, -94, colour));   // underline (50..150 at B = -94)
    EXPECT_FALSE(near(100, -6, colour));   // no line above
    EXPECT_EQ(dc.state().pen, painter_pen);
    // Unlike the pen, the text colour is left changed by the drawing.
    EXPECT_EQ(dc.state().text_colour, colour);

    // A second image is needed: the underline of the first shape lies on the same bottom edge and
    // would pass for a line of the second.
    gui::draw_context two = gui::draw_context::for_image(image_side, image_side, gui::white);
    two.set_state(dc.state());
    draw_object_shape(two, args(167));
    EXPECT_EQ(two.get_pixel({100, -94}), colour);
    EXPECT_EQ(two.get_pixel({100, -6}), colour);
}

TEST_F(ObjectDrawing, ClassFillsItsTitleWithTheBrushAndItsBodyWhite) {
    dc.set_brush({gui::brush_style::solid, red});
    draw_object_shape(dc, args(174));
    // Title band from T = 70 down to Tb = 12; body below it to -170.
    EXPECT_EQ(at(-10, 60), red);
    // White is also the ground's colour, so this shows that the title's red does not run into the
    // body, not that the body was painted.
    EXPECT_EQ(at(210, -160), gui::white);
}

// ---------------------------------------------------------------- icons and pictures

TEST_F(ObjectDrawing, IconSquareStandsAboveTheCentre) {
    // The returned square leaves out the label below it. Its centre lies 31 units above the
    // Object's point, here at (100, -19), and half its side grows from 50 at Size 5 to 60 at Size
    // 15.
    EXPECT_EQ(draw_icon_body(dc, 210, 5, 100, -50, 4, 0, no_shadow), (rect{50, 31, 150, -69}));
    EXPECT_EQ(draw_icon_body(dc, 210, 15, 0, 0, 4, 0, no_shadow), (rect{-60, 91, 60, -29}));
    EXPECT_EQ(dc.state().text_colour, get_palette_color(4));
}

// Picture files for the picture rules, in a folder that stands for both the program folder
// and the document's folder.
class PictureDrawing : public ObjectDrawing {
protected:
    testing_support::temp_folder folder{"object-pictures"};
    void SetUp() override {
        // The base SetUp points the program folder at a path that does not exist, so the hooks
        // below have to be set after it.
        ObjectDrawing::SetUp();
        // The cache is shared between tests, and a picture decoded by an earlier one must not
        // stand in for a file written here under the same name.
        clear_picture_cache();
        const std::string base = folder.path() + "/";
        std::filesystem::create_directory(base + "icons");
        // The folder's path is captured by value, since the hook is called long after SetUp and
        // its local variables are gone.
        hooks::document.program_folder_file = [base](const std::string& name) { return base + name; };
        hooks::document.resolve_linked_file = [base](const std::string& name) -> std::optional<std::string> {
            // The empty name needs its own test: base + "" is the folder itself, which exists, so
            // it would otherwise be returned as a linked file.
            if (name.empty() || !std::filesystem::exists(base + name)) return std::nullopt;
            return base + name;
        };
    }
    void TearDown() override {
        clear_picture_cache();
        ObjectDrawing::TearDown();
    }
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and complete before a test draws it.
        std::ofstream(folder.file(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static pictkit::picture solid(int w, int h, std::uint32_t argb) {
        // The width is widened to size_t before the multiplication, so the pixel count is not
        // computed in int.
        return {w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, argb)};
    }
    void clear_image() { dc.fill_rect(-800, 800, 800, -800, gui::white); }
    // Stores a new Object and returns its number for object_draw_args::ref. The check is an EXPECT
    // because GoogleTest's ASSERT macros only work in functions returning void; after a failure
    // the caller gets 0.
    std::uint16_t picture_object(int shape, const std::string& contents = "") {
        const std::optional<std::uint16_t> ref = set_object(object(0, "P").with_shape(shape).with_contents(contents));
        EXPECT_TRUE(ref);
        return ref.value_or(0);
    }
};

using testing_support::red_emf;
using testing_support::red_ico;
using testing_support::red_wmf;
using bytes = std::vector<std::uint8_t>;

// The complement of red: what a red source leaves on a white ground when it is inverted or
// combined by exclusive or.
constexpr gui::colour cyan = gui::rgb(0, 255, 255);
constexpr gui::colour green = gui::rgb(0, 255, 0);

TEST_F(PictureDrawing, IconShowsItsPictureCombinedByBrushAndIconStyle) {
    // The picture file is named after the shape code, in the icons folder. Four by four pixels are
    // enough, as the picture is stretched over the whole square.
    pictkit::save_picture(solid(4, 4, 0xFFFF0000), folder.file("icons/210.bmp"));
    struct op_case {
        const char* name;
        gui::brush_style brush;
        // No value leaves the parameter as it is. A style set by one case stays for the following
        // ones, so the case for an unset style can only come first.
        std::optional<int> style;
        gui::colour expected;
    };
    // In this order: the first case finds the style never set.
    const op_case cases[] = {
        {"transparent, style never set: -Src or Dest", gui::brush_style::hollow, std::nullopt, gui::white},
        {"filled: a copy", gui::brush_style::solid, 5, red},
        {"Src and Dest", gui::brush_style::hollow, 3, red},
        {"Src xor Dest", gui::brush_style::hollow, 5, cyan},
        {"-Src", gui::brush_style::hollow, 1, cyan},
        {"a style without a row reads as the first", gui::brush_style::hollow, 7, gui::white},
        {"a negative style too", gui::brush_style::hollow, -1, gui::white},
    };
    for (const op_case& c : cases) {
        SCOPED_TRACE(c.name);
        // The combinations read what is already on the image, so each case has to start from
        // white: red and white give red, red xor white gives cyan, and inverted red or white gives
        // white.
        clear_image();
        if (c.style) set_para(para::icon_style, *c.style);
        // A solid brush makes the picture a plain copy whatever the style: style 5 shows red with
        // it and cyan with the hollow one. The brush's own blue should appear in no case.
        dc.set_brush({c.brush, blue});
        draw_object_shape(dc, args(210));
        // Square (40, 41, 160, -79): the picture fills it.
        EXPECT_EQ(at(70, 20), c.expected);
        EXPECT_EQ(at(130, -60), c.expected);
    }
}

// The time now as a local date at hour:minute today.
std::chrono::system_clock::time_point local_time(int hour, int minute) {
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = 0;
    // A negative value makes mktime work out itself whether daylight saving time applies at that
    // hour, instead of keeping what holds right now.
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

TEST_F(PictureDrawing, ClockShowsLocalTimeShiftedByItsContents) {
    pictkit::save_picture(solid(4, 4, 0xFFFFFFFF), folder.file("icons/203.bmp"));
    // A fixed time of day makes the hands predictable. It is built as local time, so the result
    // does not depend on the time zone of the machine.
    set_clock([] { return local_time(4, 30); });
    object_draw_args a = args(203);
    a.extension = "-1.5";  // 3:00
    draw_object_shape(dc, a);
    // Centre (100, -19): the minute hand 40 units straight up, the hour hand 30 to the right.
    EXPECT_TRUE(near(100, 10, gui::black));
    EXPECT_TRUE(near(120, -19, gui::black));
    // The last two points lie opposite the hands. The lower one would also catch a clock that
    // ignored the shift: at 4:30 the minute hand points straight down from -19.
    EXPECT_FALSE(near(80, -19, gui::black));
    EXPECT_FALSE(near(100, -45, gui::black));
}

TEST_F(PictureDrawing, LampsAndGaugesNeedTheObjectsValue) {
    pictkit::save_picture(solid(4, 4, 0xFFFFFFFF), folder.file("icons/932.bmp"));
    pictkit::save_picture(solid(4, 4, 0xFFFFFFFF), folder.file("icons/224.bmp"));
    object_draw_args lamp = args(932);
    // The lamp takes its value from the contents of the stored Object, so both the row and its
    // number in the arguments are needed.
    lamp.ref = picture_object(932, "1");
    draw_object_shape(dc, lamp);
    // Radius 15 around (100, -19 - 30): green for a positive value, at the bottom.
    EXPECT_EQ(at(100, -49), green);
    // The place of the other lamp, 30 units above the centre (-19 + 30 = 11), has to stay dark
    // while the lower one is lit.
    EXPECT_EQ(at(100, 11), gui::white);

    clear_image();
    // Contents that are not a number must not count as zero or as negative: neither lamp is lit.
    lamp.ref = picture_object(932, "no number");
    draw_object_shape(dc, lamp);
    EXPECT_EQ(at(100, -49), gui::white);
    EXPECT_EQ(at(100, 11), gui::white);

    // A vertical gauge at 0.5: d = 13, span 94, x = 47 + 13 + 40 = 100, from 15 to -53.
    clear_image();
    object_draw_args gauge = args(224);
    gauge.ref = picture_object(224, "0.5");
    draw_object_shape(dc, gauge);
    // The needle runs from 15 to -53 at x = 100, so this point is in its middle. At x = 80 it
    // would stand for (80 - 40 - 13) / 94, about 0.29.
    EXPECT_TRUE(near(100, -19, red));
    EXPECT_FALSE(near(80, -19, red));
}

TEST_F(PictureDrawing, PictureFilesOfEveryKindShowTheirPictures) {
    for (const char* name : {"p.bmp", "p.png", "p.gif", "p.tif", "p.pcx", "p.jpg"})
        pictkit::save_picture(solid(200, 100, 0xFFFF0000), folder.file(name));
    write("p.ico", red_ico());
    write("p.wmf", red_wmf());
    write("p.emf", red_emf());
    struct kind_case {
        const char* name;
        std::optional<rect> expected;  // none: checked by its picture alone
    };
    // A picture of 200 x 100 pixels is shown at 3.5 units a pixel. Half of 700 around X = 100
    // gives -250 to 450, half of 350 around Y = -50 gives 125 to -225, and the label's 58 units
    // take the bottom to -283.
    const kind_case cases[] = {
        // 700 x 350 around (100, -50), the label's 58 units below.
        {"p.bmp", rect{-250, 125, 450, -283}}, {"p.png", rect{-250, 125, 450, -283}},
        {"p.gif", rect{-250, 125, 450, -283}}, {"p.tif", rect{-250, 125, 450, -283}},
        {"p.pcx", rect{-250, 125, 450, -283}}, {"p.jpg", rect{-250, 125, 450, -283}},
        {"p.ico", rect{25, 25, 175, -183}},  // 150 square
        {"p.emf", rect{-65, 33, 265, -201}},  // 330 wide at half the height, 10 more below
        {"p.wmf", std::nullopt},
    };
    for (const kind_case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_image();
        objrect_.clear();
        object_draw_args a = args(169);
        a.ref = picture_object(169);
        a.extension = c.name;
        draw_object_shape(dc, a);
        const gui::colour centre = at(100, -50);
        // The colour is checked within limits rather than exactly, since JPEG is lossy and does
        // not have to return the very red that was saved.
        EXPECT_GT(gui::red_of(centre), 200);
        EXPECT_LT(gui::green_of(centre) + gui::blue_of(centre), 60);
        // This has to stop the test on failure, because the lines below read the first row.
        ASSERT_EQ(rows().size(), 1u);
        EXPECT_EQ(rows()[0].slide_vertical, 1);
        if (c.expected) { EXPECT_EQ(rows()[0].r, *c.expected); }
    }
    // Pictures keep their size whatever the zoom: the metafile takes 0.182 of it.
    set_para(para::fixed_picture_size, 1);
    objrect_.clear();
    object_draw_args a = args(169);
    a.extension = "p.bmp";
    draw_object_shape(dc, a);
    // Half of 235 around X = 100 gives -17 to 218. The height of 118 runs from 9 to -109, and the
    // label's 58 units below it end at -167.
    EXPECT_EQ(only_row(), (recorded{{-17, 9, 218, -167}, 1, 1}));  // 235 x 118
}

TEST_F(PictureDrawing, PicturesThatCannotBeShownFallBack) {
    // The round brackets make 300 bytes of one value; with braces, as in the next line, the
    // numbers would be the contents themselves.
    write("damaged.png", bytes(300, 0x5A));
    write("damaged.wmf", bytes{0xD7, 0xCD, 0xC6, 0x9A, 1, 2});
    write("damaged.ico", bytes(40, 1));
    const recorded as_icon{{15, 56, 185, -144}, 1, 1};
    struct fallback_case {
        const char* name;
        int shape;
        std::string extension;
        // No value means that nothing is stored for the Object at all, which differs from storing
        // bytes that cannot be decoded. Both must end at the same placeholder.
        std::optional<bytes> embedded_bmp;
        recorded expected;
    };
    const fallback_case cases[] = {
        {"damaged bitmap file: icon 208", 169, "damaged.png", std::nullopt, as_icon},
        {"missing file: icon 208", 169, "gone.png", std::nullopt, as_icon},
        {"damaged metafile: icon 208", 169, "damaged.wmf", std::nullopt, as_icon},
        {"damaged icon file: its empty square", 169, "damaged.ico", std::nullopt, {{25, 25, 175, -183}, 1, 1}},
        {"damaged embedded bitmap: the placeholder", 173, "", bytes(64, 0x42), as_icon},
        {"no embedded picture: the placeholder", 173, "", std::nullopt, as_icon},
        {"embedded bitmap", 173, "", pictkit::write_dib(solid(200, 100, 0xFF0000FF)),
         {{-250, 125, 450, -283}, 1, 1}},
    };
    for (const fallback_case& c : cases) {
        SCOPED_TRACE(c.name);
        // The image is not wiped between the cases, since the fallbacks are told apart by their
        // recorded rectangles alone.
        objrect_.clear();
        const std::uint16_t ref = picture_object(c.shape);
        if (c.embedded_bmp) store_embedded_picture(ref, bitmap_picture_name, 0, 0, *c.embedded_bmp);
        object_draw_args a = args(c.shape);
        a.ref = ref;
        a.extension = c.extension;
        draw_object_shape(dc, a);
        EXPECT_EQ(only_row(), c.expected);
    }
    // Every damaged picture is reported after the paint, once, all in one box; a missing
    // file is told by the name lookup (here a stand-in that tells nothing).
    report_picture_failures();
    // Draws a file whose damage has been reported already. The second report has to stay silent,
    // which is why one box is expected below.
    draw_object_shape(dc, [&] {
        object_draw_args a = args(169);
        a.extension = "damaged.png";
        return a;
    }());
    report_picture_failures();
    ASSERT_EQ(boxes.size(), 1u);
    // Four messages in one text are parted by three line breaks.
    EXPECT_EQ(std::count(boxes[0].begin(), boxes[0].end(), '\n'), 3);  // three files, one embedded picture
    EXPECT_NE(boxes[0].find("damaged.png"), std::string::npos);
}

// A name longer than any path (a hostile document's 2 MB one) is looked up nowhere: the
// Object stands as the icon, and the name is told once, shortened, as too long.
TEST_F(PictureDrawing, APictureNameLongerThanAnyPathIsLookedUpNowhere) {
    const std::string name = std::string(2 << 20, 'x') + ".png";
    int lookups = 0;
    // The fixture's resolver is kept and called by the counting one, so lookups behave as before
    // and are merely counted.
    const auto resolve = hooks::document.resolve_linked_file;
    hooks::document.resolve_linked_file = [&](const std::string& n) {
        ++lookups;
        return resolve(n);
    };
    const recorded as_icon{{15, 56, 185, -144}, 1, 1};
    // Two paints, each followed by a report, show that the name is told once and not again with
    // each repaint.
    for (int paint = 0; paint < 2; ++paint) {
        objrect_.clear();
        object_draw_args a = args(169);
        a.ref = picture_object(169);
        a.extension = name;
        draw_object_shape(dc, a);
        EXPECT_EQ(only_row(), as_icon);
        report_picture_failures();
    }
    EXPECT_EQ(lookups, 0);
    ASSERT_EQ(boxes.size(), 1u);
    // The first and the last 100 characters of the name are kept: 96 times x and ".png" make up
    // the last hundred. The system's own text for ENAMETOOLONG is asked for, because its wording
    // differs between platforms.
    EXPECT_EQ(boxes[0], "Error: Loading " + std::string(100, 'x') + "..." + std::string(96, 'x') +
                            ".png ErrNo=7036 " + std::strerror(ENAMETOOLONG));
}

TEST_F(PictureDrawing, EmbeddedMetafilesAndBitmapsAreDecodedOncePerContent) {
    const std::uint16_t wmf = picture_object(173);
    store_embedded_picture(wmf, wmf_picture_name, 200, 100, red_wmf());
    const std::uint16_t bmp = picture_object(173);
    store_embedded_picture(bmp, bitmap_picture_name, 0, 0, pictkit::write_dib(solid(20, 10, 0xFF00FF00)));
    object_draw_args a = args(173);
    a.ref = wmf;
    draw_object_shape(dc, a);
    EXPECT_GT(gui::red_of(at(100, -50)), 200);
    EXPECT_EQ(rows().size(), 1u);

    // Read after the metafile was drawn and before the bitmap's first paint, so the difference
    // counts the bitmap's decoding alone.
    const std::size_t before = picture_decode_count();
    a.ref = bmp;
    // Three paints may add only one decoding: the first fills the cache and the other two read
    // from it.
    for (int paint = 0; paint < 3; ++paint) draw_object_shape(dc, a);
    EXPECT_EQ(at(100, -50), green);
    EXPECT_EQ(picture_decode_count(), before + 1);
    // A changed picture is decoded again.
    store_embedded_picture(bmp, bitmap_picture_name, 0, 0, pictkit::write_dib(solid(20, 10, 0xFF0000FF)));
    draw_object_shape(dc, a);
    EXPECT_EQ(at(100, -50), blue);
    // The Object's number and the picture's name are the same as before, so only the changed
    // contents can have caused this second decoding.
    EXPECT_EQ(picture_decode_count(), before + 2);
}

// ---------------------------------------------------------------- symbols

TEST_F(ObjectDrawing, SymbolAnglesAreTurnedToReadUpright) {
    struct angle_case {
        int angle;
        symbol_angle expected;
    };
    // From 90 to 270, both included, the text would stand on its head or read downwards, so it is
    // turned by 180 degrees within the circle and flagged: 100 becomes 280, and 270 becomes 450 -
    // 360 = 90. Angles below 0 or above 359 are passed on unchanged.
    const angle_case cases[] = {{0, {0, 0}},     {89, {89, 0}},    {90, {270, 1}},  {100, {280, 1}},
                                {179, {359, 1}}, {180, {0, 1}},    {270, {90, 1}},  {271, {271, 0}},
                                {359, {359, 0}}, {-10, {-10, 0}},  {400, {400, 0}}};
    for (const angle_case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(normalize_symbol_angle(c.angle), c.expected);
    }
}

TEST_F(ObjectDrawing, SymbolTextLiesWithinItsRectangleAtEveryAngle) {
    // Trailing spaces after the number are accepted, as the last entry shows, whereas other
    // characters after it make the extension no angle at all.
    for (const char* angle : {"0", "30", "60", "100", "150", "200", "250", "300", "45  "}) {
        SCOPED_TRACE(angle);
        // Saved before dc is replaced: the new image starts without the view's mapping, font and
        // colours, and gets them back from here.
        const gui::draw_state painter = dc.state();
        dc = gui::draw_context::for_image(image_side, image_side, gui::white);
        dc.set_state(painter);
        objrect_.clear();
        object_draw_args a = args(170);
        a.x = 0;
        a.y = 0;
        a.text = "WWWWWW";
        // Measured with the selected font, so that the rectangle matches the text really drawn.
        // The half demanded at the end holds at any angle: even at 45 degrees the text spans about
        // 0.71 of its length in both directions.
        a.text_w = dc.text_extent(a.text).width;
        a.extension = angle;
        draw_object_shape(dc, a);
        const std::optional<recorded> row = only_row();
        const std::optional<rect> bounds = drawn_bounds();
        ASSERT_TRUE(row);
        ASSERT_TRUE(bounds);
        // The text cell reaches one font height beside its baseline.
        const int slack = 80;
        EXPECT_GE(bounds->left, row->r.left - slack);
        EXPECT_LE(bounds->right, row->r.right + slack);
        // With Y up, the text passes the top by being larger and the bottom by being smaller, so
        // these two comparisons run opposite to those for a rectangle in pixels.
        EXPECT_LE(bounds->top, row->r.top + slack);
        EXPECT_GE(bounds->bottom, row->r.bottom - slack);
        // The rectangle is as long as the text in one direction at least.
        EXPECT_GT(std::max(row->r.right - row->r.left, row->r.top - row->r.bottom), a.text_w / 2);
    }
}

TEST_F(ObjectDrawing, SymbolWithoutAngleIsCentredAndDrawnInTheObjectColour) {
    object_draw_args a = args(170);
    a.x = 0;
    a.y = 0;
    a.text = "WWWW";
    a.text_w = dc.text_extent(a.text).width;
    a.extension = "0";
    draw_object_shape(dc, a);
    const std::optional<recorded> row = only_row();
    ASSERT_TRUE(row);
    // X is 0, so a centred rectangle has edges that add up to 0; an odd width leaves a difference
    // of one after rounding.
    EXPECT_LE(std::abs(row->r.left + row->r.right), 1);
    EXPECT_EQ(row->r.top, 29);  // H2 = FontH in the ID font's own size
    EXPECT_EQ(row->r.bottom, -39);
    EXPECT_EQ(row->slide_horizontal, 1);
    EXPECT_EQ(dc.state().text_colour, get_palette_color(a.colour_index));
    // Text drawn level must leave no tilt in the selected font, or the next label would be
    // slanted.
    EXPECT_EQ(dc.state().font.escapement, 0);
    EXPECT_EQ(dc.state().font.height, -52);
}

TEST_F(ObjectDrawing, SymbolWithoutANumericAngleDrawsNothing) {
    // A fraction, a blank and a number too large for an int are refused like plain letters, rather
    // than cut down to something usable.
    for (const char* extension : {"", "abc", "12x", " ", "1.5", "99999999999"}) {
        SCOPED_TRACE(extension);
        object_draw_args a = args(170);
        a.text = "WW";
        a.extension = extension;
        draw_object_shape(dc, a);
        EXPECT_TRUE(objrect_.empty());
        EXPECT_EQ(changed_pixels(), 0);
    }
}

TEST_F(ObjectDrawing, AlternativeSymbolWithAnEmptyLabelWidthStillDraws) {
    set_para(para::symbol_width, 40);
    object_draw_args a = args(170);
    a.alt_shape = 1;
    a.text = "WW";
    // A label that measures zero while the text is not empty: the width cannot be used to work out
    // how many lines the column needs, yet the Symbol must still be drawn and recorded.
    a.text_w = 0;
    draw_object_shape(dc, a);
    const std::optional<recorded> row = only_row();
    ASSERT_TRUE(row);
    // Column 200 wide centred on X; V = (45 - 15) / 2 + 29 = 44.
    EXPECT_EQ(row->r.left, 0);
    // The parameter 40 makes a column of 200 units, 100 to each side of X. The height is V = 44 to
    // each side of Y = -50, which gives -6 and at least -94.
    EXPECT_EQ(row->r.right, 200);
    EXPECT_EQ(row->r.top, -6);
    EXPECT_LE(row->r.bottom, -94);
}

// ---------------------------------------------------------------- hostile values

TEST_F(ObjectDrawing, ExtremeSizesAndPlacesNeitherOverflowNorCrash) {
    for (int code : {para::bar_width, para::symbol_width, para::icon_label_width, para::box_depth})
        set_para(code, INT_MAX);
    object_row o = object(0, "C");
    // All four bytes are 255, so both differences of the Class ratio are zero, the divisor
    // included.
    o.geometry = 0xFFFFFFFF;
    const std::optional<std::uint16_t> ref = set_object(o);
    ASSERT_TRUE(ref);
    std::vector<int> shapes;
    // The range takes in the unknown codes between the known ones, which is why the loop over the
    // rows below accepts an empty cache.
    for (int shape = 160; shape <= 188; ++shape) shapes.push_back(shape);
    shapes.push_back(208);
    for (int shape : shapes)
        for (int size : {INT_MAX, INT_MIN, -1000})
            for (int alt : {0, 1}) {
                SCOPED_TRACE(testing::Message() << shape << " size " << size << " alt " << alt);
                objrect_.clear();
                object_draw_args a = args(shape);
                a.ref = *ref;
                a.size = size;
                a.alt_shape = alt;
                // X and Y stand at opposite ends of int, so adding a width to the one or
                // subtracting a height from the other would overflow unless the values are limited
                // first.
                a.x = INT_MAX;
                a.y = INT_MIN;
                a.text = "W";
                a.text_w = INT_MAX;
                a.font_h = INT_MAX;
                // A Symbol needs a number to get as far as drawing, so it gets the largest int;
                // the other shapes get an overlong text instead.
                a.extension = shape == 170 ? "2147483647" : std::string(3000, 'x');
                draw_object_shape(dc, a);
                for (const recorded& r : rows()) {
                    for (int v : {r.r.left, r.r.top, r.r.right, r.r.bottom}) {
                        // The bound is far inside the range of int, which leaves room for later
                        // sums and differences of the recorded edges.
                        EXPECT_LE(v, 100'000'000);
                        EXPECT_GE(v, -100'000'000);
                    }
                }
            }
}

}  // namespace
}  // namespace mdr
