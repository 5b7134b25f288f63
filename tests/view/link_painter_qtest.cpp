// The Link passes of the painter: which Links a level draws and in which pass, where a
// cross-level Link meets its deeper Object, the pen each line style gives, snapping, the
// label's length and tilt, the hollow wedge of a temporary Link and its removal from the
// view's paint only, the marks of a selected Link, the shadows on the walls, and a Bezier
// Link's control-point row written once through open, paint and save.
#include "document/para_codes.h"
#include "shell/commands/menu_tags.h"
#include "support/program_reset.h"
#include "support/reset_hooks.h"
#include "view/link_painter.h"
#include "viewport/hooks.h"
#include "viewport/sequencer_flags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "document/entities.h"
#include "document/level_masks.h"
#include "document/open_document.h"
#include "document/params.h"
#include "document/records.h"
#include "document/save_document.h"
#include "document/view_commands.h"
#include "entities/link_services.h"
#include "entities/object_services.h"
#include "platform/gui/draw.h"
#include "platform/gui/windows.h"
#include "render/fonts.h"
#include "shell/commands/menu_state.h"
#include "shell/state/state_tables.h"
#include "support/change_probe.h"
#include "support/diagram_support.h"
#include "support/private_settings_folder.h"
#include "view/painter.h"
#include "viewport/drawn_rects.h"
#include "viewport/invalidation.h"
#include "viewport/palette.h"
#include "viewport/view_geometry.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;

// At 200 % the painter shows 800 units on 800 pixels: one document unit a pixel.
constexpr int width = 400;
constexpr int height = 800;
constexpr gui::colour white = gui::rgb(255, 255, 255);
constexpr gui::colour blue = gui::rgb(0, 0, 255);
constexpr gui::colour red = gui::rgb(255, 0, 0);
constexpr gui::colour green = gui::rgb(0, 255, 0);

class LinkPainter : public testing::Test {
protected:
    window_id frame = no_window;
    window_id view = no_window;

    void SetUp() override { fresh(); }
    void TearDown() override {
        if (gui::is_window(frame)) gui::destroy_window(frame);
        gui::process_pending_events();
        reset();
    }
    // A white background at 200 %, the document empty.
    static void fresh() {
        reset();
        set_para(para::background_colour, 15);
        ASSERT_TRUE(set_view_field(11, 20000));
    }
    static void reset() {
        testing_support::reset_program_state();
        load_level_masks();
    }

    // Objects here carry the one-letter ID the Link geometry below was worked out with.
    static object_row& add(std::uint16_t ref, int level, int x, int y, int shape = 161, int colour = 2,
                           std::uint32_t style = 0x2001) {
        return testing_support::place_object(ref, level, x, y, shape, colour, style, "O");
    }

    static link_row& link(std::uint16_t ref1, std::uint16_t ref2, int colour, std::uint32_t form_style = 0,
                          std::uint32_t bits = 0, const std::string& label = "", std::uint32_t end_pos = 0) {
        b_.push_back({ref1, ref2, bits, form_style, static_cast<std::uint32_t>(colour), end_pos, label});
        return const_cast<link_row&>(*b_.find(by_key, link_key(ref1, ref2)));
    }

    static gui::draw_context paint_image(gui::target_kind kind = gui::target_kind::picture) {
        gui::draw_context dc = gui::draw_context::for_image(width, height, white, kind);
        paint_diagram(1, dc, 0, 0.0, 0.0);
        return dc;
    }

    // A 400 x 800 view window recorded in view_inst_.
    void make_view() {
        frame = testing_support::frame_window(1000, 1000);
        view = testing_support::child_window(frame, width, height);
        view_inst_.clear();
        view_inst_.push_back({view});
    }
    gui::draw_context paint_view() {
        gui::draw_context dc = gui::draw_context::for_window(view);
        paint_diagram(1, dc, 0, 0.0, 0.0);
        return dc;
    }

    static int rows_of(std::uint16_t ref1, std::uint16_t ref2) {
        int n = 0;
        for (const label_point_row& r : label_pt_) n += r.ref1 == ref1 && r.ref2 == ref2;
        return n;
    }
    static const object_rect_row& drawn(std::int32_t ref) {
        for (const object_rect_row& r : objrect_)
            if (r.ref == ref) return r;
        ADD_FAILURE() << "Object " << ref << " not drawn";
        static const object_rect_row none;
        return none;
    }

