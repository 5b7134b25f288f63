// The view's inverting figures: each leaves the pixels as they were when drawn twice, the
// crosshair setting and the auto-scroll pause decide what is drawn, Bezier rubber lines are
// straight, and the hover mark's divider sits where an Object's band ends.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "editing/drag/drag_drawing.h"
#include "editing/marking/hit_test.h"
#include "platform/gui/draw.h"
#include "platform/gui/windows.h"
#include "shell/settings/settings.h"
#include "support/diagram_support.h"
#include "support/plain_view_fixture.h"
#include "support/private_settings_folder.h"
#include "viewport/drag_state.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

using pixels = std::vector<gui::colour>;
// The snapshot is indexed with width as its row length, so the window has to be created at exactly
// this size.
constexpr int width = 600, height = 400;

// Each test compares window pixels before and after drawing, so the fixture supplies a window
// whose background is the same at every repaint. Settings live in a private folder, because the
// tests change the crosshair preference.
class DragDrawing : public testing::Test {
protected:
    testing_support::private_settings_folder settings{"drag_drawing"};
    window_id view = no_window;

    void SetUp() override {
        testing_support::reset_program_state();
        gui::window_spec desc;
        desc.kind = gui::window_kind::frame;
        desc.rect = {0, 0, width, height};
        desc.on_event = [](window_id w, const gui::event& e) -> gui::result {
            if (e.kind != gui::event_kind::update) return std::nullopt;
            gui::draw_context dc = gui::draw_context::for_window(w);
            const gui::draw_state saved = dc.state();
            // Text mode makes one unit one pixel, so the two halves fill the window exactly; the
            // saved state is put back afterwards for whatever draws with this context next.
            dc.set_map_mode(gui::map_mode::text);
            dc.fill_rect(0, 0, dc.width() / 2, dc.height(), gui::rgb(200, 220, 240));
            dc.fill_rect(dc.width() / 2, 0, dc.width(), dc.height(), gui::rgb(90, 60, 30));
            dc.set_state(saved);
            return 0;
        };
        view = gui::create_window(desc);
        view_inst_.push_back({view});
        // The first paint has to be over before a snapshot is taken, or a late repaint would wipe
        // out a figure and look like a change. The limit of 20 rounds keeps a window that never
        // settles from hanging the test.
        for (int i = 0; i < 20 && gui::pending_update_rect(view) != gui::screen_rect{}; ++i)
            gui::process_pending_events();
        regi_set_int("Pref", 8, 1);
        begin_drag_drawing();
    }
    void TearDown() override {
        // Drag drawing ends while its window still exists.
        end_drag_drawing();
        gui::destroy_window(view);
        gui::process_pending_events();
        testing_support::reset_program_state();
    }
    pixels snapshot() const { return testing_support::window_pixels(view); }
    gui::point dev(int x, int y) const { return *view_document_to_device({x, y}); }
};

struct figure {
    const char* name;
    std::function<void()> draw;
};

