// The Spell Check dialog as the user drives it in the running program: Shift+F5 over an
// Object's text window, Start, Allow & Learn, Change, the repeated word, the end of the
// window, the UK spelling, Document mode to its end, and the typing marks of a text window
// now answered by the real dictionaries.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "files/dictionaries.h"
#include "files/paths.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/gui/text_editor.h"
#include "platform/gui/user_input.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_tags.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "shell/ui/error_reporter.h"
#include "support/dictionary_files.h"
#include "support/program_fixture.h"
#include "textwin/hypertext_window.h"
#include "tools/spell_check.h"

namespace mdr {
namespace {

using namespace spell_ctl;

class SpellCheck : public testing_support::program_fixture {
protected:
    void SetUp() override {
        program_fixture::SetUp();
        ASSERT_NE(start(), no_window);
        j_.clear();
        b_.clear();
        std::filesystem::remove(*user_data_file("custdict.kba"));
        regi_set_str("CustDictionary", installed_folder() + "custdict.kba");
        testing_support::write_dictionary_files("the\nand\n", "CA t \r\nJQ color \r\nJX colour \r\n",
                                                testing_support::checking_root_kba);
        gui::clear_box_log();
    }
    static void add(std::uint16_t ref, const std::string& contents, int action = 0) {
        object_row o;
        o.ref = ref;
        o.id = "O" + std::to_string(ref);
        o.level = 1;
        o.contents = contents;
        o.action = action;
        j_.push_back(o);
    }
    // The Object's window, focused as a click on it makes it.
    static window_id open_object(std::uint16_t ref) {
        EXPECT_TRUE(open_hypertext_window(ref, "", text_kind::object, false));
        settle();
        for (const text_window_row& r : wind_inst_)
            if (r.ref == ref) {
                focused_wind_.clear();
                focused_wind_.push_back({r.win, text_kind::object});
                return r.win;
            }
        return no_window;
    }
    static window_id dialog() {
        for (const dialog_row& d : modelessdlg_inst_)
            if (d.dialog_id == spell_check_dialog_id) return d.win;
        return no_window;
    }
    static std::string text(window_id dlg, int id) { return gui::get_control_text(dlg, id); }
    // A person's click on the middle of the control, through the toolkit's input queue.
    static void click(window_id dlg, int id) {
        const gui::screen_rect r = gui::control_rect(dlg, id);
        ASSERT_TRUE(gui::user_click_later(dlg, {(r.left + r.right) / 2, (r.top + r.bottom) / 2}));
        settle();
    }
    static bool within_dialog(window_id dlg, int id) {
        const gui::screen_rect r = gui::control_rect(dlg, id), c = gui::client_rect(dlg);
        return r.left >= c.left && r.right <= c.right && r.top >= c.top && r.bottom <= c.bottom;
    }
    static std::vector<std::string> boxes() {
        std::vector<std::string> out;
        for (const gui::box_record& b : gui::box_log()) out.push_back(b.title + ": " + b.text);
        return out;
    }
};

TEST_F(SpellCheck, ShiftF5WalksAWindowAllowingLearningAndChangingWords) {
    add(1, "zyxq colour the the");
    const window_id tw = open_object(1);
    ASSERT_NE(tw, no_window);
    gui::set_editor_caret(tw, 1);
    give_command(menu_tag::spell_check);
    const window_id dlg = dialog();
    ASSERT_NE(dlg, no_window);
    EXPECT_EQ(gui::window_title(dlg), "Spell Check (" + installed_folder() + "custdict.kba)");
    EXPECT_EQ(text(dlg, status_edit), "Press Start button");
    EXPECT_EQ(gui::get_check(dlg, us_radio), 1);

    gui::click_control(dlg, start_button);
    EXPECT_EQ(text(dlg, word_edit), "zyxq");
    EXPECT_EQ(text(dlg, correction_edit), "zyxq");
    EXPECT_EQ(text(dlg, status_edit), "Not in dictionary");
    EXPECT_EQ(gui::editor_caret(tw), 1);
    EXPECT_FALSE(gui::is_control_enabled(dlg, start_button));
    EXPECT_TRUE(gui::is_control_enabled(dlg, allow_learn_button));

    gui::click_control(dlg, allow_learn_button);
    EXPECT_EQ(text(dlg, word_edit), "colour");
    EXPECT_EQ(gui::editor_caret(tw), 6);
    const std::string custom = *user_data_file("custdict.kba");
    std::ifstream in(custom);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "\nzyxq\n");

