// Shape and Point painting of one level: the pen and brush each Shape's style bits give,
// the colour mask and the Hide switches, the geometry rows a paint creates once and never
// again, the marks of marked Shapes on the view only, and each Point kind's marker with its
// coordinates, never on the Overview.
#include "document/para_codes.h"
#include "shell/commands/menu_tags.h"
#include "support/reset_hooks.h"
#include "view/shape_painter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "document/entities.h"
#include "document/level_masks.h"
#include "document/params.h"
#include "document/records.h"
#include "entities/shape_services_pixels.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_state.h"
#include "shell/state/state_tables.h"
#include "support/change_probe.h"
#include "support/diagram_support.h"
#include "support/rows.h"
#include "view/painter.h"
#include "viewport/drawn_rects.h"
#include "viewport/invalidation.h"
#include "viewport/palette.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

using shape_test::at;
using shape_test::inked_near;
using shape_test::side;
// Paints Shapes and Points of one level into an image or a child window, then reads the result
// back as pixels, as the pen and brush left in the context, or as rows in bin_. A test fills the
// global tables (s_, xy_, bin_, marked_shape_) and sets parameters and menu checks before it
// paints, because the painter takes its input from these and not from arguments. What a context
// stands for depends on the window tables: window_in records its window as the view or as the
// Overview, while image() belongs to neither. Coordinates are centred on the origin and y grows
// upward, so a rect is written left, top, right, bottom with top the larger number.
constexpr gui::colour green = gui::rgb(0, 200, 0);

// The tables are shared by the whole process, so they are reset both before and after a test; the
// frame is made on demand, by the tests that need a real window.
class ShapePainter : public testing::Test {
protected:
    window_id frame = no_window;
    testing_support::changed_flag_probe modified;

    void SetUp() override {
        // Also clears what an earlier test of another fixture left in the shared tables.
        reset();
    }
    void TearDown() override {
        reset();
        // Tests that draw on images alone never create a frame, and then there is nothing to
        // destroy.
        if (frame != no_window) gui::destroy_window(frame);
    }
    static void reset() {
        clear_state_tables();
        clear_document_tables();
        // The masks are worked out from document parameters, so they are loaded after the document
        // tables are cleared; the other way round, a hidden level of the last test would stay
        // hidden.
        load_level_masks();
        testing_support::reset_all_hooks();
        reset_menu_state();
        reset_view_state();
        set_palette_color(-3, 0);
        objrect_.clear();
        lev_rect_.clear();
    }

    static gui::draw_context image() { return shape_test::view_like_image(); }
    // A window of the frame recorded in the table given (view_inst_ or oview_inst_).
    gui::draw_context window_in(window_table& table) {
        // A second call within one test reuses the frame and adds another child window to it.
        if (frame == no_window) frame = testing_support::frame_window(1000, 1000);
        const window_id w = testing_support::child_window(frame, side, side);
        // The table ends up with this window as its one row, so the painter cannot match the
        // context with an older one.
        table.clear();
        table.push_back({w});
        gui::draw_context dc = gui::draw_context::for_window(w);
        // Filled in plain pixels, before map_like_view moves the origin; afterwards the rectangle
        // from (0, 0) to (side, side) would no longer cover the window, and the checks for white
        // need a white ground.
        dc.fill_rect(0, 0, side, side, gui::white);
        shape_test::map_like_view(dc);
        return dc;
    }

    // Curvature and fill colour share one 16-bit field, curvature in the high byte: curvature 70
    // with fill 2 gives 70 * 256 + 2 = 17922. A fill above 255 would spill into the curvature.
    static void add_shape(std::uint16_t ref, int kind, std::int32_t style, int fill, const rect& r, int level = 1,
                          int curvature = 0) {
        s_.push_back(testing_support::shape_on(ref, kind, level, r)
                         .with_curve_fill(static_cast<std::uint16_t>(curvature * 256 + fill))
                         .with_style(style));
    }
    // A Point carries its colour as a value and not as a palette index, which lets the tests look
    // for green directly.
    static void add_point(int kind, int x, int y, int level = 1) { xy_.push_back({kind, level, x, y, green}); }
};

// Both ends of each range count, so a rect from -2 to 2 is 5 pixels wide. A rect whose top is
// below its bottom counts nothing, and a check for 0 would then pass without looking at a pixel.
int count_colour(const gui::draw_context& dc, gui::colour c, const rect& area) {
    int n = 0;
    for (int x = area.left; x <= area.right; ++x)
        for (int y = area.bottom; y <= area.top; ++y) n += at(dc, {x, y}) == c;
    return n;
}