    static std::optional<gui::colour> at(const gui::draw_context& dc, int x, int y) {
        const gui::point p = dc.to_device({x, y});
        return dc.device_pixel(p.x, p.y);
    }
    // Pixels of colour c in the device column through document x.
    static int column_count(const gui::draw_context& dc, int x, gui::colour c) {
        const int px = dc.to_device({x, 0}).x;
        int n = 0;
        for (int y = 0; y < dc.height(); ++y) n += dc.device_pixel(px, y) == c;
        return n;
    }
    // The first device column holding colour c in the device row through document y.
    static int first_in_row(const gui::draw_context& dc, int y, gui::colour c) {
        const int py = dc.to_device({0, y}).y;
        for (int x = 0; x < dc.width(); ++x)
            if (dc.device_pixel(x, py) == c) return x;
        return -1;
    }
    struct box {
        int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
    };
    template <class Pred>
    static box pixels_where(const gui::draw_context& dc, Pred pred) {
        box b;
        for (int y = 0; y < dc.height(); ++y)
            for (int x = 0; x < dc.width(); ++x)
                if (pred(dc.device_pixel(x, y).value_or(white))) {
                    b.left = std::min(b.left, x);
                    b.right = std::max(b.right, x);
                    b.top = std::min(b.top, y);
                    b.bottom = std::max(b.bottom, y);
                    ++b.count;
                }
        return b;
    }
    static box pixels_of(const gui::draw_context& dc, gui::colour c) {
        return pixels_where(dc, [c](gui::colour p) { return p == c; });
    }
};

// ---------------------------------------------------------------- Which Links a level draws

TEST_F(LinkPainter, ExcludedLinksAreSkippedAndTheRestDrawn) {
    struct row {
        const char* what;
        std::function<void()> prepare;
        bool drawn;
    };
    const row cases[] = {
        {"a plain Link", [] {}, true},
        {"its head Object is missing", [] { j_.erase_key(by_key, 2); }, false},
        {"its tail Object hides its Links", [] { const_cast<object_row*>(j_.find(by_key, 1))->style |= 0x4; }, false},
        {"its head Object hides its Links", [] { const_cast<object_row*>(j_.find(by_key, 2))->style |= 0x4; }, true},
        {"its colour is masked", [] { set_para(para::hidden_link_colours, 1 << 3); }, false},
        {"another colour is masked", [] { set_para(para::hidden_link_colours, 1 << 4); }, true},
        {"its colour 31, the mask's top bit, is masked",
         [] {
             const_cast<link_row*>(b_.find(by_key, link_key(1, 2)))->label_pos_color = 31;
             set_para(para::hidden_link_colours, INT_MIN);
         },
         false},
        {"its head lies on the level above",
         [] {
             const_cast<object_row*>(j_.find(by_key, 2))->level = 0;
             update_level_range();
         },
         false},
        {"both Objects lie on a lower level shown",
         [] {
             const_cast<object_row*>(j_.find(by_key, 1))->level = 2;
             const_cast<object_row*>(j_.find(by_key, 2))->level = 2;
             update_level_range();
             set_para(para::lower_levels_shown, 2);
         },
         true},
    };
    make_view();
    for (const row& c : cases) {
        clear_document_tables();
        set_para(para::background_colour, 15);
        add(1, 1, -150, 0);
        add(2, 1, 150, 0);
        link(1, 2, 3);
        c.prepare();
        paint_view();
        EXPECT_EQ(rows_of(1, 2), c.drawn ? 1 : 0) << c.what;
    }
}

