// The mouse-over mark on a real view window: what it draws over each kind of entity, that
// erasing it gives back the very pixels it covered, that following the mouse never repaints
// the view, and the order of the rules that decide when the mark comes and goes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/records.h"
#include "editing/drag/drag_drawing.h"
#include "editing/marking/hit_test.h"
#include "editing/marking/mouse_over.h"
#include "entities/link_services.h"
#include "platform/gui/draw.h"
#include "platform/gui/windows.h"
#include "shell/hooks.h"
#include "shell/state/state_tables.h"
#include "support/diagram_support.h"
#include "support/plain_view_fixture.h"
#include "support/reset_hooks.h"
#include "viewport/drag_state.h"
#include "viewport/drawn_rects.h"
#include "viewport/slideshow_state.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

using pixels = std::vector<gui::colour>;

constexpr int width = 600, height = 400;

class MouseOver : public testing::Test {
protected:
    window_id view = no_window;
    int paints = 0;

    void SetUp() override {
        reset();
        gui::window_spec desc;
        desc.kind = gui::window_kind::frame;
        desc.rect = {0, 0, width, height};
        // Two colours, so that a mark erased with the wrong operation cannot pass for erased.
        desc.on_event = [this](window_id w, const gui::event& e) -> gui::result {
            if (e.kind != gui::event_kind::update) return std::nullopt;
            ++paints;
            gui::draw_context dc = gui::draw_context::for_window(w);
            const gui::draw_state saved = dc.state();
            dc.set_map_mode(gui::map_mode::text);
            dc.fill_rect(0, 0, dc.width() / 2, dc.height(), gui::rgb(200, 220, 240));
            dc.fill_rect(dc.width() / 2, 0, dc.width(), dc.height(), gui::rgb(90, 60, 30));
            dc.set_state(saved);
            return 0;
        };
        view = gui::create_window(desc);
        view_inst_.push_back({view});
        settle();
    }
    void TearDown() override {
        gui::destroy_window(view);
        gui::process_pending_events();
        reset();
    }
    static void reset() { testing_support::reset_program_state(); }
    void settle() {
        for (int i = 0; i < 20 && gui::pending_update_rect(view) != gui::screen_rect{}; ++i)
            gui::process_pending_events();
        ASSERT_EQ(gui::pending_update_rect(view), gui::screen_rect{});
    }
    pixels snapshot() const { return testing_support::window_pixels(view); }
    gui::colour pixel(gui::point device) const {
        return gui::draw_context::for_window(view).device_pixel(device.x, device.y).value_or(0);
    }
    gui::point dev(int x, int y) const { return *view_document_to_device({x, y}); }
    // The mouse moving to document (x, y): classified as the view's handler does it.
    void move_to(int x, int y) {
        const hover_result h = classify_point(x, y, 1, dev(x, y));
        update_mouse_over(h.code, h.ref, h.aux);
    }
    std::optional<int> marked_code() const {
        if (mouseoveron_.empty()) return std::nullopt;
        return mouseoveron_[0].int2;
    }

    void drawn_object(std::uint16_t ref, const rect& r, int action = 1) {
        j_.push_back(testing_support::object_at(ref, 1, 0, 0).with_action(action).with_shape(161));
        add_object_rect({view, ref, 1, r, 0, 0, {}, 1});
    }
    void painted_link(std::uint16_t ref1, std::uint16_t ref2, gui::point a, gui::point b, const std::string& label) {
        b_.push_back(testing_support::link_between(ref1, ref2).with_label(label));
        const gui::point da = dev(a.x, a.y), db = dev(b.x, b.y);
        label_pt_.push_front({ref1, ref2, 0, (a.x + b.x) / 2, (a.y + b.y) / 2, (da.x + db.x) / 2,
                              (da.y + db.y) / 2, 0, {da, db}});
    }
    // Object 1 (Action 1) left of the middle line, Object 2 (No Action) right of it, a
    // labelled Link between Objects 3 and 4 below them, and a rectangle Shape 5 above.
    void diagram() {
        drawn_object(1, {-250, 100, -50, 0});
        drawn_object(2, {50, 100, 250, 0}, 12);
        j_.push_back(testing_support::object_at(3, 1, -200, -100));
        j_.push_back(testing_support::object_at(4, 1, 200, -100));
        painted_link(3, 4, {-200, -100}, {200, -100}, "cause");
        s_.push_back(testing_support::shape_on(5, 1, 1, {-100, 180, 100, 130}));
    }
    // How many pixels between document corners (x0, y0) and (x1, y1) differ from before.
    int changed_in(const pixels& before, int x0, int y0, int x1, int y1) const {
        int n = 0;
        const gui::point a = dev(x0, y0), b = dev(x1, y1);
        for (int y = a.y; y < b.y; ++y)
            for (int x = a.x; x < b.x; ++x)
                if (pixel({x, y}) != before[std::size_t(y) * width + x]) ++n;
        return n;
    }
    // How many pixels of the horizontal run from document x0 to x1 at y differ from before.
    int changed_along(const pixels& before, int x0, int x1, int y) const {
        int n = 0;
        const gui::point a = dev(x0, y), b = dev(x1, y);
        for (int x = a.x; x < b.x; ++x)
            if (pixel({x, a.y}) != before[std::size_t(a.y) * width + x]) ++n;
        return n;
    }
};

