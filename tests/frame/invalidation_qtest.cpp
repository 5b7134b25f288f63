// Invalidation marks the right part of the view for the next paint: a document rectangle
// in any corner order widened by its margin; marked Objects by 25 pixels (35 beside
// sequence numbers) with 3000 units more for drop text; Shapes and Links by 30, or 1000 when
// they are curved; a level's shadow bands only when they are drawn; and the whole view with
// its floating windows.
#include "document/para_codes.h"
#include "support/reset_hooks.h"
#include "viewport/invalidation.h"
#include "viewport/sequencer_flags.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "document/params.h"
#include "document/records.h"
#include "entities/link_services.h"
#include "frame/after_event.h"
#include "platform/gui/window_order.h"
#include "platform/gui/windows.h"
#include "shell/state/change_marks.h"
#include "shell/state/state_tables.h"
#include "shell/ui/dialog_common.h"
#include "support/diagram_support.h"
#include "support/rows.h"
#include "viewport/drawn_rects.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

using gui::screen_rect;

class Invalidation : public testing::Test {
protected:
    window_id frame = no_window;
    window_id view = no_window;

    void SetUp() override {
        reset();
        frame = testing_support::frame_window(1000, 800);
        fresh_view();
    }
    void TearDown() override {
        if (gui::is_window(frame)) gui::destroy_window(frame);
        gui::process_pending_events();
        reset();
    }
    static void reset() {
        clear_state_tables();
        label_pt_.clear();
        clear_document_tables();
        objrect_.clear();
        lev_rect_.clear();
        testing_support::reset_all_hooks();
        reset_view_state();
    }
    window_id child(int w, int h) {
        const window_id w_id = testing_support::child_window(frame, w, h);
        settle(w_id);
        return w_id;
    }
    // A new 400 x 300 view with nothing pending, on which document (x, y) shows at pixel
    // (200 + x, 150 - y): one unit a pixel, Y upward. Areas invalidated outside a window's
    // client stay pending, so a check that reaches outside takes a new view.
    void fresh_view() {
        view = child(400, 300);
        view_inst_.clear();
        view_inst_.push_back({view});
        gui::draw_context dc = gui::draw_context::for_window(view);
        dc.set_map_mode(gui::map_mode::anisotropic);
        ASSERT_TRUE(dc.set_mapping({{0, 0}, {1, 1}, {200, 150}, {1, -1}}));
    }
    // Lets the window paint what is marked, so the next check starts from nothing pending.
    static void settle(window_id w) {
        for (int i = 0; i < 20 && gui::pending_update_rect(w) != screen_rect{}; ++i) gui::process_pending_events();
        ASSERT_EQ(gui::pending_update_rect(w), screen_rect{});
    }
    void mark_object(std::uint16_t ref, std::uint32_t style, const rect& r) {
        object_row o;
        o.ref = ref;
        o.level = 1;
        o.style = style;
        j_.push_back(o);
        object_rect_row row;
        row.window = view;
        row.ref = ref;
        row.level = 1;
        row.r = r;
        add_object_rect(row);
        marked_obj_.push_back({ref});
    }
    void mark_shape(std::uint16_t ref, const rect& r) {
        s_.push_back(testing_support::shape_on(ref, 3, 1, r));
        marked_shape_.push_back({ref});
    }
    static void add_bin(std::uint32_t key, std::int32_t kind) {
        attachment_row a;
        a.key = key;
        a.kind = kind;
        bin_.push_back(a);
    }
};

TEST_F(Invalidation, RectangleInAnyCornerOrderIsNormalisedAndWidened) {
    // (10, 20)-(50, -30) is pixels (210, 130)-(250, 180); 5 more on each side.
    const rect orders[] = {{10, 20, 50, -30}, {50, 20, 10, -30}, {10, -30, 50, 20}, {50, -30, 10, 20}};
    for (const rect& r : orders) {
        settle(view);
        EXPECT_TRUE(invalidate_rect(r, 5));
        EXPECT_EQ(gui::pending_update_rect(view), (screen_rect{205, 125, 255, 185})) << r.left << "," << r.top;
    }
    view_inst_.clear();
    EXPECT_FALSE(invalidate_rect({10, 20, 50, -30}, 5)) << "no view";
}

