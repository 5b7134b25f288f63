// Link labels on drawing targets: the label-point cache holds one row per Link drawn in the
// view, newest first, and nothing from other targets; labels are drawn centred on their
// position, wrapped when multiline, and turned along a sloping Link when tilted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "document/records.h"
#include "entities/link_services.h"
#include "platform/gui/draw.h"
#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"
#include "support/diagram_support.h"
#include "support/reset_hooks.h"
#include "viewport/drawn_rects.h"
#include "viewport/invalidation.h"

namespace mdr {
namespace {

// Logical (0, 0) at device (250, 200), one unit a pixel, Y up.
const gui::mapping y_up{{0, 0}, {1, 1}, {250, 200}, {1, -1}};

void prepare(gui::draw_context& dc) {
    dc.set_map_mode(gui::map_mode::anisotropic);
    ASSERT_TRUE(dc.set_mapping(y_up));
    gui::font f;
    f.height = 20;
    dc.set_font(f);
    dc.set_text_colour(gui::black);
    dc.set_background(gui::background_mode::transparent, gui::white);
}

// The device rectangle holding every pixel that is not white; none on a blank target.
std::optional<rect> ink_box(const gui::draw_context& dc) {
    std::optional<rect> box;
    for (int y = 0; y < dc.height(); ++y)
        for (int x = 0; x < dc.width(); ++x) {
            if (dc.device_pixel(x, y) == gui::white) continue;
            if (!box) box = rect{x, y, x, y};
            box->left = std::min(box->left, x);
            box->right = std::max(box->right, x);
            box->top = std::min(box->top, y);
            box->bottom = std::max(box->bottom, y);
        }
    return box;
}

class LinkLabelPoints : public testing::Test {
protected:
    window_id view = no_window;

    void SetUp() override {
        reset();
        view = testing_support::hidden_view_window(500, 400);
    }
    void TearDown() override {
        gui::destroy_window(view);
        gui::process_pending_events();
        reset();
    }
    static void reset() {
        clear_state_tables();
        clear_document_tables();
        label_pt_.clear();
        testing_support::reset_all_hooks();
    }

    gui::draw_context view_dc() {
        gui::draw_context dc = gui::draw_context::for_window(view);
        prepare(dc);
        return dc;
    }

    // A straight Link from (x1, y1) to (x2, y2) as the painter hands it over.
    static void draw(gui::draw_context& dc, std::uint16_t ref1, std::uint16_t ref2, int x1, int y1, int x2, int y2,
                     const std::string& text = "", int label_pos = 0) {
        const double d = std::hypot(static_cast<double>(x2) - x1, static_cast<double>(y2) - y1);
        compute_link_label_point(ref1, ref2, 0, text, static_cast<int>(text.size()), dc, d, 1.0 / (d + 0.01), x1, y1,
                                 x2, y2, 0, label_pos, 0, 0);
    }

    static std::vector<std::pair<int, int>> cached_links() {
        std::vector<std::pair<int, int>> out;
        enum_link_label_points([&](const label_point_row& r) {
            out.emplace_back(r.ref1, r.ref2);
            return false;
        });
        return out;
    }
};

TEST_F(LinkLabelPoints, ViewPaintRecordsEachLinkNewestFirst) {
    gui::draw_context dc = view_dc();
    draw(dc, 1, 2, -100, 0, 100, 0);
    draw(dc, 3, 4, 0, 0, 0, 50);
    draw(dc, 1, 2, -100, 40, 100, 40);  // drawn again: the newer row answers

    EXPECT_EQ(cached_links(), (std::vector<std::pair<int, int>>{{1, 2}, {3, 4}, {1, 2}}));
    const std::optional<label_point_row> row = get_link_label_point(1, 2);
    ASSERT_TRUE(row);
    // Without a label the hot point is the middle point, in device pixels like the ends.
    EXPECT_EQ(*row, (label_point_row{1, 2, 0, 0, 40, 250, 160, 0, {{150, 160}, {350, 160}}}));
    EXPECT_FALSE(get_link_label_point(2, 1));

    const std::optional<label_point_row> seen = get_link_label_point(3, 4);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->mid_x, 0);
    EXPECT_EQ(seen->mid_y, 25);
    EXPECT_EQ(seen->ends, (std::vector<gui::point>{{250, 200}, {250, 150}}));

    const std::optional<label_point_row> first_vertical =
        enum_link_label_points([](const label_point_row& r) { return r.ends[0].x == r.ends[1].x; });
    ASSERT_TRUE(first_vertical);
    EXPECT_EQ(first_vertical->ref1, 3);
}

TEST_F(LinkLabelPoints, LabelledLinkAnchorsBelowItsLabelPosition) {
    gui::draw_context dc = view_dc();
    draw(dc, 1, 2, -100, 0, 100, 0, "label", 238);
    const std::optional<label_point_row> row = get_link_label_point(1, 2);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->mid_x, 0);
    EXPECT_EQ(row->mid_y, 0);
    // Position 238 is (-12, +87) from the middle; the anchor 60 units below that.
    EXPECT_EQ(row->hot_x, 250 - 12);
    EXPECT_EQ(row->hot_y, 200 - 27);
}

