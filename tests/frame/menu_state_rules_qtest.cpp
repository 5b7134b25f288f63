// The main menu's refresh on a real frame menu: each case sets up one state of the program
// and reads back the gray state, check mark and text of the items it decides.
#include "frame/menu_state_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/para_codes.h"
#include "document/params.h"
#include "editing/undo/undo.h"
#include "files/backup.h"
#include "files/file_state.h"
#include "files/workflow.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/clipboard_text.h"
#include "platform/gui/menus.h"
#include "platform/gui/windows.h"
#include "shell/commands/main_menu.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/selection.h"
#include "support/document_fixture.h"
#include "viewport/palette.h"

namespace mdr {
namespace {

namespace tag = menu_tag;

// An item as the refreshed menu shows it; an empty caption or a checked of -1 is not looked at.
struct item_state {
    int tag;
    bool enabled;
    // Compared whole with the menu's text, so the ampersand of the access key and the tab before
    // the shortcut are part of it.
    std::string caption = {};
    // 1 expects a check mark and 0 expects none; a case that leaves it out makes no claim about
    // the mark.
    int checked = -1;
};

// One row of the table test. The setup runs on the cleared baseline, the menu is refreshed, and
// then the expected items are read back; the name only labels a failure.
struct rule_case {
    const char* name;
    std::function<void()> setup;
    std::vector<item_state> expect;
};

// Putting a format Paste does not accept replaces whatever the clipboard held, so the baseline is
// a gray Paste item. The case "clipboard with an unknown format only" relies on this and sets up
// nothing itself.
void empty_clipboard() { gui::put_clipboard_data("application/x-nothing-to-paste", {}); }
void lock_document() { set_menu_check(tag::lock, 1); }
// Each file needs a row in both tables, tied by the same number: for a count of 3 the numbers are
// 1 to 3 and the item tags run from first_recent_file to first_recent_file + 2. The paths are just
// text here; no file is created.
void add_recent_files(int count) {
    for (int i = 0; i < count; ++i) {
        const std::string name = "/tmp/recent" + std::to_string(i) + ".mdr";
        openedmdr_.push_back({i + 1, name, name});
        file4_.push_back({tag::first_recent_file + i, i + 1});
    }
}

// connect_states walks this list, so a Connect item left out of it would go unchecked in the cases
// built from that function.
const std::vector<int> connect_items = {tag::connect_a_b,      tag::connect_multi, tag::connect_reverse,
                                        tag::connect_chain,    tag::connect_loop,  tag::connect_compound,
                                        tag::connect_join,     tag::connect_split};

// Builds the expectation for the whole Connect group from the gray ones alone: a tag not named in
// the argument must be enabled. An empty argument therefore expects all eight enabled, and naming
// five leaves three enabled.
std::vector<item_state> connect_states(std::vector<int> grayed) {
    std::vector<item_state> out;
    for (int t : connect_items)
        out.push_back({t, std::find(grayed.begin(), grayed.end(), t) == grayed.end()});
    return out;
}

class MenuStateRules : public testing_support::document_fixture {
protected:
    window_id frame = no_window;

    // The tables cleared here are shared by the whole program, so they are emptied before the
    // rules are registered and the menu is built. The frame comes last, as the menu is installed
    // on it.
    void SetUp() override {
        document_fixture::SetUp();
        reset_menu_state();
        clear_undo_tables();
        clear_file_state();
        mindarafile_changed_.clear();
        reset_palette_state();
        empty_clipboard();
        register_menu_state_rules();
        // The lock is the Lock item's check mark, as in the program.
        hooks::shell.is_file_locked = [] { return is_file_locked(); };
        // The neutral mode for the other cases; the Recompute cases set 0, which must gray the
        // item, and 2, which must enable it. The table test puts 1 back before each case.
        set_para(para::compute_mode, 1);
        frame = gui::create_window(
            {gui::window_kind::frame, no_window, "menu rules", {0, 0, 640, 480}, false, false, {}});
        // The window is entered as the main instance before its menu is installed, and
        // expect_items later reads the menu of this same window.
        main_inst_.push_back({frame});
        install_main_menu(frame);
    }
    // The frame goes first and the base fixture last, the reverse of SetUp. The shared tables are
    // cleared again so that a later test does not start with this one's state.
    void TearDown() override {
        gui::destroy_window(frame);
        reset_menu_state();
        clear_undo_tables();
        clear_file_state();
        mindarafile_changed_.clear();
        reset_palette_state();
        document_fixture::TearDown();
    }