TEST_F(Invalidation, MarkedObjectMarginFollowsTheSequenceNumbersAndDropText) {
    struct object_case {
        int seqno_state;
        std::uint32_t style;
        screen_rect expected;
    };
    // The Object covers (0, 40)-(60, -20): pixels (200, 110)-(260, 170).
    const object_case cases[] = {
        {0, 0x2001, {175, 85, 285, 195}},
        {1, 0x2001, {165, 75, 295, 205}},
        {2, 0x2001, {175, 85, 285, 195}},
        {0, 0x2401, {175, 85, 3285, 3195}},  // drop text: 3000 units right and down
    };
    for (const object_case& c : cases) {
        set_show_seqno(c.seqno_state);
        fresh_view();
        clear_document_tables();
        objrect_.clear();
        marked_obj_.clear();
        mark_object(7, c.style, {0, 40, 60, -20});
        mark_marked_changed();
        refresh_view_before_paint();
        EXPECT_EQ(gui::pending_update_rect(view), c.expected) << c.seqno_state << " " << c.style;
    }
}

TEST_F(Invalidation, ShapesAndLinksGetAWideMarginWhenCurved) {
    EXPECT_EQ(link_invalidate_margin(9), 30);
    add_bin(9, attach::bezier);
    EXPECT_EQ(link_invalidate_margin(9), 1000);
    EXPECT_EQ(link_invalidate_margin(link_key(1, 2)), 30);
    add_bin(link_key(1, 2), attach::link_curve);
    EXPECT_EQ(link_invalidate_margin(link_key(1, 2)), 1000);
    add_bin(11, attach::polygon);
    EXPECT_EQ(link_invalidate_margin(11), 30) << "polygon corners stay inside their box";

    mark_shape(9, {0, 10, 20, -10});  // pixels (200, 140)-(220, 160)
    mark_marked_changed();
    refresh_view_before_paint();
    EXPECT_EQ(gui::pending_update_rect(view), (screen_rect{-800, -860, 1220, 1160}));
}

TEST_F(Invalidation, LinkInvalidatesItsLabelAndTheBoxBetweenItsEnds) {
    label_point_row drawn;
    drawn.ref1 = 1;
    drawn.ref2 = 2;
    drawn.mid_x = 0;
    drawn.mid_y = 100;
    drawn.ends = {{100, 200}, {120, 240}};
    label_pt_.push_back(drawn);
    // The label's line (-150, 100)-(150, 100) is pixels (50, 50)-(350, 50), 100 around it;
    // the ends 30 around (100, 200)-(120, 240).
    EXPECT_TRUE(invalidate_link(1, 2));
    EXPECT_EQ(gui::pending_update_rect(view), (screen_rect{-50, -50, 450, 270}));

    EXPECT_FALSE(invalidate_link(2, 1)) << "not drawn";

    fresh_view();
    drawn.ends.push_back({130, 250});
    label_pt_.clear();
    label_pt_.push_back(drawn);
    EXPECT_FALSE(invalidate_link(1, 2)) << "three ends";
    EXPECT_EQ(gui::pending_update_rect(view), (screen_rect{-50, -50, 450, 150})) << "the label alone";

    // A marked curved Link reaches 1000 pixels around its ends.
    fresh_view();
    drawn.ends.pop_back();
    label_pt_.clear();
    label_pt_.push_back(drawn);
    add_bin(link_key(1, 2), attach::link_curve);
    marked_link_.push_back({1, 2});
    marked_link_.push_back({5, 6});  // never drawn: skipped
    mark_marked_changed();
    refresh_view_before_paint();
    EXPECT_EQ(gui::pending_update_rect(view), (screen_rect{-900, -800, 1120, 1240}));
}

TEST_F(Invalidation, MarkedEntitiesThatCannotBeReadAreSkipped) {
    marked_obj_.push_back({40});    // no record
    object_row o;
    o.ref = 41;
    j_.push_back(o);
    marked_obj_.push_back({41});    // never drawn
    marked_shape_.push_back({42});  // no record
    mark_shape(43, {0, 10, 20, -10});
    mark_marked_changed();
    refresh_view_before_paint();
    EXPECT_EQ(gui::pending_update_rect(view), (screen_rect{170, 110, 250, 190}));
}

