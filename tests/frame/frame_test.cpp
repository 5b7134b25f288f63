// The frame decides its start state from the stored rectangle, runs the rules before every
// command in their order (slideshow swallow, Repeat, text box and text windows first),
// and keeps the docking margins within their limits.
#include "frame/frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/hooks.h"
#include "shell/menu_tags.h"
#include "shell/settings.h"
#include "shell/state_tables.h"
#include "support/private_settings_folder.h"
#include "render/entity_hooks.h"
#include "support/program_reset.h"
#include "viewport/slideshow_state.h"

namespace mdr {
namespace {

TEST(FrameStart, StoredRectangleDecidesNormalOrMaximized) {
    struct state_case {
        int l, t, r, b, state;
    };
    const state_case cases[] = {
        {0, 0, 0, 0, frame_state_maximized},      // never stored
        {100, 50, 900, 650, frame_state_normal},  // fits a 1024 x 768 screen
        {450, 50, 900, 650, frame_state_maximized},  // left too far right
        {10, 10, 150, 120, frame_state_normal},
        {100, 50, 1100, 650, frame_state_maximized},  // beyond the screen
        {-4, -4, 1028, 740, frame_state_maximized},   // maximized at the last close
        {100, 50, 900, 742, frame_state_maximized},   // within 27 of the bottom
    };
    for (const state_case& c : cases)
        EXPECT_EQ(initial_frame_state(c.l, c.t, c.r, c.b, 1024, 768), c.state) << c.l << "," << c.r << "," << c.b;
    EXPECT_EQ(frame_rect_from_settings(10, 10, 150, 120, 1024, 768), (frame_placement{10, 10, 260, 210}));
    EXPECT_EQ(frame_rect_from_settings(100, 50, 900, 650, 1024, 768), (frame_placement{100, 50, 900, 650}));
    EXPECT_EQ(frame_rect_from_settings(2000, -5, 3000, 100, 1024, 768), (frame_placement{974, 0, 1224, 200}));
}

class Frame : public testing::Test {
protected:
    std::vector<std::string> calls;
    testing_support::private_settings_folder settings{"frame"};

    void SetUp() override {
        testing_support::reset_program_state();
        hooks::shell.resume_tooltips = [this] { calls.push_back("tooltips"); };
        hooks::shell.pass_menu_to_textbox = [this](window_id, int) {
            calls.push_back(remembered() ? "textbox after remember" : "textbox");
            return 1;
        };
        hooks::shell.pass_menu_to_hypertext_window = [this](window_id, int) {
            calls.push_back("hypertext");
            return 1;
        };
        hooks::shell.pass_menu_to_rich_window = [this](window_id, int) {
            calls.push_back("rich");
            return 1;
        };
    }
    void TearDown() override { testing_support::reset_program_state(); }
    // The tag Repeat would run now, or 0.
    int remembered() const { return prev_menu_cmd_.empty() ? 0 : prev_menu_cmd_[prev_menu_cmd_.first()].tag; }
    gui::result command(int tag) {
        gui::event e;
        e.kind = gui::event_kind::menu;
        e.tag = tag;
        return task_win_eh(no_window, e);
    }
    void rule(int tag, const std::string& name, bool completes) {
        add_command_rule(tag, [this, name, completes](int) {
            calls.push_back(name);
            return completes;
        });
    }
};

TEST_F(Frame, PreDispatchRunsInOrderThenTheCommandsRulesUntilOneCompletes) {
    textbox_inst_.push_back({5, 1, 0, 0});
    focused_wind_.push_back({6, 2});
    rule(menu_tag::open_file, "first", false);
    rule(menu_tag::open_file, "second", true);
    rule(menu_tag::open_file, "third", true);
    EXPECT_EQ(command(menu_tag::open_file), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"tooltips", "textbox after remember", "hypertext", "first", "second"}));
    EXPECT_EQ(remembered(), menu_tag::open_file);
}