TEST_F(LinkPainter, CrossLevelLinkIsDrawnOnceBeforeTheUpperObjectsToTheDeeperObjectsCentre) {
    make_view();
    add(1, 1, -100, 0, 161, 12);  // green, current level
    add(2, 3, 100, 0, 161, 2);    // blue, two levels down
    link(1, 2, 4);                // red
    set_para(para::lower_levels_shown, 3);  // levels 2 and 3 shown below the current one
    set_menu_check(menu_tag::hide_labels, 1);

    gui::draw_context dc = paint_view();
    ASSERT_EQ(rows_of(1, 2), 1);

    // The deeper end is the centre of the Object as drawn on level 3; the red line crosses
    // that body up to it, and level 1's Object covers the other end.
    const object_rect_row& deep = drawn(2);
    ASSERT_EQ(deep.on_view_level, 0);
    const gui::point centre{(deep.device.left + deep.device.right) / 2, (deep.device.top + deep.device.bottom) / 2};
    const std::optional<label_point_row> row = get_link_label_point(1, 2);
    ASSERT_TRUE(row);
    ASSERT_EQ(row->ends.size(), 2u);
    EXPECT_NEAR(row->ends[1].x, centre.x, 1);
    EXPECT_NEAR(row->ends[1].y, centre.y, 1);
    EXPECT_EQ(dc.device_pixel(centre.x - 4, centre.y), red);
    EXPECT_EQ(at(dc, -100, 0), green);
}

TEST_F(LinkPainter, CrossLevelLinkToAnUndrawnObjectIsNotDrawn) {
    struct row {
        const char* what;
        std::function<void()> prepare;
    };
    const row cases[] = {
        {"its level is hidden", [] { toggle_hidden_level(3); }},
        {"its level is invisible", [] { set_para(para::level_pattern(3), 17); }},
        {"its level is not shown", [] { set_para(para::lower_levels_shown, 2); }},
    };
    for (const row& c : cases) {
        fresh();
        add(1, 1, -100, 0, 161, 12);
        add(2, 3, 100, 0, 161, 2);
        link(1, 2, 4);
        set_para(para::lower_levels_shown, 3);
        c.prepare();
        gui::draw_context dc = paint_image();
        EXPECT_EQ(pixels_of(dc, red).count, 0) << c.what;
    }
}

// ---------------------------------------------------------------- Pens and ends

TEST_F(LinkPainter, LineStyleSetsThePen) {
    struct row {
        const char* what;
        std::uint32_t form_style;
        std::uint32_t bits;
        const char* label;
        gui::colour colour;
        int width;
    };
    const row cases[] = {
        {"plain", 0, 0, "", blue, 1},
        {"thick", 0, 0x1000, "", blue, 7},
        {"width 8", 6, 0, "", blue, 8},
        {"hairline even when thick", 8, 0x1000, "", blue, 1},
        {"width from the label", 7, 0, "3", blue, 3},
        {"a label that is no number", 7, 0, "abc", blue, 8},
        {"a negative width is a hairline", 7, 0, "-5", blue, 1},
        {"highlighted: red and wide whatever its style", 2, 0x4, "", red, 8},
        {"no line", 5, 0, "", blue, 0},
    };
    for (const row& c : cases) {
        fresh();
        set_menu_check(menu_tag::hide_labels, 1);
        add(1, 1, -150, 0, 161, 12);
        add(2, 1, 150, 0, 161, 12);
        link(1, 2, 2, c.form_style, c.bits, c.label);
        gui::draw_context dc = paint_image();
        EXPECT_NEAR(column_count(dc, -40, c.colour), c.width, c.width > 1 ? 1 : 0) << c.what;
        if (c.colour == red) {
            EXPECT_EQ(column_count(dc, -40, blue), 0) << c.what;
        }
    }
}

TEST_F(LinkPainter, SnapMakesANearlyVerticalLinkVerticalButNotItsShadow) {
    set_menu_check(menu_tag::hide_labels, 1);
    add(1, 1, 0, 100, 161, 12);
    add(2, 1, 15, -100, 161, 12);
    link(1, 2, 2);
    const shadow_spec floor{0, -150, green};

    gui::draw_context loose = paint_image();
    EXPECT_NE(first_in_row(loose, 40, blue), first_in_row(loose, -40, blue));

    set_para(para::snap_links, 20);
    gui::draw_context snapped = paint_image();
    EXPECT_EQ(first_in_row(snapped, 40, blue), first_in_row(snapped, -40, blue));
    // The shadow on the floor spans the true ends, which are apart in X.
    draw_links(snapped, 1, 0, floor);
    const int row = snapped.to_device({0, -150}).y;
    int shadow = 0;
    for (int x = 0; x < width; ++x) shadow += snapped.device_pixel(x, row) == green;
    EXPECT_GE(shadow, 5);
}

