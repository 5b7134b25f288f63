// Checklists: index files read with caps and malformed rows skipped, checklist items, the
// word-list lookups, the Checklist dialog that F6 opens (topic filter, kept selections,
// links and Back, Random, Copy, Promote), Open Checklist through the Object action with the
// index kind and its undo, and the Checklist Editor with Add New Checklist, whose writes
// go to the per-user folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "compute/object_actions.h"
#include "document/action_codes.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "editing/undo/undo_commands.h"
#include "platform/gui/clipboard_text.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/message_box.h"
#include "platform/gui/owner_list.h"
#include "platform/registry/settings_file.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_tags.h"
#include "shell/help/help.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/state/change_marks.h"
#include "shell/state/state_tables.h"
#include "support/dialog_actions.h"
#include "support/modal_driver.h"
#include "support/private_settings_folder.h"
#include "support/program_fixture.h"
#include "tools/checklist_dialog.h"
#include "tools/checklist_editor.h"
#include "tools/checklist_index.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;
using lines = std::vector<std::string>;
using testing_support::pick_list_item;

// A standard index of four checklists (A links to B, B to C) and a user index of one.
constexpr const char* standard_index =
    "index_(\"a.l\",\"Alpha\",2,0)\n"
    "index_(\"b.l\",\"Beta\",18,0)\n"
    "index_(\"C.L\",\"Gamma\",16,0)\n"
    "index_(\"gone.l\",\"Missing\",0,0)\n"
    "topic_(1,\"Words\")\n"
    "topic_(2,\"Ideas\")\n"
    "topic_(3,\" \")\n"
    "topic_(4,\"\")\n"
    "topic_(5,\"Single Word\")\n";
// Shares no file name or description with the standard index, so whatever is found here shows
// which of the two indexes was searched.
constexpr const char* user_index = "index_(\"goal.l\",\"Goals\",0,0)\ntopic_(1,\"Mine\")\n";

// Each test gets folders of its own with both indexes and small checklists in them, and the
// program is started on those files. Tests that need other contents overwrite them with write()
// before the step that reads them.
class Checklists : public testing_support::program_fixture {
protected:
    // Must stay above program and user: members are initialized in the order of their declaration,
    // and both of those call folders.file().
    testing_support::private_settings_folder folders{"checklists", {"settings", "user", "program"}};
    std::string program = folders.file("program") + "/";
    // SetUp makes only the program folder, so a file that turns up under this path was put there
    // by the code under test.
    std::string user = folders.file("user") + "/mindara2003/";

    // The whole program runs, on a data folder of the test's own.
    void SetUp() override {
        // The base SetUp comes first and start() last, so that every index and checklist is on
        // disk before the program runs. gone.l is listed in the standard index but never written,
        // which makes it the missing checklist of the tests.
        program_fixture::SetUp();
        fs::create_directories(program);
        write(program + "clist.kba", standard_index);
        write(program + "userlist.kba", user_index);
        write(program + "a.l", "one\n[Beta]\nthree\n");
        write(program + "b.l", "b1\nxGamma]]\nb3\n");
        // The capital name checks lookups that ignore case, and the missing final line feed checks
        // that the last line still counts as an item.
        write(program + "C.L", "c1\nc2");
        write(program + "goal.l", "g1\ng2\n");
        start();
        settle();
        // Boxes logged during the start are dropped here, so box_texts() reports only what the
        // test itself causes.
        gui::clear_box_log();
        // Error boxes go to the fixture's own list instead of the screen. The lambda holds this,
        // so it may be called only while the fixture lives.
        seams::user_output.error_box = [this](const std::string& text, const std::string& title) {
            boxes.push_back(title + ": " + text);
        };
    }
    // Binary mode keeps "\n" and "\r\n" exactly as given. The stream is a temporary, closed at the
    // end of the statement, so the text is in the file before the next line runs.
    static void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    // A file that cannot be opened reads as an empty string, so a test that cares whether the file
    // exists has to ask fs::exists as well.
    static std::string slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    lines boxes;  // the error boxes shown, as "title: text"
    // The error boxes and questions shown since the last call.
    lines box_texts() {
        // A moved-from vector has no promised contents, hence the clear() that follows. Error
        // boxes come before the logged questions in the result, whatever order they were shown in.
        lines out = std::move(boxes);
        boxes.clear();
        for (const gui::box_record& b : gui::box_log()) out.push_back(b.title + ": " + b.text);
        gui::clear_box_log();
        return out;
    }
    // Gives the menu command and lets it finish, then looks the dialog up by its id. The result is
    // no_window if none is open, and the window already there if the dialog was open before.
    static window_id open_dialog() {
        give_command(menu_tag::checklists);
        settle();
        return open_modeless_dialog(checklist_dialog_id).value_or(no_window);
    }
    // A click on an item of the item list: it becomes the caret and its selection toggles.
    static void click_item(window_id dlg, int pos) {
        // The selection has to be noted first, because the calls that move the caret replace it.
        // With item 0 selected, a click on 1 goes through {1} and {} to {0}, then adds 1 for {0,
        // 1}; a second click on 1 would end at {0}.
        const std::vector<int> before = gui::list_selections(dlg, clist_ctl::item_list);
        const bool was = std::find(before.begin(), before.end(), pos) != before.end();
        gui::set_list_selection(dlg, clist_ctl::item_list, pos);  // makes it the caret
        gui::set_list_selection(dlg, clist_ctl::item_list, std::nullopt);
        for (int i : before)
            if (i != pos) gui::select_list_item(dlg, clist_ctl::item_list, i, true);
        if (!was) gui::select_list_item(dlg, clist_ctl::item_list, pos, true);
        // Sent last, so that the dialog handles the change with the finished selection in place
        // and not one of the steps above.
        gui::event e;
        e.kind = gui::event_kind::control;
        e.control_id = clist_ctl::item_list;
        e.notify = gui::notify_code::selection_changed;
        gui::send_event(dlg, e);
    }
};