// Walks the whole table instead of using find, so that a row added twice is counted twice.
int rows_of(std::uint32_t key, std::int32_t kind) {
    int n = 0;
    for (const attachment_row& r : bin_) n += r.key == key && r.kind == kind;
    return n;
}

constexpr rect box100{-50, 50, 50, -50};

// ---------------------------------------------------------------- Shapes

struct style_case {
    // As the cases below show, 0x002 widens the pen to 8, 0x00C picks the line style, 0x040 takes
    // the global line colour instead of the fill colour, and the bits from 0x100 up number the
    // fill: 0 hollow, 1 solid, 2 horizontal, 7 diagonal cross.
    std::int32_t style;
    gui::pen pen;
    gui::brush_style brush;
};

TEST_F(ShapePainter, StyleBitsChooseThePenAndBrush) {
    set_para(para::shape_line_colour, 4);  // the global Shape line colour
    const gui::colour fill = get_palette_color(3);
    const gui::colour global = get_palette_color(4);
    // clang-format off
    const style_case cases[] = {
        {0x000, {0, gui::pen_style::solid, fill},    gui::brush_style::hollow},
        {0x00C, {0, gui::pen_style::dash_dot, fill}, gui::brush_style::hollow},
        {0x004, {0, gui::pen_style::dash, fill},     gui::brush_style::hollow},
        {0x008, {0, gui::pen_style::dot, fill},      gui::brush_style::hollow},
        {0x102, {8, gui::pen_style::solid, fill},    gui::brush_style::solid},
        {0x002, {8, gui::pen_style::solid, fill},    gui::brush_style::hollow},
        {0x041, {0, gui::pen_style::solid, global},  gui::brush_style::hollow},
        {0x201, {0, gui::pen_style::solid, fill},    gui::brush_style::horizontal},
        {0x700, {0, gui::pen_style::solid, fill},    gui::brush_style::diagonal_cross},
        // Fill styles no brush has, from a damaged file, draw hollow.
        {0x800, {0, gui::pen_style::solid, fill},    gui::brush_style::hollow},
        {-256,  {0, gui::pen_style::solid, fill},    gui::brush_style::hollow},
    };
    // clang-format on
    for (const style_case& c : cases) {
        clear_document_tables();
        // Set again after the clearing, so the 0x041 case does not depend on a parameter outliving
        // it.
        set_para(para::shape_line_colour, 4);
        add_shape(1, 1, c.style, 3, box100);
        gui::draw_context dc = image();
        draw_shapes(dc, 1);
        // One Shape per fresh context, so the pen and brush still selected after the paint are
        // those of this Shape.
        EXPECT_EQ(dc.state().pen, c.pen) << std::hex << c.style;
        // The brush is compared with its colour too: even a hollow one must carry the fill colour.
        EXPECT_EQ(dc.state().brush, (gui::brush{c.brush, fill})) << std::hex << c.style;
        EXPECT_EQ(dc.state().background, gui::background_mode::transparent);
    }
}

TEST_F(ShapePainter, SolidFillAndRotationReachTheFigure) {
    add_shape(1, 5, 0x110, 3, box100);  // Triang1, solid, rotated: drawn as Triang2
    gui::draw_context dc = image();
    draw_shapes(dc, 1);
    // Three probes tell the figure: fill beside the middle of the left side, ink in the top left
    // corner, and nothing just under the middle of the top side, where an upright triangle would
    // have its apex.
    EXPECT_EQ(at(dc, {-40, 0}), get_palette_color(3));
    EXPECT_TRUE(inked_near(dc, {-50, 50}));
    EXPECT_EQ(at(dc, {0, 45}), gui::white);
}