TEST_F(LinkPainter, TheHeadEndFollowsTheForm) {
    // The head Object lies mainly below and to the right: its automatic end is the top side,
    // the side towards the tail ("L or R") or top or bottom ("T or B") depending on the form.
    struct row {
        int form;
        int head_shape;
        std::uint32_t end_pos;
        int expected_code;
    };
    const row cases[] = {
        {0, 161, 0, 52},  {1, 161, 0, 53}, {4, 161, 0, 53},   {9, 161, 0, 53},        {11, 161, 0, 53},
        {11, 172, 0, 52}, {2, 161, 0, 15}, {3, 161, 0, 15},   {5, 161, 0, 52},        {1, 161, 2 << 8, 2},
    };
    make_view();
    for (const row& c : cases) {
        clear_document_tables();
        set_para(para::background_colour, 15);
        const object_row tail = add(1, 1, -120, 100);
        const object_row head = add(2, 1, 60, -100, c.head_shape);
        link(1, 2, 2, static_cast<std::uint32_t>(c.form) * 256, 0, "", c.end_pos);
        gui::draw_context dc = paint_view();
        const std::optional<anchor_point> expected =
            get_anchor_point(view, c.expected_code, head.shape, 2, 1, head.y, head.x, tail.y, tail.x);
        ASSERT_TRUE(expected) << c.form;
        const std::optional<label_point_row> drawn_row = get_link_label_point(1, 2);
        ASSERT_TRUE(drawn_row) << c.form;
        ASSERT_EQ(drawn_row->ends.size(), 2u);
        const gui::point px = dc.to_device({expected->x, expected->y});
        EXPECT_EQ(drawn_row->ends[1], px) << "form " << c.form << ", head shape " << c.head_shape;
    }
}

// ---------------------------------------------------------------- Labels

TEST_F(LinkPainter, LabelLengthAndTilt) {
    // The label is red (the line colour of parameter 5, by bit 8) on a black diagonal Link;
    // a level label is wide and low, one tilted along the diagonal about as high as wide.
    struct row {
        const char* what;
        int form;
        std::uint32_t bits;
        int p74;
        int p215;
        bool hide;
        const char* label;
        bool drawn;
        bool tilted;
    };
    const row cases[] = {
        {"six characters stay level", 0, 0, 0, 0, false, "ABCDEF", true, false},
        {"seven characters tilt", 0, 0, 0, 0, false, "ABCDEFG", true, true},
        {"not while parameter 74 is 1", 0, 0, 1, 0, false, "ABCDEFG", true, false},
        {"nor on a right-angled form", 2, 0, 0, 0, false, "ABCDEFG", true, false},
        {"bit 3 tilts a short label", 0, 0x8, 1, 0, false, "ABCDEF", true, true},
        {"bit 3 tilts on a right-angled form", 2, 0x8, 1, 0, false, "ABCDEFG", true, true},
        {"the length shown counts", 0, 0, 0, 1, false, "AB", true, true},
        {"Hide Labels", 0, 0, 0, 0, true, "ABCDEFG", false, false},
    };
    for (const row& c : cases) {
        fresh();
        ASSERT_TRUE(set_view_field(11, 10000));
        set_para(para::line_colour, 4);
        set_para(para::untilted_labels, c.p74);
        set_para(para::show_link_length, c.p215);
        set_menu_check(menu_tag::hide_labels, c.hide ? 1 : 0);
        add(1, 1, -350, -700, 161, 12);
        add(2, 1, 350, 700, 161, 12);
        link(1, 2, 0, static_cast<std::uint32_t>(c.form) * 256, 0x100 | c.bits, c.label);
        gui::draw_context dc = paint_image();  // 100 %: two units a pixel
        // Text is smoothed: its pixels are red blended with the white background.
        const box b = pixels_where(dc, [](gui::colour p) {
            return gui::red_of(p) - std::max(gui::green_of(p), gui::blue_of(p)) > 60;
        });
        EXPECT_EQ(b.count > 0, c.drawn) << c.what;
        if (!c.drawn || b.count == 0) continue;
        const int w = b.right - b.left + 1, h = b.bottom - b.top + 1;
        EXPECT_EQ(2 * h > w, c.tilted) << c.what << ": " << w << " x " << h;
    }
}

