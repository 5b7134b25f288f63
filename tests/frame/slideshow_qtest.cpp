// The slideshow in the running program: F3 fills the frame's screen with the view and its
// keys still reach the frame, Esc or F3 again brings the framed view back, a changed document
// is offered for saving first; Next Slide activates the first of "313", "314", "Next", "Back"
// and "Home" on the level, an icon before an ID, and says so when none is there; the
// Slideshow Settings dialog stores the closing effect and the opening sound.
#include "compute/slideshow.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "compute/object_actions.h"
#include "document/action_codes.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "files/file_state.h"
#include "files/workflow.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/full_screen.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/gui/user_input.h"
#include "platform/gui/windows.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_tags.h"
#include "shell/settings/settings.h"
#include "shell/state/change_marks.h"
#include "shell/ui/error_reporter.h"
#include "support/modal_driver.h"
#include "support/private_settings_folder.h"
#include "support/program_fixture.h"
#include "support/rows.h"
#include "viewport/slideshow_state.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

// The Slideshow looks for these numbers in two ways, as an Object's icon and as the text of its
// ID, so the cases below need both forms of the same number.
constexpr std::int32_t icon_313 = 313;
constexpr std::int32_t icon_314 = 314;

// An Object on level with an ID, showing icon when one is given.
object_row object(std::uint16_t ref, const std::string& id, std::int32_t level, std::int32_t icon = 0) {
    // Every Object sits at 0, 0, so position cannot decide between candidates. An icon of 0 means
    // none was asked for, and the shape is then left unset.
    testing_support::object_builder o = testing_support::object_at(ref, level, 0, 0).with_id(id);
    return icon != 0 ? o.with_shape(icon) : o;
}

// ---------------------------------------------------------------- Next Slide's order

struct slide_case {
    const char* what;
    // Pushed into the Object table in this order, which matters where two Objects match the same
    // name equally well.
    std::vector<object_row> objects;  // in table order
    // This is a ref, not a place in the list: with two "Next" Objects, refs 5 and 3 in that order,
    // the answer is 5, although 3 is the lower number.
    std::uint16_t expected;           // on level 1; 0 for none
};

// In the cases that expect 2, the wrong candidate stands first in the table, so a search that took
// the first Object with a known name would fail. In the first case 313 matches no icon and no ID,
// then 314 matches the icon of ref 2, and "Next" on ref 1 is never reached.
TEST(NextSlide, TriesTheNamesInOrderAnIconBeforeAnIdOnTheCurrentLevelOnly) {
    const slide_case cases[] = {
        {"icon 314 before the ID Next", {object(1, "Next", 1), object(2, "x", 1, icon_314)}, 2},
        {"an ID 313 when no Object shows icon 313", {object(1, "Next", 1), object(2, "313", 1)}, 2},
        {"icon 313 before an ID 313 earlier in the table", {object(1, "313", 1), object(2, "y", 1, icon_313)}, 2},
        {"313 before 314", {object(1, "a", 1, icon_314), object(2, "b", 1, icon_313)}, 2},
        {"the first of two in table order", {object(5, "Next", 1), object(3, "Next", 1)}, 5},
        {"Back without Next", {object(1, "Home", 1), object(2, "Back", 1)}, 2},
        {"Home last", {object(1, "Start", 1), object(2, "Home", 1)}, 2},
        {"other levels do not count", {object(1, "Next", 2, icon_313), object(2, "Home", 1)}, 2},
        {"IDs compare exactly", {object(1, "next", 1), object(2, "Next ", 1), object(3, "3130", 1)}, 0},
        {"an empty level", {}, 0},
    };
    for (const slide_case& c : cases) {
        // The table is shared by the whole program, so Objects of the previous case would
        // otherwise still be found and could win.
        clear_document_tables();
        for (const object_row& o : c.objects) j_.push_back(o);
        EXPECT_EQ(next_slide_object(1), c.expected) << c.what;
    }
    // The search for a single name, called directly. "250" is the icon of ref 1 and the ID of ref
    // 2, and the icon wins; "x" is no icon number and is found as an ID; an empty name finds
    // nothing.
    clear_document_tables();
    j_.push_back(object(1, "x", 1, 250));
    j_.push_back(object(2, "250", 1));
    EXPECT_EQ(find_slide_object("250", 1), 1);
    EXPECT_EQ(find_slide_object("x", 1), 1);
    EXPECT_EQ(find_slide_object("", 1), 0);
    clear_document_tables();
}

