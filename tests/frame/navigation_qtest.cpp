// Moving between documents in the whole program: File > Home opens the Home File (and the
// action Open HomeFile sends it), a missing Home File opens nothing; an OpenSub Object opens
// its sub-document as a subwindow and Close All (Esc) brings the caller back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "document/action_codes.h"
#include "document/records.h"
#include "files/file_state.h"
#include "files/workflow.h"
#include "platform/gui/message_box.h"
#include "platform/gui/windows.h"
#include "render/object_action_hooks.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_tags.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "shell/ui/error_reporter.h"
#include "support/private_settings_folder.h"
#include "support/program_fixture.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;

class Navigation : public testing_support::program_fixture {
protected:
    testing_support::private_settings_folder folder{"navigation", {.settings = "settings", .user_data = "data"}};
    const fs::path dir = folder.path();

    void SetUp() override {
        program_fixture::SetUp();
        gui::clear_box_log();
    }

    // A document whose first Object is named after it, so the loaded tables show which file
    // opened; extra records follow.
    std::string document(const std::string& name, const std::string& extra = "") {
        const fs::path to = dir / name;
        std::ofstream(to, std::ios::binary) << "j_(1,\"" << name << "\",1,0,0,0,12,161,15,8193,0,0,\"\")\n"
                                            << extra << "p_(350,20310)\n";
        return to.string();
    }
    // The next command that leaves the document drops what opening it changed.
    static void answer_save_question() {
        if (needs_save()) gui::script_answer(gui::answer_button(gui::box_answer::no));
    }
    static std::string current() { return current_file_name() ? current_file_name()->full_name : ""; }
    static std::string loaded() { return j_.empty() ? "" : j_.begin()->id; }
};

TEST_F(Navigation, FileHomeAndTheActionOpenTheHomeFile) {
    const std::string plan = document("plan.mdr");
    const std::string home = document("home.mdr");
    ASSERT_NE(start(plan), no_window);
    regi_set_str("HomeFile", home);
    answer_save_question();
    give_command(menu_tag::home_file);
    settle();
    EXPECT_EQ(current(), home);
    EXPECT_EQ(loaded(), "home.mdr");

    answer_save_question();
    ASSERT_EQ(open_document_file(plan), 1);
    answer_save_question();
    hooks::object_actions.run_object_action(action_code::open_home_file, 0, "");
    settle();
    EXPECT_EQ(current(), home);

    // A Home File that is gone: its name is reported and the document stays.
    gui::clear_box_log();
    regi_set_str("HomeFile", (dir / "gone.mdr").string());
    gui::clear_scripted_answers();
    give_command(menu_tag::home_file);
    settle();
    EXPECT_EQ(current(), home);
    ASSERT_EQ(gui::box_log().size(), 1u);
    EXPECT_NE(gui::box_log()[0].text.find("gone.mdr"), std::string::npos) << gui::box_log()[0].text;
}

TEST_F(Navigation, OpenSubShowsASubwindowAndCloseAllReturnsToTheCaller) {
    const std::string sub = document("sub.mdr");
    const std::string plan = document("plan.mdr", "j_(7,\"Caller\",1,0,0,0,40,161,15,8193,0,0,\"sub.mdr\")\n");
    ASSERT_NE(start(plan), no_window);
    answer_save_question();
    hooks::object_actions.run_object_action(action_code::open_sub_mindara_file, 7, "sub.mdr");
    settle();
    EXPECT_EQ(current(), sub);
    EXPECT_EQ(gosub_.size(), 1u);
    EXPECT_TRUE(gui::window_title(frame).starts_with("Subwindow of: ")) << gui::window_title(frame);

    answer_save_question();
    give_command(menu_tag::close_all);
    settle();
    EXPECT_EQ(current(), plan);
    EXPECT_EQ(loaded(), "plan.mdr");
    EXPECT_TRUE(gosub_.empty());
    EXPECT_FALSE(gui::window_title(frame).starts_with("Subwindow of: ")) << gui::window_title(frame);
}

}  // namespace
}  // namespace mdr