TEST_F(ShapePainter, MaskLevelAndHideSwitchLeaveShapesOut) {
    add_shape(1, 1, 0x100, 3, {-100, 100, -20, 20});
    add_shape(2, 1, 0x100, 4, {20, 100, 100, 20});
    add_shape(3, 1, 0x100, 40, {-100, -20, -20, -100});  // no palette colour: never masked
    add_shape(4, 1, 0x100, 5, {20, -20, 100, -100}, 2);  // another level
    add_shape(5, 1, 0x100, 31, {-140, 140, -110, 110});  // the mask's top bit
    // Bit n hides fill colour n. Clearing bit 4 of the full mask gives 0xFFFFFFEF, stored as -17,
    // so the sign bit has to work as the bit of colour 31.
    set_para(para::hidden_shape_colours,
             static_cast<std::int32_t>(0xFFFFFFFFu ^ (1u << 4)));  // every colour hidden but 4
    gui::draw_context dc = image();
    draw_shapes(dc, 1);
    EXPECT_EQ(at(dc, {-60, 60}), gui::white);
    EXPECT_EQ(at(dc, {-125, 125}), gui::white);
    EXPECT_EQ(at(dc, {60, 60}), get_palette_color(4));
    // Colour 40 has no bit in a 32-bit mask, so the Shape is drawn although all other bits but one
    // are set; it comes out black.
    EXPECT_EQ(at(dc, {-60, -60}), gui::black);
    EXPECT_EQ(at(dc, {60, -60}), gui::white);

    // With the mask empty again, the Hide switch is the one thing left that can keep colours 3, 4
    // and 31 off the image.
    set_para(para::hidden_shape_colours, 0);
    set_menu_check(menu_tag::hide_shapes, 1);
    gui::draw_context hidden = image();
    draw_shapes(hidden, 1);
    // From -150 to 150 with both ends is 301 pixels each way, so not one of them may be inked.
    EXPECT_EQ(count_colour(hidden, gui::white, {-150, 150, 150, -150}), 301 * 301);
}

TEST_F(ShapePainter, APaintAddsEachGeometryRowOnceAndLeavesTheDocumentUnchanged) {
    add_shape(5, 38, 0, 2, {0, 0, 400, 0});
    add_shape(6, 26, 0, 2, {-300, 300, -100, 100});
    add_shape(0, 38, 0, 2, {0, 100, 200, 0});  // still being dragged out
    // The first pass has to create the rows, the second has to find them and add none.
    for (int paint = 0; paint < 2; ++paint) {
        gui::draw_context dc = gui::draw_context::for_image(side, side, gui::white);
        ASSERT_TRUE(paint_diagram(1, dc, 0, 0.0, 0.0));
        EXPECT_EQ(rows_of(5, attach::bezier), 1) << paint;
        EXPECT_EQ(rows_of(6, attach::polygon), 1) << paint;
        // Two rows for three Shapes: the one with number 0 gets no row, though it is of the same
        // kind as Shape 5.
        EXPECT_EQ(bin_.size(), 2u) << paint;
    }
    EXPECT_EQ(bin_.find(by_key, attachment_key(6, attach::polygon))->a, 4);
    // The new rows are derived from the Shapes, so adding them must not count as an edit.
    EXPECT_EQ(modified, 0);
}

TEST_F(ShapePainter, PolygonWithoutRowIsDrawnThroughItsCorners) {
    add_shape(6, 26, 0, 2, box100);
    gui::draw_context dc = image();
    draw_shapes(dc, 1);
    // Without a row the corners are the middles of the rectangle's four sides, which makes a
    // diamond. Style 0 is hollow, so its centre stays white.
    for (const gui::point& p : {gui::point{-50, 0}, gui::point{0, 50}, gui::point{50, 0}, gui::point{0, -50}})
        EXPECT_TRUE(inked_near(dc, p)) << p.x << "," << p.y;
    EXPECT_EQ(at(dc, {0, 0}), gui::white);
}

// A polygon whose top vertex (0, 100) lies in the middle of its rectangle's top side.
void add_marked_triangle(std::uint16_t ref) {
    bin_.push_back({ref, attach::polygon, "", 3, 0,
                    binary{0x9C, 0xFF, 0xFF, 0xFF, 0x9C, 0xFF, 0xFF, 0xFF,    // (-100, -100)
                           100, 0, 0, 0, 0, 0, 0, 0,                          // (0, 100)
                           0x9C, 0xFF, 0xFF, 0xFF, 100, 0, 0, 0}});           // (100, -100)
    // The mark is what brings out the squares and handles; the Shape row itself must be added by
    // the caller under the same number.
    marked_shape_.push_back({ref});
}

