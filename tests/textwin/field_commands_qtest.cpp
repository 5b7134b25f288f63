// The field commands on real editors registered as Object windows: fields made, edited in
// the Edit Hyperlink dialog and deleted with the text kept as the user expects; the field
// at a caret found by the field index exactly where the character rule puts it; following
// a field by its code, with outside actions asked about first; cloze fields and their
// answers; spell marks made while typing.
#include "document/para_codes.h"
#include "document/params.h"
#include "levels/sequencing.h"
#include "textwin/field_commands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "document/action_codes.h"
#include "document/records.h"
#include "document/sequence_table.h"
#include "files/dictionaries.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/gui/text_editor.h"
#include "render/object_action_hooks.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "shell/ui/list_select.h"
#include "support/change_probe.h"
#include "support/dictionary_files.h"
#include "support/list_popups.h"
#include "support/modal_driver.h"
#include "support/private_settings_folder.h"
#include "support/reset_hooks.h"
#include "support/rows.h"
#include "textwin/edit_hyperlink_dialog.h"

namespace mdr {
namespace {

namespace hc = hyperlink_control;

// Runs the field commands on real editor windows and compares the whole text afterwards, markers
// included. A field is chr(11), the visible text, chr(14), the hidden part and chr(15); the hidden
// part usually starts with a two-digit action code followed by its extension. The fixture enters
// each editor in the window table, where the commands find it, and replaces the box and action
// hooks by recorders. Commands that open a dialog go through the modal driver, which acts on the
// dialog while the command waits. Positions count from 1, and a selection's end is exclusive.
std::string field(const std::string& visible, const std::string& hidden) {
    return "\x0b" + visible + "\x0e" + hidden + "\x0f";
}

// The rule the field index must agree with, on the whole text: the first chr(14) after the
// position, with no chr(11) from the next character up to the one before that chr(14).
int marker_by_rule(const std::string& text, int p) {
    // In "Go to " + field("Paris", "12") the chr(11) is at 7, Paris at 8 to 12 and the chr(14) at
    // 13. From 7 the search finds 13, sees no chr(11) in 8 to 11 and gives 12; from 6 it meets the
    // chr(11) at 7 and gives 0. A start beyond the text finds nothing, which also gives 0.
    const std::size_t k = text.find('\x0e', static_cast<std::size_t>(p));  // 0-based index of position > p
    if (k == std::string::npos) return 0;
    const int k_pos = static_cast<int>(k) + 1;
    for (int i = p + 1; i <= k_pos - 2; ++i)
        if (text[static_cast<std::size_t>(i - 1)] == '\x0b') return 0;
    return k_pos - 1;
}

// One recorded call of the action hook. The defaulted comparison lets a test compare the whole
// list, so an extra or repeated action fails as surely as a missing one.
struct action_run {
    int code;
    std::uint16_t ref;
    std::string extension;
    friend bool operator==(const action_run&, const action_run&) = default;
};
using popup = testing_support::list_popup;

// Each test gets a frame, a view and empty tables, and opens its own editors. Error and
// information boxes land in boxes, while the other boxes are found in gui::box_log, so a test that
// expects silence has to look at both.
class FieldCommands : public testing::Test {
protected:
    testing_support::private_settings_folder settings{"field-commands", {.settings = "settings"}};
    testing_support::modal_driver driver;
    window_id frame = no_window;
    window_id view = no_window;
    std::vector<std::string> boxes;  // "title: text" of error and information boxes
    std::vector<action_run> runs;
    std::vector<std::string> window_events;  // close requests of the text windows
    // No test makes an Object with this number; it stands only in the window's row. A recorded
    // action that carries it must have taken it from there.
    static constexpr std::uint16_t object_ref = 7;

