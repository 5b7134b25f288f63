// The actions that change Objects, in the running program: each toggle, Spin, Select ID and
// Compute:Increment/Set is one undo step that one Undo takes back, and nothing at all on a
// locked level; numbers are written so that they read back exactly; short texts name a file
// only when it exists; the joins walk cycles and long chains without recursing, Join Richtext
// leaves the clipboard alone; Clone fr File reads the other document without replacing the
// open one.
#include "compute/object_change_actions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "compute/object_actions.h"
#include "document/action_codes.h"
#include "document/entities.h"
#include "document/level_masks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/record_bits.h"
#include "document/records.h"
#include "entities/find_links_dialog.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/clipboard_text.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/gui/text_editor.h"
#include "platform/gui/windows.h"
#include "platform/richedit/rich_editor.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_tags.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "shell/ui/error_reporter.h"
#include "shell/ui/list_select.h"
#include "shell/util/numeric.h"
#include "shell/util/strings.h"
#include "support/list_popups.h"
#include "support/modal_driver.h"
#include "support/program_fixture.h"
#include "support/temp_folder.h"
#include "support/undo_steps.h"
#include "textwin/hypertext_window.h"
#include "textwin/rich_window.h"

namespace mdr {
namespace {

namespace ac = action_code;
using lines = std::vector<std::string>;

// Each test works in the running program with plan.mdr open and the Object table j_ and the Link
// table b_ emptied. It fills them through add and link, runs an action through activate, and then
// reads the outcome from three places: the tables, the undo step names and the log of message
// boxes.
class ObjectChangeActions : public testing_support::program_fixture {
protected:
    testing_support::temp_folder docs{"change-actions"};
    testing_support::modal_driver driver;

    // The file has to be on disk before start names it. The tables are emptied only after settle,
    // so any rows that came with the start cannot clash with the refs the tests use, and the box
    // log is cleared last so that messages() begins empty.
    void SetUp() override {
        program_fixture::SetUp();
        write(docs.file("plan.mdr"), "p_(350,20310)\r\n");
        ASSERT_NE(start(docs.file("plan.mdr")), no_window);
        settle();
        j_.clear();
        b_.clear();
        gui::clear_box_log();
    }

