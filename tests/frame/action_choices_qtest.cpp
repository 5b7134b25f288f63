// Activating an Object in the running program, as the user does: a right click on it, Activate
// Object in its popup, then a click in the choice list. The list reads the action's name in
// brackets first and then each choice in its order; a choice opens its own file, the name
// nothing. What Open File gives the desktop's opener is what the document's folder holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/action_codes.h"
#include "document/records.h"
#include "platform/files/desktop_opener.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/gui/user_input.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/state_tables.h"
#include "shell/ui/error_reporter.h"
#include "support/program_fixture.h"
#include "support/rows.h"
#include "support/temp_folder.h"
#include "viewport/view_mapping.h"

namespace mdr {
namespace {

namespace ac = action_code;
using lines = std::vector<std::string>;

class ActionChoices : public testing_support::program_fixture {
protected:
    testing_support::temp_folder docs{"action-choices"};

    void SetUp() override {
        program_fixture::SetUp();
        write(docs.file("plan.mdr"), "p_(350,20310)\r\n");
        write(docs.file("a.txt"), "a");
        write(docs.file("b.txt"), "b");
        ASSERT_NE(start(docs.file("plan.mdr")), no_window);
        settle();
        j_.clear();
        gui::clear_box_log();
        record_desktop_opens(true);
    }
    void TearDown() override {
        record_desktop_opens(false);
        program_fixture::TearDown();
    }
    static void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    static lines messages() {
        lines out;
        for (const gui::box_record& b : gui::box_log()) out.push_back(b.title + ": " + b.text);
        return out;
    }
    // The one Object of the diagram, with this action and Contents, in the view's middle.
    void place(std::int32_t action, const std::string& contents) {
        j_.clear();
        j_.push_back(testing_support::object_at(1, 1, 0, 0).with_id("Go").with_action(action).with_contents(contents));
        gui::invalidate(view());
        settle();
    }
    // A right click on the Object and Activate Object in its popup; a choice list that opens
    // then gets a click on its line row (none: a list must not open).
    void activate(std::optional<int> row = std::nullopt) {
        gui::clear_box_log();
        record_desktop_opens(true);
        popup_menu_inst_.clear();
        const std::optional<gui::point> at = doc_to_pixel_point({0, 0});
        ASSERT_TRUE(at);
        gui::script_popup_choice(menu_tag::activate_object);
        if (row) gui::script_popup_click(*row);
        ASSERT_TRUE(gui::user_click_later(view(), {at->x, at->y}, 1));
        settle();
    }
};

TEST_F(ActionChoices, TheListReadsTheNameThenTheChoicesAndEachOpensItsOwnFile) {
    place(ac::open_file, "a.txt;b.txt");
    const struct {
        int row;
        lines opened;
    } picks[] = {
        {0, {}},
        {1, {docs.file("a.txt")}},
        {2, {docs.file("b.txt")}},
    };
    for (const auto& p : picks) {
        activate(p.row);
        EXPECT_EQ(gui::shown_popup_captions(), (lines{"[Open File*]", "a.txt", "b.txt"})) << p.row;
        EXPECT_EQ(recorded_desktop_opens(), p.opened) << p.row;
        EXPECT_EQ(messages(), lines{}) << p.row;
        EXPECT_TRUE(popup_menu_inst_.empty()) << p.row;
    }
}

// What a received document's Object names leaves the program only as the user means it: a
// mail link that would attach a file is refused however it is escaped, and a file outside
// the document's folder opens only after a Yes to the question naming it.
TEST_F(ActionChoices, ActivatingRefusesAnEscapedAttachAndAsksBeforeAFileOutside) {
    place(ac::open_url, "mailto:x@example.org?%61ttach=/home/u/.ssh/id_rsa");
    activate();
    EXPECT_EQ(recorded_desktop_opens(), lines{});
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].rfind("Error: Opening File (mailto:x@example.org?%61ttach=/home/u/.ssh/id_rsa) ErrNo=10005", 0),
              0u);

    const testing_support::temp_folder elsewhere{"action-choices-out"};
    write(elsewhere.file("secret.txt"), "s");
    const std::string secret = std::filesystem::canonical(elsewhere.file("secret.txt")).string();
    place(ac::open_file, "../" + std::filesystem::path(elsewhere.path()).filename().string() + "/secret.txt");
    for (const int answer : {gui::box_answer::no, gui::box_answer::yes}) {
        gui::script_answer(gui::answer_button(answer));
        activate();
        EXPECT_EQ(messages(), lines{"Open File: Open this file?\n\nFile: " + secret});
        EXPECT_EQ(recorded_desktop_opens(), answer == gui::box_answer::yes ? lines{secret} : lines{});
    }
}

}  // namespace
}  // namespace mdr