    void SetUp() override {
        // The hooks are reset before the recorders go in; the other way round the reset would
        // remove them.
        testing_support::reset_all_hooks();
        clear_tables();
        seams::user_output.error_box = [this](const std::string& text, const std::string& title) {
            boxes.push_back(title + ": " + text);
        };
        // The "(i) " prefix keeps information apart from errors in the one list: a shown answer is
        // recorded as "(i) Answer: Paris".
        seams::user_output.information_box = [this](const std::string& text, const std::string& title) {
            boxes.push_back("(i) " + title + ": " + text);
        };
        hooks::object_actions.run_object_action = [this](int code, std::uint16_t ref, const std::string& ext) {
            runs.push_back({code, ref, ext});
        };
        gui::window_spec f;
        f.kind = gui::window_kind::frame;
        f.rect = {0, 0, 900, 700};
        frame = gui::create_window(f);
        main_inst_.push_back({frame});
        gui::window_spec v;
        v.parent = frame;
        v.rect = {0, 0, 900, 700};
        // User messages to the view go into the same list as the close requests, so an unexpected
        // one shows up in a test that compares that list.
        v.on_event = [this](window_id, const gui::event& e) -> gui::result {
            if (e.kind != gui::event_kind::user) return std::nullopt;
            window_events.push_back("view " + std::to_string(e.message) + " " + std::to_string(e.wparam));
            return 0;
        };
        view = gui::create_window(v);
        view_inst_.push_back({view});
        gui::clear_box_log();
        gui::clear_scripted_answers();
    }
    void TearDown() override {
        // The frame goes first and its remaining events are delivered while tables and hooks still
        // stand. The hooks must be reset at the end, because the recorders hold a pointer to this
        // fixture and would outlive it.
        gui::destroy_window(frame);
        gui::process_pending_events();
        clear_tables();
        gui::clear_scripted_answers();
        testing_support::reset_all_hooks();
    }
    // These tables are global, so they are emptied before a test as well as after it; rows left by
    // another test would otherwise be taken for windows or Objects of this one.
    static void clear_tables() {
        wind_inst_.clear();
        focused_wind_.clear();
        main_inst_.clear();
        view_inst_.clear();
        create_obj_later_.clear();
        obj_seq_.clear();
        j_.clear();
        p_.clear();
        clear_dictionaries();
    }

    // An Object window on text, the caret at caret; its handler leaves every event to the editor.
    window_id open(const std::string& text, int caret = 1, bool read_only = false) {
        gui::editor_details d;
        d.parent = frame;
        d.rect = {20, 20, 620, 420};
        d.title = "Object";
        d.font = {"Monospace", 9};
        d.read_only = read_only;
        d.text = text;
        d.caret = caret;
        // Returning 0 marks the close request as handled, so it is recorded and the window stays
        // open. Returning nothing lets the editor treat the event as usual.
        d.on_event = [this](window_id self, const gui::event& e) -> gui::result {
            if (e.kind == gui::event_kind::closerequest) {
                window_events.push_back("close " + std::to_string(self));
                return 0;
            }
            return std::nullopt;
        };
        const window_id w = gui::create_text_editor(d);
        // The commands look the window up here to learn its Object, so a window without this row
        // would not act as an Object window.
        wind_inst_.push_back({w, object_ref, 1});
        return w;
    }