// The label's hot point, 60 units below its label point, is where the label answers the
// mouse: it lies on the drawn text, not on the Link line under it.
TEST_F(LinkPainter, LabelHotPointLiesOnItsText) {
    make_view();
    set_para(para::line_colour, 4);
    add(1, 1, -300, 0, 161, 12);
    add(2, 1, 300, 0, 161, 12);
    for (const int pos : {0, 238, 13}) {
        SCOPED_TRACE(pos);
        b_.clear();
        link(1, 2, 0, 0, 0x100, "Label").label_pos_color = static_cast<std::uint32_t>(pos) << 16;
        gui::draw_context dc = gui::draw_context::for_window(view);
        dc.fill_rect(0, 0, width, height, white);
        paint_diagram(1, dc, 0, 0.0, 0.0);
        const box b = pixels_where(dc, [](gui::colour p) {
            return gui::red_of(p) - std::max(gui::green_of(p), gui::blue_of(p)) > 60;
        });
        ASSERT_GT(b.count, 0);
        const std::optional<label_point_row> row = get_link_label_point(1, 2);
        ASSERT_TRUE(row);
        EXPECT_GE(row->hot_x, b.left);
        EXPECT_LE(row->hot_x, b.right);
        EXPECT_GE(row->hot_y, b.top);
        EXPECT_LE(row->hot_y, b.bottom);
    }
}

// ---------------------------------------------------------------- Temporary Links

TEST_F(LinkPainter, TemporaryLinkIsAHollowWedge) {
    struct row {
        std::uint32_t form_style;
        bool hollow;
    };
    const row cases[] = {{0x1000, true}, {0x700, false}, {0x701, true}};
    for (const row& c : cases) {
        fresh();
        set_menu_check(menu_tag::hide_labels, 1);
        add(1, 1, -150, 0, 161, 12);
        add(2, 1, 150, 0, 161, 12);
        link(1, 2, 2, c.form_style);
        gui::draw_context dc = paint_image();
        // Inside the wedge, 30 units from its wide end and 8 to the side.
        const int x = drawn(1).r.right + 30;
        EXPECT_EQ(at(dc, x, 8), c.hollow ? white : blue) << std::hex << c.form_style;
        EXPECT_EQ(at(dc, x, -8), c.hollow ? white : blue) << std::hex << c.form_style;
    }
}

TEST_F(LinkPainter, TemporaryLinksAreRemovedByViewPaintsUnlessSeqNumbersShow) {
    struct row {
        const char* what;
        bool on_view;
        int seqno;
        bool kept;
    };
    const row cases[] = {
        {"view, Seq# off", true, 0, false},
        {"view, Seq# state 2", true, 2, false},
        {"view, Seq# state 1", true, 1, true},
        {"picture", false, 0, true},
    };
    make_view();
    for (const row& c : cases) {
        clear_document_tables();
        set_para(para::background_colour, 15);
        add(1, 1, -150, 0);
        add(2, 1, 150, 0);
        add(3, 1, 0, 120);
        link(1, 2, 2, 0x1000);
        link(1, 3, 2);
        set_show_seqno(c.seqno);
        if (c.on_view) paint_view();
        else paint_image();
        EXPECT_EQ(b_.find(by_key, link_key(1, 2)) != nullptr, c.kept) << c.what;
        EXPECT_NE(b_.find(by_key, link_key(1, 3)), nullptr) << c.what;
    }
}

// ---------------------------------------------------------------- Marks

