// Questions as F8 opens it in the running program: the idea and categories from the
// document, the list following categories, article and search word (typing waits 600 ms),
// Random, Unknown, Copy, Print, Edit... on a per-user copy, Cancel keeping the settings
// without marking an unchanged document, a missing file, and the advisor's random question.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "document/para_codes.h"
#include "document/params.h"
#include "document/slot_fonts.h"
#include "files/workflow.h"
#include "platform/gui/clipboard_text.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/menus.h"
#include "platform/print/printer.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/main_menu.h"
#include "shell/commands/menu_tags.h"
#include "shell/help/help.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/state/change_marks.h"
#include "shell/state/state_tables.h"
#include "support/private_settings_folder.h"
#include "support/program_fixture.h"
#include "support/slurp.h"
#include "textwin/hypertext_window.h"
#include "tools/questions.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;
using namespace quest_ctl;
using lines = std::vector<std::string>;
using testing_support::slurp;

// One question of each category, one of two, one without "%s", and two faulty keys.
constexpr const char* question_text =
    "q_(\"100000When\",\"When did %s happen?\")\r\n"
    "q_(\"010000What (P)\",\"What is good about %s?\")\r\n"
    "q_(\"001000Who\",\"Who is %s?\")\r\n"
    "q_(\"000100Where\",\"Where is %s?\")\r\n"
    "q_(\"000010\",\"Is %s really %s?\")\r\n"
    "q_(\"000001What (I)\",\"Why now?\")\r\n"
    "q_(\"00001\",\"Short key\")\r\n"
    "q_(\"0x0000\",\"Not a digit\")\r\n";

// Runs the program on an untitled document with a question file of known content in a private
// program folder. The tests open the dialog by its menu command, act through its controls and
// compare the list; error boxes are caught in a vector instead of being shown.
class Questions : public testing_support::program_fixture {
protected:
    // Must stay above program and user: members are initialised in the order they are declared,
    // and both paths are built from this one.
    testing_support::private_settings_folder folders{"questions", {"settings", "user", "program"}};
    std::string program = folders.file("program") + "/";
    std::string user = folders.file("user") + "/mindara2003/";

    void SetUp() override {
        program_fixture::SetUp();
        fs::create_directories(program);
        // Binary mode keeps the line ends as written, so that the per-user copy can later be
        // compared with question_text byte for byte.
        std::ofstream(program + "question.kba", std::ios::binary) << question_text;
        ASSERT_NE(start(), no_window);
        settle();
        clear_document_changed();
        // Set after the start, so boxes holds just what comes up from here on.
        seams::user_output.error_box = [this](const std::string& text, const std::string& title) {
            boxes.push_back(title + ": " + text);
        };
    }
    void TearDown() override {
        // One test names a PDF file to print into; that setting is dropped here so it does not
        // reach the next test.
        print::reset_printer_settings();
        program_fixture::TearDown();
    }
    lines boxes;  // the error boxes shown, as "title: text"
    // The error boxes shown since the last call.
    lines box_texts() { return std::exchange(boxes, {}); }
    // Returns the window already open when there is one, and no_window when the dialog did not
    // open, so callers check the result before using its controls.
    static window_id open_dialog() {
        give_command(menu_tag::questions);
        settle();
        return open_modeless_dialog(questions_dialog_id).value_or(no_window);
    }
    static lines listed(window_id dlg) { return gui::list_items(dlg, question_list); }
    // Typing into a combo box, as its report arrives; the list waits for the timer.
    static void type(window_id dlg, int combo, const std::string& text) {
        gui::set_control_text(dlg, combo, text);
        gui::event typed;
        typed.kind = gui::event_kind::control;
        typed.control_id = combo;
        typed.notify = gui::notify_code::edit_changed;
        gui::send_event(dlg, typed);
    }
    static void fire_refresh_timer(window_id dlg) {
        // Sends the tick by hand instead of waiting. The interval is checked first, because a tick
        // without a running timer would prove nothing, and afterwards the timer must be gone: one
        // pause in typing refills the list once.
        ASSERT_EQ(gui::timer_interval(dlg, 1), 600);
        gui::event tick;
        tick.kind = gui::event_kind::timer;
        tick.timer_id = 1;
        gui::send_event(dlg, tick);
        EXPECT_FALSE(gui::timer_interval(dlg, 1).has_value());
    }
};