TEST_F(LinkLabelPoints, OtherTargetsDrawLabelsButRecordNothing) {
    gui::draw_context img = gui::draw_context::for_image(500, 400);
    prepare(img);
    draw(img, 1, 2, -100, 0, 100, 0);
    EXPECT_FALSE(ink_box(img));  // no label, nothing to do
    draw(img, 1, 2, -100, 0, 100, 0, "picture");
    EXPECT_TRUE(ink_box(img));
    EXPECT_TRUE(label_pt_.empty());

    gui::draw_context dc = view_dc();
    draw(dc, 5, 6, 0, 0, 10, 10);
    clear_link_label_points(img);
    clear_link_label_points(gui::draw_context::for_image(4, 4, gui::white, gui::target_kind::printer));
    EXPECT_EQ(label_pt_.size(), 1u);
    clear_link_label_points(dc);
    EXPECT_TRUE(label_pt_.empty());
    EXPECT_FALSE(get_link_label_point(5, 6));
}

// ---------------------------------------------------------------- Label drawing

class LinkLabelDrawing : public testing::Test {
protected:
    gui::draw_context dc = gui::draw_context::for_image(500, 400);
    void SetUp() override { prepare(dc); }
};

// The label used to sit on its box's lower edge, a line higher than where the hot point 60
// units below the label point expects it.
TEST_F(LinkLabelDrawing, UprightLabelIsCentredAndHangsFromItsBoxLowerEdge) {
    draw_link_label(0, 0, dc, 20, 10, "Middle", -100, 0, 100, 0);
    const std::optional<rect> ink = ink_box(dc);
    ASSERT_TRUE(ink);
    // The box spans device x 145..395 and y 165..215; (20, 10) is device (270, 190).
    EXPECT_NEAR((ink->left + ink->right) / 2.0, 270, 3);
    EXPECT_GE(ink->top, 215);
    EXPECT_LE(ink->top, 215 + 8);
}

TEST_F(LinkLabelDrawing, MultilineLabelWrapsWithinItsBox) {
    const std::string text = "one two three four five six seven eight nine ten";
    draw_link_label(0, 1, dc, 0, 0, text, -100, 0, 100, 0);
    const std::optional<rect> ink = ink_box(dc);
    ASSERT_TRUE(ink);
    EXPECT_GE(ink->left, 125 - 2);
    EXPECT_LE(ink->right, 375 + 2);
    EXPECT_GT(ink->bottom - ink->top, 30);  // more than one line
    EXPECT_GE(ink->top, 225);               // hanging from the box's lower edge
    EXPECT_LE(ink->top, 225 + 8);
}

TEST_F(LinkLabelDrawing, TiltedLabelOfAHorizontalLinkLiesWhereAnUprightOneDoes) {
    for (int multiline : {0, 1}) {
        SCOPED_TRACE(multiline);
        const std::string text = multiline ? "one two three four five six seven eight nine ten" : "Level";
        gui::draw_context upright = gui::draw_context::for_image(500, 400);
        prepare(upright);
        draw_link_label(0, multiline, upright, 20, 10, text, -100, 0, 100, 0);
        gui::draw_context tilted = gui::draw_context::for_image(500, 400);
        prepare(tilted);
        draw_link_label(1, multiline, tilted, 20, 10, text, -100, 0, 100, 0);
        const std::optional<rect> a = ink_box(upright);
        const std::optional<rect> b = ink_box(tilted);
        ASSERT_TRUE(a && b);
        EXPECT_NEAR(a->left, b->left, 3);
        EXPECT_NEAR(a->right, b->right, 3);
        EXPECT_NEAR(a->top, b->top, 3);
        EXPECT_NEAR(a->bottom, b->bottom, 3);
        EXPECT_EQ(tilted.state().font.escapement, 0);  // set back after drawing
    }
}

TEST_F(LinkLabelDrawing, TiltedLabelOfAVerticalLinkRunsUpright) {
    // X1 = X2 turns the label by nearly 90 degrees: its ink is tall and narrow.
    draw_link_label(1, 0, dc, 0, 0, "Vertically", 0, -100, 0, 100);
    const std::optional<rect> ink = ink_box(dc);
    ASSERT_TRUE(ink);
    EXPECT_GT(ink->bottom - ink->top, 2 * (ink->right - ink->left));

    // A rising Link turns its label counter-clockwise: the text's end is higher than its start.
    gui::draw_context rising = gui::draw_context::for_image(500, 400);
    prepare(rising);
    draw_link_label(1, 0, rising, 0, 0, "Rising label", -100, -100, 100, 100);
    const std::optional<rect> r = ink_box(rising);
    ASSERT_TRUE(r);
    const int w = r->right - r->left;
    const int h = r->bottom - r->top;
    EXPECT_NEAR(w, h, w / 4);
    EXPECT_EQ(rising.device_pixel(r->left, r->top), gui::white);  // the upper left corner stays blank
}

}  // namespace
}  // namespace mdr