TEST_F(ShapePainter, MarkedPolygonShowsItsVerticesAndResizeHandlesOnTheViewOnly) {
    add_shape(7, 26, 0, 2, {-100, 100, 100, -100});
    add_marked_triangle(7);
    gui::draw_context view = window_in(view_inst_);
    draw_shapes(view, 1);
    // Marks are probed 12 units to the side of their centre, off the polygon's own lines: the
    // vertex (0, 100) at x = -12, the left middle (-100, 0) at x = -112, the bottom right (100,
    // -100) at x = 112.
    EXPECT_TRUE(inked_near(view, {-12, 106}));   // the square at the top vertex
    EXPECT_TRUE(inked_near(view, {-112, 5}));    // the handle at the left middle
    EXPECT_TRUE(inked_near(view, {112, -95}));   // the handle at the bottom right

    // The Shape is still marked and the view window still recorded, but this context is not that
    // window's, so the picture stays free of marks.
    gui::draw_context picture = image();
    draw_shapes(picture, 1);
    EXPECT_EQ(at(picture, {-12, 106}), gui::white);
    EXPECT_EQ(at(picture, {-112, 5}), gui::white);
}

TEST_F(ShapePainter, UnmarkedShapesAndMarkedRegionsShowNoHandles) {
    add_shape(7, 26, 0, 2, {-100, 100, 100, -100});
    add_shape(8, 0, 0, 2, {-100, 100, 100, -100});
    // A row without vertices gives no vertex squares either, so ink at the probes could come from
    // resize handles alone.
    bin_.push_back({7, attach::polygon, "", 0, 0, binary{}});
    marked_shape_.push_back({8});
    gui::draw_context view = window_in(view_inst_);
    draw_shapes(view, 1);
    // Both Shapes have the same rectangle, so one probe at the left middle and one at the top left
    // answer for both.
    EXPECT_EQ(at(view, {-112, 5}), gui::white);
    EXPECT_EQ(at(view, {-112, 95}), gui::white);
    EXPECT_TRUE(inked_near(view, {-100, 0}));  // the region itself
}

TEST_F(ShapePainter, MarkedLineKindsShowTheirEndsAndControlPoints) {
    add_shape(9, 38, 0, 2, {-100, 0, 100, 0});
    bin_.push_back({9, attach::bezier, "", 0, 0,
                    binary{50, 0, 0, 0, 100, 0, 0, 0, 0xCE, 0xFF, 0xFF, 0xFF, 0x9C, 0xFF, 0xFF, 0xFF}});
    marked_shape_.push_back({9});
    // Placed 150 units below the other line, which keeps the marks of the two apart.
    add_shape(10, 9, 0, 2, {-100, -150, 100, -150}, 1, 70);
    marked_shape_.push_back({10});
    gui::draw_context view = window_in(view_inst_);
    draw_shapes(view, 1);
    // Control points (-50, 100) and (50, -100): circles of radius 14, and the guide lines.
    EXPECT_TRUE(inked_near(view, {-64, 100}));
    // The circle's edge: 50 + 14 = 64, as -50 - 14 = -64 for the other control point.
    EXPECT_TRUE(inked_near(view, {64, -100}));
    // Half way along the guide line from the end (-100, 0) to its control point (-50, 100).
    EXPECT_TRUE(inked_near(view, {-75, 50}));
    // End squares of both, and the Curve's middle circle.
    EXPECT_TRUE(inked_near(view, {-112, 5}));
    EXPECT_TRUE(inked_near(view, {112, -145}));
    // The middle of the Curve's box is (0, -150), and a radius of 14 puts the circle's edge at x =
    // 14.
    EXPECT_TRUE(inked_near(view, {14, -150}));
    // No resize handle in the middle of a line's box.
    EXPECT_EQ(at(view, {-12, 6}), gui::white);
}

// ---------------------------------------------------------------- Points