TEST_F(MouseOver, DiagramLiesInsideTheWindow) {
    for (const gui::point p : {dev(-250, 180), dev(250, -100)}) {
        EXPECT_GT(p.x, 5);
        EXPECT_LT(p.x, width - 5);
        EXPECT_GT(p.y, 5);
        EXPECT_LT(p.y, height - 5);
    }
}

TEST_F(MouseOver, ObjectGetsADottedFrameAndItsDivider) {
    diagram();
    const pixels before = snapshot();
    move_to(-150, 50);  // the action part of Object 1
    ASSERT_EQ(marked_code(), hover::object_action);
    // Dotted: part of the top edge changes, not all of it.
    const int top = changed_along(before, -240, -60, 100);
    EXPECT_GT(top, 20);
    EXPECT_LT(top, dev(-60, 0).x - dev(-240, 0).x);
    // The divider at min((2L + R) / 3, L + 80) = -180 crosses the middle; the inside elsewhere stays.
    // A view at a quarter scale: a dozen units either side is three pixels.
    EXPECT_GT(changed_in(before, -192, 90, -168, 10), 5);
    EXPECT_EQ(changed_in(before, -160, 90, -60, 10), 0);
    EXPECT_EQ(changed_in(before, -240, 90, -200, 10), 0);
    clear_mouse_over();
    EXPECT_TRUE(mouseoveron_.empty());
    EXPECT_EQ(snapshot(), before);
}

TEST_F(MouseOver, ObjectWithoutActionGetsNoMarkOnItsActionPart) {
    diagram();
    const pixels before = snapshot();
    move_to(200, 50);
    EXPECT_EQ(marked_code(), std::nullopt);
    EXPECT_EQ(snapshot(), before);
    move_to(60, 50);  // its band still takes the mark
    EXPECT_EQ(marked_code(), hover::object_band);
    EXPECT_NE(snapshot(), before);
}