// The questions are listed in the document's text-window font, the rest in the dialog's.
TEST_F(Questions, TheListShowsTheDocumentsTextWindowFont) {
    set_string_para(para::text_window_font_face, "Serif");
    set_para(para::font_size(para::text_window_font), 4);
    set_para(para::font_italic(para::text_window_font), 1);
    // The fonts are rebuilt once the three values are in place and before the dialog opens, so
    // that the list is given the new font.
    rebuild_slot_fonts();
    const window_id dlg = open_dialog();
    ASSERT_NE(dlg, no_window);
    const std::optional<gui::font_spec> list_font = gui::control_font(dlg, question_list);
    ASSERT_TRUE(list_font);
    EXPECT_EQ(list_font->family, "Serif");
    // The stored size 4 is not a number of points; it has to come out as 14 points here.
    EXPECT_EQ(list_font->points, 14);
    EXPECT_TRUE(list_font->italic);
    EXPECT_NE(gui::control_font(dlg, idea_combo), list_font);
    gui::click_control(dlg, gui::cancel_id);
}

// The numbers documents, settings, keys and help files share with other copies.
TEST_F(Questions, TheCodesKeyAndHelpTopicStayPut) {
    EXPECT_EQ(menu_tag::questions, 11217);
    EXPECT_EQ(questions_dialog_id, 10630);
    EXPECT_EQ(para::questions, 334);
    EXPECT_EQ(para::question_set, 30);
    const auto rows = accelerator_rows();
    const auto f8 = std::find_if(rows.begin(), rows.end(), [](const gui::accelerator_row& a) {
        // The function keys have consecutive codes, so F1 + 7 is F8; a key state of 0 means no
        // Shift, Ctrl or Alt.
        return a.key == gui::vk::f1 + 7 && a.key_state == 0;
    });
    ASSERT_NE(f8, rows.end());
    EXPECT_EQ(f8->tag, menu_tag::questions);
    const window_id dlg = open_dialog();
    ASSERT_NE(dlg, no_window);
    gui::click_control(dlg, help_button);
    EXPECT_EQ(last_help_topic(), 126);
}

TEST_F(Questions, F8ShowsTheDocumentsIdeaAndCategoriesOnceAndCancelLeavesItUnchanged) {
    set_string_para(para::question_set, "apple");
    // 8 is bit 3, the fourth category, so the box at first_category_box + 3 is ticked. 0x40
    // belongs to no category box and must survive: 0x40 | 8 = 0x48 is read back after Cancel.
    set_para(para::questions, 0x40 | 8);  // a bit beyond the six and Place
    clear_document_changed();
    const window_id dlg = open_dialog();
    ASSERT_NE(dlg, no_window);
    EXPECT_EQ(open_dialog(), dlg);
    // The second command must reuse the dialog, so the table of open dialogs holds one row for it
    // and not two.
    EXPECT_EQ(std::count_if(modelessdlg_inst_.begin(), modelessdlg_inst_.end(),
                            [](const dialog_row& r) { return r.dialog_id == questions_dialog_id; }),
              1);
    EXPECT_EQ(gui::get_control_text(dlg, idea_combo), "apple");
    for (int id = first_category_box; id <= last_category_box; ++id)
        EXPECT_EQ(gui::get_check(dlg, id), id == first_category_box + 3 ? 1 : 0) << id;
    EXPECT_EQ(gui::get_check(dlg, no_article_button), 1);
    EXPECT_EQ(listed(dlg), lines{"Where is apple?"});
    EXPECT_EQ(gui::get_control_text(dlg, total_edit), "Total items: 1");
    EXPECT_EQ(gui::list_items(dlg, search_combo),
              (lines{"", "Where", "What", "When", "How", "Why", "Who", "(P) Positive", "(N) Negative",
                     "(I) Interesting"}));
    gui::click_control(dlg, gui::cancel_id);
    settle();
    EXPECT_FALSE(open_modeless_dialog(questions_dialog_id));
    EXPECT_EQ(document_modified(), 0);
    EXPECT_EQ(get_para(para::questions), 0x48);
    EXPECT_TRUE(box_texts().empty());
}

