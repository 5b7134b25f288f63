// The mirror tables answer for the main menu's check marks and gray states, holding one row
// per item at most; and Repeat remembers the last command with its popup context, except
// while it is suspended. No frame here: the tables work alone.
#include "shell/menu_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/hooks.h"
#include "shell/menu_support.h"
#include "shell/state_tables.h"
#include "support/reset_hooks.h"

namespace mdr {
namespace {

// Checks the tables without a window: calls such as set_menu_check and remember_command change
// global tables, and the tests read the rows back directly. Where a popup command has to run, a
// hook takes its place and notes its arguments. Since tables and hooks outlive a test, they are
// reset on both sides of it.
class MenuState : public testing::Test {
protected:
    void SetUp() override {
        clear_state_tables();
        reset_menu_state();
        testing_support::reset_all_hooks();
    }
    void TearDown() override {
        testing_support::reset_all_hooks();
        clear_state_tables();
        reset_menu_state();
    }

    // Keeps table order and duplicates, so comparing the result checks both the order of insertion
    // and the rule of one row per item.
    static std::vector<int> ids(const ordered_table<menu_id_row, 1>& t) {
        std::vector<int> out;
        for (const menu_id_row& r : t) out.push_back(r.menu_id);
        return out;
    }
    // Reads the first row, so something must have been remembered before it is called.
    static menu_cmd_row record() { return prev_menu_cmd_[prev_menu_cmd_.first()]; }
};

TEST_F(MenuState, StartsWithOnlyEditorWordwrapChecked) {
    EXPECT_EQ(ids(is_checked_), std::vector<int>{11243});
    EXPECT_TRUE(is_menu_checked(11243));
    EXPECT_TRUE(is_disabled_.empty());
    EXPECT_TRUE(suspend_repeat_.empty());
}

TEST_F(MenuState, CheckMarksKeepOneRowPerItem) {
    set_menu_check(11115, 1);
    set_menu_check(11115, 1);
    EXPECT_EQ(ids(is_checked_), (std::vector<int>{11243, 11115}));
    // Unchecking an item that has no row changes nothing; the next call removes a row that does
    // exist.
    set_menu_check(11107, 0);
    set_menu_check(11243, 0);
    EXPECT_EQ(ids(is_checked_), std::vector<int>{11115});

    // The return value is the new state, not the old one.
    EXPECT_EQ(toggle_menu_check(11107), 1);
    EXPECT_TRUE(is_menu_checked(11107));
    EXPECT_EQ(toggle_menu_check(11107), 0);
    EXPECT_FALSE(is_menu_checked(11107));
    EXPECT_EQ(ids(is_checked_), std::vector<int>{11115});
}

TEST_F(MenuState, GrayStatesKeepOneRowPerItemAndAllComeBackAtOnce) {
    EXPECT_TRUE(set_menu_enabled(11097, 0));
    // Disabling a gray item again still succeeds: the result says the flag was accepted, not that
    // something changed.
    EXPECT_TRUE(set_menu_enabled(11097, 0));
    disable_menu_item(11099);
    disable_menu_item(11100);
    EXPECT_EQ(ids(is_disabled_), (std::vector<int>{11097, 11099, 11100}));
    EXPECT_FALSE(is_menu_enabled(11099));

    // Flags other than 0 and 1 are refused and leave the rows alone, even with id 0, which
    // otherwise means all items.
    EXPECT_FALSE(set_menu_enabled(11098, 2));
    EXPECT_FALSE(set_menu_enabled(0, -1));
    EXPECT_EQ(ids(is_disabled_), (std::vector<int>{11097, 11099, 11100}));

    EXPECT_TRUE(set_menu_enabled(11099, 1));
    EXPECT_EQ(ids(is_disabled_), (std::vector<int>{11097, 11100}));
    EXPECT_TRUE(set_menu_enabled(0, 1));
    EXPECT_TRUE(is_disabled_.empty());
    EXPECT_TRUE(is_menu_enabled(11097));
}

TEST_F(MenuState, MainMenuCommandsAreRememberedWithoutContext) {
    // A popup is on record here to show that a main menu item ignores it: the record gets menu
    // 11066 and int1 0, not 10992 and 5.
    popup_menu_inst_.push_back({10992, 5, 0, {}});
    remember_command(11097);
    ASSERT_EQ(prev_menu_cmd_.size(), 1u);
    menu_cmd_row r = record();
    EXPECT_EQ(r.menu_id, 11066);
    EXPECT_EQ(r.tag, 11097);
    EXPECT_EQ(r.int1, 0);

    // The new command replaces the old row instead of adding a second.
    remember_command(11098);
    ASSERT_EQ(prev_menu_cmd_.size(), 1u);
    EXPECT_EQ(record().tag, 11098);
}

TEST_F(MenuState, PopupItemsAreRememberedWithThePopupsContext) {
    popup_menu_inst_.push_back({20600, 3, 9, {"Red", "Green"}});
    // The item is not in the main menu, so its menu id, both ints and the texts are taken from the
    // popup row.
    remember_command(20601);
    menu_cmd_row r = record();
    EXPECT_EQ(r.menu_id, 20600);
    EXPECT_EQ(r.tag, 20601);
    EXPECT_EQ(r.int1, 3);
    EXPECT_EQ(r.int2, 9);
    EXPECT_EQ(r.texts, (std::vector<std::string>{"Red", "Green"}));

    // Without a recorded popup the old record stays.
    popup_menu_inst_.clear();
    remember_command(10993);
    EXPECT_EQ(record().tag, 20601);
}

TEST_F(MenuState, NothingIsRememberedWhileSuspended) {
    remember_command(11094);
    suspend_repeat();
    // Suspensions do not nest: the second call adds no row, and a single resume ends both.
    suspend_repeat();
    EXPECT_EQ(suspend_repeat_.size(), 1u);
    remember_command(11097);
    EXPECT_EQ(record().tag, 11094);
    resume_repeat();
    EXPECT_TRUE(suspend_repeat_.empty());
    remember_command(11097);
    EXPECT_EQ(record().tag, 11097);
}

TEST_F(MenuState, RepeatRunsThePopupItemInItsOldContextWithoutRecordingIt) {
    std::vector<std::string> runs;
    hooks::shell.do_popup_command = [&](int tag, int int1, int int2, const std::vector<std::string>& texts) {
        runs.push_back(std::to_string(tag) + " " + std::to_string(int1) + " " + std::to_string(int2) + " " +
                       std::to_string(texts.size()));
        // The popup item passes through the frame again, as a command.
        popup_menu_inst_.push_back({10992, 77, 0, {}});
        // Repeat has to suspend remembering while the command runs; otherwise the record would
        // take over 77 from the popup just pushed.
        remember_command(tag);
    };
    popup_menu_inst_.push_back({10992, 12, 0, {}});
    remember_command(10999);
    // With the popup gone, the context can only come from the remembered record.
    popup_menu_inst_.clear();

    repeat_previous_command();
    // The second run must still see 12, although the first one left a popup row with 77 behind.
    repeat_previous_command();
    EXPECT_EQ(runs, (std::vector<std::string>{"10999 12 0 0", "10999 12 0 0"}));
    EXPECT_EQ(record().int1, 12);
    EXPECT_TRUE(suspend_repeat_.empty());
}

TEST_F(MenuState, RepeatLeavesASuspensionItFoundAndSurvivesAThrowingCommand) {
    hooks::shell.do_popup_command = [](int, int, int, const std::vector<std::string>&) { throw 1; };
    popup_menu_inst_.push_back({10992, 12, 0, {}});
    remember_command(10999);
    // The suspension made for the repeat has to be lifted on the way out of an exception too, or
    // no later command would be remembered.
    EXPECT_THROW(repeat_previous_command(), int);
    EXPECT_TRUE(suspend_repeat_.empty());

    hooks::shell.do_popup_command = [](int, int, int, const std::vector<std::string>&) {};
    suspend_repeat();  // a dialog is open
    repeat_previous_command();
    // Repeat removes only a suspension it made itself, so the one from the dialog is still there.
    EXPECT_EQ(suspend_repeat_.size(), 1u);
}

TEST_F(MenuState, RepeatWithNothingRememberedDoesNothing) {
    int runs = 0;
    hooks::shell.do_popup_command = [&](int, int, int, const std::vector<std::string>&) { ++runs; };
    repeat_previous_command();
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(suspend_repeat_.empty());
}

TEST_F(MenuState, ItemCaptionsComeFromTheMenuOrTheListPopupRecord) {
    // Ampersands stay in the returned caption, both the mnemonic here and the doubled one below.
    EXPECT_EQ(get_menu_item_caption(11066, 11097), "Cu&t");
    EXPECT_EQ(get_menu_item_caption(11066, 11104), "Select all Objects && Links");
    EXPECT_EQ(get_menu_item_caption(11066, 11079), "3.5\" Floppy (A)");  // inside a submenu
    EXPECT_EQ(get_menu_item_caption(11066, 12345), "");
    EXPECT_EQ(get_menu_item_caption(10992, 10993), "");  // a popup nobody registered

    popup_menu_inst_.push_back({20400, 0, 0, {"Pointer", "Object", "Shape"}});
    remember_command(20402);
    // The item's offset from its menu id indexes the texts from zero: 20402 - 20400 = 2 gives
    // "Shape".
    EXPECT_EQ(get_menu_item_caption(20400, 20402), "Shape");
    EXPECT_EQ(get_menu_item_caption(20400, 20401), "");  // not the remembered item
    popup_menu_inst_.clear();
    popup_menu_inst_.push_back({20400, 0, 0, {"Pointer"}});
    remember_command(20405);
    // The offset is 5 but the list holds one text, so the caption is empty.
    EXPECT_EQ(get_menu_item_caption(20400, 20405), "");  // beyond the list

    // A popup resource registered by its owner is searched like the main menu.
    hooks::shell.load_menu_resource = [](int id) -> std::optional<menu_items> {
        if (id != 10992) return std::nullopt;
        menu_item blink;
        blink.id = 10999;
        blink.caption = "Blink (Off)\tCtr+B";
        return menu_items{blink};
    };
    // The caption is cut at the tab, while the " (Off)" suffix stays.
    EXPECT_EQ(get_menu_item_caption(10992, 10999), "Blink (Off)");
}

}  // namespace
}  // namespace mdr
