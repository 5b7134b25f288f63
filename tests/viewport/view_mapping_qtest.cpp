// Every target shows document units through its level mapping: the view by its height
// (1600 units top to bottom at 100 %, the centre set by the scroll position alone, 17 %
// smaller in a slideshow), the Overview by the zoom, a metafile from its centre, a printer
// page by the print frame; and a mapping that cannot be set leaves the old one.
#include "shell/commands/menu_tags.h"
#include "support/reset_hooks.h"
#include "viewport/printer.h"
#include "viewport/view_mapping.h"

#include <gtest/gtest.h>

#include <cmath>

#include "document/records.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_state.h"
#include "shell/state/state_tables.h"
#include "support/diagram_support.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

class ViewMapping : public testing::Test {
protected:
    window_id frame = no_window;

    void SetUp() override {
        reset();
        frame = testing_support::frame_window(1200, 900);
    }
    void TearDown() override {
        if (gui::is_window(frame)) gui::destroy_window(frame);
        gui::process_pending_events();
        reset();
    }
    static void reset() {
        clear_state_tables();
        clear_document_tables();
        testing_support::reset_all_hooks();
        reset_menu_state();
        reset_view_state();
    }
    window_id child(int w, int h) { return testing_support::child_window(frame, w, h); }

    // The image with the level mapping of (s, off_x, off_y) set; fails the test when it is not.
    static gui::draw_context mapped(int w, int h, gui::target_kind kind, int s = 0, int off_x = 0, int off_y = 0) {
        gui::draw_context dc = gui::draw_context::for_image(w, h, gui::white, kind);
        EXPECT_TRUE(set_level_mapping(0, 1, dc, s, off_x, off_y, 0, 0.0, 0.0));
        return dc;
    }
};

TEST_F(ViewMapping, ViewShows1600UnitsTopToBottomAtFullZoomWhateverItsHeight) {
    for (int h : {300, 640, 1000}) {
        gui::draw_context dc = mapped(500, h, gui::target_kind::picture);
        EXPECT_EQ(dc.state().map, gui::map_mode::anisotropic);
        EXPECT_NEAR(dc.to_device({0, 800}).y, 0, 1) << h;
        EXPECT_NEAR(dc.to_device({0, -800}).y, h, 1) << h;
        EXPECT_NEAR(dc.to_device({800, 0}).x - dc.to_device({0, 0}).x, h / 2, 1) << "x scales like y, " << h;
    }
}

TEST_F(ViewMapping, CentrePointFollowsTheScrollPositionAloneAndZoomKeepsIt) {
    set_view_position(1, 100, -50);
    // About (ScrollX x 407.3, -ScrollY x 407.3) / Zoom.
    for (auto [w, h] : {std::pair{400, 300}, std::pair{1000, 700}, std::pair{300, 900}}) {
        gui::draw_context dc = mapped(w, h, gui::target_kind::picture);
        const gui::point centre = dc.to_logical({w / 2, h / 2});
        const double unit = 1600.0 / h;  // document units per pixel
        EXPECT_NEAR(centre.x, 407.3, unit + 1) << w << "x" << h;
        EXPECT_NEAR(centre.y, 203.7, unit + 1) << w << "x" << h;
    }
    // Zoom In scales both scroll positions with the zoom: the centre stays, up to rounding.
    ASSERT_TRUE(change_view_state(view_target_zoom, view_code::zoom_in, 0));
    gui::draw_context dc = mapped(600, 400, gui::target_kind::picture);
    const gui::point centre = dc.to_logical({300, 200});
    EXPECT_NEAR(centre.x, 407.3, 6);
    EXPECT_NEAR(centre.y, 203.7, 6);
}

TEST_F(ViewMapping, SlideshowDrawsSeventeenPercentSmaller) {
    gui::draw_context normal = mapped(800, 800, gui::target_kind::picture);
    set_menu_check(menu_tag::start_slideshow, 1);
    gui::draw_context show = mapped(800, 800, gui::target_kind::picture);
    const int normal_span = normal.to_device({1000, 0}).x - normal.to_device({-1000, 0}).x;
    const int show_span = show.to_device({1000, 0}).x - show.to_device({-1000, 0}).x;
    EXPECT_NEAR(static_cast<double>(show_span) / normal_span, 0.83, 0.005);
}

TEST_F(ViewMapping, ReducedAndOffsetLevelsOnTheView) {
    struct level_case {
        int s, off_x, off_y;
        double units_per_pixel;  // 2.5 for full size on a 640-pixel view at 100 %
    };
    // k = max(round(100 - s), 5): a level reduced by 100 % or more stops at 5 %.
    const level_case cases[] = {{0, 0, 0, 2.5}, {50, 0, 0, 5.0}, {100, 0, 0, 50.0}, {250, 0, 0, 50.0}};
    for (const level_case& c : cases) {
        gui::draw_context dc = mapped(640, 640, gui::target_kind::picture, c.s, c.off_x, c.off_y);
        EXPECT_NEAR(10000.0 / (dc.to_device({10000, 0}).x - dc.to_device({0, 0}).x), c.units_per_pixel, 0.3) << c.s;
    }
    // An offset level moves by its offset at the current zoom: (OffX, OffY) x c pixels.
    gui::draw_context dc = mapped(640, 640, gui::target_kind::picture, 0, 100, 100);
    const double c = 640 * scroll_unit_per_height;
    EXPECT_NEAR(dc.to_device({0, 0}).x, 320 + 100 * c, 1);
    EXPECT_NEAR(dc.to_device({0, 0}).y, 320 - 100 * c, 1);
}