TEST_F(LinkPainter, MarkedLinkShowsItsLabelPointOnStraightAndCurvedForms) {
    struct row {
        int form;
        bool marked;
        bool circle;
    };
    const row cases[] = {{0, true, true}, {5, true, true}, {6, true, true}, {2, true, false}, {0, false, false}};
    make_view();
    for (const row& c : cases) {
        clear_document_tables();
        marked_link_.clear();
        set_para(para::background_colour, 14);  // yellow: the circle's white fill stands out
        set_menu_check(menu_tag::hide_labels, 1);
        add(1, 1, -150, 60, 161, 12);
        add(2, 1, 150, -60, 161, 12);
        link(1, 2, 0, static_cast<std::uint32_t>(c.form) * 256);
        if (c.marked) marked_link_.push_back({1, 2});
        gui::draw_context dc = paint_view();
        const std::optional<label_point_row> p = get_link_label_point(1, 2);
        ASSERT_TRUE(p) << c.form;
        const gui::point centre = dc.to_device({p->mid_x, p->mid_y});
        EXPECT_EQ(dc.device_pixel(centre.x + 5, centre.y + 5) == white, c.circle) << "form " << c.form;
    }
}

TEST_F(LinkPainter, MarkedBezierLinkShowsItsControlPointsOnlyInTheView) {
    make_view();
    set_para(para::background_colour, 14);
    set_menu_check(menu_tag::hide_labels, 1);
    add(1, 1, -150, 0, 161, 12);
    add(2, 1, 150, 0, 161, 12);
    link(1, 2, 0, 14 * 256);
    marked_link_.push_back({1, 2});

    gui::draw_context picture = paint_image();
    EXPECT_EQ(pixels_of(picture, white).count, 0);

    gui::draw_context dc = paint_view();
    const std::optional<label_point_row> row = get_link_label_point(1, 2);
    ASSERT_TRUE(row);
    ASSERT_EQ(row->ends.size(), 2u);
    const gui::point p1 = dc.to_logical(row->ends[0]);
    const gui::point p2 = dc.to_logical(row->ends[1]);
    const control_points c = get_link_bezier_points(1, 2, p1.x, p1.y, p2.x, p2.y);
    // White-filled circles at both control points and white-filled squares at both ends.
    for (const gui::point& at_point : {gui::point{c.c1x, c.c1y}, gui::point{c.c2x, c.c2y}, p1, p2}) {
        const gui::point d = dc.to_device(at_point);
        EXPECT_EQ(dc.device_pixel(d.x + 4, d.y + 4), white) << at_point.x << ", " << at_point.y;
    }
}

// ---------------------------------------------------------------- Shadows

TEST_F(LinkPainter, SameLevelShadowsFallOnTheWallAndTheFloor) {
    gui::draw_context dc = gui::draw_context::for_image(width, height, white);
    dc.set_map_mode(gui::map_mode::anisotropic);
    ASSERT_TRUE(dc.set_mapping({{0, 0}, {1, 1}, {200, 400}, {1, -1}}));
    draw_link_shadow(0, 0, {180, -150, green}, dc, 1.0 / 200, -100, 50, 100, -50, 1, 1);
    EXPECT_EQ(at(dc, 180, 0), green);    // (LX, Y1)-(LX, Y2)
    EXPECT_EQ(at(dc, 0, -150), green);   // (X1, LY)-(X2, LY)
    EXPECT_EQ(at(dc, 180, 100), white);  // beyond the Link's Y range
    EXPECT_EQ(at(dc, 0, 0), white);      // the Link itself is not drawn

    gui::draw_context none = gui::draw_context::for_image(width, height, white);
    draw_link_shadow(0, 0, no_shadow, none, 1.0 / 200, -100, 50, 100, -50, 1, 1);
    EXPECT_EQ(pixels_of(none, white).count, width * height);
}