    // The stream is binary so that \r\n and \n reach the disk as written. It is a temporary,
    // closed at the end of the statement, so the file is complete when write returns.
    static void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    // The row goes straight into j_ without a command, so the setup leaves no undo step and the
    // tests can compare the whole list of step names.
    static void add(std::uint16_t ref, const std::string& id, std::int32_t action, const std::string& contents,
                    int level = 1) {
        object_row o;
        o.ref = ref;
        o.id = id;
        o.level = level;
        o.action = action;
        o.contents = contents;
        j_.push_back(o);
    }
    static void link(std::uint16_t from, std::uint16_t to, std::uint32_t shape_style = 0) {
        link_row l;
        l.ref1 = from;
        l.ref2 = to;
        l.shape_style = shape_style;
        b_.push_back(l);
    }
    // The ref must be in j_, because the result of find is dereferenced as it is. The tests call
    // this again after each action to read the row as it then stands.
    static const object_row& obj(std::uint16_t ref) { return *j_.find(by_key, ref); }
    // Runs the action as activating the Object does, with its Contents as the extension.
    static void activate(std::uint16_t ref) {
        run_object_action(obj(ref).action, ref, obj(ref).contents);
        settle();
    }
    static void undo() {
        give_command(menu_tag::undo);
        settle();
    }
    // Keeps the boxes of kind message, in log order, as "title: text". The log grows until
    // clear_box_log, so a second check in the same test sees the earlier messages as well.
    static lines messages() {
        lines out;
        for (const gui::box_record& b : gui::box_log())
            if (b.kind == gui::box_kind::message) out.push_back(b.title + ": " + b.text);
        return out;
    }
    // The parameter holds one bit for each level: level 3 gives 1 << 3 = 8, and levels locked
    // before are dropped from it. load_level_masks has to follow, since the lock is tested against
    // the loaded masks.
    static void lock_level(int level) {
        set_para(para::locked_levels, 1 << level);
        load_level_masks();
    }
    // The text of the newest text window of ref and kind, and whether it is read-only.
    static std::optional<window_id> text_window(std::uint16_t ref, int kind) {
        std::optional<window_id> found;
        // The loop does not stop at the first match, so a later row replaces an earlier one.
        // Without a match the result stays empty, which the tests catch with ASSERT_TRUE before
        // they use the window.
        for (const text_window_row& w : wind_inst_)
            if (w.ref == ref && w.kind == kind) found = w.win;
        return found;
    }
};

TEST_F(ObjectChangeActions, EachToggleIsOneStepThatOneUndoTakesBack) {
    const struct {
        int code;
        std::uint32_t mask;
        const char* step;
    } cases[] = {
        {ac::toggle_annotation, object_style::annotated, "Toggle Annotation"},
        {ac::toggle_blink, object_style::blink, "Toggle Blink"},
        {ac::toggle_color, object_style::transparent, "Toggle Color"},
        {ac::toggle_underline, object_style::underline, "Toggle Underline"},
        {ac::toggle_droptext, object_style::drop_text, "Toggle Droptext"},
    };
    for (const auto& c : cases) {
        // Each pass starts with an empty table, so ref 5 belongs to this case alone.
        j_.clear();
        add(5, "T", c.code, "");
        // The word_wrap bit is there to show that a toggle leaves other bits alone. Blink starts
        // clear and the other four styles start set, so the cases cover both directions, and
        // before ^ mask is the expected style either way.
        const std::uint32_t before = object_style::word_wrap | (c.mask == object_style::blink ? 0 : c.mask);
        j_.update(j_.find_first(by_key, 5), [&](object_row& o) { o.style = before; });
        activate(5);
        EXPECT_EQ(obj(5).style, before ^ c.mask) << c.step;
        // The front name is the newest step, here the one this toggle has just made.
        EXPECT_EQ(testing_support::undo_step_names().front(), c.step);
        EXPECT_TRUE(marked_obj_.empty()) << c.step;
        undo();
        EXPECT_EQ(obj(5).style, before) << c.step;
    }
    EXPECT_EQ(messages(), lines{});
}

TEST_F(ObjectChangeActions, Toggle01FlipsOnlyExactlyOneAndRecomputes) {
    // Only the exact text "=1" turns into "=0". Everything else turns into "=1", including empty
    // contents and "=1 " with its trailing blank.
    const struct {
        const char* contents;
        const char* after;
    } cases[] = {{"=1", "=0"}, {"=0", "=1"}, {"", "=1"}, {"=1 ", "=1"}, {"text", "=1"}};
    for (const auto& c : cases) {
        j_.clear();
        add(5, "Bit", ac::toggle_0_1, c.contents);
        // The formula reaches Object 5 through its ID "Bit", so its result follows the toggle:
        // 1*10 gives "10" and 0*10 gives "0".
        add(6, "Shown", ac::open_hypertext, "=Bit*10");
        set_para(para::compute_mode, 1);
        activate(5);
        EXPECT_EQ(obj(5).contents, c.after) << c.contents;
        ASSERT_NE(f_.find(by_key, 6), nullptr);
        EXPECT_EQ(f_.find(by_key, 6)->text, std::string(c.after) == "=1" ? "10" : "0") << "recomputed";
        undo();
        // Undo has to bring back the text itself and not just the other state: "text" and "=1 "
        // both became "=1" and must return as they were.
        EXPECT_EQ(obj(5).contents, c.contents);
    }
}

TEST_F(ObjectChangeActions, ALockedLevelRefusesEveryChangeBeforeAnythingChanges) {
    add(5, "T", ac::toggle_blink, "", 3);
    add(6, "Bit", ac::toggle_0_1, "=1", 3);
    // This Object is on the free level 1 but links to one free and one locked Object. Changing
    // only the free one would leave half a step, so the whole action has to be refused.
    add(7, "Inc", ac::compute_increment, "1", 1);
    add(8, "Free", ac::no_action, "4", 1);
    add(9, "Held", ac::no_action, "5", 3);
    link(7, 8);
    link(7, 9);
    // Locked only after the rows are in place; from here on Objects 5, 6 and 9 are on a locked
    // level.
    lock_level(3);
    const std::uint32_t style = obj(5).style;
    for (std::uint16_t ref : {5, 6, 7}) activate(ref);
    EXPECT_EQ(obj(5).style, style);
    EXPECT_EQ(obj(6).contents, "=1");
    EXPECT_EQ(obj(8).contents, "4") << "one step or none: the unlocked Object stays too";
    EXPECT_EQ(obj(9).contents, "5");
    EXPECT_TRUE(undoq_.empty());
    // This is the vector constructor that takes a count: three equal messages, one for each
    // activation. Object 7 reports once although it has two targets.
    EXPECT_EQ(messages(), lines(3, "Locked Level: Attempting to change entities in a locked Level"));
}

TEST_F(ObjectChangeActions, ComputeChangesTheNumbersItLinksToAsOneStep) {
    add(1, "Inc", ac::compute_increment, "2");
    add(2, "A", ac::no_action, "5");
    add(3, "B", ac::no_action, "x");
    add(4, "C", ac::no_action, "1.5\n");
    // Seven digits, because a format with six significant digits would turn 1234569 into
    // 1.23457e+06.
    add(5, "D", ac::no_action, "1234567");
    add(6, "E", ac::no_action, "1");
    for (std::uint16_t to : {2, 3, 4, 5}) link(1, to);
    link(1, 6, temporary_link_style);  // the Sequencer's, not the user's
    activate(1);
    EXPECT_EQ(obj(2).contents, "7");
    EXPECT_EQ(obj(3).contents, "x");
    EXPECT_EQ(obj(4).contents, "3.5");
    EXPECT_EQ(obj(5).contents, "1234569");
    EXPECT_EQ(obj(6).contents, "1");
    // Three Objects changed, yet there is one step, so the single Undo below has to restore all
    // three, line feed included.
    EXPECT_EQ(testing_support::undo_step_names(), lines{"Compute:Increment"});
    undo();
    EXPECT_EQ(obj(2).contents, "5");
    EXPECT_EQ(obj(4).contents, "1.5\n");
    EXPECT_EQ(obj(5).contents, "1234567");

    // The Contents are a formula here, so the value written is its result. Object 2 is back at "5"
    // after the Undo and is overwritten; "x" is not a number and is left alone by Set too.
    add(10, "Set", ac::compute_set, "=1/3");
    link(10, 2);
    link(10, 3);
    activate(10);
    EXPECT_EQ(obj(2).contents, "0.3333333333333333");
    // Compared for exact equality on purpose: the sixteen digits must read back as the very same
    // double as 1.0 / 3.
    EXPECT_EQ(parse_real(obj(2).contents), 1.0 / 3);
    EXPECT_EQ(obj(3).contents, "x");
}

TEST_F(ObjectChangeActions, ComputeWithChoicesOffersThemInstead) {
    add(1, "Inc", ac::compute_increment, "1;10;100");
    add(2, "A", ac::no_action, "5");
    link(1, 2);
    // A choice of 0 dismisses the popup, so the first activation may only offer the numbers and
    // must leave "5" unchanged.
    gui::script_popup_choice(0);
    activate(1);
    EXPECT_EQ(obj(2).contents, "5");
    const std::vector<testing_support::list_popup> shown = testing_support::recorded_list_popups();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].items, (lines{"[Compute:Increment*]", "1", "10", "100"}));
    // Runs the action with one number as its extension, as a pick from the list would. The
    // extension counts and not the stored "1;10;100": 5 + 10 = 15.
    run_object_action(ac::compute_increment, 1, "10");
    EXPECT_EQ(obj(2).contents, "15");
}