// ---------------------------------------------------------------- In the program

class Slideshow : public testing_support::program_fixture {
protected:
    testing_support::private_settings_folder folder{"slideshow", {.settings = "settings", .user_data = "data"}};
    testing_support::modal_driver driver;
    std::vector<std::string> opened;

    void SetUp() override {
        program_fixture::SetUp();
        // Stands in for the opening of a hypertext window: it records which Object was activated
        // and reports success, so Next Slide can be checked without a second window.
        action_window_opener = [this](std::uint16_t ref, const std::string&, int, bool) {
            opened.push_back(std::to_string(ref));
            return true;
        };
    }
    void TearDown() override {
        // The opener installed in SetUp captures this fixture, so it has to go before the fixture
        // does; left in place, a later action would call into a destroyed object.
        reset_object_actions();
        program_fixture::TearDown();
    }
    std::string document() {
        const std::string name = folder.path() + "/show.mdr";
        // The stream is a temporary, closed at the end of this statement, so the file is
        // completely written before its name is returned for the program to open.
        std::ofstream(name, std::ios::binary) << "j_(1,\"Title\",1,0,0,4,12,161,15,0,0,0,\"\")\np_(350,20310)\n";
        return name;
    }
    void start_show_document() {
        // A failed ASSERT in a helper leaves only the helper: the calling test would carry on
        // without a window.
        ASSERT_NE(start(document()), no_window);
        // Pending events run before the changed mark is cleared; the other way round, the counts
        // could set it again and starting a show would ask to save.
        settle();
        // The status window's first counts mark a document without them changed.
        clear_document_changed();
        // From here messages() holds only what the test itself brings about.
        gui::clear_box_log();
    }
    // The key is only queued; settle then delivers it, so its effect can be checked as soon as
    // this returns.
    static void type(int key, int modifiers = 0) {
        gui::user_type_later(key, modifiers, "");
        settle();
    }
    // Other kinds of logged box are left out, so an empty result means that no message was shown,
    // not that no box was opened.
    static std::vector<std::string> messages() {
        std::vector<std::string> out;
        for (const gui::box_record& b : gui::box_log())
            if (b.kind == gui::box_kind::message) out.push_back(b.title + ": " + b.text);
        return out;
    }
};

TEST_F(Slideshow, F3FillsTheScreenWithTheViewAndEscBringsTheFrameBack) {
    start_show_document();
    // Taken before the show, to prove below that the frame gets its view back at exactly the same
    // place and size.
    const gui::screen_rect framed = gui::outer_rect(view());
    // Starting a show must leave this stored setting as it was; it is read again while the show
    // runs.
    const int start_choice = regi_get_int("File", 6);
    gui::set_focus(view());
    // Function key codes are consecutive, so F1 plus 2 is F3.
    type(gui::vk::f1 + 2);
    ASSERT_TRUE(is_slideshow_running());
    EXPECT_TRUE(gui::is_full_screen(frame));
    EXPECT_EQ(gui::outer_rect(view()), gui::client_rect(frame));
    EXPECT_EQ(gui::parent_window(view()), frame);
    EXPECT_EQ(regi_get_int("File", 6), start_choice);
    ASSERT_TRUE(current_file_name());
    EXPECT_EQ(current_file_name()->full_name, folder.path() + "/show.mdr");

    // The show's keys reach the frame from its view.
    type(gui::vk::escape);
    EXPECT_FALSE(is_slideshow_running());
    EXPECT_FALSE(gui::is_full_screen(frame));
    EXPECT_EQ(gui::outer_rect(view()), framed);

    // F3 during a show ends it as Esc does.
    clear_document_changed();
    gui::set_focus(view());
    type(gui::vk::f1 + 2);
    ASSERT_TRUE(is_slideshow_running());
    type(gui::vk::f1 + 2);
    EXPECT_FALSE(is_slideshow_running());
    EXPECT_FALSE(gui::is_full_screen(frame));
    EXPECT_TRUE(messages().empty());
}