// The numbers documents, settings and help files share with other programs' copies.
TEST_F(Checklists, TheCodesStoredAndTheHelpTopicsStayPut) {
    // The expected values are written out as numbers on purpose: comparing a constant with itself
    // would not notice a renumbering.
    EXPECT_EQ(para::checklist_topics, 15);
    EXPECT_EQ(para::checklist_index_kind, 16);
    EXPECT_EQ(menu_tag::checklists, 11215);
    EXPECT_EQ(checklist_dialog_id, 10725);
    EXPECT_EQ(checklist_editor_dialog_id, 10757);
    EXPECT_EQ(add_checklist_dialog_id, 10784);
    const window_id dlg = open_dialog();
    ASSERT_NE(dlg, no_window);
    gui::click_control(dlg, clist_ctl::help_button);
    EXPECT_EQ(last_help_topic(), 77);
    gui::click_control(dlg, gui::cancel_id);
    // The editor is modal, so opening it does not return until it is closed. The driver therefore
    // takes two functions: the first acts on the editor once it is up and ends by closing it, the
    // second opens it.
    testing_support::modal_driver driver;
    driver.run(checklist_editor_dialog_id,
               [](window_id editor) {
                   gui::click_control(editor, editor_ctl::help_button);
                   gui::click_control(editor, gui::cancel_id);
               },
               [] {
                   open_checklist_editor(no_window);
                   return 0;
               });
    EXPECT_EQ(last_help_topic(), 120);
}

// ---------------------------------------------------------------- Index and checklist files

TEST_F(Checklists, MalformedIndexRowsAreSkippedAndTheRestKeepsItsOrder) {
    // Two checklists and one topic survive. A relative name with a folder, a name with ".." even
    // in an absolute path, an empty name, a row without its closing bracket and topics 0 and 17
    // are dropped. An absolute path without ".." is accepted, and so is a row that ends in "\r\n".
    write(program + "clist.kba",
          "index_(\"First.L\",\"First\",1,0)\n"
          "index_(\"wide.l\",\"Wide mask\",70000,0)\n"   // a mask above 16 bits
          "index_(\"../up.l\",\"Climbs\",1,0)\n"
          "index_(\"sub/x.l\",\"In a folder\",1,0)\n"
          "index_(\"/abs/../etc.l\",\"Climbs too\",1,0)\n"
          "index_(\"\",\"No name\",1,0)\n"
          "index_(\"broken.l\",\"No end\",1,0\n"
          "\x01\x02\xff garbage (\"\n"
          "topic_(17,\"Too far\")\n"
          "topic_(0,\"Too low\")\n"
          "index_(\"/abs/last.l\",\"Absolute\",3,7)\r\n"
          "topic_(2,\"Two\")\n");
    // Skipped rows do not make the load fail; it still returns true, and no box is shown.
    ASSERT_TRUE(load_checklist_index());
    lines files;
    for (const index_row& r : index_) files.push_back(r.file);
    EXPECT_EQ(files, (lines{"First.L", "/abs/last.l"}));
    ASSERT_EQ(topic_.size(), 1u);
    EXPECT_EQ(topic_[topic_.first()].number, 2);
    // File names are looked up ignoring case, and keep their own for the file access.
    ASSERT_NE(find_index_file("first.l"), nullptr);
    EXPECT_EQ(find_index_file("FIRST.l")->description, "First");
    EXPECT_TRUE(box_texts().empty());
}