TEST_F(MouseOver, LinkGetsAHandleSquareAtEachEnd) {
    diagram();
    const pixels before = snapshot();
    move_to(-100, -100);
    ASSERT_EQ(marked_code(), hover::link);
    EXPECT_GT(changed_along(before, -210, -190, -100), 0);
    EXPECT_GT(changed_along(before, 190, 210, -100), 0);
    EXPECT_EQ(changed_along(before, -150, 150, -100), 0);
    move_to(0, 300);  // the void
    EXPECT_EQ(marked_code(), std::nullopt);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(MouseOver, LabelAndShapeGetABox) {
    diagram();
    const label_point_row label = *get_link_label_point(3, 4);
    const pixels before = snapshot();
    const hover_result on_label = classify_point(0, 0, 1, {label.hot_x, label.hot_y});
    ASSERT_EQ(on_label.code, hover::label);
    update_mouse_over(on_label.code, on_label.ref, on_label.aux);
    ASSERT_EQ(marked_code(), hover::label);
    // A box 120 units either side of the label's point, well wider than the hit test's band.
    const int half = dev(120, 0).x - dev(0, 0).x;
    const auto changed_cols = [&](int x0, int x1) {
        int n = 0;
        for (int y = label.hot_y - 8; y <= label.hot_y + 8; ++y)
            for (int x = x0; x <= x1; ++x) n += pixel({x, y}) != before[std::size_t(y) * width + x] ? 1 : 0;
        return n;
    };
    EXPECT_GT(changed_cols(label.hot_x - half - 1, label.hot_x - half + 1), 0);
    EXPECT_GT(changed_cols(label.hot_x + half - 1, label.hot_x + half + 1), 0);
    EXPECT_EQ(changed_cols(label.hot_x - 2 * half, label.hot_x - half - 3), 0);
    EXPECT_EQ(changed_cols(label.hot_x + half + 3, label.hot_x + 2 * half), 0);
    move_to(0, 300);
    ASSERT_EQ(snapshot(), before);

    move_to(-100, 155);  // on the left side of Shape 5
    ASSERT_EQ(marked_code(), hover::shape);
    const int shape_top = changed_along(before, -90, 90, 180);
    EXPECT_GT(shape_top, 20);
    EXPECT_LT(shape_top, dev(90, 0).x - dev(-90, 0).x);  // dotted
    EXPECT_EQ(changed_along(before, -90, 90, 155), 0);
    reset_mouse_over_state();
    EXPECT_EQ(snapshot(), before);
}

TEST_F(MouseOver, ObjectMarkedDuringALinkDragShowsItsHandles) {
    diagram();
    const pixels before = snapshot();
    move_to(-150, 50);
    const pixels plain = snapshot();
    clear_mouse_over();
    begin_drag({.mode = drag_mode::link, .ref = 3});
    move_to(-150, 50);
    EXPECT_EQ(marked_code(), hover::object_action);
    EXPECT_NE(snapshot(), plain);  // the eight handles besides the frame
    clear_mouse_over();
    EXPECT_EQ(snapshot(), before);
}

// A mark drawn under a waiting repaint would be half painted over, and erasing it then
// would leave the other half inverted.
TEST_F(MouseOver, WaitingRepaintRunsBeforeTheMark) {
    diagram();
    const pixels before = snapshot();
    const int painted = paints;
    gui::invalidate(view);
    move_to(-150, 50);
    EXPECT_EQ(paints, painted + 1);
    gui::process_pending_events();
    clear_mouse_over();
    EXPECT_EQ(snapshot(), before);
}

TEST_F(MouseOver, MarkKeepsTheViewsDrawingTools) {
    diagram();
    begin_drag_drawing();
    const gui::draw_state dragging = gui::draw_context::for_window(view).state();
    EXPECT_EQ(dragging.mode, gui::draw_mode::invert);
    EXPECT_EQ(dragging.pen.style, gui::pen_style::dot);
    EXPECT_EQ(dragging.brush.style, gui::brush_style::hollow);
    for (const gui::point p : {gui::point{-150, 50}, {-100, -100}, {-100, 155}}) {
        move_to(p.x, p.y);
        EXPECT_EQ(gui::draw_context::for_window(view).state(), dragging);
        clear_mouse_over();
        EXPECT_EQ(gui::draw_context::for_window(view).state(), dragging);
    }
    end_drag_drawing();
    EXPECT_EQ(gui::draw_context::for_window(view).state().mode, gui::draw_mode::copy);
}

TEST_F(MouseOver, DragDrawingTwiceLeavesThePicture) {
    const pixels before = snapshot();
    begin_drag_drawing();
    for (int pass = 0; pass < 2; ++pass) {
        gui::draw_context dc = gui::draw_context::for_window(view);
        dc.line({-200, -50}, {200, 120});
        dc.rectangle(-100, 100, 100, -100);
        dc.flush();
        if (pass == 0) { EXPECT_NE(snapshot(), before); }
    }
    end_drag_drawing();
    EXPECT_EQ(snapshot(), before);
}

TEST_F(MouseOver, FollowingTheMouseNeverRepaints) {
    diagram();
    const int painted = paints;
    const gui::point path[] = {{-150, 50}, {-140, 50}, {-100, -100}, {-100, -100}, {-100, 155}, {60, 50},
                               {200, 50},  {0, 300},   {-150, 50},   {-200, 50},   {-100, 155}};
    for (const gui::point p : path) {
        move_to(p.x, p.y);
        EXPECT_EQ(gui::pending_update_rect(view), gui::screen_rect{}) << p.x << "," << p.y;
    }
    clear_mouse_over();
    gui::process_pending_events();
    EXPECT_EQ(paints, painted);
}

// update_mouse_over's rules in order, each case from Object 1 marked or from no mark.
TEST_F(MouseOver, RulesInOrder) {
    const struct {
        const char* name;
        std::function<void()> arrange;
        bool marked_before;
        gui::point to;  // document point; {9999, 9999} moves with the code, ref and aux below
        int code, ref, aux;
        std::optional<int> marked_after;
        // A show draws the view at its own scale: the diagram is laid out under it.
        bool in_show = false;
    } cases[] = {
        {"a tooltip keeps the view unmarked", [] { tip_inst_.push_back({window_id{7777}}); }, false, {-150, 50}, 0, 0, 0, std::nullopt},
        {"a tooltip keeps the mark over the void", [] { tip_inst_.push_back({window_id{7777}}); }, true, {0, 300}, 0, 0, 0, hover::object_action},
        {"a modal dialog", [] { modaldlg_inst_.push_back({window_id{7777}, 100}); }, false, {-150, 50}, 0, 0, 0, std::nullopt},
        {"another modeless dialog", [] { modelessdlg_inst_.push_back({window_id{7777}, 100}); }, false, {-150, 50}, 0, 0, 0, std::nullopt},
        {"the Sequencer panel beside it", [] {
             modelessdlg_inst_.push_back({window_id{7777}, 100});
             modelessdlg_inst_.push_back({window_id{7778}, 10010});
         }, false, {-150, 50}, 0, 0, 0, hover::object_action},
        {"a slideshow leaves Links alone", [] { set_slideshow_running(true); }, false, {-100, -100}, 0, 0, 0, std::nullopt, true},
        {"a slideshow keeps the mark over a Link", [] { set_slideshow_running(true); }, true, {-100, -100}, 0, 0, 0, hover::object_action, true},
        {"a slideshow marks Objects", [] { set_slideshow_running(true); }, false, {-150, 50}, 0, 0, 0, hover::object_action, true},
        {"a locked file leaves Shapes alone", [] { hooks::shell.is_file_locked = [] { return true; }; }, false, {-100, 155}, 0, 0, 0, std::nullopt},
        {"a locked file marks labels", [] { hooks::shell.is_file_locked = [] { return true; }; }, false, {9999, 9999}, hover::label, 3, 4, hover::label},
        {"a Shape with Ref 0 keeps the mark", [] {}, true, {9999, 9999}, hover::shape, 0, 0, hover::object_action},
        {"a Shape is marked", [] {}, false, {-100, 155}, 0, 0, 0, hover::shape},
        {"a Link is marked", [] {}, false, {-100, -100}, 0, 0, 0, hover::link},
        {"the void removes the mark", [] {}, true, {0, 300}, 0, 0, 0, std::nullopt},
        {"a handle removes the mark", [] {}, true, {9999, 9999}, 3, 5, 1, std::nullopt},
        {"another entity first removes the mark", [] {}, true, {-100, 155}, 0, 0, 0, std::nullopt},
        {"the same entity keeps it", [] {}, true, {-100, 20}, 0, 0, 0, hover::object_action},
        {"a Link not painted keeps it", [] {}, true, {9999, 9999}, hover::link, 1, 2, hover::object_action},
        {"a Link not painted draws nothing", [] {}, false, {9999, 9999}, hover::link, 1, 2, std::nullopt},
        {"a drag leaves Links alone", [] { begin_drag({.mode = drag_mode::move_objects, .ref = 1}); }, false, {-100, -100}, 0, 0, 0, std::nullopt},
        {"a drag leaves Shapes alone", [] { begin_drag({.mode = drag_mode::move_objects, .ref = 1}); }, false, {-100, 155}, 0, 0, 0, std::nullopt},
        {"a drag marks Objects", [] { begin_drag({.mode = drag_mode::move_objects, .ref = 1}); }, false, {-150, 50}, 0, 0, 0, hover::object_action},
        {"a drag still erases the mark over a Link", [] { begin_drag({.mode = drag_mode::move_objects, .ref = 1}); }, true, {-100, -100}, 0, 0, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        view_inst_.push_back({view});
        if (c.in_show) set_slideshow_running(true);
        diagram();
        const pixels before = snapshot();
        if (c.marked_before) move_to(-150, 50);
        ASSERT_EQ(marked_code().has_value(), c.marked_before);
        c.arrange();
        if (c.to.x == 9999) update_mouse_over(c.code, c.ref, c.aux);
        else move_to(c.to.x, c.to.y);
        EXPECT_EQ(marked_code(), c.marked_after);
        EXPECT_LE(mouseoveron_.size(), 1U);
        // Whatever mark stayed was drawn once: erasing it gives the picture back.
        tip_inst_.clear();
        modaldlg_inst_.clear();
        modelessdlg_inst_.clear();
        testing_support::reset_all_hooks();
        if (c.in_show) set_slideshow_running(true);
        clear_drag_state();
        clear_mouse_over();
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(MouseOver, TwoMovesToChangeEntity) {
    diagram();
    const pixels before = snapshot();
    move_to(-150, 50);
    const pixels on_first = snapshot();
    move_to(-100, 155);
    EXPECT_EQ(marked_code(), std::nullopt);
    EXPECT_EQ(snapshot(), before);
    move_to(-100, 155);
    EXPECT_EQ(marked_code(), hover::shape);
    move_to(-100, 160);  // the same Shape: drawn once, not toggled off
    EXPECT_EQ(marked_code(), hover::shape);
    EXPECT_NE(snapshot(), before);
    move_to(-150, 50);
    move_to(-150, 50);
    EXPECT_EQ(snapshot(), on_first);
}

TEST_F(MouseOver, RowOfAnotherWindowHoldsTheMarkBack) {
    diagram();
    mouseoveron_.push_back({window_id{7777}, 1, 0, {0, 0, 10, 10}});
    move_to(-150, 50);
    EXPECT_EQ(mouseoveron_.size(), 1U);
    EXPECT_EQ(mouseoveron_[0].win, window_id{7777});
}

}  // namespace
}  // namespace mdr
