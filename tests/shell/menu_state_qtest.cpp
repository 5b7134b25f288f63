// On a real frame the menu shows what the mirror tables say: check marks, gray states and
// " (On)"/" (Off)" captions change together, and Repeat sends the remembered command to the
// frame without the frame's remembering replacing the record.
#include "shell/commands/menu_state.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/gui/menus.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/state_tables.h"
#include "support/reset_hooks.h"

namespace mdr {
namespace {

// Drives the menu code through a real frame window. A menu event reaches the frame's handler,
// which remembers the tag, logs it and, for Repeat, calls repeat_previous_command, whose command
// comes back through the same handler. The state tables and hooks are shared by the whole process,
// so they are reset both before and after a test.
class MenuStateOnFrame : public testing::Test {
protected:
    window_id frame = no_window;
    // Menu tags in the order the handler received them, Repeat included.
    std::vector<int> commands;

    void SetUp() override {
        clear_state_tables();
        reset_menu_state();
        testing_support::reset_all_hooks();
        // As the frame's handler does: every command but Repeat is remembered first.
        frame = gui::create_window({gui::window_kind::frame, no_window, "menu state", {0, 0, 640, 480}, false, false,
                                    [this](window_id, const gui::event& e) -> gui::result {
                                        // Other event kinds leave before the log is touched, so
                                        // commands holds menu tags only.
                                        if (e.kind != gui::event_kind::menu) return std::nullopt;
                                        // Were Repeat remembered too, it would replace the command
                                        // it is meant to repeat.
                                        if (e.tag != menu_tag::repeat) remember_command(e.tag);
                                        // Logged before the repeat runs, because the repeated
                                        // command re-enters this handler: Repeat must stand in
                                        // front of it in the log.
                                        commands.push_back(e.tag);
                                        if (e.tag == menu_tag::repeat) repeat_previous_command();
                                        return 0;
                                    }});
        main_inst_.push_back({frame});
    }
    void TearDown() override {
        // The handler captures this, so the window must be gone before the fixture is.
        gui::destroy_window(frame);
        clear_state_tables();
        reset_menu_state();
        testing_support::reset_all_hooks();
    }
};

TEST_F(MenuStateOnFrame, TheInstalledMenuShowsTheMirrorTables) {
    // Both states are set before the menu exists, so installing has to apply them from the tables.
    disable_menu_item(menu_tag::open_hold);
    set_menu_check(menu_tag::lock, 1);
    install_main_menu(frame);
    EXPECT_TRUE(gui::menu_item_checked(frame, menu_tag::editor_wordwrap));
    EXPECT_TRUE(gui::menu_item_checked(frame, menu_tag::lock));
    EXPECT_FALSE(gui::menu_item_checked(frame, menu_tag::overview));
    EXPECT_FALSE(gui::menu_item_enabled(frame, menu_tag::open_hold));
    EXPECT_TRUE(gui::menu_item_enabled(frame, menu_tag::new_file));
}

TEST_F(MenuStateOnFrame, ChecksGraysAndCaptionsReachTheMenu) {
    install_main_menu(frame);
    set_menu_check(menu_tag::overview, 1);
    // The call passes no state: the suffix comes from the check mark set just before and goes
    // between name and accelerator text.
    set_check_caption(menu_tag::overview, "Overview", "\tCtr+W");
    EXPECT_EQ(gui::menu_item_caption(frame, menu_tag::overview), "Overview (On)\tCtr+W");
    EXPECT_TRUE(gui::menu_item_checked(frame, menu_tag::overview));

    EXPECT_EQ(toggle_menu_check(menu_tag::overview), 0);
    EXPECT_FALSE(gui::menu_item_checked(frame, menu_tag::overview));
    // The caption is set again after the toggle to bring its suffix in line with the new state.
    set_check_caption(menu_tag::overview, "Overview", "\tCtr+W");
    EXPECT_EQ(gui::menu_item_caption(frame, menu_tag::overview), "Overview (Off)\tCtr+W");
    EXPECT_FALSE(is_menu_checked(menu_tag::overview));

    for (int id : {menu_tag::cut, menu_tag::paste, menu_tag::delete_marked}) disable_menu_item(id);
    EXPECT_FALSE(gui::menu_item_enabled(frame, menu_tag::paste));
    // Item id 0 stands for all items.
    set_menu_enabled(0, 1);
    for (int id : {menu_tag::cut, menu_tag::paste, menu_tag::delete_marked})
        EXPECT_TRUE(gui::menu_item_enabled(frame, id)) << id;
}

TEST_F(MenuStateOnFrame, RepeatSendsTheRememberedCommandAndKeepsTheRecord) {
    install_main_menu(frame);
    gui::send_event(frame, [] {
        gui::event e;
        e.kind = gui::event_kind::menu;
        e.tag = menu_tag::paste;
        return e;
    }());
    gui::event repeat;
    repeat.kind = gui::event_kind::menu;
    repeat.tag = menu_tag::repeat;
    gui::send_event(frame, repeat);
    gui::send_event(frame, repeat);
    // One paste, then two repeats that each log themselves and the paste they send: 1 + 2 + 2 = 5
    // entries.
    EXPECT_EQ(commands, (std::vector<int>{menu_tag::paste, menu_tag::repeat, menu_tag::paste, menu_tag::repeat,
                                          menu_tag::paste}));
    ASSERT_EQ(prev_menu_cmd_.size(), 1u);
    EXPECT_EQ(prev_menu_cmd_[prev_menu_cmd_.first()].tag, menu_tag::paste);
    EXPECT_TRUE(suspend_repeat_.empty());

    // With a dialog open the command is given but not remembered.
    suspend_repeat();
    gui::event copy;
    copy.kind = gui::event_kind::menu;
    copy.tag = menu_tag::copy;
    gui::send_event(frame, copy);
    resume_repeat();
    EXPECT_EQ(prev_menu_cmd_[prev_menu_cmd_.first()].tag, menu_tag::paste);
}

}  // namespace
}  // namespace mdr
