// Random Words as F9 opens it in the running program: Next draws a word from each chosen
// list and joins them, Promote makes the text an Object, Copy copies it, and the choice of
// lists is stored in "RWord" when the dialog closes.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "document/records.h"
#include "platform/gui/clipboard_text.h"
#include "platform/gui/dialogs.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_tags.h"
#include "shell/settings/settings.h"
#include "support/modal_driver.h"
#include "support/program_fixture.h"
#include "support/temp_folder.h"
#include "tools/random_words.h"

namespace mdr {
namespace {

using namespace rword_ctl;

// Runs the dialog inside the started program against two word lists of its own. SetUp starts the
// program without a document, empties the tables, writes an index that names both lists and points
// the "Checklist" setting at it, so a test needs only to set "RWord" and give the command. Each
// list holds a single word, which leaves a random draw one possible result.
class RandomWordsDialog : public testing_support::program_fixture {
protected:
    testing_support::temp_folder dir{"rwords"};
    void SetUp() override {
        program_fixture::SetUp();
        ASSERT_NE(start(), no_window);
        j_.clear();
        b_.clear();
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete on disk before the dialog reads them. The second value of an index_ row is the
        // name the combos show.
        std::ofstream(dir.file("index.kba")) << "index_(\"" << dir.file("one.l") << "\",\"First\",1,0)\r\n"
                                             << "index_(\"" << dir.file("two.l") << "\",\"Second\",1,0)\r\n"
                                             << "topic_(1,\"Single Word\")\r\n";
        std::ofstream(dir.file("one.l")) << "w1\n";
        // The blank line at the end must not count as an entry, or the draw could come out empty
        // instead of "w2".
        std::ofstream(dir.file("two.l")) << "w2\n\n";
        regi_set_str("Checklist", dir.file("index.kba"));
    }
};

TEST_F(RandomWordsDialog, F9DrawsTwoWordsAndPromotesThem) {
    // Two pairs, one for each list: whether it is chosen, then its position in the combo. Here
    // both are chosen, list 1 at "First" (0) and list 2 at "Second" (1).
    regi_set_list("RWord", {1, 0, 1, 1});
    testing_support::modal_driver driver;
    driver.run(random_words_dialog_id,
               [](window_id dlg) {
                   EXPECT_EQ(gui::list_items(dlg, list1_combo), (std::vector<std::string>{"First", "Second"}));
                   EXPECT_EQ(gui::list_selection(dlg, list2_combo), 1);
                   gui::click_control(dlg, next_button);
                   EXPECT_EQ(gui::get_control_text(dlg, text_edit), "w1 + w2");
                   EXPECT_EQ(gui::get_control_text(dlg, extend_button), ">>");
                   gui::click_control(dlg, promote_button);
                   // Copied before the next draw, so the clipboard must still hold "w1 + w2" when
                   // the text has become "w2".
                   gui::click_control(dlg, copy_button);
                   // Only list 2: its word alone.
                   gui::click_control(dlg, list1_box);
                   gui::click_control(dlg, next_button);
                   EXPECT_EQ(gui::get_control_text(dlg, text_edit), "w2");
                   gui::click_control(dlg, gui::cancel_id);
               },
               [] { return give_command(menu_tag::random_words); });
    settle();
    ASSERT_EQ(j_.size(), 1u);
    EXPECT_EQ(j_.begin()->id, "w1 + w2");
    EXPECT_EQ(gui::clipboard_text(), "w1 + w2");
    // Cancel stores the choice too: unticking list 1 turned its first number to 0, and its
    // position stays.
    EXPECT_EQ(regi_get_list("RWord"), (std::vector<int>{0, 0, 1, 1}));
}

TEST_F(RandomWordsDialog, APositionPastTheListTakesItsFirstEntry) {
    // The combo has positions 0 and 1, so 7 falls back to 0, and that 0 is what closing writes
    // back. List 2 is off, which leaves "w1" with no " + ".
    regi_set_list("RWord", {1, 7, 0, 0});
    testing_support::modal_driver driver;
    driver.run(random_words_dialog_id,
               [](window_id dlg) {
                   EXPECT_EQ(gui::list_selection(dlg, list1_combo), 0);
                   gui::click_control(dlg, next_button);
                   EXPECT_EQ(gui::get_control_text(dlg, text_edit), "w1");
                   gui::click_control(dlg, gui::cancel_id);
               },
               [] { return give_command(menu_tag::random_words); });
    EXPECT_EQ(regi_get_list("RWord"), (std::vector<int>{1, 0, 0, 0}));
}

}  // namespace
}  // namespace mdr