TEST_F(ObjectChangeActions, NumbersAreWrittenShortestThatReadBackExactly) {
    // The cases lie on both sides of the change to exponent form: 0.0001 and 1000000 are written
    // plainly, 1e-05 and 1e+15 are not. The sum 0.1 + 0.2 needs seventeen digits, since fewer
    // would read back as a different double.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {7, "7"},           {2.5, "2.5"},          {-3.25, "-3.25"},   {1234568, "1234568"},
        {1e6, "1000000"},   {0.0001, "0.0001"},    {1e-5, "1e-05"},    {1e15, "1e+15"},
        {-0.0, "0"},        {0.1 + 0.2, "0.30000000000000004"},         {1.0 / 3, "0.3333333333333333"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(number_text(c.value), c.text);
        // Negative zero is written as "0" and loses its sign, so zero is expected back as 0.0; the
        // other values must return as the same double.
        EXPECT_EQ(parse_real(c.text), c.value == 0 ? 0.0 : c.value) << c.text;
    }
    // Infinity and NaN have no text, so a caller has to handle an empty result before writing it
    // into an Object.
    EXPECT_EQ(number_text(1.0 / 0.0), std::nullopt);
    EXPECT_EQ(number_text(std::nan("")), std::nullopt);
}

TEST_F(ObjectChangeActions, ShortTextsNameAFileOnlyWhenItExists) {
    // Written beside the open plan.mdr, where its bare name is enough to find it.
    write(docs.file("names.txt"), "Ann\nBob\n");
    // Only the first text names an existing file and is replaced by what the file holds. "Dr. X"
    // and "Yes. No" have a dot with a short ending like a file name, and must still come back as
    // plain text.
    const struct {
        std::string text;
        std::string result;
    } cases[] = {
        {"names.txt", "Ann\nBob\n"},
        {"Dr. X", "Dr. X"},
        {"Yes. No", "Yes. No"},
        {"missing.txt", "missing.txt"},
        {"names.text", "names.text"},  // four characters after the "."
        {std::string(36, 'a') + "names.txt", std::string(36, 'a') + "names.txt"},
    };
    for (const auto& c : cases) EXPECT_EQ(text_or_file_text(c.text), c.result) << c.text;
    EXPECT_EQ(messages(), lines{}) << "a text that is no file is not reported";
    // A \r\n counts as one line end, and the empty line between "a" and "b" is kept. Empty text
    // gives one empty line rather than none, so a caller finds at least one line here.
    EXPECT_EQ(text_lines("a\r\n\nb"), (lines{"a", "", "b"}));
    EXPECT_EQ(text_lines(""), lines{""});
}

