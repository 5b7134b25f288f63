// The rich-text dialogs driven as the user drives them: Richtext Paragraph Format's fields,
// bullet check, refused numbers and its twips (rounded half away from zero); Find Text's
// origins, directions and its not-found message; Replace Text's Replace, Find Next and
// Change All, which ends, never searches what it inserted, ignores Backward and refuses
// once, before any change, in a locked document or a read-only window.
#include "shell/help/help.h"
#include "textwin/rich_dialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gui/dialogs.h"
#include "platform/gui/message_box.h"
#include "platform/richedit/rich_editor.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/seams.h"
#include "shell/state/state_tables.h"
#include "support/modal_driver.h"
#include "support/private_settings_folder.h"
#include "support/reset_hooks.h"

namespace mdr {
namespace {

namespace pc = paragraph_control;
namespace fc = find_control;
namespace rc = replace_control;

using texts = std::vector<std::pair<std::string, std::string>>;  // text, title

// Builds one rich editor per test and drives the three dialogs over it through the modal driver,
// while error and information boxes are collected in lists instead of being shown. A test fills
// the editor, passes the actions to one of the dialog helpers, and then reads the text, the
// selection, the collected boxes and the global find_text0_. That global carries the search
// settings from one dialog to the next, so it is cleared on both sides of a test. Close_later and
// its hidden window are there for a dialog that should have ended by itself.
class RichDialogs : public testing::Test {
protected:
    testing_support::private_settings_folder settings{"rich-dialogs", {.settings = "settings"}};
    testing_support::modal_driver driver;
    texts errors, infos;
    window_id editor = no_window;

    void SetUp() override {
        testing_support::reset_all_hooks();
        reset_help();
        // Both lambdas capture this and fill members of the fixture, so the hooks must not outlive
        // the test object. They are installed after reset_all_hooks, which would otherwise wipe
        // them out.
        seams::user_output.error_box = [this](const std::string& t, const std::string& title) { errors.emplace_back(t, title); };
        seams::user_output.information_box = [this](const std::string& t, const std::string& title) {
            infos.emplace_back(t, title);
        };
        reset_menu_state();
        gui::clear_scripted_answers();
        gui::clear_box_log();
        find_text0_ = {};
    }
    void TearDown() override {
        // The order matters: the editor goes first, then pending events are delivered while closer
        // still exists, because an event from close_later may still be waiting for it. Only then
        // is closer destroyed.
        if (editor != no_window) gui::destroy_window(editor);
        gui::process_pending_events();
        if (closer != no_window) gui::destroy_window(closer);
        reset_menu_state();
        find_text0_ = {};
        testing_support::reset_all_hooks();
    }

    // A rich editor holding text (plain, one paragraph a line); the window and its editor are
    // one. no_window until the editor is built.
    window_id make_editor(const std::string& text) {
        richedit::rich_details d;
        d.title = "notes.rtf";
        d.rect = {0, 0, 400, 300};
        editor = richedit::create_rich_editor(d);
        if (editor != no_window) richedit::stream_in_rtf(editor, text);
        return editor;
    }
    std::string text() const { return richedit::rich_plain_text(editor); }
    richedit::rich_span selection() const { return richedit::rich_selection(editor); }