    // A choice in the Action list as the user makes it: the item, then the notify.
    static void pick_action(window_id dlg, int position) {
        gui::set_list_selection(dlg, hc::action, position);
        gui::event e;
        e.kind = gui::event_kind::control;
        e.control_id = hc::action;
        e.notify = gui::notify_code::selection_changed;
        gui::send_event(dlg, e);
    }
    // Blocks until the dialog has closed, so actions must end with a click that closes it. The
    // result is that of edit_hyperlink: true after OK, false after Cancel.
    bool edit(window_id w, std::function<void(window_id)> actions) {
        return driver.run(edit_hyperlink_dialog_id, std::move(actions), [w] { return edit_hyperlink(w); });
    }
};

// Places in the Action list, counted from 0; they are not the action codes. Place 7 writes code 11
// and place 12 writes code 39, while a field with code 12 shows place 8.
constexpr int goto_level_position = 7;
constexpr int open_file_position = 12;

// ---------------------------------------------------------------- making and refusing

TEST_F(FieldCommands, CreateHyperlinkMakesTheSelectionANoActionFieldAndPassesTheCommandOn) {
    const window_id w = open("Go to Paris now");
    // Paris takes positions 7 to 11, and the end, 12, is the space behind it.
    gui::set_editor_selection(w, 7, 12);
    EXPECT_EQ(create_hyperlink(w), 1);
    EXPECT_EQ(gui::editor_text(w), "Go to " + field("Paris", "12") + " now");
    // Following a code-12 field does nothing.
    gui::set_editor_caret(w, 9);
    follow_field_at_caret(w);
    EXPECT_TRUE(runs.empty());
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(gui::box_log().empty());
}

TEST_F(FieldCommands, CommandsWithoutTheirSelectionOrFieldRefuseAndChangeNothing) {
    const std::string text = "Go to " + field("Paris", "12") + " now";
    // The commands want different things: creating and deleting need a selection, so the caret at
    // 9, well inside the field, is still refused for deleting, while editing needs only a caret in
    // a field. The chr(15) is at 16, so 18 lies behind the field.
    const struct {
        int (*command)(window_id);
        int caret;
        std::string box;
    } cases[] = {
        {create_hyperlink, 3, "Creating Hypertext: First select some text"},
        {create_and_edit_hyperlink, 3, "Creating Hypertext: First select some text"},
        {make_cloze_command, 3, "Creating Hypertext: First select some text"},
        {delete_hyperlink, 9, "Deleting Hypertext: Must select the hypertext to be deleted"},
        {edit_hyperlink_command, 3, "Hidden Text: Must click at hypertext"},
        {edit_hyperlink_command, 14 + 4, "Hidden Text: Must click at hypertext"},  // behind the field
    };
    for (const auto& c : cases) {
        boxes.clear();
        const window_id w = open(text);
        gui::set_editor_caret(w, c.caret);
        EXPECT_EQ(c.command(w), 0) << c.box;
        // Comparing the whole list also proves that the refusal is shown just once.
        EXPECT_EQ(boxes, std::vector<std::string>{c.box});
        EXPECT_EQ(gui::editor_text(w), text);
        // Each pass opens a new window for the same Object, so the old window and its row go
        // first.
        gui::destroy_window(w);
        wind_inst_.clear();
    }
}

// ---------------------------------------------------------------- the Edit Hyperlink dialog

TEST_F(FieldCommands, EditHyperlinkRewritesTheFieldWithTheChosenActionAndText) {
    const window_id w = open("Go to " + field("Paris", "12") + " now", 9);
    // Filled while the dialog is open, since its controls are gone by the time the results are
    // compared.
    std::tuple<std::string, std::optional<int>, std::string, bool> shown;
    EXPECT_TRUE(edit(w, [&](window_id dlg) {
        shown = {gui::get_control_text(dlg, hc::hypertext), gui::list_selection(dlg, hc::action),
                 gui::get_control_text(dlg, hc::extension), gui::is_control_enabled(dlg, hc::browse)};
        gui::set_control_text(dlg, hc::hypertext, "Rome");
        pick_action(dlg, goto_level_position);
        gui::set_control_text(dlg, hc::extension, "3 Home");
        gui::click_control(dlg, gui::ok_id);
    }));
    EXPECT_EQ(shown, std::make_tuple(std::string("Paris"), std::optional<int>(8), std::string(), false));
    // The code is the first two digits and the rest is the extension, even when that begins with a
    // digit: 11 and "3 Home" are stored as "113 Home".
    EXPECT_EQ(gui::editor_text(w), "Go to " + field("Rome", "113 Home") + " now");
}

TEST_F(FieldCommands, AHiddenPartWithoutDigitsOpensAsActivateIdAndCancelKeepsTheField) {
    // Without leading digits the whole hidden part is the extension and the action is the list's
    // first entry. Cancel must leave it as "Home" and not write the code in.
    const std::string text = "a " + field("Paris", "Home") + " b";
    const window_id w = open(text, 3);  // right before the chr(11)
    std::optional<int> action;
    std::string extension;
    EXPECT_FALSE(edit(w, [&](window_id dlg) {
        action = gui::list_selection(dlg, hc::action);
        extension = gui::get_control_text(dlg, hc::extension);
        gui::click_control(dlg, gui::cancel_id);
    }));
    EXPECT_EQ(action, 0);
    EXPECT_EQ(extension, "Home");
    EXPECT_EQ(gui::editor_text(w), text);
}

TEST_F(FieldCommands, ValuesWithMarkersOrLineBreaksAreRefusedByNameAndTheDialogStays) {
    const window_id w = open(field("Paris", "12"), 2);
    // Notes after each refused OK whether the dialog is still there. The third OK has to be
    // accepted, or the driver would never get the dialog closed.
    std::vector<bool> open_after;
    EXPECT_TRUE(edit(w, [&](window_id dlg) {
        gui::set_control_text(dlg, hc::hypertext, "Pa\x0bris");
        gui::click_control(dlg, gui::ok_id);
        open_after.push_back(gui::is_dialog(dlg));
        gui::set_control_text(dlg, hc::hypertext, "Paris");
        gui::set_control_text(dlg, hc::extension, "x\x0ey");
        gui::click_control(dlg, gui::ok_id);
        open_after.push_back(gui::is_dialog(dlg));
        gui::set_control_text(dlg, hc::extension, "B");
        gui::click_control(dlg, gui::ok_id);
    }));
    EXPECT_EQ(open_after, (std::vector<bool>{true, true}));
    ASSERT_EQ(boxes.size(), 2u);
    // Finding the prefix at index 0 checks that the box starts with the control's name; the rest
    // of the wording is left free.
    EXPECT_EQ(boxes[0].rfind("Edit Hyperlink: Hypertext: ", 0), 0u) << boxes[0];
    EXPECT_EQ(boxes[1].rfind("Edit Hyperlink: Extension*: ", 0), 0u) << boxes[1];
    // The action was never touched, so code 12 stays and only the new extension is added to it.
    EXPECT_EQ(gui::editor_text(w), field("Paris", "12B"));
}

TEST_F(FieldCommands, AnEmptyHypertextRemovesTheFieldWithItsText) {
    const window_id w = open("Go to " + field("Paris", "12") + " now", 8);
    EXPECT_TRUE(edit(w, [](window_id dlg) {
        gui::set_control_text(dlg, hc::hypertext, "");
        gui::click_control(dlg, gui::ok_id);
    }));
    // Both spaces around the field stay, so two stand side by side.
    EXPECT_EQ(gui::editor_text(w), "Go to  now");
}

TEST_F(FieldCommands, BrowseFollowsTheActionsFileFilterAndKeepsTheChosenNamesCase) {
    const window_id w = open(field("Paris", "12"), 2);
    std::vector<bool> enabled;
    EXPECT_TRUE(edit(w, [&](window_id dlg) {
        pick_action(dlg, 0);  // Activate ID*
        enabled.push_back(gui::is_control_enabled(dlg, hc::browse));
        pick_action(dlg, open_file_position);
        enabled.push_back(gui::is_control_enabled(dlg, hc::browse));
        // The answer has to be queued before the click, because the click opens the file dialog
        // and needs the answer at once.
        gui::script_answer(gui::answer_path("/tmp/Some Folder/Notes.TXT"));
        gui::click_control(dlg, hc::browse);
        gui::click_control(dlg, gui::ok_id);
    }));
    EXPECT_EQ(enabled, (std::vector<bool>{false, true}));
    ASSERT_FALSE(gui::box_log().empty());
    EXPECT_EQ(gui::box_log().back().title, "Select File");
    // Place 12 stands for code 39, and the chosen path follows it directly, spaces and capitals
    // included.
    EXPECT_EQ(gui::editor_text(w), field("Paris", "39/tmp/Some Folder/Notes.TXT"));
}

TEST_F(FieldCommands, CreateAndEditThenCancelLeavesTheTextAsBefore) {
    const window_id w = open("Go to Paris now");
    gui::set_editor_selection(w, 7, 12);
    // Starts at -1 so that the expected 0 can only come from the command having run.
    int result = -1;
    driver.run(edit_hyperlink_dialog_id, [](window_id dlg) { gui::click_control(dlg, gui::cancel_id); },
               [&] { return result = create_and_edit_hyperlink(w); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(gui::editor_text(w), "Go to Paris now");

    // Cancel has put the plain text back, so the same positions select Paris again. With OK the
    // list's first entry is written with its code, 15, before the extension.
    gui::set_editor_selection(w, 7, 12);
    driver.run(edit_hyperlink_dialog_id,
               [](window_id dlg) {
                   pick_action(dlg, 0);
                   gui::set_control_text(dlg, hc::extension, "B");
                   gui::click_control(dlg, gui::ok_id);
               },
               [&] { return create_and_edit_hyperlink(w); });
    EXPECT_EQ(gui::editor_text(w), "Go to " + field("Paris", "15B") + " now");
}

// Regression: a selection overlapping a field made no new field, and Cancel then deleted
// the older field the caret stood in.
TEST_F(FieldCommands, CreateAndEditOverAnOlderFieldOpensNoDialogAndKeepsThatField) {
    const std::string text = "Go " + field("Paris", "15B") + " now";
    const window_id w = open(text);
    // The chr(11) is at 4, so positions 2 to 6 take in the start of the field but not its end. The
    // command is called without the driver, since no dialog may open.
    gui::set_editor_selection(w, 2, 7);
    EXPECT_EQ(create_and_edit_hyperlink(w), 0);
    EXPECT_EQ(gui::editor_text(w), text);
    EXPECT_TRUE(modaldlg_inst_.empty());
}

// ---------------------------------------------------------------- deleting

TEST_F(FieldCommands, DeleteHyperlinkKeepsTheVisibleTextOfTheSelectedField) {
    const std::string text = "Go to " + field("Paris", "12") + " now";
    const window_id w = open(text);
    gui::set_editor_selection(w, 9, 12);  // part of the field, the caret at its end
    // The result is 0 whether a field was removed or not, so the text is what shows the
    // difference.
    EXPECT_EQ(delete_hyperlink(w), 0);
    EXPECT_EQ(gui::editor_text(w), "Go to Paris now");

    const window_id plain = open(text);
    gui::set_editor_selection(plain, 1, 3);  // plain text only
    EXPECT_EQ(delete_hyperlink(plain), 0);
    EXPECT_EQ(gui::editor_text(plain), text);
}

TEST_F(FieldCommands, DeleteAllEndsOnStrayMarkersAndKeepsThem) {
    // The stray markers are a chr(15) at the start, a chr(11) after the first field and a chr(14)
    // near the end. The loop over the fields must come to an end although these remain, and the
    // field with an empty hidden part has to go like the others. The literal is split after \x0f
    // because a following "a" would be read as part of the hexadecimal number.
    const std::string text = "\x0f" "a" + field("b", "12") + "\x0b c\r\n" + field("d", "58x") + field("e", "") + "\x0e f";
    const window_id w = open(text);
    EXPECT_EQ(delete_all_hyperlinks(w), 0);
    EXPECT_EQ(gui::editor_text(w), "\x0f" "ab\x0b c\r\nde\x0e f");

    // A read-only window refuses once, not once per field.
    gui::clear_box_log();
    // Three fields in a window that refuses changes: going on after the first refusal would show
    // the box again for each of them.
    const window_id locked = open(field("a", "12") + field("b", "12") + field("c", "12"), 1, true);
    remove_all_window_fields(locked);
    EXPECT_EQ(gui::box_log().size(), 1u);
    EXPECT_EQ(gui::editor_text(locked), field("a", "12") + field("b", "12") + field("c", "12"));
}

// ---------------------------------------------------------------- the field at a position

TEST_F(FieldCommands, FieldMarkerAtAgreesWithTheCharacterRuleAtEveryPosition) {
    const std::string texts[] = {
        "Go to " + field("Paris", "12") + " now",
        field("a", "15X") + field("bc", "57") + "\n" + field("d", "") + "x",  // adjacent, line starts
        "one\r\n" + field("two", "113 Home") + "\r\nthree " + field("four", "58x;y") + "\r\n",
        "no fields\nat all",
    };
    for (const std::string& text : texts) {
        const window_id w = open(text);
        // The last position tried is the one behind the final character, where a caret can also
        // stand. Editor and string must count alike for this to hold, so a CR LF takes two
        // positions in both.
        for (int p = 1; p <= static_cast<int>(text.size()) + 1; ++p)
            EXPECT_EQ(field_marker_at(w, p), marker_by_rule(text, p)) << "position " << p << " of " << text;
    }
    // By name: a caret just before the chr(11) is inside; just after the last visible
    // character (behind the chr(15)) is not.
    const window_id w = open("Go to " + field("Paris", "12") + " now");
    EXPECT_EQ(field_marker_at(w, 7), 12);
    EXPECT_EQ(field_marker_at(w, 12), 12);
    EXPECT_EQ(field_marker_at(w, 16), 0);
    gui::set_editor_caret(w, 7);
    EXPECT_EQ(hidden_part_at_caret(w), "12");
    EXPECT_EQ(visible_part_at_caret(w), (std::pair<std::string, int>{"Paris", 7}));
    gui::set_editor_caret(w, 3);
    EXPECT_EQ(hidden_part_at_caret(w), "");
}

TEST_F(FieldCommands, ARightClickOnAFieldPutsTheCaretThereUnlessTextIsSelected) {
    const window_id w = open("Go to " + field("Paris", "12") + " now");
    std::optional<gui::screen_point> on_field;
    // Where the field lies in pixels depends on the font, so the test walks along the first line
    // until a pixel falls into it. The point used is 2 pixels further on, off the edge where the
    // field begins.
    for (int x = 0; x < 400 && !on_field; ++x)
        if (field_marker_at(w, gui::editor_position_at(w, {x, 5})) > 0) on_field = gui::screen_point{x + 2, 5};
    ASSERT_TRUE(on_field);
    const int under = gui::editor_position_at(w, *on_field);
    gui::set_editor_selection(w, 1, 3);
    // The selection wins: the click leaves it alone even though it lies on a field.
    move_caret_into_field(*on_field, w);
    EXPECT_EQ(gui::editor_selection(w), (gui::text_span{1, 3}));
    gui::set_editor_caret(w, 2);
    move_caret_into_field(*on_field, w);
    EXPECT_EQ(gui::editor_caret(w), under);
    move_caret_into_field({399, 5}, w);  // past the line's end: no field there
    EXPECT_EQ(gui::editor_caret(w), under);
}

// ---------------------------------------------------------------- following

TEST_F(FieldCommands, FollowingRunsByCodeAndAsksBeforeAnythingLeavesTheProgram) {
    // Each case gives the hidden part, the scripted answers and everything that may be seen:
    // question titles, actions run, list popups and whether the field survives. A semicolon makes
    // a list, headed by the action's name in brackets, so "39a.txt;b.txt" offers a.txt and b.txt
    // and runs nothing yet. "57;x" has an empty first item because nothing stands between code and
    // semicolon. Code 11 runs unasked, while 39, 31 and 50 ask first and run only after yes.
    const struct {
        std::string hidden;
        std::vector<gui::scripted_answer> answers;
        std::vector<std::string> questions;  // titles of the question boxes shown
        std::vector<action_run> runs;
        std::vector<popup> popups;
        bool field_kept;
    } cases[] = {
        {"57", {gui::answer_button(gui::box_answer::no)}, {"Spell Error"}, {}, {}, true},
        {"57", {gui::answer_button(gui::box_answer::yes)}, {"Spell Error"}, {}, {}, false},
        {"57;x", {}, {}, {}, {{object_ref, 57, {"[Spell Error]", "", "x"}, 20200}}, true},
        {"39a.txt;b.txt", {}, {}, {}, {{object_ref, 39, {"[Open File*]", "a.txt", "b.txt"}, 20200}}, true},
        {"12;x", {}, {}, {}, {}, true},
        {"", {}, {}, {}, {}, true},
        {"113 Home", {}, {}, {{11, object_ref, "3 Home"}}, {}, true},
        {"39/usr/bin/x", {gui::answer_button(gui::box_answer::no)}, {"Hypertext"}, {}, {}, true},
        {"39/usr/bin/x", {gui::answer_button(gui::box_answer::yes)}, {"Hypertext"}, {{39, object_ref, "/usr/bin/x"}}, {}, true},
        {"31cmd", {gui::answer_button(gui::box_answer::no)}, {"Hypertext"}, {}, {}, true},
        {"50ab", {gui::answer_button(gui::box_answer::yes)}, {"Hypertext"}, {{50, object_ref, "ab"}}, {}, true},
    };
    for (const auto& c : cases) {
        // Whatever an earlier case recorded is dropped, since every list is compared in full.
        runs.clear();
        popup_menu_inst_.clear();
        gui::clear_box_log();
        for (const gui::scripted_answer& a : c.answers) gui::script_answer(a);
        if (!c.popups.empty()) gui::script_popup_choice(0);  // dismissed, so the record stays
        const std::string text = "x " + field("Word", c.hidden) + " y";
        const window_id w = open(text, 4);
        follow_field_at_caret(w);
        std::vector<std::string> titles;
        for (const gui::box_record& r : gui::box_log()) titles.push_back(r.title);
        EXPECT_EQ(titles, c.questions) << c.hidden;
        EXPECT_EQ(runs, c.runs) << c.hidden;
        EXPECT_EQ(testing_support::recorded_list_popups(), c.popups) << c.hidden;
        // Yes to the spell question takes away the field but leaves its word; in the other cases
        // the text must be untouched.
        EXPECT_EQ(gui::editor_text(w), c.field_kept ? text : "x Word y") << c.hidden;
        // An answer left over would mean that a question was not asked, and the next case would
        // then receive it.
        EXPECT_EQ(gui::scripted_answers_left(), 0u) << c.hidden;
        gui::destroy_window(w);
        wind_inst_.clear();
    }
    // The question names the action and what it would be run with.
    gui::clear_box_log();
    gui::script_answer(gui::answer_button(gui::box_answer::no));
    // Code and extension are passed directly, so the window's text needs no field.
    follow_field(49, "http://example.org/", open("z"));
    ASSERT_EQ(gui::box_log().size(), 1u);
    EXPECT_NE(gui::box_log()[0].text.find("Open URL*"), std::string::npos);
    EXPECT_NE(gui::box_log()[0].text.find("http://example.org/"), std::string::npos);
}

// A hidden part without code digits is an Activate ID; with no Object to find it says so
// and offers the field's dialog to correct it.
TEST_F(FieldCommands, AnActivateIdThatFindsNothingOffersTheFieldsDialog) {
    const std::string text = "x " + field("Word", "Plan") + " y";
    const window_id w = open(text, 4);
    boxes.clear();
    bool dialog_shown = false;
    driver.run(edit_hyperlink_dialog_id,
               [&](window_id dlg) {
                   dialog_shown = true;
                   gui::click_control(dlg, gui::cancel_id);
               },
               [&] {
                   follow_field_at_caret(w);
                   return true;
               });
    EXPECT_TRUE(dialog_shown);
    // The lookup fails because the test has made no Object. The message comes first, then the
    // dialog, and Cancel there leaves the field as it was.
    EXPECT_EQ(boxes, std::vector<std::string>{"Activate ID: \"Plan\" does not match any Object ID or contents"});
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(gui::editor_text(w), text);
}

TEST_F(FieldCommands, OpeningADocumentWaitsForTheWindowsCloseRequest) {
    const window_id w = open(field("Next", "06other.mdr"), 2);
    follow_field_at_caret(w);
    // Following only queues the document's name and posts a close request. Nothing has happened to
    // the window yet, so the command can finish while its window still exists.
    ASSERT_EQ(create_obj_later_.size(), 1u);
    EXPECT_EQ(create_obj_later_[create_obj_later_.first()].text, "other.mdr");
    EXPECT_TRUE(window_events.empty());  // the close posted, not sent
    // From here actions are written to the same list as the close requests, because two separate
    // lists could not show which came first. The action is expected with ref 0, not the window's
    // 7.
    hooks::object_actions.run_object_action = [this](int code, std::uint16_t ref, const std::string& ext) {
        window_events.push_back("action " + std::to_string(code) + " " + std::to_string(ref) + " " + ext);
    };
    gui::process_pending_events();
    // The window has its close request first, then the document opens.
    EXPECT_EQ(window_events, (std::vector<std::string>{"close " + std::to_string(w),
                                                       "action " + std::to_string(action_code::open_mindara_file) + " 0 other.mdr"}));
    EXPECT_TRUE(create_obj_later_.empty());
}

// ---------------------------------------------------------------- cloze

TEST_F(FieldCommands, MakeClozeHidesTheSelectionBehindTheChosenFiller) {
    // Setting 9 has no filler of its own and falls back to that of 0. The hidden part is code 58
    // followed by the selected text.
    const struct {
        int setting;
        std::string filler;
    } cases[] = {{0, "         "}, {1, "Unknown"}, {2, "[       ]"}, {3, "(       )"}, {4, "<       >"}, {9, "         "}};
    for (const auto& c : cases) {
        regi_set_int("Text", 4, c.setting);
        testing_support::changed_flag_probe modified;
        modified = 0;
        const window_id w = open("Go to Paris now");
        gui::set_editor_selection(w, 7, 12);
        EXPECT_EQ(make_cloze_command(w), 0);
        EXPECT_EQ(gui::editor_text(w), "Go to " + field(c.filler, "58Paris") + " now") << c.setting;
        // The caret stays at the number where the selection ended. That is now inside the visible
        // part for every filler: even the shortest, "Unknown", takes positions 8 to 14.
        EXPECT_EQ(gui::editor_caret(w), 12);
        EXPECT_EQ(modified, 1);
        gui::destroy_window(w);
        wind_inst_.clear();
    }
    // A selection over a line break cannot be one field: the text stays whole.
    const window_id w = open("Paris\nRome");
    // Positions 3 to 8 hold "ris", the line feed and "Ro".
    gui::set_editor_selection(w, 3, 9);
    make_cloze_command(w);
    EXPECT_EQ(gui::editor_text(w), "Paris\nRome");
}

TEST_F(FieldCommands, AClickOnAClozeShowsTheAnswerOrLeavesItToTheDispatcher) {
    const window_id w = open("Capital: " + field("[       ]", "58Paris"), 11);
    // The setting decides what a click on a cloze does: 0 shows the answer in a box, 1 offers a
    // list of answers to choose from, and 2 hands code 58 with the answer to the action hook.
    regi_set_int("Text", 5, 0);
    follow_field_at_caret(w);
    EXPECT_EQ(boxes, std::vector<std::string>{"(i) Answer: Paris"});
    regi_set_int("Text", 5, 2);
    follow_field_at_caret(w);
    EXPECT_EQ(runs, (std::vector<action_run>{{58, object_ref, "Paris"}}));
    EXPECT_TRUE(gui::box_log().empty());
}

TEST_F(FieldCommands, ShowAllAnswersListsEveryClozeOfTheSequenceAndChecksTheChoice) {
    regi_set_int("Text", 5, 1);
    // The sequence is computed afresh by the document's own method, here by the Objects' IDs,
    // which the table holds the other way round.
    j_.push_back(testing_support::object_at(2, 1, 0, 0).with_id("B").with_contents(
        field("[ ]", "58Rome") + " and " + field("[ ]", "58Paris") + field("x", "15A")));
    j_.push_back(testing_support::object_at(1, 1, 0, 0).with_id("A").with_contents("Capital " + field("[ ]", "58Paris")));
    set_para(para::sequence_method, sequence_method::alphabetic);
    const window_id w = open(field("[ ]", "58Paris"), 2);
    using namespace list_select_ctl;
    std::vector<std::string> offered;
    // Follows the field, notes what the list offers and picks the entry at index, counted from 0.
    // The index is captured by value, the offered list by reference so that the test can read it
    // afterwards.
    const auto choose = [&](int index) {
        driver.run(list_select_dialog_id,
                   [&offered, index](window_id dlg) {
                       offered = gui::list_items(dlg, item_list);
                       gui::set_list_selection(dlg, item_list, index);
                       gui::click_control(dlg, gui::ok_id);
                   },
                   [&] {
                       follow_field_at_caret(w);
                       return 0;
                   });
    };
    choose(1);
    EXPECT_EQ(offered, (std::vector<std::string>{"Paris", "Rome", "Paris"}));
    // Entry 2 is the Paris that comes from B, and it still counts as correct: the answer is judged
    // by its text, not by the place it came from. Equal answers are listed once for each cloze.
    choose(2);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Rome: Answer is wrong!", "(i) Paris: Answer is correct!"}));
    EXPECT_EQ(gui::editor_text(w), field("[ ]", "58Paris"));
}

// ---------------------------------------------------------------- spell marks

TEST_F(FieldCommands, TypingMarksAMisspeltWordOfThreeOrMoreLettersWithoutDigits) {
    // With "the" as the only known word, any other word that was looked up would be marked, so
    // leaving "of" and "x2yz" alone proves that they were skipped.
    testing_support::write_dictionary_files("the\n", "");  // "of", "so" and "x2yz" are never looked up
    regi_set_int("Text", 3, 1);
    // Marking adds five characters: chr(11), chr(14), the two digits 57 and chr(15). The caret has
    // to move on by the same five to stay behind the typed character, from 5 to 10 after "Teh ". A
    // CR LF counts as two, so that case starts from 9 instead of 8.
    const struct {
        std::string typed;
        std::string marked;
        int caret;
    } cases[] = {
        {"Teh ", field("Teh", "57") + " ", 5 + 5},
        {"of ", "of ", 4},
        {"x2yz ", "x2yz ", 6},
        {"the ", "the ", 5},
        {"so teh\n", "so " + field("teh", "57") + "\n", 8 + 5},
        {"so teh\r\n", "so " + field("teh", "57") + "\r\n", 9 + 5},
    };
    for (const auto& c : cases) {
        // The caret stands behind the last character, as it does just after typing it; the word
        // checked is the one before that space or line end.
        const window_id w = open(c.typed, static_cast<int>(c.typed.size()) + 1);
        mark_typed_word(w);
        EXPECT_EQ(gui::editor_text(w), c.marked) << c.typed;
        EXPECT_EQ(gui::editor_caret(w), c.caret) << c.typed;
        gui::destroy_window(w);
        wind_inst_.clear();
    }
    // With the setting at 0 the same kind of misspelt word stays unmarked.
    regi_set_int("Text", 3, 0);
    const window_id w = open("teh ", 5);
    mark_typed_word(w);
    EXPECT_EQ(gui::editor_text(w), "teh ");
}

}  // namespace
}  // namespace mdr