TEST_F(Frame, ATextWindowThatTakesTheCommandEndsIt) {
    focused_wind_.push_back({6, 7});
    hooks::shell.pass_menu_to_rich_window = [this](window_id w, int) {
        calls.push_back("rich " + std::to_string(w));
        return 0;
    };
    rule(menu_tag::send_to_desktop, "command", true);
    EXPECT_EQ(command(menu_tag::send_to_desktop), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"tooltips", "rich 6"}));
    EXPECT_EQ(remembered(), menu_tag::send_to_desktop);
}

TEST_F(Frame, RepeatIsNeverRememberedAndAnUnknownTagIsLeftAlone) {
    EXPECT_EQ(command(menu_tag::open_file), std::nullopt);
    EXPECT_EQ(command(menu_tag::repeat), std::nullopt);
    EXPECT_EQ(remembered(), menu_tag::open_file);
}

TEST_F(Frame, SlideshowSwallowsAllButItsOwnCommands) {
    set_slideshow_running(true);
    rule(menu_tag::open_file, "open", true);
    rule(menu_tag::level_down, "level down", true);
    EXPECT_EQ(command(menu_tag::open_file), 0);  // Ctrl+O does nothing
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(command(menu_tag::level_down), 0);  // PgDn still works
    EXPECT_EQ(calls.back(), "level down");
    EXPECT_TRUE(slideshow_allows(menu_tag::exit_slideshow));
    EXPECT_FALSE(slideshow_allows(menu_tag::exit_slideshow + 1));
}

TEST_F(Frame, CatchAllOwnersComeAfterThePerTagRules) {
    hooks::shell.do_window_menu_command = [this](int) {
        calls.push_back("window menu");
        return false;
    };
    // The second item of an open action list, which the popup items carry out.
    popup_menu_inst_.push_back({menu_tag::action_list, 0, 0, {"first", "second"}});
    hooks::entities.run_object_action = [this](int, std::uint16_t, const std::string&) {
        calls.push_back("popup item");
    };
    rule(menu_tag::action_list + 1, "no", false);
    EXPECT_EQ(command(menu_tag::action_list + 1), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"tooltips", "no", "window menu", "popup item"}));
}

TEST_F(Frame, MarginsHitWithinFourPixelsAndKeepTheirLimits) {
    regi_set_int("Window", 5, 200);
    regi_set_int("Window", 6, 100);
    EXPECT_EQ(margin_hit_test(204, 500), 1);
    EXPECT_EQ(margin_hit_test(205, 500), std::nullopt);
    EXPECT_EQ(margin_hit_test(50, 128 + 4), 2);
    EXPECT_EQ(margin_hit_test(250, 128), std::nullopt);  // right of the docking area

    apply_margin_drag(1, 20);  // no Sequencer panel open
    EXPECT_EQ(regi_get_int("Window", 5), 20);
    apply_margin_drag(1, 200);
    EXPECT_EQ(regi_get_int("Window", 5), 200);
    apply_margin_drag(2, 60);
    EXPECT_EQ(regi_get_int("Window", 6), 50);
    modelessdlg_inst_.push_back({77, 10010});
    apply_margin_drag(1, 20);  // closes the panel
    EXPECT_EQ(regi_get_int("Window", 5), 2);
}

TEST_F(Frame, MenuLoopEndBlocksTheNextClickFromMakingAnObject) {
    gui::event start;
    start.kind = gui::event_kind::native;
    start.message = gui::native_message::menu_loop_start;
    task_win_eh(no_window, start);
    EXPECT_EQ(menu_open_.size(), 1u);
    int help = -1;
    hooks::shell.show_help = [&](int topic) { help = topic; };
    gui::event f1 = start;
    f1.message = gui::native_message::help;
    EXPECT_EQ(task_win_eh(no_window, f1), 0);
    EXPECT_EQ(help, 49);
    gui::event end = start;
    end.message = gui::native_message::menu_loop_end;
    task_win_eh(no_window, end);
    task_win_eh(no_window, end);
    EXPECT_TRUE(menu_open_.empty());
    EXPECT_EQ(block_new_obj_.size(), 1u);
    task_win_eh(no_window, f1);
    EXPECT_EQ(help, 0);  // no menu, dialog or text window: the contents
}

}  // namespace
}  // namespace mdr