TEST_F(Slideshow, AChangedDocumentIsOfferedForSavingAndCancelStartsNoShow) {
    start_show_document();
    const window_id framed_view = view();
    mark_document_changed();
    // Queued ahead of the command, because the question comes up while the command is being
    // carried out.
    gui::script_answer(gui::answer_button(gui::box_answer::cancel));
    give_command(menu_tag::start_slideshow);
    settle();
    EXPECT_FALSE(is_slideshow_running());
    EXPECT_FALSE(gui::is_full_screen(frame));
    // The same window handle, so the refusal came before the framed view was replaced.
    EXPECT_EQ(view(), framed_view);
    EXPECT_EQ(messages(), std::vector<std::string>{"Save File: File show.mdr has been changed, save it?"});
}

TEST_F(Slideshow, NextSlideActivatesTheObjectAndTellsWhenThereIsNone) {
    start_show_document();
    const std::int32_t level = get_view_state().level;
    // "Home" goes in ahead of "Next", so activating ref 8 shows that the order of the names
    // counts, not that of the table.
    j_.push_back(testing_support::object_at(7, level, 0, 0).with_id("Home").with_action(action_code::open_hypertext));
    j_.push_back(testing_support::object_at(8, level, 0, 0).with_id("Next").with_action(action_code::open_hypertext));
    give_command(menu_tag::next_slide);
    settle();
    EXPECT_EQ(opened, std::vector<std::string>{"8"});
    EXPECT_TRUE(messages().empty());

    // Both have to go: with only "Next" removed, "Home" would still be found and no message would
    // appear.
    j_.erase(j_.find_first_if([](const object_row& o) { return o.ref == 7; }));
    j_.erase(j_.find_first_if([](const object_row& o) { return o.ref == 8; }));
    opened.clear();
    give_command(menu_tag::next_slide);
    settle();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(messages(), std::vector<std::string>{"Slideshow: Cannot find Object named Next, Back, or Home"});
}

TEST_F(Slideshow, TheSettingsDialogStoresTheClosingEffectAndTheOpeningSound) {
    start_show_document();
    // Values set beforehand, so that the dialog's first state can be checked against them.
    set_para(para::slideshow_effect, effect::expand);
    set_string_para(para::opening_sound, "/sounds/Open.wav");
    set_slideshow_effects(1);
    using namespace slideshow_ctl;
    driver.run(slideshow_dialog_id,
               [](window_id dlg) {
                   EXPECT_EQ(gui::list_count(dlg, effect_list), 17);
                   EXPECT_EQ(gui::list_items(dlg, effect_list)[1], "Random Select");
                   EXPECT_EQ(gui::list_selection(dlg, effect_list), 9);  // "Expand"
                   EXPECT_EQ(gui::get_control_text(dlg, sound_file), "/sounds/Open.wav");
                   EXPECT_EQ(gui::get_check(dlg, disable_effects), 0);
                   // The list is set by position, the parameter holds an effect code; the check
                   // after OK proves that the dialog translates one into the other.
                   gui::set_list_selection(dlg, effect_list, 13);  // "Scroll Down"
                   gui::set_control_text(dlg, sound_file, "/sounds/Bell.WAV");
                   gui::click_control(dlg, gui::ok_id);
               },
               [] { return give_command(menu_tag::slideshow_settings); });
    settle();
    EXPECT_EQ(get_para(para::slideshow_effect), effect::scroll_down);
    EXPECT_EQ(get_string_para(para::opening_sound), "/sounds/Bell.WAV");
    // Still on, because the check box was not touched: OK alone does not turn the switch.
    EXPECT_EQ(get_slideshow_effects(), 1);

    // Cancel keeps the parameters, but not a switch already turned by the check box.
    driver.run(slideshow_dialog_id,
               [](window_id dlg) {
                   gui::click_control(dlg, disable_effects);
                   // A choice that must be lost: Cancel leaves the parameter at the effect stored
                   // by the previous run.
                   gui::set_list_selection(dlg, effect_list, 0);
                   gui::click_control(dlg, gui::cancel_id);
               },
               [] { return give_command(menu_tag::slideshow_settings); });
    settle();
    EXPECT_EQ(get_para(para::slideshow_effect), effect::scroll_down);
    EXPECT_EQ(get_slideshow_effects(), 0);

    // Browse puts the chosen file's name as it is; a cancelled choice leaves the name alone.
    gui::script_answer(gui::answer_path("/sounds/Chime.WAV"));
    gui::script_answer(gui::answer_cancel());
    driver.run(slideshow_dialog_id,
               [](window_id dlg) {
                   gui::click_control(dlg, browse);
                   EXPECT_EQ(gui::get_control_text(dlg, sound_file), "/sounds/Chime.WAV");
                   gui::click_control(dlg, browse);
                   EXPECT_EQ(gui::get_control_text(dlg, sound_file), "/sounds/Chime.WAV");
                   gui::click_control(dlg, gui::ok_id);
               },
               [] { return give_command(menu_tag::slideshow_settings); });
    settle();
    EXPECT_EQ(get_string_para(para::opening_sound), "/sounds/Chime.WAV");
    ASSERT_FALSE(gui::box_log().empty());
    EXPECT_EQ(gui::box_log().back().title, "Select:");

    // A code the list does not hold opens no dialog.
    set_para(para::slideshow_effect, 99);
    // Called directly rather than through the menu, so that the refusal shows in the return value;
    // the unknown code must also survive unchanged.
    EXPECT_FALSE(open_slideshow_settings(frame));
    EXPECT_EQ(get_para(para::slideshow_effect), 99);
}

