// The mirror tables answer for the main menu's check marks and gray states, holding one row
// per item at most; and Repeat remembers the last command with its popup context, except
// while it is suspended. No frame here: the tables work alone.
#include "shell/commands/main_menu.h"
#include "shell/commands/menu_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/popup_dispatch.h"
#include "shell/commands/menu_support.h"
#include "shell/commands/menu_tags.h"
#include "shell/hooks.h"
#include "shell/state/state_tables.h"
#include "support/reset_hooks.h"

namespace mdr {
namespace {

// The tables and hooks used here are process-wide, so each test starts by clearing them and clears
// them again at the end. A row or hook left over would otherwise change the counts and row lists
// the next test compares.
class MenuState : public testing::Test {
protected:
    void SetUp() override {
        clear_state_tables();
        reset_menu_state();
        testing_support::reset_all_hooks();
    }
    // Hooks are dropped first: some tests install lambdas that capture their own local variables
    // by reference, and those locals are already gone when this runs.
    void TearDown() override {
        testing_support::reset_all_hooks();
        clear_state_tables();
        reset_menu_state();
    }

    // Lists the item ids in table order, so a comparison catches a duplicate row or a changed
    // order as well as a missing item.
    static std::vector<int> ids(const ordered_table<menu_id_row, 1>& t) {
        std::vector<int> out;
        for (const menu_id_row& r : t) out.push_back(r.menu_id);
        return out;
    }
    // Reads the first row without a check, so a command must have been remembered before the call.
    // The row is returned as a copy, which a later remember_command does not alter.
    static menu_cmd_row record() { return prev_menu_cmd_[prev_menu_cmd_.first()]; }
};

TEST_F(MenuState, StartsWithOnlyEditorWordwrapChecked) {
    EXPECT_EQ(ids(is_checked_), std::vector<int>{menu_tag::editor_wordwrap});
    EXPECT_TRUE(is_menu_checked(menu_tag::editor_wordwrap));
    EXPECT_TRUE(is_disabled_.empty());
    EXPECT_TRUE(suspend_repeat_.empty());
}

TEST_F(MenuState, CheckMarksKeepOneRowPerItem) {
    set_menu_check(menu_tag::overview, 1);
    set_menu_check(menu_tag::overview, 1);
    // The parentheses around the vector are needed: the preprocessor would otherwise split the
    // macro's arguments at the comma inside the braces.
    EXPECT_EQ(ids(is_checked_), (std::vector<int>{menu_tag::editor_wordwrap, menu_tag::overview}));
    // The item has no row at this point, so clearing it must change nothing. The next line clears
    // one that does have a row.
    set_menu_check(menu_tag::lock, 0);
    set_menu_check(menu_tag::editor_wordwrap, 0);
    EXPECT_EQ(ids(is_checked_), std::vector<int>{menu_tag::overview});

    // The result is the new state, not the old one: no row gives 1 and adds it, the second call
    // gives 0 and removes it.
    EXPECT_EQ(toggle_menu_check(menu_tag::lock), 1);
    EXPECT_TRUE(is_menu_checked(menu_tag::lock));
    EXPECT_EQ(toggle_menu_check(menu_tag::lock), 0);
    EXPECT_FALSE(is_menu_checked(menu_tag::lock));
    EXPECT_EQ(ids(is_checked_), std::vector<int>{menu_tag::overview});
}

TEST_F(MenuState, GrayStatesKeepOneRowPerItemAndAllComeBackAtOnce) {
    EXPECT_TRUE(set_menu_enabled(menu_tag::cut, 0));
    EXPECT_TRUE(set_menu_enabled(menu_tag::cut, 0));
    // This shorter call fills the same table as set_menu_enabled with 0, as the list of three ids
    // below shows.
    disable_menu_item(menu_tag::paste);
    disable_menu_item(menu_tag::delete_marked);
    EXPECT_EQ(ids(is_disabled_), (std::vector<int>{menu_tag::cut, menu_tag::paste, menu_tag::delete_marked}));
    EXPECT_FALSE(is_menu_enabled(menu_tag::paste));

    // Only 0 and 1 are taken as states. Both 2 and -1 are refused with false, and the table keeps
    // its three rows.
    EXPECT_FALSE(set_menu_enabled(menu_tag::copy, 2));
    EXPECT_FALSE(set_menu_enabled(0, -1));
    EXPECT_EQ(ids(is_disabled_), (std::vector<int>{menu_tag::cut, menu_tag::paste, menu_tag::delete_marked}));

    EXPECT_TRUE(set_menu_enabled(menu_tag::paste, 1));
    EXPECT_EQ(ids(is_disabled_), (std::vector<int>{menu_tag::cut, menu_tag::delete_marked}));
    // Item 0 stands for all items, so enabling it empties the table in one call, whichever rows
    // were left.
    EXPECT_TRUE(set_menu_enabled(0, 1));
    EXPECT_TRUE(is_disabled_.empty());
    EXPECT_TRUE(is_menu_enabled(menu_tag::cut));
}

TEST_F(MenuState, MainMenuCommandsAreRememberedWithoutContext) {
    // A popup row with int1 5 is present on purpose: cut belongs to the main menu, so the record
    // must show 0 there and not borrow the 5.
    popup_menu_inst_.push_back({menu_tag::object_popup, 5, 0, {}});
    remember_command(menu_tag::cut);
    ASSERT_EQ(prev_menu_cmd_.size(), 1u);
    menu_cmd_row r = record();
    EXPECT_EQ(r.menu_id, main_menu_id);
    EXPECT_EQ(r.tag, menu_tag::cut);
    EXPECT_EQ(r.int1, 0);

    // A second command replaces the row instead of adding one, so Repeat only ever has the newest
    // to run.
    remember_command(menu_tag::copy);
    ASSERT_EQ(prev_menu_cmd_.size(), 1u);
    EXPECT_EQ(record().tag, menu_tag::copy);
}

TEST_F(MenuState, PopupItemsAreRememberedWithThePopupsContext) {
    popup_menu_inst_.push_back({20600, 3, 9, {"Red", "Green"}});
    remember_command(20601);
    menu_cmd_row r = record();
    EXPECT_EQ(r.menu_id, 20600);
    EXPECT_EQ(r.tag, 20601);
    EXPECT_EQ(r.int1, 3);
    EXPECT_EQ(r.int2, 9);
    EXPECT_EQ(r.texts, (std::vector<std::string>{"Red", "Green"}));

    // Without a recorded popup the old record stays.
    popup_menu_inst_.clear();
    remember_command(menu_tag::object_properties);
    EXPECT_EQ(record().tag, 20601);
}

TEST_F(MenuState, NothingIsRememberedWhileSuspended) {
    remember_command(menu_tag::undo);
    suspend_repeat();
    // Suspending is a state, not a count: two calls leave one row, and the single resume below
    // ends it.
    suspend_repeat();
    EXPECT_EQ(suspend_repeat_.size(), 1u);
    remember_command(menu_tag::cut);
    EXPECT_EQ(record().tag, menu_tag::undo);
    resume_repeat();
    EXPECT_TRUE(suspend_repeat_.empty());
    remember_command(menu_tag::cut);
    EXPECT_EQ(record().tag, menu_tag::cut);
}

TEST_F(MenuState, RepeatRunsThePopupItemInItsOldContextWithoutRecordingIt) {
    std::vector<std::string> runs;
    // Stands in for the popup command and logs each run as tag, int1, int2 and number of texts.
    hooks::shell.do_popup_command = [&](int tag, int int1, int int2, const std::vector<std::string>& texts) {
        runs.push_back(std::to_string(tag) + " " + std::to_string(int1) + " " + std::to_string(int2) + " " +
                       std::to_string(texts.size()));
        // The popup item passes through the frame again, as a command.
        popup_menu_inst_.push_back({menu_tag::object_popup, 77, 0, {}});
        // Would overwrite the record with context 77 if repeat_previous_command did not suspend
        // recording during the run.
        remember_command(tag);
    };
    popup_menu_inst_.push_back({menu_tag::object_popup, 12, 0, {}});
    remember_command(menu_tag::blink);
    // With the popup row gone, the 12 in the runs can come only from the remembered record.
    popup_menu_inst_.clear();

    repeat_previous_command();
    // The first run has left a popup row with 77 behind, yet this one must still use 12.
    repeat_previous_command();
    EXPECT_EQ(runs, (std::vector<std::string>{"10999 12 0 0", "10999 12 0 0"}));
    EXPECT_EQ(record().int1, 12);
    EXPECT_TRUE(suspend_repeat_.empty());
}

TEST_F(MenuState, RepeatLeavesASuspensionItFoundAndSurvivesAThrowingCommand) {
    hooks::shell.do_popup_command = [](int, int, int, const std::vector<std::string>&) { throw 1; };
    popup_menu_inst_.push_back({menu_tag::object_popup, 12, 0, {}});
    remember_command(menu_tag::blink);
    // The exception reaches the caller, but the suspension set for the run must be lifted on the
    // way out, or no later command would be remembered.
    EXPECT_THROW(repeat_previous_command(), int);
    EXPECT_TRUE(suspend_repeat_.empty());

    hooks::shell.do_popup_command = [](int, int, int, const std::vector<std::string>&) {};
    suspend_repeat();  // a dialog is open
    repeat_previous_command();
    // The row was there before the repeat, so it must outlast it; only a suspension the repeat
    // itself began may be ended by it.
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
    // Captions come back raw, with the & before the mnemonic letter and a doubled && for a literal
    // ampersand.
    EXPECT_EQ(get_menu_item_caption(main_menu_id, menu_tag::cut), "Cu&t");
    EXPECT_EQ(get_menu_item_caption(main_menu_id, menu_tag::select_objects_and_links), "Select all Objects && Links");
    EXPECT_EQ(get_menu_item_caption(main_menu_id, menu_tag::send_to_floppy), "3.5\" Floppy (A)");  // inside a submenu
    EXPECT_EQ(get_menu_item_caption(main_menu_id, 12345), "");
    // Until the frame registers its loader the base knows the main menu alone.
    EXPECT_EQ(get_menu_item_caption(menu_tag::object_popup, menu_tag::object_properties), "");
    hooks::shell.load_menu_resource = built_in_menu;
    EXPECT_EQ(get_menu_item_caption(menu_tag::object_popup, menu_tag::object_properties),
              "Object Properties...");  // a built-in popup, without its accelerator
    EXPECT_EQ(get_menu_item_caption(menu_tag::sequencer_popup, menu_tag::seq_move_up), "Move Up");
    constexpr int unregistered_popup = 10850, unregistered_item = 10851;
    EXPECT_EQ(get_menu_item_caption(unregistered_popup, unregistered_item), "");

    popup_menu_inst_.push_back({20400, 0, 0, {"Pointer", "Object", "Shape"}});
    remember_command(20402);
    // The text is picked by the item's distance from the popup's id: 20402 - 20400 = 2, the third
    // entry counted from 0.
    EXPECT_EQ(get_menu_item_caption(20400, 20402), "Shape");
    EXPECT_EQ(get_menu_item_caption(20400, 20401), "");  // not the remembered item
    popup_menu_inst_.clear();
    popup_menu_inst_.push_back({20400, 0, 0, {"Pointer"}});
    remember_command(20405);
    // Here the distance is 5 while the list has one text, so the answer is empty rather than a
    // read past the end.
    EXPECT_EQ(get_menu_item_caption(20400, 20405), "");  // beyond the list

    // A popup resource registered by its owner is searched like the main menu.
    hooks::shell.load_menu_resource = [](int id) -> std::optional<menu_items> {
        if (id != menu_tag::object_popup) return std::nullopt;
        menu_item blink;
        blink.id = menu_tag::blink;
        blink.caption = "Blink (Off)\tCtr+B";
        return menu_items{blink};
    };
    // The caption is cut at the tab, which drops the accelerator text after it.
    EXPECT_EQ(get_menu_item_caption(menu_tag::object_popup, menu_tag::blink), "Blink (Off)");
}

}  // namespace
}  // namespace mdr