TEST_F(ViewMapping, OverviewScalesByTheZoomAndTheLevelAlone) {
    const window_id overview = child(300, 200);
    oview_inst_.push_back({overview});
    set_view_position(1, 200, 100);
    gui::draw_context dc = gui::draw_context::for_window(overview);
    ASSERT_TRUE(set_level_mapping(0, 1, dc, 0, 0, 0, 0, 0.0, 0.0));
    const gui::mapping m = dc.state().maps;
    // k = round(100 x 0.33) = 33, E = MulDiv(400, 400, 33).
    EXPECT_EQ(m.window_extent, (gui::point{4848, 4848}));
    EXPECT_EQ(m.viewport_extent, (gui::point{150, -150}));
    EXPECT_EQ(m.viewport_origin, (gui::point{150 - 25, 100 - 12}));  // 200 x 12.31 / 100, 100 x 12.31 / 100
    // The same call on a window that is not the Overview gets the view's rule.
    const window_id other = child(300, 200);
    gui::draw_context odc = gui::draw_context::for_window(other);
    ASSERT_TRUE(set_level_mapping(0, 1, odc, 0, 0, 0, 0, 0.0, 0.0));
    EXPECT_EQ(odc.state().maps.viewport_extent, (gui::point{200, -200}));
}

TEST_F(ViewMapping, MetafileIsCentredOnTheOriginAndIgnoresTheScroll) {
    set_view_position(1, 500, 500);
    struct metafile_case {
        int zoom, s, off_x;
        gui::point doc, device;
    };
    const metafile_case cases[] = {
        {100, 0, 0, {0, 0}, {150, 100}},
        {100, 0, 0, {40, 30}, {190, 70}},      // one unit is one metafile unit
        {50, 0, 0, {100, 100}, {200, 50}},     // z / 100 at half zoom
        {100, 50, 0, {100, 0}, {200, 100}},    // a level reduced by half
        {100, 0, 10, {0, 0}, {189, 100}},      // 10 x 3.9 to the right
        {100, 150, 0, {1000, 0}, {160, 100}},  // reduced past nothing: drawn at 1 %
    };
    for (const metafile_case& c : cases) {
        ASSERT_TRUE(change_view_state(view_target_zoom, view_code::set, c.zoom));
        gui::draw_context dc = mapped(300, 200, gui::target_kind::metafile, c.s, c.off_x, 0);
        const gui::point p = dc.to_device(c.doc);
        EXPECT_NEAR(p.x, c.device.x, 1) << c.zoom << " " << c.s << " " << c.off_x;
        EXPECT_NEAR(p.y, c.device.y, 1) << c.zoom << " " << c.s << " " << c.off_x;
    }
}

TEST_F(ViewMapping, PrinterPageShowsThePrintFrameWithAMargin) {
    // The default frame is the page itself: (0, 800) to (600, 0), one page.
    gui::draw_context dc = gui::draw_context::for_image(600, 800, gui::white, gui::target_kind::printer);
    ASSERT_TRUE(set_level_mapping(0, -1, dc, 0, 0, 0, 1, 0.5, 0.5));
    // The frame's centre lands at the page's centre and the frame fills it less 5 %.
    EXPECT_EQ(dc.to_device({300, 400}), (gui::point{300, 400}));
    EXPECT_NEAR(dc.to_device({300 + 1050, 400}).x - 300, 1000, 1);
    EXPECT_NEAR(dc.to_device({300, 400 + 1050}).y - 400, -1000, 1);

    // A frame split 2 x 2 shows each quarter, factor 2 magnifies twice.
    set_print_job_frame(print_frame{0, 1600, 1200, 0, 2, 2});
    ASSERT_TRUE(set_level_mapping(0, -1, dc, 0, 0, 0, 2, 0.0, 0.0));
    EXPECT_EQ(dc.to_device({600, 800}), (gui::point{0, 0}));
    EXPECT_NEAR(dc.to_device({600 + 1050, 800}).x, 2000, 1);
}

TEST_F(ViewMapping, AMappingThatCannotBeSetLeavesTheOldOne) {
    gui::draw_context dc = mapped(400, 300, gui::target_kind::picture);
    const gui::draw_state before = dc.state();
    EXPECT_TRUE(set_level_mapping(1, 1, dc, 50, 10, 10, 0, 0.0, 0.0)) << "flag 1 sets nothing";
    EXPECT_FALSE(set_level_mapping(0, 0, dc, 0, 0, 0, 0, 0.0, 0.0)) << "no rule for mode 0";
    EXPECT_FALSE(set_level_mapping(0, 2, dc, 0, 0, 0, 0, 0.0, 0.0));
    EXPECT_FALSE(set_level_mapping(0, -1, dc, 0, 0, 0, 0, 0.5, 0.5)) << "printing with factor 0";
    set_print_job_frame(print_frame{0, 800, 600, 0, 0, 1});
    EXPECT_FALSE(set_level_mapping(0, -1, dc, 0, 0, 0, 1, 0.5, 0.5)) << "no pages across";
    set_print_job_frame(print_frame{0, 0, 0, 0, 1, 1});
    EXPECT_FALSE(set_level_mapping(0, -1, dc, 0, 0, 0, 1, 0.5, 0.5)) << "an empty frame";
    EXPECT_EQ(dc.state(), before);

    // A view with no height has no scale: its mapping would have a zero extent.
    EXPECT_EQ(view_level_mapping(400, 0, 0, 0, 0).viewport_extent, (gui::point{0, 0}));
}

}  // namespace
}  // namespace mdr