TEST_F(Checklists, AnIndexTooLargeOrNotAFileIsReportedAndAMissingOneIsEmptyAndNotMade) {
    // No index file at all counts as success with no rows, and loading must not create one in
    // either folder.
    fs::remove(program + "clist.kba");
    EXPECT_TRUE(load_checklist_index());
    EXPECT_TRUE(index_.empty());
    EXPECT_FALSE(fs::exists(program + "clist.kba"));
    EXPECT_FALSE(fs::exists(user + "clist.kba"));

    // 10 MB of bytes that are no rows: all skipped, quietly.
    std::string noise(10u << 20, '\0');
    // A fixed formula instead of random bytes, so a failure comes back with the same input on the
    // next run.
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 13);
    write(program + "clist.kba", noise);
    EXPECT_TRUE(load_checklist_index());
    EXPECT_TRUE(index_.empty());
    EXPECT_TRUE(box_texts().empty());

    // Valid rows padded with line feeds to one byte over the limit, so only the size can be the
    // reason for the refusal. The 10 MB of noise above was still within the limit, since that load
    // succeeded.
    std::string big = standard_index;
    big.resize(max_checklist_file_size + 1, '\n');
    write(program + "clist.kba", big);
    clear_checklist_index();
    EXPECT_FALSE(load_checklist_index());
    fs::remove(program + "clist.kba");
    // A folder under the index's name exists but cannot be read as a file, which must be an error
    // and not be taken for a missing index.
    fs::create_directory(program + "clist.kba");
    clear_checklist_index();
    EXPECT_FALSE(load_checklist_index());
    const lines boxes = box_texts();
    ASSERT_EQ(boxes.size(), 2u);
    // rfind(text, 0) == 0 tests that the string starts with text; the error number after "ErrNo="
    // is left open.
    EXPECT_EQ(boxes[0].rfind("Error: Loading " + program + "clist.kba ErrNo=", 0), 0u) << boxes[0];
}

TEST_F(Checklists, ChecklistItemsFollowTheLineFeedsAndAMissingFileIsNamedNotMade) {
    // A final line feed adds no empty item, but blank lines before it are kept. The carriage
    // return of "\r\n" is dropped and a last line without a line feed counts. The explicit lengths
    // 8 and 7 are needed for the zero byte, where a plain literal would end the string at "bin".
    struct item_case {
        std::string text;
        lines items;
    } cases[] = {
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"\n\nz\n", {"", "", "z"}},
        {"", {}},
        {std::string("bin\0ary\n", 8), {std::string("bin\0ary", 7)}},
    };
    for (const item_case& c : cases) {
        write(program + "t.l", c.text);
        EXPECT_EQ(read_checklist_items("t.l"), c.items) << c.text;
    }
    // A checklist that cannot be read gives one item that says so, with the name as it was asked
    // for, so the list has something to show.
    EXPECT_EQ(read_checklist_items("none.l"), lines{"none.l not found"});
    EXPECT_EQ(read_checklist_items("/nowhere/none.l"), lines{"/nowhere/none.l not found"});
    EXPECT_EQ(read_checklist_items("../a.l"), lines{"../a.l not found"});
    EXPECT_FALSE(fs::exists(program + "none.l"));

    // Five lines more than the cap: the list is cut at the cap and the file is not refused.
    std::string many;
    for (std::size_t i = 0; i < max_checklist_rows + 5; ++i) many += "w\n";
    write(program + "t.l", many);
    EXPECT_EQ(read_checklist_items("t.l").size(), max_checklist_rows);
}

TEST_F(Checklists, SingleWordListsAndTheFileOfADescription) {
    // Topic n is bit n-1 of the mask. "Single Word" is topic 5, so its bit is 16: Beta (18 = 16 +
    // 2) and Gamma (16) carry it, Alpha (2) and Missing (0) do not.
    EXPECT_EQ(single_word_checklists(), (lines{"Beta", "Gamma"}));
    // Descriptions match in any case, but the file name comes back as the index spells it.
    EXPECT_EQ(checklist_file_for("gamma"), "C.L");
    EXPECT_EQ(checklist_file_for("Beta"), "b.l");
    EXPECT_EQ(checklist_file_for("Delta"), std::nullopt);
    EXPECT_EQ(checklist_file_for(""), "");
    // The lookups leave no rows loaded, so the next one reads the file again. That is why the
    // index written below takes effect without a clear.
    EXPECT_TRUE(index_.empty());

    // Without a "Single Word" topic every checklist is a word list; with one that no
    // checklist carries, none is.
    write(program + "clist.kba", "index_(\"a.l\",\"Alpha\",1,0)\nindex_(\"b.l\",\"Beta\",0,0)\n");
    EXPECT_EQ(single_word_checklists(), (lines{"Alpha", "Beta"}));
    clear_checklist_index();
    // Alpha's mask 1 is topic 1 and topic 9 would be bit 256, so the word-list topic exists here
    // but no checklist has it.
    write(program + "clist.kba", "index_(\"a.l\",\"Alpha\",1,0)\ntopic_(9,\"Single Word\")\n");
    EXPECT_EQ(single_word_checklists(), lines{});
    EXPECT_EQ(topic_label("", 4), "Topic 4");
    EXPECT_EQ(topic_label("Mine", 4), "Mine");
}