    // The gray state is checked twice, in the program's own record and in the real menu item,
    // because a rule that updates one without the other would leave the menu and the commands
    // disagreeing. A mismatch does not stop the loop, so one run reports all the wrong items.
    void expect_items(const std::vector<item_state>& items, const char* name) {
        for (const item_state& s : items) {
            SCOPED_TRACE(std::string(name) + ", item " + std::to_string(s.tag));
            EXPECT_EQ(is_menu_enabled(s.tag), s.enabled);
            EXPECT_EQ(gui::menu_item_enabled(frame, s.tag), s.enabled);
            if (!s.caption.empty()) { EXPECT_EQ(gui::menu_item_caption(frame, s.tag), s.caption); }
            if (s.checked != -1) { EXPECT_EQ(gui::menu_item_checked(frame, s.tag), s.checked == 1); }
        }
    }
};

TEST_F(MenuStateRules, EachStateGivesItsItemsTheirGrayCheckAndText) {
    // The order matters. A case with an empty setup often follows one that changed the same items,
    // as "Print dialog closed" follows "Print dialog open", and so shows that nothing stays
    // behind. "empty queues" stands before the case that names steps, since an emptied undo queue
    // can keep the last step's name in its caption.
    const rule_case cases[] = {
        {"nothing marked", [] {},
         {{tag::cut, false}, {tag::copy, false}, {tag::delete_marked, false}, {tag::open_connected, false},
          {tag::select_objects, true}}},
        {"one Link marked", [] { mark_link(1, 2); },
         {{tag::cut, true}, {tag::copy, true}, {tag::delete_marked, true}, {tag::open_connected, true}}},
        {"one Shape marked", [] { mark_shape(4); }, {{tag::copy, true}}},
        {"no Object marked", [] {}, connect_states({})},
        {"one Object marked", [] { mark_object(1); }, connect_states({})},
        {"two Objects marked", [] {
             // With two marks only connect_a_b, connect_loop and connect_compound stay enabled. A
             // third mark, in the next case, turns the group round exactly: those three go gray
             // and the other five come back.
             mark_object(1);
             mark_object(2);
         },
         connect_states({tag::connect_multi, tag::connect_reverse, tag::connect_chain, tag::connect_join,
                         tag::connect_split})},
        {"three Objects marked", [] {
             mark_object(1);
             mark_object(2);
             mark_object(3);
         },
         connect_states({tag::connect_a_b, tag::connect_loop, tag::connect_compound})},
        {"clipboard with an unknown format only", [] {}, {{tag::paste, false}}},
        {"clipboard with text", [] { gui::set_clipboard_text("words"); }, {{tag::paste, true}}},
        {"clipboard with the private block", [] { gui::put_private_clipboard_block(std::vector<std::uint8_t>{1}); },
         {{tag::paste, true}}},
        {"clipboard with a picture", [] { gui::put_clipboard_data("image/png", std::vector<std::uint8_t>{1}); },
         {{tag::paste, true}}},
        {"clipboard with a metafile", [] { gui::put_clipboard_data("image/x-wmf", std::vector<std::uint8_t>{1}); },
         {{tag::paste, true}}},
        {"empty queues", [] {},
         {{tag::undo, false, "&Undo\tCtr+Z"}, {tag::redo, false, "&Redo\tAlt+R"}, {tag::repeat, false}}},
        {"a step to undo and one to redo",
         [] {
             // The name in the row becomes the caption: "Move Object" gives "Undo Move Object",
             // without the ampersand that the plain "&Undo" has.
             undoq_.push_back({0, "Move Object", {}, {}});
             redoq_.push_back({0, "Create Link", {}, {}});
         },
         {{tag::undo, true, "Undo Move Object\tCtr+Z"}, {tag::redo, true, "Redo Create Link\tAlt+R"}}},
        {"a main-menu command remembered",
         [] { prev_menu_cmd_.push_back({main_menu_id, tag::zoom_in, 0, 0, {}}); },
         {{tag::repeat, true, "Repeat (Zoom &In)\tF2"}}},
        {"a list-popup item remembered",
         [] { prev_menu_cmd_.push_back({tag::more_shapes_list, tag::more_shapes_list + 1, 0, 0, {"[More]", "Star"}}); },
         {{tag::repeat, true, "Repeat (Star)\tF2"}}},
        {"unchanged document", [] {}, {{tag::save, false}, {tag::back, false}, {tag::forward, false}}},
        {"changed document with history",
         [] {
             // An empty row is enough, because Save depends on whether the table has a row and not
             // on what the row holds.
             mindarafile_changed_.push_back({});
             backwardmdr_.push_back({1});
             forwardmdr_.push_back({2});
         },
         {{tag::save, true}, {tag::back, true}, {tag::forward, true}}},
        // Saving stays possible while locked, so changes made before the lock are not lost.
        {"locked document with changes",
         [] {
             lock_document();
             mindarafile_changed_.push_back({});
             // The marked Object and the clipboard text would enable Cut, Delete, the Connect
             // items and Paste in an unlocked document, so their gray state here can come only
             // from the lock.
             mark_object(1);
             gui::set_clipboard_text("words");
         },
         {{tag::save, true}, {tag::lock, true, "Lock (On)\tCtr+4", 1}, {tag::cut, false}, {tag::paste, false},
          {tag::delete_marked, false}, {tag::align_left, false}, {tag::connect_a_b, false},
          {tag::hide_shapes, false}, {tag::copy, true}, {tag::select_objects, true}, {tag::show_coordinates, true}}},
        {"unlocked document", [] {}, {{tag::lock, true, "Lock (Off)\tCtr+4", 0}, {tag::align_left, true}}},
        {"check marks", [] { set_menu_check(tag::overview, 1); },
         {{tag::overview, true, "Overview (On)\tCtr+W", 1},
          {tag::hide_links, true, "Hide L&inks (Off)", 0},
          {tag::editor_wordwrap, true, "Editor &Wordwrap (On)", 1}}},
        {"Print dialog open", [] { modelessdlg_inst_.push_back({no_window, print_dialog}); },
         {{tag::zoom_percent, false}, {tag::fit_window, false}, {tag::zoom_full_size, false},
          {tag::zoom_in, true}, {tag::fit_width, true}}},
        {"Print dialog closed", [] {}, {{tag::zoom_percent, true}, {tag::fit_window, true}, {tag::zoom_full_size, true}}},
        {"built-in palette", [] {}, {{tag::reset_colours, false}}},
        {"palette colour 31 changed", [] { set_palette_color(31, get_default_palette_color(31) ^ 0x010101); },
         {{tag::reset_colours, true}}},
        {"compute mode 0", [] { set_para(para::compute_mode, 0); }, {{tag::recompute, false}}},
        {"compute mode 2", [] { set_para(para::compute_mode, 2); }, {{tag::recompute, true}}},
        {"three recent files", [] { add_recent_files(3); }, {{tag::more_files, false}}},
        {"four recent files", [] { add_recent_files(4); }, {{tag::more_files, true}}},
        {"diagram focused", [] {},
         {{tag::find_text, false}, {tag::spell_check, false}, {tag::cascade, false}, {tag::align_left, true},
          {tag::open_hold, false}, {tag::network_session, false}, {tag::network_settings, false},
          {tag::send_to_floppy, false}}},
        {"text window focused", [] { focused_wind_.push_back({no_window, 7}); },
         {{tag::find_text, true}, {tag::select_texts, true}, {tag::align_left, false}, {tag::lock, false},
          {tag::cut, false}, {tag::open_hold, false}, {tag::send_to_floppy, false}}},
        // The text window's own commands stay usable in a locked document.
        {"text window focused, document locked",
         [] {
             // Joins two states that other cases test apart: the lock must not gray the text
             // commands, and the text window's focus must not bring back a diagram command such as
             // clear_view.
             focused_wind_.push_back({no_window, 7});
             lock_document();
         },
         {{tag::replace_text, true}, {tag::spell_check, true}, {tag::clear_view, false}}},
    };
    for (const rule_case& c : cases) {
        // Each case starts from what the previous one left in the menu, as the program's
        // refreshes do: nothing of it may stay.
        marked_obj_.clear();
        // The clearing below has to cover everything the setups touch. A case that changes another
        // table, check mark or parameter needs its reset added here, or the cases after it inherit
        // the change.
        marked_shape_.clear();
        marked_link_.clear();
        undoq_.clear();
        redoq_.clear();
        prev_menu_cmd_.clear();
        mindarafile_changed_.clear();
        backwardmdr_.clear();
        forwardmdr_.clear();
        file4_.clear();
        openedmdr_.clear();
        modelessdlg_inst_.clear();
        focused_wind_.clear();
        // Check marks and parameters are single values and not tables to empty, so the ones the
        // cases change are set back one by one.
        set_menu_check(tag::lock, 0);
        set_menu_check(tag::overview, 0);
        set_para(para::compute_mode, 1);
        reset_palette_state();
        empty_clipboard();
        c.setup();
        // The setups change only the program's state; the menu does not show it until this
        // refresh, so it must stand between the setup and the check.
        hooks::shell.update_menu_states();
        expect_items(c.expect, c.name);
    }
}

TEST_F(MenuStateRules, UndoKeepsTheNameOfTheLastStepUndone) {
    undoq_.push_back({0, "Move Object", {}, {}});
    // This first refresh writes "Undo Move Object" into the menu. Without it there would be no
    // earlier name for the second refresh to keep.
    hooks::shell.update_menu_states();
    // Moves the step from one queue to the other, as undoing it would, which leaves the undo queue
    // empty and the redo queue with the same name.
    redoq_.push_back(undoq_.take(undoq_.first()));
    hooks::shell.update_menu_states();
    expect_items({{tag::undo, false, "Undo Move Object\tCtr+Z"}, {tag::redo, true, "Redo Move Object\tAlt+R"}},
                 "after undoing everything");
}

// The refresh keeps no state: what made an item gray at one opening is gone at the next.
TEST_F(MenuStateRules, ARefreshUndoesTheGraysOfThePrevious) {
    lock_document();
    focused_wind_.push_back({no_window, 7});
    set_palette_color(31, 0);
    hooks::shell.update_menu_states();
    // Proves that the first refresh did gray the item; otherwise finding it enabled at the end
    // would show nothing.
    ASSERT_FALSE(is_menu_enabled(tag::align_left));
    set_menu_check(tag::lock, 0);
    focused_wind_.clear();
    reset_palette_state();
    // Cut is gray with nothing marked, so an Object is marked to make its being enabled depend on
    // the lock and the focus having gone.
    mark_object(1);
    hooks::shell.update_menu_states();
    expect_items({{tag::align_left, true}, {tag::cut, true}, {tag::find_text, false}, {tag::reset_colours, false}},
                 "after the state went back");
    // Only what the rules decide stays in the mirror, each item once.
    std::vector<int> grayed;
    for (const menu_id_row& r : is_disabled_) grayed.push_back(r.menu_id);
    std::vector<int> sorted = grayed;
    std::sort(sorted.begin(), sorted.end());
    // Sorting puts equal ids side by side, so reaching the end means none occurs twice; 3, 7, 7
    // would stop at the first 7.
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    // Checks one direction: an id in the mirror must be gray in the real menu. The opposite, a
    // gray item the mirror lacks, is caught only for the items given to expect_items.
    for (int t : grayed) EXPECT_FALSE(gui::menu_item_enabled(frame, t)) << t;
}

TEST_F(MenuStateRules, ConnectItemsFollowTheCountGiven) {
    // The refs are passed in while nothing is marked, so the result has to come from the number of
    // refs given: two behave like two marked Objects, and one, below, grays nothing.
    set_connect_items_by_count({1, 2});
    expect_items(connect_states({tag::connect_multi, tag::connect_reverse, tag::connect_chain, tag::connect_join,
                                 tag::connect_split}),
                 "two refs");
    set_menu_enabled(0, 1);
    set_connect_items_by_count({1});
    expect_items(connect_states({}), "one ref");
}

}  // namespace
}  // namespace mdr