TEST_F(Questions, CategoriesArticleAndSearchWordChooseTheQuestions) {
    set_string_para(para::question_set, "egg");
    const window_id dlg = open_dialog();
    ASSERT_NE(dlg, no_window);
    // No category: every question with a valid key; each "%s" takes the idea.
    EXPECT_EQ(listed(dlg), (lines{"When did egg happen?", "What is good about egg?", "Who is egg?", "Where is egg?",
                                  "Is egg really egg?", "Why now?"}));
    EXPECT_EQ(gui::get_control_text(dlg, total_edit), "Total items: 6");
    // Boxes 2 and 4 stand for the third and fifth digits of a key. A question is listed when at
    // least one ticked category has its digit set, so "001000Who" and "000010" both stay.
    gui::click_control(dlg, first_category_box + 2);
    gui::click_control(dlg, first_category_box + 4);
    EXPECT_EQ(listed(dlg), (lines{"Who is egg?", "Is egg really egg?"}));
    // The article is chosen by the idea's first letter, "an" before "egg", and goes in at each %s
    // of a question.
    gui::click_control(dlg, a_an_button);
    EXPECT_EQ(listed(dlg), (lines{"Who is an egg?", "Is an egg really an egg?"}));
    gui::click_control(dlg, the_button);
    EXPECT_EQ(listed(dlg), (lines{"Who is the egg?", "Is the egg really the egg?"}));
    // Unticks both boxes, and with no category ticked the six valid questions are listed again.
    gui::click_control(dlg, first_category_box + 2);
    gui::click_control(dlg, first_category_box + 4);

    // Typing refills the list when the timer fires, not at each key.
    type(dlg, idea_combo, "pear");
    type(dlg, search_combo, "What");
    // Both boxes have changed, yet the list still shows the six from before because the timer has
    // not fired.
    EXPECT_EQ(gui::list_count(dlg, question_list), 6);
    fire_refresh_timer(dlg);
    EXPECT_EQ(listed(dlg), (lines{"What is good about the pear?", "Why now?"}));  // "What" hidden in the key too
    // The key holds "(P)" but not the word "Positive", so the mark alone must be what is searched
    // for.
    type(dlg, search_combo, "(P) Positive");
    fire_refresh_timer(dlg);
    EXPECT_EQ(listed(dlg), lines{"What is good about the pear?"});
    // The search minds upper and lower case: "what" finds nothing where "What" found two.
    type(dlg, search_combo, "what");
    fire_refresh_timer(dlg);
    EXPECT_TRUE(listed(dlg).empty());
    EXPECT_EQ(gui::get_control_text(dlg, total_edit), "Total items: 0");

    // Unknown puts the blank idea in at once; a/an gives it "a ".
    type(dlg, search_combo, "");
    gui::click_control(dlg, a_an_button);
    // No timer is fired after this click, unlike after typing; the list must already show the
    // blank idea.
    gui::click_control(dlg, unknown_button);
    EXPECT_EQ(gui::get_control_text(dlg, idea_combo), "[    ]");
    EXPECT_EQ(listed(dlg)[2], "Who is a [    ]?");
}

TEST_F(Questions, RandomNeverSelectsTheSameQuestionTwiceInARow) {
    // 4 and 8 leave two questions, Who and Where, so avoiding a repeat means taking turns.
    // Independent draws would get through the seven comparisons by luck once in 2^7 = 128 runs.
    set_para(para::questions, 4 | 8);
    const window_id dlg = open_dialog();
    ASSERT_NE(dlg, no_window);
    ASSERT_EQ(gui::list_count(dlg, question_list), 2);
    // Empty before the first draw, and an empty optional equals no number, so the first comparison
    // passes.
    std::optional<int> last;
    for (int i = 0; i < 8; ++i) {
        gui::click_control(dlg, random_button);
        const std::vector<int> picked = gui::list_selections(dlg, question_list);
        // Random has to replace the selection, not add to it, although the list allows several
        // selected items.
        ASSERT_EQ(picked.size(), 1u);
        EXPECT_NE(picked.front(), last);
        last = picked.front();
    }
}

