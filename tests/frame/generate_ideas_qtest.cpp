// Generate Ideas: templates expanded from the lines of Objects, the odometer of Sequential
// mode, remembered and distinct picks, the filters and the list's line layout, bounded
// expansion of self-referencing lists, and the dialog that F7 opens.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "document/action_codes.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "document/slot_fonts.h"
#include "platform/gui/clipboard_text.h"
#include "platform/gui/dialogs.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_tags.h"
#include "support/modal_driver.h"
#include "support/program_fixture.h"
#include "support/temp_folder.h"
#include "tools/generate_ideas.h"

namespace mdr {
namespace {

using lines = std::vector<std::string>;

// The expansion tests only fill the Object table and call generate_idea_lines directly, with no
// window. The two tests that open the dialog call start() first, because a command has to bring it
// up.
class GenerateIdeas : public testing_support::program_fixture {
protected:
    // Appends a plain Object whose contents hold one choice per line. A line may itself be a
    // template, its tokens joined by "+", and a token equal to another Object's id draws on that
    // Object's lines.
    static void add(std::uint16_t ref, const std::string& id, const std::string& contents, int action = 0) {
        object_row o;
        o.ref = ref;
        o.id = id;
        o.level = 1;
        o.contents = contents;
        o.action = action;
        j_.push_back(o);
    }
    // Capitalizing and the repeated-word filter are off, so a result is exactly the joined words
    // in a fixed order. A test that wants either one switches it on itself.
    static idea_run sequential(const std::string& start, int repeat) {
        idea_run r;
        r.start_id = start;
        r.repeat = repeat;
        r.sequential = true;
        r.capitalize = false;
        r.no_repeats = false;
        return r;
    }
};

TEST_F(GenerateIdeas, SequentialModeTurnsTheListsLikeAnOdometerFirstUsedFastest) {
    add(1, "S", "Adj+Noun");
    add(2, "Adj", "red\nbig");
    // The carriage return must not end up in the word: "Red house" is compared whole. Four passes
    // use only the first two lines, so the blank ones at the end are never reached.
    add(3, "Noun", "house\r\nidea\n\n");
    idea_run r = sequential("S", 4);
    r.capitalize = true;
    EXPECT_EQ(generate_idea_lines(r), (lines{"Red house", "Big house", "Red idea", "Big idea"}));

    // Lists of 2, 3 and 2 lines give all 12 combinations; a 13th pass starts again.
    add(4, "T", "A+B+C");
    add(5, "A", "a1\na2");
    add(6, "B", "b1\nb2\nb3");
    add(7, "C", "c1\nc2");
    // Pass i, counted from 0, takes line i % 2 of A, (i / 2) % 3 of B and (i / 6) % 2 of C. Pass
    // 11 gives 1, 2 and 1, which is "a2 b3 c2"; pass 12 is back at 0, 0 and 0.
    const lines twelve = generate_idea_lines(sequential("T", 13));
    ASSERT_EQ(twelve.size(), 13u);
    EXPECT_EQ(twelve[0], "a1 b1 c1");
    EXPECT_EQ(twelve[1], "a2 b1 c1");
    EXPECT_EQ(twelve[2], "a1 b2 c1");
    EXPECT_EQ(twelve[6], "a1 b1 c2");
    EXPECT_EQ(twelve[11], "a2 b3 c2");
    EXPECT_EQ(twelve[12], twelve[0]);
    // Thirteen ideas with twelve distinct ones: the wrapped pass is the sole duplicate, so no
    // combination was missed.
    EXPECT_EQ(std::set<std::string>(twelve.begin(), twelve.end()).size(), 12u);
}

// A rejected combination moves the counters on all the same, so the remaining passes list
// the combinations after it instead of the rejected one again and again.
TEST_F(GenerateIdeas, ARejectedPassStillAdvancesTheSequence) {
    add(1, "S", "Adj+Noun");
    add(2, "Adj", "red\nbig");
    add(3, "Noun", "house\nidea");
    idea_run r = sequential("S", 4);
    // The skip word matches whatever its case. Passes 1 and 3 give "red house" and "red idea" and
    // are dropped, yet they count towards the four, so two ideas remain.
    r.skip = "RED";
    EXPECT_EQ(generate_idea_lines(r), (lines{"big house", "big idea"}));
    r.skip.clear();
    // One matching word of the list is enough, so "zzz", which occurs nowhere, rejects nothing.
    r.contains = "idea;zzz";
    EXPECT_EQ(generate_idea_lines(r), (lines{"red idea", "big idea"}));
}

TEST_F(GenerateIdeas, TokensAreLiteralStarredOrHashedAsTheirListsAllow) {
    // Only "+" separates tokens, so "plain words" stays whole. Where no Object has the name, the
    // star is dropped but the hash is kept, and an Object without contents yields its own id.
    add(1, "S", "*Nobody+#Nobody+plain words+Empty");
    add(2, "Empty", "");
    EXPECT_EQ(generate_idea_lines(sequential("S", 1)), (lines{"Nobody #Nobody plain words Empty"}));

    // "*X" twice: the same word in every idea of the run; "#X" twice: two different lines.
    add(3, "Twice", "*Pick+*Pick");
    add(4, "Pick", "one\ntwo\nthree\nfour\nfive\nsix");
    // Sequential mode is not requested here. With six words to pick from, twenty equal ideas would
    // be all but impossible if each "*Pick" were drawn afresh.
    idea_run r;
    r.start_id = "Twice";
    r.repeat = 20;
    r.no_repeats = false;
    r.capitalize = false;
    const lines same = generate_idea_lines(r);
    ASSERT_EQ(same.size(), 20u);
    for (const std::string& idea : same) EXPECT_EQ(idea, same.front());
    const std::string word = same.front().substr(0, same.front().find(' '));
    EXPECT_EQ(same.front(), word + " " + word);

    // Two tokens use up both lines of the list, so the lines already taken must be forgotten
    // between ideas, or the second idea would have none left.
    add(5, "Apart", "#Two+#Two");
    add(6, "Two", "x\ny");
    r.start_id = "Apart";
    for (const std::string& idea : generate_idea_lines(r)) EXPECT_TRUE(idea == "x y" || idea == "y x") << idea;
}

// Lines that lead back to their own list stop growing; the idea is listed as it stands.
TEST_F(GenerateIdeas, SelfReferencingListsEndWithABoundedIdea) {
    // Each expansion doubles the number of tokens, so only a size limit ends it. The check allows
    // twice that limit, leaving room for an overshoot.
    add(1, "Loop", "Loop+Loop");
    // These two swap for ever without growing, so a limit on length alone would never stop them.
    // The test asks only that the call returns with one idea for each pass.
    add(2, "Ping", "Pong");
    add(3, "Pong", "Ping");
    idea_run r = sequential("Loop", 1);
    const lines grown = generate_idea_lines(r);
    ASSERT_EQ(grown.size(), 1u);
    EXPECT_LE(grown.front().size(), 2 * most_idea_bytes);
    r.start_id = "Ping";
    r.repeat = 3;
    const lines alternating = generate_idea_lines(r);
    EXPECT_EQ(alternating.size(), 3u);
}

TEST_F(GenerateIdeas, TraceListsEachStepAndALineOfEquals) {
    add(1, "S", "Adj+Noun");
    add(2, "Adj", "red");
    add(3, "Noun", "Adj|house");
    // The template is listed after each expansion and then once more as the finished idea, with
    // spaces for the plus signs. A bar breaks the line, and what follows it is indented by two
    // spaces.
    idea_run r = sequential("S", 1);
    r.trace = true;
    // "Adj|house" is one token naming no Object: the expansion ends there.
    EXPECT_EQ(generate_idea_lines(r),
              (lines{"S", "Adj+Noun", "red+Adj", "  house", "red Adj", "  house", std::string(29, '=')}));
}

// An Open TextFile Object's word list is its file; a file that cannot be read leaves the
// contents as the list.
TEST_F(GenerateIdeas, ATextFileObjectListsTheLinesOfItsFile) {
    testing_support::temp_folder folder("ideas");
    const std::string file = folder.path() + "/colours.txt";
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the list is read.
    std::ofstream(file) << "teal\n";
    add(1, "S", "Colour+Missing");
    add(2, "Colour", file, action_code::open_text_file);
    add(3, "Missing", folder.path() + "/gone.txt", action_code::open_text_file);
    const lines got = generate_idea_lines(sequential("S", 1));
    EXPECT_EQ(got, (lines{"teal " + folder.path() + "/gone.txt"}));
}

// These helpers work on their arguments alone, so the test needs no fixture.
TEST(GenerateIdeasFilters, WordsAndRepeatsAndLines) {
    // A blank filter accepts every text, but ";" is not blank and names no word, so it accepts
    // none. The empty piece after "house;" is ignored.
    const struct {
        std::string words, text;
        bool found;
    } contains[] = {
        {"", "anything", true},        {" ", "anything", true},        {"red;BIG", "a Big house", true},
        {"red;big", "a small house", false}, {";", "a small house", false}, {"house;", "a House", true},
    };
    for (const auto& c : contains) EXPECT_EQ(contains_any_word(c.words, c.text), c.found) << c.words;

    // Unlike the word filter, this comparison minds case, so "Red red" passes. A plus sign
    // separates words as a space does, and a pair that ends the text is accepted.
    const struct {
        std::string text;
        bool fine;
    } repeats[] = {
        {"red red house", false}, {"red+red+house", false}, {"house red red", true},
        {"Red red house", true},  {"12 12 apples", false},  {"a b c", true},
    };
    for (const auto& c : repeats) EXPECT_EQ(has_no_repeated_words(true, c.text), c.fine) << c.text;
    EXPECT_TRUE(has_no_repeated_words(false, "red red house"));

    lines list;
    // Only the first piece is capitalized. Later ones lose their own leading spaces and get
    // exactly two.
    add_idea_lines(list, true, "first line|   second|third");
    EXPECT_EQ(list, (lines{"First line", "  second", "  third"}));
    // The accented letter takes two bytes in UTF-8, so changing the first byte alone would not do.
    EXPECT_EQ(capitalize_first(true, "élan"), "Élan");
    EXPECT_EQ(capitalize_first(false, "élan"), "élan");
    EXPECT_EQ(capitalize_first(true, ""), "");
}

// The ideas are listed in the document's text-window font.
TEST_F(GenerateIdeas, TheIdeasShowInTheDocumentsTextWindowFont) {
    ASSERT_NE(start(), no_window);
    set_string_para(para::text_window_font_face, "Serif");
    // The stored size is not in points: 6 shows as 16 points below.
    set_para(para::font_size(para::text_window_font), 6);
    rebuild_slot_fonts();
    // Stays empty if the dialog never opens, which the check after the run then reports.
    std::optional<gui::font_spec> shown;
    testing_support::modal_driver driver;
    driver.run(generate_ideas_dialog_id,
               [&shown](window_id dlg) {
                   // The font has to be read before the click, which closes the dialog.
                   shown = gui::control_font(dlg, ideas_ctl::idea_list);
                   gui::click_control(dlg, gui::cancel_id);
               },
               [] { return give_command(menu_tag::generator); });
    settle();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->family, "Serif");
    EXPECT_EQ(shown->points, 16);
}

TEST_F(GenerateIdeas, F7ListsIdeasAndItsChoicesAreStoredWithTheDocument) {
    ASSERT_NE(start(), no_window);
    j_.clear();  // the start document's own Objects
    b_.clear();
    add(101, "S", "Adj+Noun");
    add(102, "Adj", "red\nbig");
    add(103, "Noun", "house\nidea");
    add(104, "Lonely", "no links");
    // Only linked Objects are offered as starts: S and Adj join "(Undefined)" to make three
    // entries, while Noun and Lonely are left out.
    b_.push_back(link_row{101, 102});
    set_para(para::sequence_start, 101);
    // The parameter is one less than the number of ideas: 3 selects entry 4 and lists four, and
    // choosing entry 2 later stores 1.
    set_para(para::idea_repeat, 3);
    testing_support::modal_driver driver;
    driver.run(generate_ideas_dialog_id,
               [](window_id dlg) {
                   using namespace ideas_ctl;
                   gui::process_pending_events();  // the first ideas, listed once shown
                   const lines starts = gui::list_items(dlg, start_combo);
                   EXPECT_EQ(starts.size(), 3u);
                   EXPECT_EQ(starts.front(), "(Undefined)");
                   EXPECT_EQ(gui::list_selection(dlg, start_combo), 2);  // "S" sorts after "Adj"
                   EXPECT_EQ(gui::list_selection(dlg, repeat_combo), 4);
                   EXPECT_EQ(gui::list_count(dlg, idea_list), 4);
                   gui::click_control(dlg, sequential_button);
                   EXPECT_EQ(gui::list_items(dlg, idea_list), (lines{"Red house", "Big house", "Red idea", "Big idea"}));
                   gui::set_list_selection(dlg, repeat_combo, 2);
                   // The notice is sent by hand after the selection is set, and the dialog lists
                   // the ideas anew in answer to it.
                   gui::event chosen;
                   chosen.kind = gui::event_kind::control;
                   chosen.control_id = repeat_combo;
                   chosen.notify = gui::notify_code::selection_changed;
                   gui::send_event(dlg, chosen);
                   EXPECT_EQ(gui::list_items(dlg, idea_list), (lines{"Red house", "Big house"}));
                   gui::click_control(dlg, copy_button);
                   gui::click_control(dlg, gui::cancel_id);
               },
               [] { return give_command(menu_tag::generator); });
    settle();
    // The choices are kept although the dialog was left through Cancel.
    EXPECT_EQ(get_para(para::ideas_sequential), 1);
    EXPECT_EQ(get_para(para::idea_repeat), 1);
    // Copied ideas are separated by a carriage return and line feed, with none after the last.
    EXPECT_EQ(gui::clipboard_text(), "Red house\r\nBig house");
}

}  // namespace
}  // namespace mdr
