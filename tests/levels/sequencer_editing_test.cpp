// The Sequencer's list editing on manual strings: each popup command's stored string and
// answer (reorder, indent with its normalising pass, garbage and wide keys left safe), Move
// to First under the Smart Sequence, the grayed items per method, the numbered copy text
// and the drawn text of a line.
#include "levels/sequencer_editing.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "document/para_codes.h"
#include "document/params.h"
#include "levels/sequencer_panel.h"
#include "levels/sequencing.h"
#include "shell/commands/menu_tags.h"
#include "shell/settings/settings.h"
#include "support/document_fixture.h"
#include "support/rows.h"

namespace mdr {
namespace {

// Each test sets a method and a manual string, hands the popup command the tokens last line first,
// then reads the stored string back. Tokens pack two values: all digits but the last are the Ref,
// the last digit is the indent, so "21" is Object 2 at indent 1.
class SequencerEditing : public testing_support::document_fixture {
protected:
    // Runs the command on line n of "text" under Manual 1, as the popup records it.
    // The Objects the tokens name exist, so that a recomputation keeps the string as it is.
    bool run(int command, std::int64_t key, int n, const std::string& text) {
        // The table is rebuilt for each call, so no row of a test's table sees Objects left by the
        // row before.
        j_.clear();
        for (const std::string& t : reversed_tokens(text)) {
            // A token such as "abc" parses to 0 and adds no Object. The upper bound keeps the cast
            // from wrapping: "655350" gives Ref 65535, the largest that fits.
            const unsigned long v = std::strtoul(t.c_str(), nullptr, 10);
            if (v >= 10 && v / 10 <= 65535) j_.push_back(testing_support::object_at(static_cast<std::uint16_t>(v / 10), 1, 0, 0));
        }
        // Method 3 goes with manual list 1, so the command writes to the parameter that stored()
        // reads.
        set_para(para::sequence_method, 3);
        set_string_para(para::manual_sequence(1), text);
        return do_sequencer_popup_command(command, key, n, reversed_tokens(text));
    }
    static std::string stored() { return get_string_para(para::manual_sequence(1)); }
};

TEST_F(SequencerEditing, commands_store_the_reordered_and_indented_tokens) {
    struct row {
        const char* what;
        int command;
        std::int64_t key;
        // Counted from 1, and allowed to lie past the end of the list, as 4 does for three tokens.
        int n;
        const char* before;
        bool answer;
        const char* after;
    };
    // Indents are held to one step below the line before. Moving 21 left in "10 21 32 43" gives
    // 20, so 32 may be no deeper than 31, and 43 then no deeper than 42. Indent Right at digit 9
    // has to fail, since 29 + 1 = 30 would name Object 3 instead of a deeper Object 2.
    const row rows[] = {
        {"down from line 1", menu_tag::seq_move_down, 10, 1, "10 20 30", true, "20 10 30"},
        {"up on line 1 does nothing", menu_tag::seq_move_up, 10, 1, "10 20 30", true, "10 20 30"},
        {"up from line 3", menu_tag::seq_move_up, 30, 3, "10 20 30", true, "10 30 20"},
        {"down on the last line does nothing", menu_tag::seq_move_down, 30, 3, "10 20 30", true, "10 20 30"},
        {"to last from line 1", menu_tag::seq_move_to_last, 10, 1, "10 20 30", true, "20 30 10"},
        {"to last on the last line fails", menu_tag::seq_move_to_last, 30, 3, "10 20 30", false, "10 20 30"},
        {"to first from line 3", menu_tag::seq_move_to_first, 30, 3, "10 20 30", true, "30 10 20"},
        {"to first on line 1 fails", menu_tag::seq_move_to_first, 10, 1, "10 20 30", false, "10 20 30"},
        {"right on line 2", menu_tag::seq_indent_right, 20, 2, "10 20 30", true, "10 21 30"},
        {"right again: one step below the line before", menu_tag::seq_indent_right, 21, 2, "10 21 30", true, "10 21 30"},
        {"right on line 1 stays at 0", menu_tag::seq_indent_right, 10, 1, "10 20 30", true, "10 20 30"},
        {"left at 0 does nothing", menu_tag::seq_indent_left, 10, 1, "10 20 30", true, "10 20 30"},
        {"left pulls deeper lines up", menu_tag::seq_indent_left, 21, 2, "10 21 32 43", true, "10 20 31 42"},
        {"right past 9 fails", menu_tag::seq_indent_right, 29, 2, "10 29", false, "10 29"},
        {"a token that is no number leaves the string", menu_tag::seq_move_up, 30, 3, "10 abc 30", false, "10 abc 30"},
        {"a line past the list does nothing", menu_tag::seq_move_to_last, 40, 4, "10 20 30", false, "10 20 30"},
        {"keys above 16 bits are not wrapped", menu_tag::seq_move_down, 655350, 1, "655350 20", true, "20 655350"},
        {"a command of another popup", menu_tag::close_overview, 10, 1, "10 20 30", false, "10 20 30"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(run(r.command, r.key, r.n, r.before), r.answer);
        EXPECT_EQ(stored(), r.after);
    }
}

TEST_F(SequencerEditing, a_locked_document_refuses_every_edit_and_says_so) {
    // Kept so that the end of the test can put the user setting back; the loop needs it at 1 to
    // see the box.
    const int warn_setting = regi_get_int("File", 3);
    regi_set_int("File", 3, 1);
    file_locked = true;
    const int edits[] = {menu_tag::seq_move_up,      menu_tag::seq_move_down,   menu_tag::seq_move_to_first,
                         menu_tag::seq_move_to_last, menu_tag::seq_indent_left, menu_tag::seq_indent_right};
    // Both methods are needed because Move to First writes to different places: the manual list
    // under method 3, the Starting Object under the Smart Sequence.
    for (int method : {3, static_cast<int>(sequence_method::smart)}) {
        for (int command : edits) {
            SCOPED_TRACE(command);
            // Emptied for each command, so the comparison below proves exactly one box per
            // refusal.
            boxes.clear();
            // Differs from the 2 that Move to First would store for key 21, so a write that
            // slipped through would show.
            set_para(para::sequence_start, 1);
            set_string_para(para::manual_sequence(1), "10 21 30");
            set_para(para::sequence_method, method);
            // Zeroed after the set-up writes, so only the command itself can raise it.
            modified = 0;
            // A refusal by the lock answers true, unlike a move that fails, which answers false.
            EXPECT_TRUE(do_sequencer_popup_command(command, 21, 2, reversed_tokens("10 21 30")));
            EXPECT_EQ(modified, 0);
            EXPECT_EQ(stored(), "10 21 30");
            EXPECT_EQ(get_para(para::sequence_start), 1);
            EXPECT_EQ(boxes, std::vector<std::string>{"Locked: File is Locked"});
        }
    }
    // Copy and Close change nothing of the document and stay as they are.
    boxes.clear();
    EXPECT_FALSE(do_sequencer_popup_command(menu_tag::seq_close, 21, 2, {}));
    EXPECT_TRUE(boxes.empty());
    regi_set_int("File", 3, warn_setting);
}

TEST_F(SequencerEditing, the_popup_records_the_string_of_its_opening) {
    // The string changes between opening and choosing: the recorded tokens win.
    set_para(para::sequence_method, 3);
    const std::vector<std::string> recorded = reversed_tokens("10 20 30");
    // Working from this string instead would move its first line, 30, and could not give the
    // expected "20 10 30".
    set_string_para(para::manual_sequence(1), "30 20 10");
    EXPECT_TRUE(do_sequencer_popup_command(menu_tag::seq_move_down, 10, 1, recorded));
    EXPECT_EQ(stored(), "20 10 30");
}

TEST_F(SequencerEditing, move_to_first_under_the_smart_sequence_sets_the_starting_object) {
    set_para(para::sequence_method, sequence_method::smart);
    set_string_para(para::manual_sequence(1), "10 20");
    // Key 72 is Object 7 at indent 2, and only the 7 is stored. The token list may be empty here,
    // as the Smart Sequence takes the Object from the key alone.
    EXPECT_TRUE(do_sequencer_popup_command(menu_tag::seq_move_to_first, 72, 4, {}));
    EXPECT_EQ(get_para(para::sequence_start), 7);
    EXPECT_EQ(stored(), "10 20") << "no manual string is touched";
    // Other methods store nothing even when asked.
    set_para(para::sequence_method, sequence_method::alphabetic);
    // Only the manual methods have a list to write to, so the answer is false.
    EXPECT_FALSE(store_manual_sequence({"10"}));
}

TEST_F(SequencerEditing, popup_grays_the_items_a_method_cannot_use) {
    // The order matters too, since whole vectors are compared.
    const std::vector<std::string> all_moves = {"Move to First", "Move to Last", "Move Up", "Move Down", "Indent Left",
                                                "Indent Right"};
    EXPECT_EQ(sequencer_popup_disabled_items(0),
              (std::vector<std::string>{"Move to Last", "Move Up", "Move Down", "Indent Left", "Indent Right"}));
    for (int manual = 3; manual <= 6; ++manual) EXPECT_TRUE(sequencer_popup_disabled_items(manual).empty());
    // 12345 stands for a code outside the known methods: it grays all six moves as well.
    for (int other : {1, 2, 96, 97, 98, 99, 12345}) EXPECT_EQ(sequencer_popup_disabled_items(other), all_moves);
}

TEST_F(SequencerEditing, manual_text_follows_the_method) {
    // Each list gets its own text, so a wrong mapping from method to list shows: methods 3 to 6
    // read lists 1 to 4.
    for (int n = 1; n <= 4; ++n) set_string_para(para::manual_sequence(n), "manual " + std::to_string(n));
    EXPECT_EQ(manual_sequence_text(3), "manual 1");
    EXPECT_EQ(manual_sequence_text(6), "manual 4");
    EXPECT_EQ(manual_sequence_text(1), "");
    // Leading, trailing and doubled blanks yield no empty tokens.
    EXPECT_EQ(reversed_tokens(" 10  20 30 "), (std::vector<std::string>{"30", "20", "10"}));
}

TEST_F(SequencerEditing, copy_text_and_line_text) {
    EXPECT_EQ(format_numbered_copy({}), "");
    // Line breaks stand between the lines only, with none after the last.
    EXPECT_EQ(format_numbered_copy({"a", "b", "c"}), "1 a\r\n2 b\r\n3 c");
    struct row {
        // Counted from 0, while the drawn number counts from 1: index 6 shows as 7.
        int index;
        int method;
        int on;
        const char* shown;
    };
    // The number is padded to two places, hence the blank in " 7", and grows beyond that without
    // being cut. The smart and manual rows show no number even with the switch on.
    const row rows[] = {
        {6, sequence_method::alphabetic, 1, " 7 Text"},
        {6, sequence_method::alphabetic, 0, "Text"},
        {6, sequence_method::smart, 1, "Text"},
        {6, 4, 1, "Text"},
        {99, sequence_method::random, 1, "100 Text"},
        {59999, sequence_method::historical, 1, "60000 Text"},
    };
    for (const row& r : rows) EXPECT_EQ(sequencer_line_text(r.index, "Text", r.method, r.on), r.shown) << r.index;
}

}  // namespace
}  // namespace mdr
