// The refresh after each event: what the handlers marked is refreshed once, after the
// handler, whether the event came from the toolkit or a test delivers it.
#include "frame/after_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/windows.h"
#include "shell/state/change_marks.h"
#include "shell/state/state_tables.h"
#include "support/after_event.h"
#include "support/reset_hooks.h"

namespace mdr {
namespace {

class AfterEvent : public testing::Test {
protected:
    std::vector<std::string> calls;
    window_id frame = no_window;
    window_id view = no_window;

    void SetUp() override {
        clear_state_tables();
        testing_support::reset_all_hooks();
        frame = gui::create_window({gui::window_kind::frame, no_window, "f", {0, 0, 200, 100}, false, true, {}});
        view = gui::create_window({gui::window_kind::child, frame, "", {0, 0, 200, 100}, false, true, {}});
        view_inst_.push_back({view});
        (void)gui::take_pending_update_rects(view);
    }
    void TearDown() override {
        gui::destroy_window(frame);
        clear_state_tables();
        testing_support::reset_all_hooks();
    }
};

// Marks made many times are refreshed once, after the handler: the changed flag is set at
// once and stays set, the view is repainted whole once, and nothing is left marked.
TEST_F(AfterEvent, EachMarkIsRefreshedOnceAfterTheHandler) {
    gui::window_spec desc;
    desc.kind = gui::window_kind::child;
    desc.parent = frame;
    desc.rect = {0, 0, 10, 10};
    bool flag_seen = false;
    desc.on_event = [&](window_id, const gui::event& e) -> gui::result {
        if (e.kind != gui::event_kind::user) return std::nullopt;
        for (int i = 0; i < 3; ++i) {
            mark_area_changed({0, 0, 10, 10}, 4);
            mark_view_changed();
            mark_document_changed();
            mark_toolbar_changed();
            mark_status_changed(2);
            mark_menu_states_changed();
        }
        // A handler that reads the flag after marking sees it set, before any refresh.
        flag_seen = !mindarafile_changed_.empty();
        EXPECT_TRUE(gui::take_pending_update_rects(view).empty()) << "repainted before the handler returned";
        return 0;
    };
    const window_id w = gui::create_window(desc);
    gui::event e;
    e.kind = gui::event_kind::user;

    testing_support::deliver_event(w, e);
    EXPECT_TRUE(flag_seen);
    EXPECT_FALSE(mindarafile_changed_.empty());
    EXPECT_EQ(gui::take_pending_update_rects(view).size(), 1u);
    EXPECT_TRUE(no_change_marked());

    // The same from the toolkit's queue, with no help from the test.
    gui::post_event(w, e);
    mindarafile_changed_.clear();
    gui::process_pending_events();
    EXPECT_FALSE(mindarafile_changed_.empty());
    EXPECT_TRUE(no_change_marked());

    // Clearing the flag is at once too.
    clear_document_changed();
    EXPECT_TRUE(mindarafile_changed_.empty());
    refresh_after_event();
    EXPECT_TRUE(no_change_marked());
}

// A paint inside an event (work that shows its progress) first asks for the repaint of what
// was marked so far: without that nothing would be due and nothing painted.
TEST_F(AfterEvent, APaintInsideTheEventRepaintsWhatWasMarkedSoFar) {
    mark_view_changed();
    gui::process_paint_events();
    EXPECT_TRUE(no_change_marked());
    EXPECT_EQ(gui::pending_update_rect(view), (gui::screen_rect{})) << "painted";
}

}  // namespace
}  // namespace mdr