TEST_F(ShapePainter, EachPointKindHasItsMarker) {
    // The Points stand 50 apart in two rows, which leaves room to probe each marker without
    // meeting its neighbour.
    add_point(1, -150, 150);
    add_point(7, -100, 150);
    add_point(9, -50, 150);
    add_point(2, 0, 150);
    add_point(3, 50, 150);
    add_point(4, 100, 150);
    add_point(5, -150, 0);
    add_point(11, -100, 0);
    add_point(6, -50, 0);
    add_point(8, 0, 0);
    add_point(2, 50, 0, 2);  // another level
    gui::draw_context dc = image();
    draw_points(dc, 1);
    // The area is 5 by 5 with the Point in its middle, so a count of 9 also shows that the 3 by 3
    // block does not grow to the left or downward.
    EXPECT_EQ(count_colour(dc, green, {-152, 152, -148, 148}), 9);  // X .. X + 2, Y .. Y + 2
    EXPECT_EQ(at(dc, {-150, 150}), green);
    EXPECT_EQ(at(dc, {-148, 152}), green);
    EXPECT_EQ(count_colour(dc, green, {-112, 162, -88, 138}), 1);   // one pixel, no marker
    EXPECT_EQ(count_colour(dc, green, {-62, 162, -38, 138}), 0);    // kind 9: nothing
    EXPECT_EQ(at(dc, {5, 150}), green);                             // plus
    EXPECT_EQ(at(dc, {0, 145}), green);
    EXPECT_TRUE(inked_near(dc, {55, 155}));                         // diagonal cross
    // White straight to the right of the Point, where a plus would have its arm.
    EXPECT_EQ(at(dc, {55, 150}), gui::white);
    EXPECT_TRUE(inked_near(dc, {110, 150}));                        // circle, outline only
    EXPECT_EQ(at(dc, {100, 150}), gui::white);
    for (int x : {-150, -100}) {                                    // squares
        EXPECT_TRUE(inked_near(dc, {x - 10, 0})) << x;
        EXPECT_EQ(at(dc, {x, 0}), gui::white) << x;
    }
    EXPECT_TRUE(inked_near(dc, {-50, -10}));                        // triangle base below the apex
    EXPECT_EQ(at(dc, {-50, 5}), gui::white);
    EXPECT_EQ(at(dc, {0, 0}), green);                               // disc
    // The area around the Point of level 2 stays empty when level 1 is painted.
    EXPECT_EQ(count_colour(dc, green, {40, 12, 60, -12}), 0);
    // The disc is the last Point added on this level, yet the context is left with a hollow brush,
    // so an outline drawn next is not filled.
    EXPECT_EQ(dc.state().brush.style, gui::brush_style::hollow);
}

TEST_F(ShapePainter, CoordinatesFollowOnlyADrawnMarker) {
    set_para(para::show_coordinates, 1);
    add_point(2, -100, 0);
    add_point(7, 0, 0);
    add_point(9, 100, 0);
    add_point(1, 0, -100);
    gui::draw_context dc = image();
    dc.set_font({"Sans Serif", 12});
    draw_points(dc, 1);
    // Looks 12 to 80 units to the right and 4 to 40 above the Point. For (-100, 0) that is x from
    // -88 to -20, beyond the arm of the plus, so what is counted is text.
    const auto text_ink = [&](int x, int y) { return count_colour(dc, green, {x + 12, y + 40, x + 80, y + 4}); };
    // Asks just for some ink, since the number of pixels depends on the font.
    EXPECT_GT(text_ink(-100, 0), 0);
    EXPECT_EQ(text_ink(0, 0), 0);
    EXPECT_EQ(text_ink(100, 0), 0);
    EXPECT_EQ(text_ink(0, -100), 0);

    set_para(para::show_coordinates, 0);
    gui::draw_context plain = image();
    plain.set_font({"Sans Serif", 12});
    draw_points(plain, 1);
    EXPECT_EQ(count_colour(plain, green, {-88, 40, -20, 4}), 0);
}

TEST_F(ShapePainter, NoPointsOnTheOverviewOrWhenHidden) {
    add_point(8, 0, 0);
    // The disc would cover the centre on an image or on the view; recording the window in
    // oview_inst_ is what keeps it away.
    gui::draw_context overview = window_in(oview_inst_);
    draw_points(overview, 1);
    EXPECT_EQ(at(overview, {0, 0}), gui::white);

    set_menu_check(menu_tag::hide_points, 1);
    // Back on an image, where Points do show, so a white centre is now the work of the Hide
    // switch.
    gui::draw_context hidden = image();
    draw_points(hidden, 1);
    EXPECT_EQ(at(hidden, {0, 0}), gui::white);
}

TEST_F(ShapePainter, FarPointCoordinatesDoNotOverflow) {
    set_para(para::show_coordinates, 1);
    // These are the kinds that put something on the image; kind 9 draws nothing and has no sums to
    // overflow.
    for (int kind : {1, 2, 3, 4, 5, 6, 7, 8, 11}) {
        // At these limits X + 2 or a marker's radius no longer fits in 32 bits, and signed
        // overflow is undefined in C++.
        xy_.push_back({kind, 1, INT32_MAX, INT32_MIN, green});
        xy_.push_back({kind, 1, INT32_MIN, INT32_MAX, green});
    }
    gui::draw_context dc = image();
    draw_points(dc, 1);
    // No pixel is checked: the test is passed when the paint returns.
    SUCCEED();
}

}  // namespace
}  // namespace mdr