TEST_F(ObjectChangeActions, SpinPicksEveryLineAndAskForMoreThanOne) {
    add(5, "Wheel", ac::spin, "red\n\nblue\n");
    // A set, so repeated picks collapse. The empty middle line is a line like the others and has
    // to turn up as an empty ID.
    std::set<std::string> seen;
    // 59 different seeds over three lines make it very unlikely that one line is missed, and
    // setting the seed before each spin means the picks do not depend on what ran earlier.
    for (int seed = 1; seed < 60; ++seed) {
        seed_random(seed);
        activate(5);
        seen.insert(obj(5).id);
        // Spin changes the ID and leaves the action in place, so the Object can be spun again.
        EXPECT_EQ(obj(5).action, ac::spin);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"red", "", "blue"}));
    EXPECT_EQ(testing_support::undo_step_names().front(), "Spin");

    write(docs.file("names.txt"), "Ann\r\nBob\r\n");
    add(6, "Names", ac::spin, "names.txt");
    activate(6);
    // The file has \r\n line ends, so a \r left on the picked line would fail this check.
    EXPECT_TRUE(obj(6).id == "Ann" || obj(6).id == "Bob") << obj(6).id;

    // No file has this name, so the Contents count as one line of text, which leaves nothing to
    // choose from.
    add(7, "Dr. X", ac::spin, "Dr. X");
    activate(7);
    EXPECT_EQ(messages(), lines{"Spin Action: Object contents should have more than 1 line.\n Click on Object again "
                                "to edit contents."});
    EXPECT_EQ(obj(7).id, "Dr. X");
    // After the message the action has become open_hypertext, which is what lets the next click
    // open the Contents for editing. One Undo brings Spin back.
    EXPECT_EQ(obj(7).action, ac::open_hypertext);
    undo();
    EXPECT_EQ(obj(7).action, ac::spin);
}

TEST_F(ObjectChangeActions, SelectIdOffersTheLinesAndTakesTheChosenOne) {
    write(docs.file("names.txt"), "Ann\nBob\nCy");
    add(5, "Who", ac::select_id, "names.txt");
    // The dialog is modal, so activate does not return while it is open. The driver therefore
    // calls the first lambda inside the dialog and the second one to open it.
    driver.run(list_select_dialog_id, [](window_id dlg) {
        EXPECT_EQ(gui::get_control_text(dlg, list_select_ctl::chosen_text), "Ann");
        // List positions count from 0, so 2 is "Cy", the last line of the file, which has no line
        // feed after it.
        gui::set_list_selection(dlg, list_select_ctl::item_list, 2);
        gui::click_control(dlg, gui::ok_id);
    }, [] { activate(5); });
    EXPECT_EQ(obj(5).id, "Cy");
    EXPECT_EQ(testing_support::undo_step_names(), lines{"Select ID"});
    driver.run(list_select_dialog_id, [](window_id dlg) { gui::click_control(dlg, gui::cancel_id); },
               [] { activate(5); });
    EXPECT_EQ(obj(5).id, "Cy");
    // One Undo returns straight to "Who", so the cancelled dialog above recorded no step of its
    // own.
    undo();
    EXPECT_EQ(obj(5).id, "Who");
}