TEST_F(Questions, CopyAndPrintTakeTheSelectedQuestionsOrAllOfThem) {
    set_para(para::questions, 1 | 4 | 8);
    set_string_para(para::question_set, "Ann");
    const window_id dlg = open_dialog();
    ASSERT_NE(dlg, no_window);
    // Nothing is selected yet, so the whole list is copied, joined by line ends with none after
    // the last question.
    gui::click_control(dlg, copy_button);
    EXPECT_EQ(gui::clipboard_text(), "When did Ann happen?\r\nWho is Ann?\r\nWhere is Ann?");
    // Items 0 and 2 of When, Who and Where; the question between them must be left out of the
    // copy.
    gui::select_list_item(dlg, question_list, 0, true);
    gui::select_list_item(dlg, question_list, 2, true);
    gui::click_control(dlg, copy_button);
    EXPECT_EQ(gui::clipboard_text(), "When did Ann happen?\r\nWhere is Ann?");

    const std::string pdf = folders.file("out.pdf");
    print::print_to_file(pdf);
    gui::click_control(dlg, print_button);
    EXPECT_TRUE(slurp(pdf).starts_with("%PDF"));
    EXPECT_TRUE(box_texts().empty());
}

TEST_F(Questions, CancelKeepsArticleAndSearchForTheNextOpeningAndTheRestInTheDocument) {
    const window_id dlg = open_dialog();
    ASSERT_NE(dlg, no_window);
    gui::click_control(dlg, the_button);
    gui::click_control(dlg, first_category_box + 5);
    // Neither typed text gets its timer tick before Cancel, so closing has to keep what stands in
    // the boxes and not what the list was last filled with.
    type(dlg, search_combo, "Why");
    type(dlg, idea_combo, "plan");
    gui::click_control(dlg, gui::cancel_id);
    settle();
    // The sixth category box is bit 5, and 1 << 5 = 32.
    EXPECT_EQ(get_para(para::questions), 32);
    EXPECT_EQ(get_string_para(para::question_set), "plan");
    EXPECT_EQ(document_modified(), 1);

    // Changed behind the closed dialog to tell the two stores apart: the categories must follow
    // the document's new value, while article and search word come from the last closing.
    set_para(para::questions, 2);
    const window_id again = open_dialog();
    ASSERT_NE(again, no_window);
    EXPECT_EQ(gui::get_check(again, the_button), 1);
    EXPECT_EQ(gui::get_control_text(again, search_combo), "Why");
    EXPECT_EQ(gui::get_control_text(again, idea_combo), "plan");
    EXPECT_EQ(gui::get_check(again, first_category_box + 1), 1);
    EXPECT_EQ(gui::get_check(again, first_category_box + 5), 0);
    EXPECT_TRUE(listed(again).empty());  // "Why" is in no Thing question
}

