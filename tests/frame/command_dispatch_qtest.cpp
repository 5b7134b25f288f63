// The frame runs the rules before every command in their order (slideshow swallow, Repeat,
// text box and text windows first, each offered the command through its window), the
// per-tag rules before the catch-all owners, and keeps the docking margins within their limits.
#include "frame/frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/command_table.h"
#include "platform/gui/windows.h"
#include "render/object_action_hooks.h"
#include "shell/commands/menu_tags.h"
#include "shell/help/help.h"
#include "shell/hooks.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "support/private_settings_folder.h"
#include "support/program_reset.h"
#include "viewport/slideshow_state.h"

namespace mdr {
namespace {

class Frame : public testing::Test {
protected:
    std::vector<std::string> calls;
    testing_support::private_settings_folder settings{"frame"};
    window_id parent = no_window;

    void SetUp() override {
        testing_support::reset_program_state();
        hooks::shell.resume_tooltips = [this] { calls.push_back("tooltips"); };
        gui::window_spec desc;
        desc.kind = gui::window_kind::frame;
        desc.rect = {0, 0, 800, 600};
        parent = gui::create_window(desc);
    }
    void TearDown() override {
        gui::destroy_window(parent);
        gui::process_pending_events();
        testing_support::reset_program_state();
    }
    // A window standing in for the text box or a text window: it notes each command it is
    // offered, and takes it (0) or passes it on (1).
    window_id stand_in(const std::string& name, int answer) {
        gui::window_spec desc;
        desc.parent = parent;
        desc.rect = {10, 10, 200, 100};
        desc.on_event = [this, name, answer](window_id, const gui::event& e) -> gui::result {
            if (e.kind != gui::event_kind::menu) return std::nullopt;
            calls.push_back(name == "textbox" && remembered() ? "textbox after remember" : name);
            return answer;
        };
        return gui::create_window(desc);
    }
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
    textbox_inst_.push_back({stand_in("textbox", 1), 1, 0, 0});
    focused_wind_.push_back({stand_in("hypertext", 1), 2});
    rule(menu_tag::open_file, "first", false);
    rule(menu_tag::open_file, "second", true);
    rule(menu_tag::open_file, "third", true);
    EXPECT_EQ(command(menu_tag::open_file), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"tooltips", "textbox after remember", "hypertext", "first", "second"}));
    EXPECT_EQ(remembered(), menu_tag::open_file);
}

TEST_F(Frame, ATextWindowThatTakesTheCommandEndsIt) {
    focused_wind_.push_back({stand_in("rich", 0), 7});
    rule(menu_tag::send_to_desktop, "command", true);
    EXPECT_EQ(command(menu_tag::send_to_desktop), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"tooltips", "rich"}));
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
    // The second item of an open action list, which the popup items carry out.
    popup_menu_inst_.push_back({menu_tag::action_list, 0, 0, {"first", "second"}});
    hooks::object_actions.run_object_action = [this](int, std::uint16_t, const std::string&) {
        calls.push_back("popup item");
    };
    rule(menu_tag::action_list + 1, "no", false);
    EXPECT_EQ(command(menu_tag::action_list + 1), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"tooltips", "no", "popup item"}));

    // Close All is a row of the Window menu's table, run like any row: it clears the marks,
    // unless a rule added ahead of the table completes the command.
    clear_command_rules();
    install_command_table();
    marked_obj_.push_back({1});
    EXPECT_EQ(command(menu_tag::close_all), 0);
    EXPECT_TRUE(marked_obj_.empty());
    clear_command_rules();
    rule(menu_tag::close_all, "yes", true);
    install_command_table();
    marked_obj_.push_back({1});
    EXPECT_EQ(command(menu_tag::close_all), 0);
    EXPECT_EQ(marked_obj_.size(), 1u);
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
    gui::event f1 = start;
    f1.message = gui::native_message::help;
    EXPECT_EQ(task_win_eh(no_window, f1), 0);
    EXPECT_EQ(last_help_topic(), 49);
    gui::event end = start;
    end.message = gui::native_message::menu_loop_end;
    task_win_eh(no_window, end);
    task_win_eh(no_window, end);
    EXPECT_TRUE(menu_open_.empty());
    EXPECT_EQ(block_new_obj_.size(), 1u);
    task_win_eh(no_window, f1);
    EXPECT_EQ(last_help_topic(), 0);  // no menu, dialog or text window: the contents
}

}  // namespace
}  // namespace mdr