    gui::set_control_text(dlg, correction_edit, "color");
    gui::click_control(dlg, change_button);
    EXPECT_EQ(gui::editor_text(tw), "zyxq color the the");
    EXPECT_EQ(text(dlg, word_edit), "the");
    EXPECT_EQ(text(dlg, status_edit), "Repeated word");
    EXPECT_EQ(gui::editor_caret(tw), 16);

    // Allowing the last word leaves nothing more to check in the window.
    gui::click_control(dlg, allow_button);
    EXPECT_EQ(text(dlg, status_edit), "Check successful");
    EXPECT_TRUE(gui::is_control_enabled(dlg, start_button));
    EXPECT_FALSE(gui::is_control_enabled(dlg, allow_button));

    // UK spelling: the learned word stays known, "color" is now the unknown one.
    gui::click_control(dlg, uk_radio);
    settle();
    EXPECT_EQ(get_para(para::uk_spelling), 1);
    gui::set_editor_caret(tw, 1);
    gui::click_control(dlg, start_button);
    EXPECT_EQ(text(dlg, word_edit), "color");
    EXPECT_TRUE(boxes().empty());

    gui::click_control(dlg, gui::cancel_id);
    settle();
    EXPECT_EQ(dialog(), no_window);
    EXPECT_FALSE(dictionaries_loaded());
}

TEST_F(SpellCheck, DocumentModeGoesThroughTheObjectsTextsToItsEnd) {
    add(1, "the cat");
    add(2, "abc", 0);               // too short to check
    add(3, "a long text", 5);       // not a hypertext Object
    add(4, "and the cat and");
    open_object(1);
    give_command(menu_tag::spell_check);
    const window_id dlg = dialog();
    ASSERT_NE(dlg, no_window);
    gui::click_control(dlg, extend_button);
    gui::click_control(dlg, document_radio);
    gui::click_control(dlg, start_button);
    settle();
    // The first window ends at once; the next Object to check is opened.
    EXPECT_EQ(text(dlg, start_button), "Cont...");
    ASSERT_EQ(wind_inst_.size(), 1u);
    EXPECT_EQ(wind_inst_.begin()->ref, 4);
    focused_wind_.clear();
    focused_wind_.push_back({wind_inst_.begin()->win, text_kind::object});
    gui::click_control(dlg, start_button);
    settle();
    EXPECT_FALSE(gui::is_control_enabled(dlg, start_button));
    EXPECT_EQ(boxes(), (std::vector<std::string>{"Spell Check: Document completed"}));
    gui::click_control(dlg, gui::cancel_id);
    settle();
    // The Check choice is kept for the next opening.
    give_command(menu_tag::spell_check);
    ASSERT_NE(dialog(), no_window);
    EXPECT_EQ(gui::get_check(dialog(), document_radio), 1);
    gui::click_control(dialog(), gui::cancel_id);
}

// ">>" became "<<" while the dialog kept its narrow size, so that Check, English and Help
// stayed out of reach of the mouse; "<<" narrows it again.
TEST_F(SpellCheck, WideningBringsTheChoicesWithinReachOfTheMouse) {
    add(1, "some text");
    open_object(1);
    give_command(menu_tag::spell_check);
    const window_id dlg = dialog();
    ASSERT_NE(dlg, no_window);
    constexpr int wide_only[] = {document_radio, textwindow_radio, us_radio, uk_radio, help_button};
    for (int id : wide_only) EXPECT_FALSE(within_dialog(dlg, id)) << id;

    click(dlg, extend_button);
    EXPECT_EQ(text(dlg, extend_button), "<<");
    for (int id : wide_only) EXPECT_TRUE(within_dialog(dlg, id)) << id;
    click(dlg, uk_radio);
    EXPECT_EQ(gui::get_check(dlg, uk_radio), 1);
    EXPECT_EQ(get_para(para::uk_spelling), 1);
    click(dlg, document_radio);
    EXPECT_EQ(gui::get_check(dlg, document_radio), 1);

    click(dlg, extend_button);
    EXPECT_EQ(text(dlg, extend_button), ">>");
    for (int id : wide_only) EXPECT_FALSE(within_dialog(dlg, id)) << id;
    gui::click_control(dlg, gui::cancel_id);
}

// Change deleted the word and inserted the correction as two edits: Ctrl+Z then left the
// word deleted. One Ctrl+Z now gives back the text as it was.
TEST_F(SpellCheck, OneChangeIsUndoneByOneCtrlZ) {
    add(1, "zyxq and the cat");
    const window_id tw = open_object(1);
    gui::set_editor_caret(tw, 1);
    give_command(menu_tag::spell_check);
    const window_id dlg = dialog();
    ASSERT_NE(dlg, no_window);
    gui::click_control(dlg, start_button);
    ASSERT_EQ(text(dlg, word_edit), "zyxq");
    gui::set_control_text(dlg, correction_edit, "quiz");
    gui::click_control(dlg, change_button);
    ASSERT_EQ(gui::editor_text(tw), "quiz and the cat");

    gui::set_focus(tw);
    gui::user_type_later('Z', gui::control_key, "\x1a");
    settle();
    EXPECT_EQ(gui::editor_text(tw), "zyxq and the cat");
    gui::click_control(dlg, gui::cancel_id);
}

// Closing a text window drops the dictionaries; Start on a text of four characters then
// found no text for the end of the window and left Start grey until Close.
TEST_F(SpellCheck, StartOnAShortTextAfterAWindowClosedEndsItsCheck) {
    add(1, "and the and");
    add(2, "abcd");
    open_object(1);
    give_command(menu_tag::spell_check);
    const window_id dlg = dialog();
    ASSERT_NE(dlg, no_window);
    gui::click_control(dlg, start_button);
    ASSERT_EQ(text(dlg, status_edit), "Check successful");
    give_command(menu_tag::close_all);
    settle();

    open_object(2);
    gui::click_control(dlg, start_button);
    EXPECT_EQ(text(dlg, status_edit), "Check successful");
    EXPECT_TRUE(gui::is_control_enabled(dlg, start_button));
    EXPECT_TRUE(boxes().empty());
    gui::click_control(dlg, gui::cancel_id);
}

TEST_F(SpellCheck, WithoutATextWindowItSaysSoAndStartsAgain) {
    // The hypertext window's popup item opens it through the tools' hook.
    add(1, "some text");
    const window_id tw = open_object(1);
    EXPECT_EQ(pass_menu_to_hypertext_window(tw, menu_tag::text_spell_check), 0);
    const window_id dlg = dialog();
    ASSERT_NE(dlg, no_window);
    open_spell_check(frame);  // never twice
    give_command(menu_tag::close_all);
    int open = 0;
    for (const dialog_row& d : modelessdlg_inst_) open += d.dialog_id == spell_check_dialog_id;
    EXPECT_EQ(open, 1);
    focused_wind_.clear();
    gui::click_control(dlg, start_button);
    EXPECT_EQ(boxes(), (std::vector<std::string>{"Spell Check: No textwindow opened or empty textwindow"}));
    EXPECT_TRUE(gui::is_control_enabled(dlg, start_button));
    // Nothing found yet: Allow and Change do nothing.
    gui::click_control(dlg, allow_button);
    gui::click_control(dlg, change_button);
    EXPECT_EQ(text(dlg, status_edit), "Press Start button");
    gui::click_control(dlg, gui::cancel_id);
}

}  // namespace
}  // namespace mdr
