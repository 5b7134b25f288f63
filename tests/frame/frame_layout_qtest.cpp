// The started program lays its children out inside the frame's client area: the toolbar on
// top, the status line at the bottom and the view, scroll bars and all, filling what lies
// between, at every frame size, maximized or not, and again after each resize.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "document/hooks.h"
#include "document/view_commands.h"
#include "platform/gui/windows.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "support/private_settings_folder.h"
#include "support/program_fixture.h"

namespace mdr {
namespace gui {
// Read in failures as edges, not bytes.
static void PrintTo(const screen_rect& r, std::ostream* os) {
    *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
}  // namespace gui

namespace {

class FrameLayout : public testing_support::program_fixture {
protected:
    testing_support::private_settings_folder folder{"frame-layout", {.settings = "settings", .user_data = "data"}};

    // Where the client area of w lies in the frame's client pixels.
    gui::screen_rect client_in_frame(window_id w) const {
        const gui::screen_point at = gui::client_to_screen(w, {0, 0});
        const gui::screen_point origin = gui::client_to_screen(frame, {0, 0});
        const gui::screen_rect c = gui::client_rect(w);
        const int dx = at.x - origin.x, dy = at.y - origin.y;
        return {c.left + dx, c.top + dy, c.right + dx, c.bottom + dy};
    }

    // The bars span the client area's width; the view runs from left (1, or right of the
    // Sequencer panel) to the last column, from under the toolbar to the line above the
    // status window. Its own client area is that box less the scroll bars, and it is what
    // the view takes itself to show.
    void expect_laid_out(int left, bool scroll_bars) const {
        const gui::screen_rect c = gui::client_rect(frame);
        const window_id v = view();
        ASSERT_NE(v, no_window);
        const std::optional<window_id> toolbar = only_window(tbar_inst_);
        const std::optional<window_id> status = only_window(status_inst_);
        ASSERT_TRUE(toolbar && status);
        const gui::screen_rect t = gui::outer_rect(*toolbar), s = gui::outer_rect(*status), box = gui::outer_rect(v);
        SCOPED_TRACE(testing::Message() << "frame client " << c.width() << "x" << c.height());
        EXPECT_EQ(t.right, c.right);
        EXPECT_EQ(s.right, c.right);
        EXPECT_EQ(s.bottom, c.bottom);
        EXPECT_EQ(box, (gui::screen_rect{left, t.bottom, c.right, s.top - 1}));
        const gui::screen_rect k = client_in_frame(v);
        EXPECT_EQ(k.left, box.left);
        EXPECT_EQ(k.top, box.top);
        if (scroll_bars) {
            EXPECT_LT(k.right, box.right);
            EXPECT_LT(k.bottom, box.bottom);
        } else {
            EXPECT_EQ(k, box);
        }
        const std::optional<view_point> shown = hooks::document.view_client_size();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->x, k.width());
        EXPECT_EQ(shown->y, k.height());
    }

    void resize_frame(const gui::screen_rect& outer) {
        gui::move_window(frame, outer);
        settle();
    }
};

TEST_F(FrameLayout, ChildrenFillTheClientAreaAtEveryFrameSizeAndAfterEachResize) {
    regi_set_list("Window", {20, 10, 660, 490});
    regi_set_int("Menu", 4, 1);  // scroll bars on
    ASSERT_NE(start(), no_window);
    settle();
    ASSERT_FALSE(gui::is_maximized(frame));
    expect_laid_out(1, true);
    const std::vector<gui::screen_rect> sizes = {
        {0, 0, 700, 520}, {30, 40, 331, 281}, {0, 0, 250, 200}, {5, 5, 790, 560}};
    for (const gui::screen_rect& r : sizes) {
        resize_frame(r);
        ASSERT_EQ(gui::outer_rect(frame).width(), r.width());
        expect_laid_out(1, true);
    }
}

TEST_F(FrameLayout, AMaximizedFrameWithTheSequencerPanelLaysOutAlike) {
    regi_set_list("Window", {0, 0, 0, 0});  // no place stored: maximized
    regi_set_int("Window", 8, 1);             // the Sequencer shown
    regi_set_int("Menu", 4, 0);
    ASSERT_NE(start(), no_window);
    settle();
    ASSERT_TRUE(gui::is_maximized(frame));
    expect_laid_out(131, false);
}

}  // namespace
}  // namespace mdr