TEST_F(ObjectChangeActions, ToggleLevelHidesAndShowsANumberedLevel) {
    // The blanks around the number are part of the case: " 3 " has to be read as level 3.
    add(5, "L", ac::toggle_level, " 3 ");
    activate(5);
    EXPECT_TRUE(level_is_hidden(3));
    activate(5);
    EXPECT_FALSE(level_is_hidden(3));
    // A number outside the 32 levels is ignored without a message. All levels are checked because
    // a shift that wrapped round would hide level 40 - 32 = 8.
    run_object_action(ac::toggle_level, 5, "40");
    for (int level = 0; level < 32; ++level) EXPECT_FALSE(level_is_hidden(level)) << level;
    EXPECT_EQ(messages(), lines{});
    run_object_action(ac::toggle_level, 5, "three");
    EXPECT_EQ(messages(), lines{"Toggle Level Action: Action Extension must be numeric"});
}

// J1 links to A and J2 (A first in the Object table); J2 links back to J1 and to B: J1 is
// walked once, its second visit an empty piece with its line feed.
TEST_F(ObjectChangeActions, JoinHypertextShowsTheWalkOfTheLinkedObjects) {
    add(1, "J1", ac::join_hypertext, "own text");
    add(2, "A", ac::no_action, "a");
    add(3, "J2", ac::join_hypertext, "");
    add(4, "B", ac::open_hypertext, "b");
    // J2 is linked before A, yet the expected text starts with "a": the order comes from the
    // Object table and not from the Links.
    link(1, 3);
    link(1, 2);
    link(3, 4);
    link(3, 1);
    // A gives "a\n". Then J2 is walked: J1, already visited, gives "\n", B gives "b\n", and J2
    // itself ends with "\n".
    EXPECT_EQ(joined_hypertext(1), "a\n\nb\n\n");
    activate(1);
    const std::optional<window_id> win = text_window(1, text_kind::object);
    ASSERT_TRUE(win);
    // The action sequences the Objects first, which may reorder the table the walk follows.
    const std::string joined = joined_hypertext(1);
    EXPECT_EQ(gui::editor_text(*win), joined);
    // The second text is the same walk with J2 before A: "\n", "b\n" and "\n" from J2, then "a\n".
    EXPECT_TRUE(joined == "a\n\nb\n\n" || joined == "\nb\n\na\n") << joined;
    EXPECT_EQ(obj(1).contents, "own text");
    EXPECT_TRUE(undoq_.empty());
}

TEST_F(ObjectChangeActions, AJoinChainOfAnyLengthNeedsNoDeepStack) {
    // 30000 nested joins, and the End Object at 30001, still fit a 16-bit ref.
    constexpr std::uint16_t n = 30000;
    for (std::uint16_t r = 1; r <= n; ++r) add(r, "J", ac::join_richtext, "");
    add(n + 1, "End", ac::no_action, "end");
    for (std::uint16_t r = 1; r <= n; ++r) link(r, r + 1);
    // End gives "end\n", and each of the 29999 joins below the first adds its own line feed on the
    // way back; the first join adds none.
    EXPECT_EQ(joined_hypertext(1), "end\n" + std::string(n - 1, '\n'));
}