TEST_F(LinkPainter, CrossLevelShadowJoinsBothLevelsWalls) {
    // The deeper level's walls lie at (150, -120) in this level's units; a V-H Link casts
    // an H-V shadow on the wall, turned back again when its tail is the deeper end.
    struct row {
        int level1, level2;
        gui::point corner;  // where the shadow's elbow lies
        gui::point other;   // the elbow of the other form
    };
    const row cases[] = {{1, 3, {180, -40}, {150, 40}}, {3, 1, {150, -40}, {180, 40}}};
    for (const row& c : cases) {
        gui::draw_context dc = gui::draw_context::for_image(width, height, white);
        dc.set_map_mode(gui::map_mode::anisotropic);
        ASSERT_TRUE(dc.set_mapping({{0, 0}, {1, 1}, {200, 400}, {1, -1}}));
        lev_rect_.clear();
        lev_rect_.push_back({3, {dc.to_device({150, -120})}});
        // S is the end on level 1, D the end on level 3.
        const gui::point s = c.level1 == 1 ? gui::point{-100, 40} : gui::point{100, -40};
        const gui::point d = c.level1 == 1 ? gui::point{100, -40} : gui::point{-100, 40};
        const gui::point p1 = c.level1 == 1 ? s : d;
        const gui::point p2 = c.level1 == 1 ? d : s;
        draw_link_shadow(1, 1, {180, -150, green}, dc, 1.0 / 200, p1.x, p1.y, p2.x, p2.y, c.level1, c.level2);
        // Wall: from (150, D.y) to (180, S.y) round the elbow.
        EXPECT_EQ(at(dc, c.corner.x, c.corner.y), green) << c.level1;
        EXPECT_EQ(at(dc, c.other.x, c.other.y), white) << c.level1;
        // Floor: from (S.x, -150) to (D.x, -120).
        EXPECT_EQ(at(dc, (s.x + d.x) / 2, -135), green) << c.level1;
    }
    // Without a corner for the deeper level there is no cross-level shadow.
    lev_rect_.clear();
    gui::draw_context dc = gui::draw_context::for_image(width, height, white);
    draw_link_shadow(1, 1, {180, -150, green}, dc, 1.0 / 200, -100, 40, 100, -40, 1, 3);
    EXPECT_EQ(pixels_of(dc, green).count, 0);
}

TEST_F(LinkPainter, HostileLinkFieldsCannotCrashThePainter) {
    make_view();
    add(1, 1, -150, 0);
    add(2, 1, 150, 0);
    add(3, 2, 0, 100);
    set_para(para::lower_levels_shown, 2);
    set_para(para::snap_links, -2000000000);
    link(1, 1, 2, 14 * 256);                                            // both ends on one Object
    link(1, 2, 65535, 7, 0xFFFFFFFBu, "2147483647", 0xFFFFFFFFu);  // every field at its limit
    link(2, 3, 3, 0xFFFFFF00u);                                         // a form without a drawing
    link(2, 1, 7, 7 * 256 + 7, 0x33, "-2147483648");
    link(3, 1, 4, 15 * 256, 0x33);
    attachment_row shortrow;  // a control-point row too short to hold its points
    shortrow.key = link_key(3, 1);
    shortrow.kind = attach::link_curve;
    shortrow.data = {1, 2, 3};
    bin_.push_back(shortrow);
    marked_link_.push_back({1, 2});
    marked_link_.push_back({3, 1});
    paint_view();
    paint_image();
    SUCCEED();
}

// ---------------------------------------------------------------- Geometry record

TEST_F(LinkPainter, BezierLinkGeometryIsWrittenOnceThroughOpenPaintAndSave) {
    testing_support::private_settings_folder folder("link-painter", {.settings = "settings"});
    const fs::path dir = folder.path();
    fs::create_directory(folder.settings());
    testing_support::reset_all_hooks();
    testing_support::changed_flag_probe modified;

    add(1, 1, -150, 0);
    add(2, 1, 150, 0);
    link(1, 2, 2, 14 * 256);
    const std::string first = (dir / "first.mdr").string();
    const std::string second = (dir / "second.mdr").string();
    ASSERT_TRUE(write_document_file(first));
    clear_document_tables();

    ASSERT_TRUE(open_document(first));
    ASSERT_EQ(b_.size(), 1u);
    modified = 0;  // the opening itself may mark an older file for conversion
    paint_image();
    paint_image();
    EXPECT_EQ(modified, 0);
    ASSERT_TRUE(save_document(second));
    ASSERT_TRUE(load_document(second));
    int rows = 0;
    for (const attachment_row& r : bin_)
        if (r.kind == attach::link_curve) {
            ++rows;
            EXPECT_EQ(r.key, link_key(1, 2));
            EXPECT_EQ(r.data.size(), 16u);
        }
    EXPECT_EQ(rows, 1);

    testing_support::reset_all_hooks();
}

}  // namespace
}  // namespace mdr