// No show is running when the command is given, so it has to start one as well as open the blank
// document.
TEST_F(Slideshow, BlankScreenOpensTheBlankDocumentInAShow) {
    start_show_document();
    give_command(menu_tag::blank_screen);
    settle();
    ASSERT_TRUE(current_file_name());
    EXPECT_TRUE(current_file_name()->full_name.ends_with("/blank.mdr"));
    EXPECT_TRUE(is_slideshow_running());
    EXPECT_TRUE(gui::is_full_screen(frame));
    // Close All leaves the blank document for the one shown before it, and the show runs on.
    give_command(menu_tag::close_all);
    settle();
    ASSERT_TRUE(current_file_name());
    EXPECT_EQ(current_file_name()->full_name, folder.path() + "/show.mdr");
    EXPECT_TRUE(is_slideshow_running());
    // With the blank document already gone, this second Close All ends the show itself, and
    // show.mdr stays open in the frame.
    give_command(menu_tag::close_all);
    settle();
    EXPECT_FALSE(is_slideshow_running());
    ASSERT_TRUE(current_file_name());
    EXPECT_EQ(current_file_name()->full_name, folder.path() + "/show.mdr");
    EXPECT_TRUE(messages().empty());
}

// ---------------------------------------------------------------- The effects switch

TEST(SlideshowEffects, TheSwitchHoldsOneRowAtMostAndRefusesOtherValues) {
    // Other tests may have left the switch on, so it starts from a known state.
    set_slideshow_effects(0);
    EXPECT_TRUE(set_slideshow_effects(1));
    EXPECT_TRUE(set_slideshow_effects(1));
    // Setting 1 twice must not add a second row.
    EXPECT_EQ(slideshow_effects_.size(), 1u);
    EXPECT_FALSE(set_slideshow_effects(2));
    EXPECT_EQ(get_slideshow_effects(), 1);
    toggle_slideshow_effects();
    EXPECT_EQ(get_slideshow_effects(), 0);
    toggle_slideshow_effects();
    EXPECT_EQ(get_slideshow_effects(), 1);
    EXPECT_TRUE(set_slideshow_effects(0));
    // Off is stored as no row at all, not as a row holding 0.
    EXPECT_TRUE(slideshow_effects_.empty());
}

}  // namespace
}  // namespace mdr