TEST_F(ObjectChangeActions, JoinRichtextPastesTheTextsReadOnlyAndLeavesTheClipboard) {
    if (!gui::clipboard_usable()) GTEST_SKIP() << "no clipboard";
    add(1, "Joined", ac::join_richtext, "");
    add(2, "R", ac::open_rich_text, "{\\rtf1\\ansi rich part}");
    add(3, "H", ac::open_hypertext, "plain part");
    // Its action is no_action, so this join leaves it out, whereas Join Hypertext does show such
    // an Object.
    add(4, "O", ac::no_action, "not shown");
    for (std::uint16_t to : {2, 3, 4}) link(1, to);
    regi_set_int("Text", 2, 1);  // several text windows may be open: the joined one stays
    // A marker text: if the join left its own pieces on the clipboard, the comparison further down
    // would fail.
    gui::set_clipboard_text("the user's own");
    activate(1);
    const std::optional<window_id> win = text_window(1, text_kind::rich);
    ASSERT_TRUE(win);
    const window_id control = rich_control(*win);
    const std::string shown = richedit::rich_plain_text(control);
    EXPECT_NE(shown.find("rich part"), std::string::npos) << shown;
    EXPECT_NE(shown.find("plain part"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("not shown"), std::string::npos) << shown;
    EXPECT_TRUE(richedit::rich_read_only(control));
    EXPECT_EQ(gui::clipboard_text(), "the user's own");
    activate(1);  // the open window comes forward without being filled again
    EXPECT_EQ(richedit::rich_plain_text(control), shown);
}

// Change ID opens the in-place box over the Object, left the only marked one; Show Links adds
// the Object to the marks and opens Find Links over the view.
TEST_F(ObjectChangeActions, ChangeIdAndShowLinksOpenTheirBoxOrDialogOverTheObject) {
    add(5, "Name", ac::change_id, "");
    add(6, "Other", ac::no_action, "");
    add(7, "Linked", ac::show_links, "");
    link(7, 6);
    // Object 6 is marked beforehand, so Change ID has to put its box on the activated Object 5 and
    // not on the marked one.
    marked_obj_.push_back({6});
    activate(5);
    ASSERT_EQ(textbox_inst_.size(), 1u);
    EXPECT_EQ(textbox_inst_[textbox_inst_.first()].ref1, 5);
    EXPECT_EQ(testing_support::undo_step_names(), lines{}) << "nothing changes until the box is committed";

    marked_obj_.clear();
    std::vector<std::uint16_t> marked_while_open;
    driver.run(find_links_dialog_id, [&](window_id dlg) {
        // The marks are copied from inside the dialog's handler, because the test is about the
        // marks while Find Links is open and not about what closing it leaves.
        for (const marked_ref_row& m : marked_obj_) marked_while_open.push_back(m.ref);
        gui::click_control(dlg, gui::cancel_id);
    }, [] { activate(7); });
    EXPECT_EQ(marked_while_open, std::vector<std::uint16_t>{7});
}

TEST_F(ObjectChangeActions, CloneShowsTheContentsOfTheSameIdInAnotherDocument) {
    write(docs.file("other.mdr"),
          "p_(350,20310)\r\n"
          "j_(1,\"Elsewhere\",1,0,0,0,0,161,15,0,0,0,\"not this\")\r\n"
          "j_(2,\"Intro\",1,0,0,0,0,161,15,0,0,0,\"line \\\"one\\\"\\nline two\")\r\n"
          "j_(3,\"Intro\",1,0,0,0,0,161,15,0,0,0,\"a later one\")\r\n");
    // The Contents name the document without an extension, and the action still has to find
    // other.mdr.
    add(5, "Intro", ac::clone_from_file, "other");
    add(6, "Nobody", ac::clone_from_file, "other");
    // "Intro" occurs twice in that document and the first row wins. The escaped quotes and \n of
    // the file come back as real quotes and a line feed.
    EXPECT_EQ(clone_contents_from(docs.file("other.mdr"), "Intro"), "line \"one\"\nline two");
    activate(5);
    // The window is looked up with ref 0, since the text shown belongs to a file and not to Object
    // 5.
    const std::optional<window_id> win = text_window(0, text_kind::text_file);
    ASSERT_TRUE(win);
    EXPECT_EQ(gui::editor_text(*win), "line \"one\"\nline two");
    // Two rows are the ones added above; loading the other document would have left its three.
    EXPECT_EQ(j_.size(), 2u) << "the open document stays";
    EXPECT_EQ(obj(5).contents, "other");
    EXPECT_EQ(messages(), lines{});
    activate(6);
    EXPECT_EQ(messages(), lines{"Error: ID not found in other"});
    // Without this the "ID not found" message would still be in the log at the next check.
    gui::clear_box_log();
    run_object_action(ac::clone_from_file, 5, "other.txt");
    EXPECT_EQ(messages(), lines{"File Name: File extension must be .mdr"}) << "and nothing is read";
}

TEST_F(ObjectChangeActions, CloneReadsNoFileAboveItsCap) {
    const std::string big = docs.file("big.mdr");
    write(big, "j_(2,\"Intro\",1,0,0,0,0,161,15,0,0,0,\"x\")\r\n");
    EXPECT_EQ(clone_contents_from(big, "Intro"), "x");
    // Makes the file one byte larger than the cap and leaves the row at its start untouched, so
    // the empty result below comes from the size alone.
    std::filesystem::resize_file(big, max_clone_file_size + 1);
    EXPECT_EQ(clone_contents_from(big, "Intro"), std::nullopt);
    EXPECT_EQ(clone_contents_from(docs.path(), "Intro"), std::nullopt) << "a folder";
}

}  // namespace
}  // namespace mdr