TEST_F(DragDrawing, EachFigureDrawnTwiceLeavesThePixels) {
    const std::vector<figure> figures = {
        {"guide", [] { draw_guide_lines(0, 50, 20); }},
        {"rubber straight", [] { draw_drag_polyline(0, -200, -100, 250, 120); }},
        {"rubber curve", [] { draw_drag_polyline(5, -200, -100, 250, 120); }},
        {"rubber elbow", [] { draw_drag_polyline(3, -200, -100, 250, 120); }},
        {"rectangle", [] { draw_drag_shape(1, 50, 0, {-200, 150, 100, -50}); }},
        {"ellipse", [] { draw_drag_shape(2, 0, 0, {-200, 150, 100, -50}); }},
        {"arc", [] { draw_drag_shape(9, 30, 0, {-200, 150, 100, -50}); }},
        {"polygon", [] { draw_drag_shape(26, 0, 0, {-200, 150, 100, -50}); }},
        {"bezier", [] { draw_drag_shape(38, 0, 0, {-200, 150, 100, -50}); }},
    };
    const pixels before = snapshot();
    for (const figure& f : figures) {
        SCOPED_TRACE(f.name);
        f.draw();
        // Without this check a figure that draws nothing would pass the comparison after the
        // second call.
        EXPECT_NE(snapshot(), before);
        f.draw();
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(DragDrawing, CrosshairSettingAndAutoScrollDecideWhatIsDrawn) {
    const pixels before = snapshot();
    regi_set_int("Pref", 8, 0);
    draw_guide_lines(0, 0, 0);
    draw_guide_lines(1, 0, 0);
    EXPECT_EQ(snapshot(), before);
    draw_guide_lines(2, 0, 0);  // Ctrl shows the cross whatever the setting
    EXPECT_NE(snapshot(), before);
    // Takes the cross off again, so that the checks below start from the untouched pixels.
    draw_guide_lines(2, 0, 0);

    // The pause ends 100 seconds from now, far longer than the test runs, so the three figures
    // below are all held back. One call of each is enough, as nothing is drawn that would need
    // removing.
    bumping_.push_back({now_ms() + 100000});
    draw_guide_lines(2, 0, 0);
    draw_drag_polyline(0, -100, 0, 100, 0);
    draw_drag_shape(1, 0, 0, {-100, 100, 100, -100});
    EXPECT_EQ(snapshot(), before);
    draw_hover_mark(view, hover::shape, {-100, 100, 100, -100});  // the hover mark still shows
    EXPECT_NE(snapshot(), before);
}

TEST_F(DragDrawing, BezierRubberLinesAreStraight) {
    draw_drag_polyline(0, -200, -100, 250, 120);
    const pixels straight = snapshot();
    // Removes the straight line; otherwise the next figure would be inverted over it and cancel
    // out where the two meet.
    draw_drag_polyline(0, -200, -100, 250, 120);
    for (const int form : {14, 15}) {
        draw_drag_polyline(form, -200, -100, 250, 120);
        EXPECT_EQ(snapshot(), straight) << form;
        draw_drag_polyline(form, -200, -100, 250, 120);
    }
}

TEST_F(DragDrawing, HoverMarkDividerEndsAnObjectsBand) {
    // The divider is the nearer of a third of the width and 80 units from the left edge.
    struct { int wide_by, divider, other; } cases[] = {{300, 80, 100}, {150, 50, 80}};
    // For width 300 a third is 100, so 80 wins; for width 150 a third is 50 and wins over 80. The
    // column of the losing candidate has to stay unchanged, which shows that the nearer one was
    // chosen and not both drawn.
    for (const auto& c : cases) {
        const pixels before = snapshot();
        const rect r{-200, 100, -200 + c.wide_by, -100};
        draw_hover_mark(view, 0, r);
        const pixels marked = snapshot();
        // Counts changed pixels in one column between y 80 and -80, which is 20 units inside the
        // rectangle's top and bottom, so its horizontal edges are not counted. Document y grows
        // upwards, hence 80 gives the smaller device row.
        auto changed_in_column = [&](int doc_x) {
            int n = 0;
            const gui::point top = dev(doc_x, 80), bottom = dev(doc_x, -80);
            for (int y = top.y; y < bottom.y; ++y) n += marked[std::size_t(y) * width + top.x] != before[std::size_t(y) * width + top.x];
            return n;
        };
        EXPECT_GT(changed_in_column(-200 + c.divider), 10) << c.wide_by;
        EXPECT_EQ(changed_in_column(-200 + c.other), 0) << c.wide_by;
        // The second drawing clears the mark, so the next case takes its first snapshot from a
        // plain background.
        draw_hover_mark(view, 0, r);
        EXPECT_EQ(snapshot(), before);
    }
}

}  // namespace
}  // namespace mdr