// ---------------------------------------------------------------- The Checklist dialog

TEST_F(Checklists, F6FiltersByTopicAndKeepsEachChecklistsSelection) {
    using namespace clist_ctl;
    const window_id dlg = open_dialog();
    ASSERT_NE(dlg, no_window);
    EXPECT_EQ(gui::list_items(dlg, checklist_list), (lines{"Alpha", "Beta", "Gamma", "Missing"}));
    EXPECT_EQ(gui::window_title(dlg), "Checklists - Alpha");
    EXPECT_EQ(gui::list_items(dlg, item_list), (lines{"one", "[Beta]", "three"}));
    // "Above" counts the checklists in the upper list and "below" the items of the one shown.
    EXPECT_EQ(gui::get_control_text(dlg, total_above), "Total above = 4");
    EXPECT_EQ(gui::get_control_text(dlg, total_below), "Total below = 3    Selected = 0");
    // Both buttons are off at this point, with no item selected and no link followed yet.
    EXPECT_FALSE(gui::is_control_enabled(dlg, promote_button));
    EXPECT_FALSE(gui::is_control_enabled(dlg, back_button));
    // Topic boxes: "*" before the shown checklist's topics, a blank topic disabled, an
    // empty name read as "*" alone once shown.
    EXPECT_EQ(gui::get_control_text(dlg, first_topic_box + 1), "*Ideas");
    EXPECT_EQ(gui::get_control_text(dlg, first_topic_box), "Words");
    EXPECT_FALSE(gui::is_control_enabled(dlg, first_topic_box + 2));
    EXPECT_TRUE(gui::is_control_enabled(dlg, first_topic_box + 3));

    // Select All keeps the selection under the file's name; Clear All leaves the empty list.
    gui::click_control(dlg, select_all_button);
    // Selections are stored as zero-based positions in the item list, not as the item texts.
    EXPECT_EQ(regi_get_list("a.l"), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(gui::get_control_text(dlg, total_below), "Total below = 3    Selected = 3");
    gui::click_control(dlg, clear_all_button);
    // Clearing stores an empty list under the name and does not remove the setting.
    EXPECT_EQ(read_setting("a.l"), "[]");
    gui::select_list_item(dlg, item_list, 2, true);
    pick_list_item(dlg, checklist_list, 3);  // leaving Alpha stores its selection
    EXPECT_EQ(regi_get_list("a.l"), std::vector<int>{2});
    EXPECT_EQ(gui::list_items(dlg, item_list), lines{"gone.l not found"});
    // A stored selection beyond the items selects only those that exist.
    regi_set_list("c.l", {1, 5, -1});
    pick_list_item(dlg, checklist_list, 2);
    EXPECT_EQ(gui::list_selections(dlg, item_list), std::vector<int>{1});
    pick_list_item(dlg, checklist_list, 0);
    EXPECT_EQ(gui::list_selections(dlg, item_list), std::vector<int>{2});

    // Topics 2 and 5 checked: only checklists carrying both.
    gui::click_control(dlg, first_topic_box + 1);
    EXPECT_EQ(gui::list_items(dlg, checklist_list), (lines{"Alpha", "Beta"}));
    // The filter is now 2 + 16 = 18 (0x12), and a checklist stays only if its mask has all of
    // those bits. Alpha has 2 alone and drops out; Beta is 18 and stays.
    gui::click_control(dlg, first_topic_box + 4);
    EXPECT_EQ(gui::list_items(dlg, checklist_list), lines{"Beta"});
    EXPECT_EQ(get_para(para::checklist_topics), 0x12);
    // With both boxes off the filter is 0, which lets every checklist through, including Missing,
    // whose mask is 0.
    gui::click_control(dlg, first_topic_box + 1);
    gui::click_control(dlg, first_topic_box + 4);
    EXPECT_EQ(gui::list_count(dlg, checklist_list), 4);

    // Closing remembers the checklist chosen; opening again shows it; a second F6 while
    // open changes nothing.
    pick_list_item(dlg, checklist_list, 1);
    gui::click_control(dlg, gui::cancel_id);
    settle();
    EXPECT_FALSE(open_modeless_dialog(checklist_dialog_id));
    const window_id again = open_dialog();
    EXPECT_EQ(gui::window_title(again), "Checklists - Beta");
    // Gamma is picked so that it differs from the checklist remembered at closing. If the second
    // F6 showed the dialog afresh, the title could go back to Beta.
    pick_list_item(again, checklist_list, 2);
    EXPECT_EQ(open_dialog(), again);
    EXPECT_EQ(gui::window_title(again), "Checklists - Gamma");
    EXPECT_TRUE(box_texts().empty());
}

TEST_F(Checklists, LinksAreFollowedAndBackReturnsInTheOrderTheyWereTaken) {
    using namespace clist_ctl;
    const window_id dlg = open_dialog();
    ASSERT_NE(dlg, no_window);
    click_item(dlg, 0);  // no link: only the totals change
    EXPECT_EQ(gui::get_control_text(dlg, total_below), "Total below = 3    Selected = 1");
    // The text between the brackets is looked up as a description in the index, so following
    // "[Beta]" shows b.l.
    click_item(dlg, 1);  // "[Beta]"
    EXPECT_EQ(gui::window_title(dlg), "Checklists - Beta");
    // Item 0 was selected by the click before and stays stored for Alpha. Position 1 is left out,
    // so coming back to Alpha does not find the link selected.
    EXPECT_EQ(regi_get_list("a.l"), std::vector<int>{0});  // the link line itself not kept
    click_item(dlg, 1);  // "xGamma]]": first character dropped, every trailing "]" too
    EXPECT_EQ(gui::window_title(dlg), "Checklists - Gamma");
    EXPECT_EQ(gui::list_items(dlg, item_list), (lines{"c1", "c2"}));
    EXPECT_TRUE(gui::is_control_enabled(dlg, back_button));
    // The checklists left behind form a queue, not a stack. Alpha was left first and Beta second,
    // so Back from Gamma goes to Alpha and then to Beta, using up one entry each time.
    gui::click_control(dlg, back_button);
    EXPECT_EQ(gui::window_title(dlg), "Checklists - Alpha");
    gui::click_control(dlg, back_button);
    EXPECT_EQ(gui::window_title(dlg), "Checklists - Beta");
    EXPECT_TRUE(back_file_.empty());
}

TEST_F(Checklists, RandomCopyAndPromoteToChildObjects) {
    using namespace clist_ctl;
    // Written before the dialog opens, so that Alpha shows these eight items instead of the three
    // from SetUp.
    write(program + "a.l", "i0\ni1\ni2\ni3\ni4\ni5\ni6\ni7\n");
    const window_id dlg = open_dialog();
    ASSERT_NE(dlg, no_window);
    // Which item comes up is left to chance, so only the count is checked: each click must replace
    // the previous pick and not add to it.
    for (int turn = 0; turn < 5; ++turn) {
        gui::click_control(dlg, random_button);
        EXPECT_EQ(gui::list_selections(dlg, item_list).size(), 1u);
    }
    gui::set_list_selection(dlg, item_list, std::nullopt);
    gui::click_control(dlg, copy_button);  // nothing selected: every line
    // Lines are joined with "\r\n" and nothing follows the last one.
    EXPECT_EQ(gui::clipboard_text(), "i0\r\ni1\r\ni2\r\ni3\r\ni4\r\ni5\r\ni6\r\ni7");

    for (int i : {2, 5, 7}) gui::select_list_item(dlg, item_list, i, true);
    gui::click_control(dlg, copy_button);
    EXPECT_EQ(gui::clipboard_text(), "i2\r\ni5\r\ni7");
    // Without a marked Object there is no parent for the children. Promote then says so and leaves
    // the three items selected, so the user can mark one and try again.
    marked_obj_.clear();
    gui::click_control(dlg, promote_button);
    EXPECT_EQ(box_texts(), lines{"Promote: Mark an Object first"});
    EXPECT_EQ(gui::list_selections(dlg, item_list).size(), 3u);

    // Objects and Links are emptied so that the counts below cover only the parent and what
    // Promote makes.
    j_.clear();
    b_.clear();
    object_row parent;
    parent.ref = 1;
    parent.id = "Parent";
    parent.level = 1;
    j_.push_back(parent);
    marked_obj_.push_back({1});
    gui::click_control(dlg, promote_button);
    lines children;
    for (const object_row& o : j_)
        if (o.ref != 1) children.push_back(o.id);
    // The size is checked apart from the names because the set below would hide a child made
    // twice. The set itself leaves the order of the children open.
    EXPECT_EQ(children.size(), 3u);
    EXPECT_EQ(std::set<std::string>(children.begin(), children.end()), (std::set<std::string>{"i2", "i5", "i7"}));
    // One Link for each child, three in all.
    EXPECT_EQ(b_.size(), 3u);
    // A successful Promote clears the selection, unlike the refused one above.
    EXPECT_TRUE(gui::list_selections(dlg, item_list).empty());
}

// ---------------------------------------------------------------- Open Checklist and the index kind

TEST_F(Checklists, OpenChecklistSwitchesTheIndexKindUndoablyAndLeavesTheDocumentWhenNotFound) {
    // Topics 1 and 2 are checked, a filter that would hide Missing with its mask of 0. Open
    // Checklist has to reset the filter to 0 so that the checklist it opens is in the list.
    set_para(para::checklist_topics, 3);
    take_change_marks();
    // A row in the index is enough: gone.l has no file, and the dialog still opens on it.
    run_object_action(action_code::open_checklist, 0, "GONE.L");  // the standard index, any case
    settle();
    const std::optional<window_id> dlg = open_modeless_dialog(checklist_dialog_id);
    ASSERT_TRUE(dlg);
    EXPECT_EQ(gui::window_title(*dlg), "Checklists - Missing");
    EXPECT_EQ(get_para(para::checklist_topics), 0);
    gui::click_control(*dlg, gui::cancel_id);
    settle();

    // In the user's index only: the document takes that kind, as one undoable step.
    run_object_action(action_code::open_checklist, 0, "C:\\folder\\goal.l");
    settle();
    EXPECT_EQ(get_para(para::checklist_index_kind), 1);
    const std::optional<window_id> user_dlg = open_modeless_dialog(checklist_dialog_id);
    ASSERT_TRUE(user_dlg);
    EXPECT_EQ(gui::window_title(*user_dlg), "Checklists - Goals");
    EXPECT_EQ(gui::get_check(*user_dlg, clist_ctl::user_button), 1);
    gui::click_control(*user_dlg, gui::cancel_id);
    settle();
    undo_menu_command();
    EXPECT_EQ(get_para(para::checklist_index_kind), 0);
    redo_menu_command();
    EXPECT_EQ(get_para(para::checklist_index_kind), 1);
    // Puts the kind back to 0, which the last part of the test takes as its starting point.
    undo_menu_command();

    // In neither: the message, and the kind, the filter and the document as they were.
    set_para(para::checklist_topics, 5);
    // Setting the filter may leave change marks of its own. Taking them here means the check at
    // the end sees only what the failed opens did.
    take_change_marks();
    // Both names give the same message because the folder is dropped before the search, and so it
    // does not appear in the box.
    for (const std::string name : {"nowhere.l", "/home/x/nowhere.l"}) {
        run_object_action(action_code::open_checklist, 0, name);
        EXPECT_EQ(box_texts(), lines{"Checklist Index: Cannot find nowhere.l in Checklist Index file"});
    }
    EXPECT_EQ(get_para(para::checklist_index_kind), 0);
    EXPECT_EQ(get_para(para::checklist_topics), 5);
    EXPECT_FALSE(take_change_marks().document);
    EXPECT_FALSE(open_modeless_dialog(checklist_dialog_id));
}

TEST_F(Checklists, TheKindButtonsChangeTheIndexShownAsAnUndoableStep) {
    using namespace clist_ctl;
    const window_id dlg = open_dialog();
    ASSERT_NE(dlg, no_window);
    gui::click_control(dlg, user_button);
    EXPECT_EQ(get_para(para::checklist_index_kind), 1);
    EXPECT_EQ(gui::list_items(dlg, checklist_list), lines{"Goals"});
    EXPECT_EQ(gui::get_control_text(dlg, first_topic_box), "Mine");
    // The button's change is on the document's undo list, so Undo reaches it while the dialog is
    // still open.
    undo_menu_command();
    EXPECT_EQ(get_para(para::checklist_index_kind), 0);
    // The undo has already set the kind to 0, so this click asks for the kind the document has;
    // the dialog must list the four standard checklists all the same.
    gui::click_control(dlg, standard_button);
    EXPECT_EQ(gui::list_count(dlg, checklist_list), 4);
}

// ---------------------------------------------------------------- The Checklist Editor

TEST_F(Checklists, EditorEditsAreWrittenOnlyOnSaveAndThenToTheUsersCopy) {
    using namespace editor_ctl;
    // Kept to compare with after both runs: neither Cancel nor Save may change the installed
    // index.
    const std::string installed = slurp(program + "clist.kba");
    // The editor opens on the checklist named in curr_file_, here Beta.
    curr_file_.clear();
    curr_file_.push_back({"b.l"});
    testing_support::modal_driver cancel;
    cancel.run(checklist_editor_dialog_id,
               [](window_id dlg) {
                   EXPECT_EQ(gui::list_items(dlg, file_combo), (lines{"a.l", "b.l", "C.L", "gone.l"}));
                   EXPECT_EQ(gui::get_control_text(dlg, description), "Beta");
                   EXPECT_EQ(gui::get_check(dlg, first_topic_box + 1), 1);
                   EXPECT_EQ(gui::get_control_text(dlg, first_topic_box + 4), "Single Word");
                   gui::set_control_text(dlg, description, "Beta two");
                   // The change notice is sent by hand after the text is set, so that the editor
                   // handles the new description as it would typed text.
                   gui::event typed;
                   typed.kind = gui::event_kind::control;
                   typed.control_id = description;
                   typed.notify = gui::notify_code::text_changed;
                   gui::send_event(dlg, typed);
                   // An edit goes into index_ at once, before any save, and moves its row to the
                   // front.
                   EXPECT_EQ(index_[index_.first()].description, "Beta two");  // moved to the front
                   gui::click_control(dlg, gui::cancel_id);
               },
               [] {
                   open_checklist_editor(no_window);
                   return 0;
               });
    // Cancel drops the rows in memory along with the edit, so the next use reads the index from
    // disk again and finds "Beta" unchanged.
    EXPECT_TRUE(index_.empty());
    EXPECT_EQ(slurp(program + "clist.kba"), installed);
    EXPECT_FALSE(fs::exists(user + "clist.kba"));

    testing_support::modal_driver save;
    save.run(checklist_editor_dialog_id,
             [](window_id dlg) {
                 // Topic 1 is bit 1, so Beta's mask goes from 18 to 19, the value expected in the
                 // written row.
                 gui::click_control(dlg, first_topic_box);  // Beta now carries topic 1 too
                 gui::click_control(dlg, gui::ok_id);
             },
             [] {
                 open_checklist_editor(no_window);
                 return 0;
             });
    EXPECT_EQ(slurp(program + "clist.kba"), installed);
    const std::string written = slurp(user + "clist.kba");
    // The edited row comes first and the others follow in their old order, each ending in "\r\n".
    EXPECT_EQ(written.rfind("index_(\"b.l\",\"Beta\",19,0)\r\nindex_(\"a.l\"", 0), 0u) << written;
    // Save writes topics up to 16, although the index it read stopped at 5.
    EXPECT_NE(written.find("topic_(16,\"\")\r\n"), std::string::npos);
    EXPECT_NE(written.find("topic_(4,\"\")\r\ntopic_(5,\"Single Word\")"), std::string::npos);
    // From now on the user's copy is the index read.
    clear_checklist_index();
    // The path is chosen by which file exists: once there is a copy in the user's folder it is
    // read in place of the installed one.
    EXPECT_EQ(checklist_index_file(), user + "clist.kba");
    ASSERT_TRUE(load_checklist_index());
    EXPECT_EQ(index_[index_.first()].topic_mask, 19);
    EXPECT_TRUE(box_texts().empty());
}

// Regression: the topic boxes were labelled only when a checklist was shown, and Save
// Changes writes the labels as the topic names, so saving without one blanked every name.
TEST_F(Checklists, SaveChangesWithoutAChecklistShownKeepsTheTopicNames) {
    // With no current checklist the editor opens with nothing chosen in its file list, the state
    // this test needs.
    curr_file_.clear();
    testing_support::modal_driver driver;
    driver.run(checklist_editor_dialog_id,
               [](window_id dlg) {
                   EXPECT_EQ(gui::list_selection(dlg, editor_ctl::file_combo), std::nullopt);
                   gui::click_control(dlg, gui::ok_id);
               },
               [] {
                   open_checklist_editor(no_window);
                   return 0;
               });
    const std::string written = slurp(user + "clist.kba");
    // Topic 3's single blank has to survive as well, since a blank name is what disables its box
    // in the Checklist dialog.
    EXPECT_NE(written.find("topic_(1,\"Words\")\r\ntopic_(2,\"Ideas\")\r\ntopic_(3,\" \")"), std::string::npos) << written;
    EXPECT_NE(written.find("topic_(5,\"Single Word\")"), std::string::npos);
}

TEST_F(Checklists, AddNewChecklistRefusesBadNamesAndDuplicatesAndMakesTheFileInTheUsersFolder) {
    using namespace editor_ctl;
    // Each row fails one check and passes those before it: the form of the name, then a
    // description being given, then the name being new, then the description being new. A.L
    // clashes with a.l because names are compared ignoring case, and 256 letters are refused for
    // length alone.
    struct refusal {
        std::string name, description, box;
    } refusals[] = {
        {"", "Text", "Error: Filename  must be a file name without a folder"},
        {"../evil.l", "Text", "Error: Filename ../evil.l must be a file name without a folder"},
        {"sub/x.l", "Text", "Error: Filename sub/x.l must be a file name without a folder"},
        {"..", "Text", "Error: Filename .. must be a file name without a folder"},
        {std::string(256, 'n'), "Text", "Error: Filename " + std::string(256, 'n') + " must be a file name without a folder"},
        {"new.l", "", "Error: Enter a file description"},
        {"A.L", "Fresh", "Error: Filename A.L already exists"},
        {"new.l", "Alpha", "Error: File description Alpha already exists"},
    };
    // Loaded up front so that index_ holds the four standard rows, which are counted after the
    // refusals to show that none of them added one.
    load_checklist_index();
    testing_support::modal_driver driver;
    driver.run(add_checklist_dialog_id,
               [&](window_id dlg) {
                   // A refused OK leaves the dialog open, so one window serves for every case.
                   // box_texts() empties the log each time, so each comparison sees one box.
                   for (const refusal& r : refusals) {
                       gui::set_control_text(dlg, new_file_name, r.name);
                       gui::set_control_text(dlg, new_description, r.description);
                       gui::click_control(dlg, gui::ok_id);
                       EXPECT_EQ(box_texts(), lines{r.box});
                   }
                   EXPECT_EQ(index_.size(), 4u);
                   gui::set_control_text(dlg, new_file_name, "New.l");
                   gui::set_control_text(dlg, new_description, "Fresh");
                   gui::click_control(dlg, gui::ok_id);
               },
               [] {
                   open_add_checklist(no_window);
                   return 0;
               });
    // The new row goes to the front of the index, with no topics.
    EXPECT_EQ(index_[index_.first()].file, "New.l");
    EXPECT_EQ(index_[index_.first()].topic_mask, 0);
    EXPECT_TRUE(fs::exists(user + "New.l"));
    EXPECT_FALSE(fs::exists(program + "New.l"));
    // The index is written to the user's folder as soon as OK is accepted, with no separate save.
    EXPECT_EQ(slurp(user + "clist.kba").rfind("index_(\"New.l\",\"Fresh\",0,0)\r\n", 0), 0u);
    EXPECT_FALSE(fs::exists(folders.file("program") + "/../evil.l"));

    // Delete File: the row goes, the file stays.
    curr_file_.clear();
    curr_file_.push_back({"New.l"});
    // The answer must be waiting before Delete is clicked, because the question is put during that
    // click.
    gui::script_answer(gui::answer_button(gui::box_answer::yes));
    testing_support::modal_driver editor;
    editor.run(checklist_editor_dialog_id,
               [](window_id dlg) {
                   EXPECT_EQ(gui::get_control_text(dlg, description), "Fresh");
                   gui::click_control(dlg, delete_button);
                   // Cancel does not bring the row back: Delete has already written the index,
                   // unlike the description and topic edits, which wait for Save.
                   gui::click_control(dlg, gui::cancel_id);
               },
               [] {
                   open_checklist_editor(no_window);
                   return 0;
               });
    EXPECT_EQ(box_texts(), lines{"Delete Checklist: Delete New.l ?"});
    EXPECT_EQ(slurp(user + "clist.kba").find("New.l"), std::string::npos);
    EXPECT_TRUE(fs::exists(user + "New.l"));
}

TEST_F(Checklists, EditFileOpensTheUsersCopyOfAnInstalledChecklist) {
    using namespace editor_ctl;
    curr_file_.clear();
    curr_file_.push_back({"a.l"});
    // Stored positions may no longer fit once the lines of the file are edited, so Edit File is
    // expected to reset this selection to an empty list.
    regi_set_list("a.l", {1});
    testing_support::modal_driver driver;
    driver.run(checklist_editor_dialog_id, [](window_id dlg) { gui::click_control(dlg, edit_button); },
               [] {
                   open_checklist_editor(no_window);
                   return 0;
               });
    settle();
    // The installed checklist is copied to the user's folder byte for byte and stays where it was;
    // the copy is the one to be edited.
    EXPECT_EQ(slurp(user + "a.l"), slurp(program + "a.l"));
    EXPECT_EQ(read_setting("a.l"), "[]");
    EXPECT_FALSE(wind_inst_.empty());
}

}  // namespace
}  // namespace mdr