TEST_F(Invalidation, LevelMarkerOnlyWhenShadowsAreDrawn) {
    const auto marker = [this](auto&& prepare) {
        clear_document_tables();
        lev_rect_.clear();
        set_para(para::lower_levels_shown, 2);  // one lower level shown
        set_para(para::hide_shadows, 0);        // shadows shown
        lev_rect_.push_back({2, {{100, 80}}});
        prepare();
        fresh_view();
        invalidate_level_marker(2);
        return gui::pending_update_rect(view);
    };
    // Bands (100 +- 2000, 80 +- 20) and (100 +- 20, 80 +- 2000).
    EXPECT_EQ(marker([] {}), (screen_rect{-1900, -1920, 2100, 2080}));

    struct quiet_case {
        const char* what;
        std::function<void()> prepare;
    };
    const quiet_case quiet[] = {
        {"no lower level", [] { set_para(para::lower_levels_shown, 1); }},
        {"shadows hidden", [] { set_para(para::hide_shadows, 1); }},
        {"no corner for the level", [] { lev_rect_.clear(); }},
        {"empty corner list",
         [] {
             lev_rect_.clear();
             lev_rect_.push_back({2, {}});
         }},
        {"two points",
         [] {
             lev_rect_.clear();
             lev_rect_.push_back({2, {{100, 80}, {5, 5}}});
         }},
        {"zero x",
         [] {
             lev_rect_.clear();
             lev_rect_.push_back({2, {{0, 80}}});
         }},
        {"zero y",
         [] {
             lev_rect_.clear();
             lev_rect_.push_back({2, {{100, 0}}});
         }},
    };
    for (const quiet_case& q : quiet) EXPECT_EQ(marker(q.prepare), screen_rect{}) << q.what;
}

TEST_F(Invalidation, RedrawViewMarksTheViewAndItsFloatingWindowsWhole) {
    const window_id toolbox = child(50, 200);
    const window_id overview = child(150, 100);
    toolbox_inst_.push_back({toolbox});
    oview_inst_.push_back({overview});
    redraw_view();
    EXPECT_EQ(gui::pending_update_rect(view), (screen_rect{0, 0, 400, 300}));
    EXPECT_EQ(gui::pending_update_rect(toolbox), (screen_rect{0, 0, 50, 200}));
    EXPECT_EQ(gui::pending_update_rect(overview), (screen_rect{0, 0, 150, 100}));

    // Without a view the Overview is still marked; without a Toolbox the view still is.
    settle(view);
    settle(overview);
    view_inst_.clear();
    redraw_view();
    EXPECT_EQ(gui::pending_update_rect(overview), (screen_rect{0, 0, 150, 100}));
    view_inst_.push_back({view});
    toolbox_inst_.clear();
    oview_inst_.clear();
    redraw_view();
    EXPECT_EQ(gui::pending_update_rect(view), (screen_rect{0, 0, 400, 300}));
}

TEST_F(Invalidation, FloatingWindowsAreRaisedTextWindowsFirst) {
    // Made from the top down, so that only raising them in order stacks them as wanted.
    const window_id overview = child(150, 100);
    const window_id toolbox = child(50, 200);
    const window_id second = child(100, 100);
    const window_id first = child(100, 100);
    const std::vector<window_id> made{view, overview, toolbox, second, first};
    raise_floating_windows();
    EXPECT_EQ(gui::stacked_child_windows(frame), made);
    wind_inst_.push_back({first, 1, 0});
    wind_inst_.push_back({second, 2, 0});
    toolbox_inst_.push_back({toolbox});
    oview_inst_.push_back({overview});
    raise_floating_windows();
    EXPECT_EQ(gui::stacked_child_windows(frame), (std::vector<window_id>{view, first, second, toolbox, overview}));
}

// What a handler marks reaches the view at the end of the event; the marked entities are
// taken as they were when marked, though the marks are gone by then.
TEST_F(Invalidation, MarksReachTheViewAfterTheEvent) {
    mark_area_changed({10, 20, 50, -30});
    EXPECT_EQ(gui::pending_update_rect(view), (screen_rect{}));
    refresh_after_event();
    EXPECT_EQ(gui::pending_update_rect(view), (screen_rect{210, 130, 250, 180}));
    settle(view);
    mark_shape(5, {0, 10, 20, -10});
    mark_marked_changed();
    marked_shape_.clear();
    refresh_after_event();
    EXPECT_EQ(gui::pending_update_rect(view), (screen_rect{170, 110, 250, 190}));
    settle(view);
    mark_view_changed();
    refresh_after_event();
    EXPECT_EQ(gui::pending_update_rect(view), (screen_rect{0, 0, 400, 300}));
}

}  // namespace
}  // namespace mdr