    bool paragraph_dialog(std::function<void(window_id)> actions) {
        // The driver gets the dialog's id, the actions to play once it is up, and the call that
        // opens it. The result is true after an OK that applied the fields and false after Cancel.
        return driver.run(paragraph_format_dialog_id, std::move(actions),
                          [this] { return open_paragraph_format_dialog(editor); });
    }
    bool find_dialog(std::function<void(window_id)> actions) {
        return driver.run(find_text_dialog_id, std::move(actions), [this] { return open_find_text_dialog(editor); });
    }
    // True when Change All ended the dialog.
    bool replace_dialog(std::function<void(window_id)> actions) {
        return driver.run(replace_text_dialog_id, std::move(actions), [this] { return open_replace_text_dialog(editor); });
    }
    // Closes dlg after the current event unless it has ended by then, so that a dialog left
    // open fails the test instead of hanging it.
    void close_later(window_id dlg) {
        // An invisible frame serves only as a mailbox. The posted event is handled after the click
        // that is running now, and is_dialog is asked at delivery, so a dialog that Change All has
        // already ended is not ended a second time.
        gui::window_spec desc;
        desc.visible = false;
        desc.kind = gui::window_kind::frame;
        desc.on_event = [dlg](window_id, const gui::event& e) -> gui::result {
            if (e.kind == gui::event_kind::user && gui::is_dialog(dlg)) gui::end_dialog(dlg, gui::cancel_id);
            return 0;
        };
        closer = gui::create_window(desc);
        gui::post_event(closer, gui::event{});
    }
    window_id closer = no_window;
    // Looks in the modal and the modeless table, so a dialog left open is noticed whichever way it
    // was opened.
    static bool dialog_open(int id) {
        const auto is_it = [id](const dialog_row& r) { return r.dialog_id == id; };
        return modaldlg_inst_.find_first_if(is_it) != modaldlg_inst_.npos ||
               modelessdlg_inst_.find_first_if(is_it) != modelessdlg_inst_.npos;
    }
};

// This has to be a macro because GTEST_SKIP returns from the function it stands in, which must be
// the test body itself. Use it after make_editor, since it looks at the editor member. Inside a
// loop it leaves the whole test, not just the current pass. It expands to a bare if, so an else
// must not follow it.
#define NEEDS_EDITOR()                                                          \
    if (!richedit::is_rich_editor(editor)) GTEST_SKIP() << "needs the rich editor"

// ---------------------------------------------------------------- Paragraph format

TEST(ParagraphFormat, FieldsGiveTwipsRoundedHalfAwayFromZero) {
    // An inch is 1440 twips. The start indent is left plus first line, and the offset is the first
    // line negated: 1.5 and 0.25 give 1.75 * 1440 = 2520 and -0.25 * 1440 = -360. The last row
    // takes the largest values, where 100 - 100 gives a start of 0 while the right indent and the
    // offset reach 144000.
    const struct {
        double left, right, first;
        int bulleted;
        int start_indent, right_indent, offset;
    } cases[] = {
        {0.25, 0, -0.25, 1, 0, 0, 360},    // the Bulleted List values
        {1.5, 0.75, 0.25, 0, 2520, 1080, -360},
        {0.0007, 0, 0, 0, 1, 0, 0},        // 1.008
        {0, 0, 0.0007, 0, 1, 0, -1},       // -1.008 for the offset
        {0.0003, 0, 0, 0, 0, 0, 0},        // 0.432
        {-0.0007, 0, 0, 0, -1, 0, 0},
        {100, 100, -100, 0, 0, 144000, 144000},
    };
    for (const auto& c : cases) {
        const std::optional<richedit::para_format> f =
            paragraph_format_from({c.bulleted, c.left, c.right, c.first, pc::align_left});
        // An assertion rather than an expectation, because the lines below dereference the
        // optional.
        ASSERT_TRUE(f) << c.left;
        EXPECT_EQ(f->start_indent, c.start_indent) << c.left << " " << c.first;
        EXPECT_EQ(f->right_indent, c.right_indent) << c.right;
        EXPECT_EQ(f->offset, c.offset) << c.first;
        EXPECT_EQ(f->numbering, c.bulleted);
        EXPECT_EQ(f->mask, 0x3Fu);  // indents, offset, alignment, tab stops and numbering
        EXPECT_EQ(f->tab_count, 0);
    }
}

TEST(ParagraphFormat, AlignButtonsAndEmptyFields) {
    // Pairs each radio button's control id with the alignment it must give, as the two sets of
    // constants are separate.
    const std::pair<int, int> aligns[] = {{pc::align_left, richedit::para_align::left},
                                          {pc::align_right, richedit::para_align::right},
                                          {pc::align_center, richedit::para_align::center}};
    for (const auto& [id, alignment] : aligns)
        EXPECT_EQ(paragraph_format_from({0, 0.0, 0.0, 0.0, id})->alignment, alignment) << id;
    // One missing number is enough to refuse the whole format, so each of the three fields is left
    // empty in turn while the other two are valid.
    EXPECT_FALSE(paragraph_format_from({1, std::nullopt, 0.0, 0.0, pc::align_left}));
    EXPECT_FALSE(paragraph_format_from({1, 0.0, std::nullopt, 0.0, pc::align_left}));
    EXPECT_FALSE(paragraph_format_from({1, 0.0, 0.0, std::nullopt, pc::align_left}));
}

TEST_F(RichDialogs, BulletedListFillsTheIndentsAndUncheckingLeavesThem) {
    make_editor("one\ntwo");
    std::vector<std::string> seen;
    // The fields are recorded while the dialog is up, since its controls are gone once it returns,
    // and compared afterwards in one go.
    const bool applied = paragraph_dialog([&seen](window_id dlg) {
        seen.push_back(gui::get_control_text(dlg, pc::left) + "|" + gui::get_control_text(dlg, pc::right) + "|" +
                       gui::get_control_text(dlg, pc::first));
        gui::set_control_text(dlg, pc::left, "1.5");
        // Checking the box overwrites the 1.5 just typed with 0.25 and sets First line to -0.25.
        // Right is not part of the second record.
        gui::click_control(dlg, pc::bulleted);
        seen.push_back(gui::get_control_text(dlg, pc::left) + "|" + gui::get_control_text(dlg, pc::first));
        gui::set_control_text(dlg, pc::left, "0.5");
        gui::click_control(dlg, pc::bulleted);  // unchecked: the fields stay
        seen.push_back(gui::get_control_text(dlg, pc::left) + "|" + gui::get_control_text(dlg, pc::first));
        // Checked for the second time, the box replaces the 0.5 with 0.25 again. That is why OK
        // stores a start of 0.25 - 0.25 = 0; had the 0.5 stayed, it would be 360 twips.
        gui::click_control(dlg, pc::bulleted);
        gui::click_control(dlg, gui::ok_id);
    });
    EXPECT_TRUE(applied);
    EXPECT_EQ(seen, (std::vector<std::string>{"0|0|0", "0.25|-0.25", "0.5|-0.25"}));
    // The dialog's own behaviour has been checked by now and does not depend on the editor. Only
    // the format read back from the paragraph does.
    if (!richedit::is_rich_editor(editor)) return;
    const richedit::para_format f = richedit::selection_para_format(editor);
    EXPECT_EQ(f.numbering, 1);
    EXPECT_EQ(f.start_indent, 0);
    EXPECT_EQ(f.offset, 360);
    EXPECT_EQ(f.right_indent, 0);
}

TEST_F(RichDialogs, NumbersThatAreNotNumbersAreRefusedNamingTheField) {
    make_editor("one");
    std::vector<std::string> still_open;
    const bool applied = paragraph_dialog([&still_open](window_id dlg) {
        // Four ways to be refused: no number at all, a number followed by leftover characters, one
        // too large for a double, and a proper number outside the range of -100 to 100.
        const std::pair<int, std::string> bad[] = {{pc::left, "abc"}, {pc::right, "1.5.2"}, {pc::first, "1e999"},
                                                   {pc::left, "200"}};
        for (const auto& [id, value] : bad) {
            // All three fields go back to a valid 0 first, so the one bad value is the only
            // possible cause of the message. Without this, the "abc" left over in Left would still
            // be there when Right is tried.
            gui::set_control_text(dlg, pc::left, "0");
            gui::set_control_text(dlg, pc::right, "0");
            gui::set_control_text(dlg, pc::first, "0");
            gui::set_control_text(dlg, id, value);
            // The answer is queued before the click because the message box comes up and is
            // answered inside the click.
            gui::script_answer(gui::answer_button(gui::box_answer::ok));
            gui::click_control(dlg, gui::ok_id);
            // A refusal must leave the dialog open for a correction, so each value that did so is
            // noted. A value missing from the list shows which one closed it.
            if (gui::is_dialog(dlg)) still_open.push_back(value);
        }
        gui::click_control(dlg, gui::cancel_id);
    });
    EXPECT_FALSE(applied);
    EXPECT_EQ(still_open, (std::vector<std::string>{"abc", "1.5.2", "1e999", "200"}));
    std::vector<std::string> shown;
    for (const gui::box_record& r : gui::box_log()) {
        EXPECT_EQ(r.title, "Richtext Paragraph Format");
        shown.push_back(r.text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Left: enter a number from -100 to 100",
                                               "Right: enter a number from -100 to 100",
                                               "First line: enter a number from -100 to 100",
                                               "Left: enter a number from -100 to 100"}));
}

TEST_F(RichDialogs, OkShowsAndAppliesTheIndentsInInches) {
    make_editor("one\ntwo");
    NEEDS_EDITOR();
    richedit::para_format set;
    // The mask names the members that count, so numbering and tab stops are left out of this
    // change.
    set.mask = richedit::para_mask::start_indent | richedit::para_mask::right_indent | richedit::para_mask::offset |
               richedit::para_mask::alignment;
    set.start_indent = 2520;
    set.right_indent = 1080;
    set.offset = -360;
    set.alignment = richedit::para_align::center;
    // An empty selection at the start puts the format on the first paragraph, which is also the
    // one the dialog reads.
    richedit::set_rich_selection(editor, 0, 0);
    ASSERT_TRUE(richedit::set_selection_para_format(editor, set));
    std::string shown;
    paragraph_dialog([&shown](window_id dlg) {
        shown = gui::get_control_text(dlg, pc::left) + "|" + gui::get_control_text(dlg, pc::right) + "|" +
                gui::get_control_text(dlg, pc::first) + "|" + std::to_string(gui::get_check(dlg, pc::align_center));
        gui::set_control_text(dlg, pc::right, "");  // an empty field: nothing is applied
        gui::click_control(dlg, gui::ok_id);
    });
    // The fields are the twips turned back into inches: First line is 360 / 1440 = 0.25, Left is
    // (2520 - 360) / 1440 = 1.5 and Right is 1080 / 1440 = 0.75.
    EXPECT_EQ(shown, "1.5|0.75|0.25|1");
    EXPECT_EQ(richedit::selection_para_format(editor).right_indent, 1080);

    paragraph_dialog([](window_id dlg) {
        // Right is not touched this time, so the 0.75 the dialog shows must come back as exactly
        // 1080. Left gives 0.0007 * 1440 = 1.008, which is stored as 1.
        gui::set_control_text(dlg, pc::left, "0.0007");
        gui::set_control_text(dlg, pc::first, "0");
        gui::click_control(dlg, pc::align_right);
        gui::click_control(dlg, gui::ok_id);
    });
    const richedit::para_format f = richedit::selection_para_format(editor);
    EXPECT_EQ(f.start_indent, 1);
    EXPECT_EQ(f.offset, 0);
    EXPECT_EQ(f.right_indent, 1080);
    EXPECT_EQ(f.alignment, richedit::para_align::right);
}

// ---------------------------------------------------------------- Find

TEST_F(RichDialogs, FindStartsFromTheLastSettingsAndTheSelection) {
    make_editor("abc xyz abc");
    // The members are the text, the direction (1 forward, 2 backward), case sensitive and whole
    // word. The checks below expect Backward and Case sensitive to be on.
    find_text0_ = {"xyz", 2, 1, 0};
    std::vector<int> checks;
    std::string shown;
    find_dialog([&](window_id dlg) {
        shown = gui::get_control_text(dlg, fc::text);
        for (int id : {search_origin::entire_scope, search_origin::from_cursor, search_origin::selected_text,
                       fc::forward, fc::backward, fc::case_sensitive, fc::whole_word})
            checks.push_back(gui::get_check(dlg, id));
        // Help must not end the dialog, as the next two actions still need it.
        gui::click_control(dlg, fc::help);
        gui::set_control_text(dlg, fc::text, "changed");
        gui::click_control(dlg, gui::cancel_id);  // Close: the settings stay
    });
    EXPECT_EQ(shown, "xyz");
    EXPECT_EQ(checks, (std::vector<int>{0, 1, 0, 0, 1, 1, 0}));  // an empty selection: From Cursor
    EXPECT_EQ(last_help_topic(), 121);
    // The text typed before Close must not reach the stored settings, so this is still "xyz" and
    // not "changed".
    EXPECT_EQ(find_text0_.text, "xyz");
    EXPECT_EQ(find_text0_.direction, 2);
}

TEST_F(RichDialogs, NotFoundNamesTheSearchedText) {
    make_editor("abc");
    find_dialog([](window_id dlg) {
        gui::set_control_text(dlg, fc::text, "zq");
        gui::click_control(dlg, gui::ok_id);
    });
    EXPECT_EQ(infos, (texts{{"Search string not found: zq", "Finding Text"}}));
    // The settings are stored even though the search failed, so the next dialog offers the same
    // text again.
    EXPECT_EQ(find_text0_.text, "zq");

    infos.clear();  // an empty search text finds nothing
    find_text0_ = {};
    // Find Next takes its settings from find_text0_ without a dialog. With an empty text it
    // reports failure through the same message, which then names nothing.
    EXPECT_FALSE(find_next_in_rich_window(editor));
    EXPECT_EQ(infos, (texts{{"Search string not found: ", "Finding Text"}}));
}

TEST_F(RichDialogs, OriginsAndDirectionsSelectTheOccurrence) {
    make_editor("abc xyz abc xyz abc");
    NEEDS_EDITOR();
    // "abc" stands at 0, 8 and 16. From a cursor at 9, forward gives 16, because the one at 8 has
    // already begun. Backward gives 0, because the one at 8 ends at 11, past the cursor.
    const struct {
        int origin;
        int direction;
        int sel_start, sel_end;
        int found;  // -1: not found
    } cases[] = {
        {search_origin::entire_scope, 1, 4, 11, 0},     // whatever the selection
        {search_origin::entire_scope, 2, 4, 11, 16},    // the last one
        {search_origin::selected_text, 1, 4, 11, 8},    // "xyz abc" only
        {search_origin::selected_text, 1, 4, 10, -1},   // "xyz ab": no whole occurrence
        {search_origin::from_cursor, 1, 9, 9, 16},
        {search_origin::from_cursor, 2, 9, 9, 0},
    };
    for (const auto& c : cases) {
        infos.clear();
        // The selection is set before the dialog opens, because both the origin it offers and the
        // range of a Selected Text search depend on it.
        richedit::set_rich_selection(editor, c.sel_start, c.sel_end);
        find_dialog([&c](window_id dlg) {
            gui::set_control_text(dlg, fc::text, "abc");
            // The origin is clicked explicitly in each case, since the dialog chooses one by
            // itself from the selection.
            gui::click_control(dlg, c.origin);
            gui::click_control(dlg, c.direction == 1 ? fc::forward : fc::backward);
            gui::click_control(dlg, gui::ok_id);
        });
        if (c.found < 0) {
            EXPECT_EQ(infos.size(), 1u) << c.origin;
            EXPECT_EQ(selection(), (richedit::rich_span{c.sel_start, c.sel_end})) << "the selection stays";
        } else {
            EXPECT_TRUE(infos.empty()) << c.origin << " " << c.direction;
            EXPECT_EQ(selection(), (richedit::rich_span{c.found, c.found + 3})) << c.origin << " " << c.direction;
        }
    }
}

TEST_F(RichDialogs, FindNextSkipsTheSelectedOccurrence) {
    make_editor("Abc abc ABC");
    NEEDS_EDITOR();
    find_text0_ = {"abc", 1, 0, 0};
    // The first occurrence is selected, as it would be after a successful find. The search must go
    // on to the one at 4 instead of finding 0 again.
    richedit::set_rich_selection(editor, 0, 3);
    EXPECT_TRUE(find_next_in_rich_window(editor));
    EXPECT_EQ(selection(), (richedit::rich_span{4, 7}));
    // From the match at 4 only "ABC" at 8 lies ahead, and it no longer matches once case counts.
    // The failed search leaves the selection where it was.
    find_text0_.case_sensitive = 1;
    EXPECT_FALSE(find_next_in_rich_window(editor));
    EXPECT_EQ(selection(), (richedit::rich_span{4, 7}));
    find_text0_ = {"abc", 2, 0, 0};
    EXPECT_TRUE(find_next_in_rich_window(editor));
    EXPECT_EQ(selection(), (richedit::rich_span{0, 3}));
}

// ---------------------------------------------------------------- Replace and Change All

TEST_F(RichDialogs, ReplaceWithNothingSelectedFindsThenReplaces) {
    make_editor("one two one");
    NEEDS_EDITOR();
    // The caret is inside the first "one", so that occurrence begins behind it and the search
    // finds the one at 8. This is why the result is "one two 1" and not "1 two one".
    richedit::set_rich_selection(editor, 1, 1);
    std::vector<std::string> after;
    replace_dialog([&](window_id dlg) {
        EXPECT_EQ(gui::get_check(dlg, rc::from_cursor), 1);
        gui::set_control_text(dlg, rc::text, "one");
        gui::set_control_text(dlg, rc::replacement, "1");
        gui::click_control(dlg, rc::replace);  // nothing selected: Find Next
        after.push_back(text());
        gui::click_control(dlg, rc::replace);  // replaces the found "one"
        after.push_back(text());
        gui::click_control(dlg, rc::help);
        gui::click_control(dlg, gui::cancel_id);
    });
    EXPECT_EQ(after, (std::vector<std::string>{"one two one", "one two 1"}));
    EXPECT_EQ(last_help_topic(), 55);
    EXPECT_EQ(find_text0_.text, "one");
    EXPECT_TRUE(richedit::rich_modified(editor));
    // A single Undo must bring back the whole replacement, not just the removal or the insertion.
    EXPECT_TRUE(richedit::rich_undo(editor));
    EXPECT_EQ(text(), "one two one");
}

TEST_F(RichDialogs, ChangeAllNeverSearchesWhatItInserted) {
    // The first row would never end if inserted text were searched, since every "aa" holds another
    // "a". In the fourth, case sensitivity leaves the capital B at the start alone and counts one
    // change. In the fifth, whole word leaves "ant" alone but takes the "an" on the second line,
    // giving three.
    const struct {
        std::string text, find, replacement;
        int case_sensitive, whole_word;
        std::string result;
        int count;
    } cases[] = {
        {"banana", "a", "aa", 0, 0, "baanaanaa", 3},
        {"banana", "a", "", 0, 0, "bnn", 3},
        {"banana", "an", "a", 0, 0, "baaa", 2},
        {"Banana bAnana", "b", "B", 1, 0, "Banana BAnana", 1},
        {"an ant an\nan", "an", "a", 0, 1, "a ant a\na", 3},
        {"banana", "x", "y", 0, 0, "banana", 0},
    };
    for (const auto& c : cases) {
        // Make_editor overwrites the member, and TearDown destroys only the last editor, so the
        // one from the previous row is destroyed here.
        if (editor != no_window) gui::destroy_window(editor);
        make_editor(c.text);
        NEEDS_EDITOR();
        EXPECT_EQ(change_all_in_rich_window(editor, c.find, c.replacement, c.case_sensitive, c.whole_word), c.count)
            << c.text;
        EXPECT_EQ(text(), c.result) << c.text << " " << c.find;
    }
}

TEST_F(RichDialogs, ChangeAllRunsForwardAndClosesTheDialog) {
    make_editor("banana");
    NEEDS_EDITOR();
    // With the caret at the very end, a forward search from the cursor would find nothing. Three
    // replacements therefore show that Change All ignores the caret as well as the direction.
    richedit::set_rich_selection(editor, 6, 6);
    EXPECT_TRUE(replace_dialog([this](window_id dlg) {
        gui::set_control_text(dlg, rc::text, "a");
        gui::set_control_text(dlg, rc::replacement, "aa");
        gui::click_control(dlg, rc::backward);  // Change All still goes from the start to the end
        gui::click_control(dlg, rc::change_all);
        // Queued after the click on Change All. If that click has ended the dialog as it should,
        // the event finds no dialog and does nothing.
        close_later(dlg);
    }));
    EXPECT_FALSE(dialog_open(replace_text_dialog_id));
    EXPECT_EQ(text(), "baanaanaa");
    // Backward is ignored by Change All but still stored as the user's setting.
    EXPECT_EQ(find_text0_.direction, 2);
    EXPECT_TRUE(infos.empty());  // Change All ends without a message
}

TEST_F(RichDialogs, ChangeAllPastSixtyFiveThousandCharacters) {
    // The two occurrences lie at 70001 and 70004, beyond what a 16-bit position can hold. The
    // replacement contains the search text, so this also needs the search to go on behind each
    // insertion.
    std::string big(70000, 'x');
    big += " ab ab";
    make_editor(big);
    NEEDS_EDITOR();
    EXPECT_EQ(change_all_in_rich_window(editor, "ab", "abab", 0, 0), 2);
    EXPECT_EQ(text().substr(70000), " abab abab");
}

TEST_F(RichDialogs, LockedDocumentOrReadOnlyWindowRefusesOnceBeforeAnyChange) {
    // The first pass locks the document and the second makes the window read-only, each with a
    // fresh editor and an empty list of errors.
    for (const bool read_only : {false, true}) {
        if (editor != no_window) gui::destroy_window(editor);
        make_editor("banana");
        NEEDS_EDITOR();
        errors.clear();
        if (read_only) richedit::set_rich_read_only(editor, true);
        else set_menu_check(menu_tag::lock, 1);
        // A refusal gives -1, which differs from the 0 of a search that found nothing. It adds the
        // first of the two expected messages.
        EXPECT_EQ(change_all_in_rich_window(editor, "a", "aa", 0, 0), -1);
        // Selects the first "a", so that Replace has a matching selection to change and does not
        // merely search for one. Its refusal is the second message.
        richedit::set_rich_selection(editor, 1, 2);
        replace_dialog([](window_id dlg) {
            gui::set_control_text(dlg, rc::text, "a");
            gui::set_control_text(dlg, rc::replacement, "o");
            gui::click_control(dlg, rc::replace);
            gui::click_control(dlg, gui::cancel_id);
        });
        EXPECT_EQ(text(), "banana") << read_only;
        EXPECT_FALSE(richedit::rich_modified(editor)) << read_only;
        EXPECT_EQ(errors, (texts{{"File is Locked", "Changing Richtext"}, {"File is Locked", "Changing Richtext"}}))
            << read_only;
        // Takes the lock off again, so the second pass is refused for the read-only window alone.
        reset_menu_state();
    }
}

TEST_F(RichDialogs, EmptySearchTextChangesNothing) {
    make_editor("banana");
    // An empty search text is turned down with -1 but, unlike a lock, without a message. Both
    // calls are checked even where there is no rich editor; only the text and its modified state
    // need one.
    EXPECT_EQ(change_all_in_rich_window(editor, "", "x", 0, 0), -1);
    EXPECT_EQ(change_all_in_rich_window(editor, "", "", 0, 0), -1);
    EXPECT_TRUE(errors.empty());
    if (richedit::is_rich_editor(editor)) {
        EXPECT_EQ(text(), "banana");
        EXPECT_FALSE(richedit::rich_modified(editor));
    }
}

}  // namespace
}  // namespace mdr