TEST_F(Questions, EditOpensAPerUserCopyThatTheSettingThenNames) {
    const window_id dlg = open_dialog();
    ASSERT_NE(dlg, no_window);
    // Typed so that the check below can tell closing by Edit... from closing by Cancel, which
    // would have stored this idea.
    type(dlg, idea_combo, "not kept");
    gui::click_control(dlg, edit_button);
    settle();
    EXPECT_FALSE(open_modeless_dialog(questions_dialog_id));
    EXPECT_EQ(get_string_para(para::question_set), "");  // Edit... closes without keeping
    EXPECT_EQ(document_modified(), 0);
    const std::string copy = user + "question.kba";
    EXPECT_EQ(slurp(copy), question_text);
    EXPECT_EQ(regi_get_str("Question"), copy);
    // Edit... opens the copy in one text window.
    ASSERT_EQ(wind_inst_.size(), 1u);
    EXPECT_EQ(wind_inst_.begin()->kind, text_kind::text_file);

    // The copy is what the next opening reads.
    std::ofstream(copy, std::ios::binary) << "q_(\"000000\",\"Mine: %s\")\n";
    const window_id again = open_dialog();
    ASSERT_NE(again, no_window);
    // A key of six zeros is valid but belongs to no category, so it is listed while none is
    // ticked. The document's idea is empty, which puts the blank in place of %s.
    EXPECT_EQ(listed(again), lines{"Mine: [    ]"});
    EXPECT_EQ(slurp(program + "question.kba"), question_text);
}

TEST_F(Questions, AMissingFileIsReportedAndTheDialogStaysUsable) {
    // Removed after the program has started but before the dialog opens, since opening is when the
    // file is read.
    fs::remove(program + "question.kba");
    const window_id dlg = open_dialog();
    ASSERT_NE(dlg, no_window);
    const lines shown = box_texts();
    ASSERT_EQ(shown.size(), 1u);
    // Searching backwards from position 0 tests for a prefix. The error number that follows is
    // left out of the comparison.
    EXPECT_EQ(shown[0].rfind("Error: Loading " + program + "question.kba ErrNo=", 0), 0u) << shown[0];
    EXPECT_EQ(gui::get_control_text(dlg, total_edit), "Total items: 0");
    // These buttons act on an empty list here and must cope with having nothing to select or copy.
    gui::click_control(dlg, random_button);
    gui::click_control(dlg, copy_button);
    gui::click_control(dlg, unknown_button);
    EXPECT_EQ(gui::get_control_text(dlg, idea_combo), "[    ]");
}

TEST_F(Questions, TheAdvisorsRandomQuestionFollowsTheDocument) {
    struct random_case {
        int mask;
        const char* idea;
        // The draw is random, so a case lists each question allowed for its mask and any one of
        // them passes.
        lines any_of;
    };
    const random_case cases[] = {
        {8, "home", {"Where is home?"}},
        {8 | 0x40, "", {"Where is [    ]?"}},  // no article, the blank idea
        {4 | 16, "it", {"Who is it?", "Is it really it?"}},
        {32, "x", {"Why now?"}},
    };
    for (const random_case& c : cases) {
        set_para(para::questions, c.mask);
        set_string_para(para::question_set, c.idea);
        // Several draws, so that a mask with two matching questions has a chance to give both.
        for (int i = 0; i < 4; ++i) {
            const std::string q = random_question();
            EXPECT_NE(std::find(c.any_of.begin(), c.any_of.end(), q), c.any_of.end()) << q;
        }
    }
    // No matching row: the empty text.
    std::ofstream(program + "question.kba", std::ios::binary) << "q_(\"100000\",\"Only events\")\n";
    // The one row left has its first digit set, while 2 asks for the second category.
    set_para(para::questions, 2);
    EXPECT_EQ(random_question(), "");
    // An open dialog keeps the list it shows.
    set_para(para::questions, 0);
    const window_id dlg = open_dialog();
    ASSERT_NE(dlg, no_window);
    EXPECT_EQ(random_question(), "Only events");
    EXPECT_EQ(gui::list_count(dlg, question_list), 1);
    // Ticking the first category refills the list, and the row 100000 belongs to it, so the count
    // stays at 1.
    gui::click_control(dlg, first_category_box);
    EXPECT_EQ(gui::list_count(dlg, question_list), 1);
    EXPECT_TRUE(box_texts().empty());

    // A file that cannot be read is told once, not at every draw.
    fs::remove(program + "question.kba");
    EXPECT_EQ(random_question(), "");
    EXPECT_EQ(random_question(), "");
    // The check before the file was removed emptied the record, so the one box counted here comes
    // from the two failed draws.
    EXPECT_EQ(box_texts().size(), 1u);
}

}  // namespace
}  // namespace mdr
