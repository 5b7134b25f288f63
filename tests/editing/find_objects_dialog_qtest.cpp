// Find Objects driven as the user would: it searches the document in memory as it stands (no
// question, nothing reloaded), the folder's other files in tables of their own with one box
// for the files it cannot read, sorts by the mask with the 500-row rule, goes to the Object of
// a row (asking to save before another file replaces a changed document), and replaces the
// text in the listed Objects as one undo step.
#include "entities/find_objects_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "controls/list_view.h"
#include "document/records.h"
#include "editing/undo/undo.h"
#include "files/file_state.h"
#include "files/workflow.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/host_controls.h"
#include "platform/gui/list_control.h"
#include "platform/gui/message_box.h"
#include "render/object_action_hooks.h"
#include "shell/seams.h"
#include "shell/state/change_marks.h"
#include "shell/state/state_tables.h"
#include "support/diagram_support.h"
#include "support/program_reset.h"
#include "support/temp_folder.h"
#include "support/undo_steps.h"
#include "viewport/view_state.h"

namespace mdr {
using namespace find_objects;
namespace {

// Gives one j_ record as file text, ended by CR LF. Only ref, id, level and contents vary; the
// other fields are the same in each record. id and contents go in unescaped, so a quote inside
// them would end the string early.
std::string object_line(int ref, const std::string& id, int level, const std::string& contents = "") {
    return "j_(" + std::to_string(ref) + ",\"" + id + "\"," + std::to_string(level) +
           ",0,0,2,0,161,15,8193,0,0,\"" + contents + "\")\r\n";
}

// Fixture that runs the real dialog over a temporary folder. Error boxes land in boxes instead of
// on the screen, while questions are answered from the scripted answers and logged in
// gui::box_log().
class FindObjectsDialog : public testing::Test {
protected:
    testing_support::temp_folder folder{"find-objects-dialog"};
    window_id view = no_window;
    std::vector<std::string> boxes;
    std::string current_path;

    // State is reset before the window rows are added, so each test begins with one frame. filter_
    // is cleared by hand because it outlives the dialog, as the closing test shows; a Find text
    // left from one test would shorten the lists of the next.
    void SetUp() override {
        testing_support::reset_program_state();
        gui::clear_scripted_answers();
        gui::clear_box_log();
        register_document_workflow();
        filter_ = {};
        // Stored as "title: text", the form the sorting test compares. The lambda holds this, so
        // it belongs to the lifetime of one fixture.
        seams::user_output.error_box = [this](const std::string& text, const std::string& title) {
            boxes.push_back(title + ": " + text);
        };
        view = testing_support::frame_window(1000, 800);
        // One frame window serves both as the view and as the main window.
        view_inst_.push_back({view});
        main_inst_.push_back({view});
    }
    // The dialog goes before the view it was opened on, and pending events run before the state is
    // reset, so that late window messages still find their tables. Scripted answers a test did not
    // use up are dropped here.
    void TearDown() override {
        if (const std::optional<window_id> dlg = find_objects_window()) gui::destroy_window(*dlg);
        gui::destroy_window(view);
        gui::process_pending_events();
        gui::clear_scripted_answers();
        testing_support::reset_program_state();
    }

    std::string write(const std::string& name, const std::string& text) {
        const std::string path = folder.file(name);
        // Binary mode keeps "\r\n" as written; text mode on Windows would turn it into "\r\r\n".
        // The unnamed stream closes at the end of the statement, so the file is complete when the
        // path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Opens name (written with the given Object lines) as the current document.
    void open_current(const std::string& name, const std::string& objects) {
        // The path is kept in current_path for later comparison with current_file_name(). A failed
        // ASSERT leaves only this helper, not the test that called it.
        current_path = write(name, objects + "p_(350,20310)\r\n");
        ASSERT_EQ(open_document_file(current_path), 1);
    }
    // A dialog that did not open is recorded as a failure, but the test goes on with no_window.
    window_id open() {
        open_find_objects(view);
        const std::optional<window_id> dlg = find_objects_window();
        EXPECT_TRUE(dlg);
        return dlg.value_or(no_window);
    }
    static window_id host(window_id dlg) { return gui::host_window(dlg, find_ctl::list); }
    // Every row as shown: its texts joined by "|".
    static std::vector<std::string> rows(window_id dlg) {
        // Rows are read by position and items by id, so each position is first turned into the id
        // of the item now standing there. After a sort the result is therefore the order on show.
        std::vector<std::string> out;
        const window_id h = host(dlg);
        for (int r = 0; r < lv_get_item_count(h); ++r) {
            const lv_item item = lv_get_item(h, *lv_get_item_id(h, r));
            std::string line = item.text;
            for (const std::string& s : item.sub_texts) line += "|" + s;
            out.push_back(line);
        }
        return out;
    }
    // Cuts each row at its first "|", which leaves the ID column. An ID that itself held a "|"
    // would be shortened.
    static std::vector<std::string> labels(window_id dlg) {
        std::vector<std::string> out;
        for (const std::string& r : rows(dlg)) out.push_back(r.substr(0, r.find('|')));
        return out;
    }
    // Gives the first row with that label. Without a match the result equals the number of rows,
    // which is no valid row, so callers must ask for a label that is listed.
    static int row_of_label(window_id dlg, const std::string& label) {
        const std::vector<std::string> l = labels(dlg);
        return static_cast<int>(std::find(l.begin(), l.end(), label) - l.begin());
    }
    // The lv_ functions take the host window, while gui:: clicks need the list control inside it;
    // this gives the latter.
    static window_id list(window_id dlg) { return *lv_get_control_window(host(dlg)); }
    // Follows the order of the j_ table, not the order of the list, so it also shows that the
    // dialog left the table as it was.
    std::vector<std::string> ids_in_memory() const {
        std::vector<std::string> out;
        for (const object_row& o : j_) out.push_back(o.id);
        return out;
    }
};

TEST_F(FindObjectsDialog, SearchesTheDocumentAsItStandsWithoutAskingOrReloading) {
    open_current("cur.mdr", object_line(1, "Idea1", 1, "first") + object_line(2, "Other", 2, "an IDEA inside") +
                                object_line(3, "Plain", 1));
    // A change not saved: the dialog must see it and keep it.
    j_.push_back(testing_support::object_at(4, 1, 0, 0).with_id("idea in memory"));
    // Sets the modified state that would call for a save question if the document were reloaded.
    // The last check of the test expects it still set.
    mark_document_changed();

    const window_id dlg = open();
    EXPECT_TRUE(gui::box_log().empty());  // no save question
    EXPECT_EQ(rows(dlg).size(), 4u);
    EXPECT_EQ(gui::get_control_text(dlg, find_ctl::count), "Total items = 4");
    EXPECT_EQ(gui::get_control_text(dlg, find_ctl::pattern), folder.path() + "/*.mdr");
    EXPECT_FALSE(gui::is_control_enabled(dlg, find_ctl::pattern));
    // The Find text is empty here, so there is nothing to replace yet.
    EXPECT_FALSE(gui::is_control_enabled(dlg, find_ctl::replace_all));

    gui::set_control_text(dlg, find_ctl::find, "IDEA");
    // The filter keeps the text in lower case, which makes the search blind to case: "IDEA" finds
    // "Idea1".
    EXPECT_EQ(filter_.find, "idea");
    // "Other" is listed for its contents, "an IDEA inside". The order ignores case too: "idea in
    // memory" comes before "Idea1" because a blank sorts before "1".
    EXPECT_EQ(labels(dlg), (std::vector<std::string>{"idea in memory", "Idea1", "Other"}));
    // Numbers are padded on the left to a fixed width, such as "   1" for level 1, so comparing
    // them as text puts 2 before 10.
    EXPECT_EQ(rows(dlg)[1], "Idea1|Box| 2|   1|Open Hypertext|    1|cur.mdr|first");
    EXPECT_EQ(gui::get_control_text(dlg, find_ctl::count), "Total items = 3");
    EXPECT_TRUE(gui::is_control_enabled(dlg, find_ctl::replace_all));

    // An empty Find text lists everything again, and ReplaceAll waits for a text.
    gui::set_control_text(dlg, find_ctl::find, "");
    EXPECT_EQ(rows(dlg).size(), 4u);
    EXPECT_FALSE(gui::is_control_enabled(dlg, find_ctl::replace_all));

    EXPECT_EQ(ids_in_memory(), (std::vector<std::string>{"Idea1", "Other", "Plain", "idea in memory"}));
    EXPECT_EQ(document_modified(), 1);
}

TEST_F(FindObjectsDialog, ColumnClicksSortByTheMaskUpTo500Rows) {
    // Levels 3 and -5 show as "   3" and "  -5": a blank sorts before a minus sign.
    const struct {
        // 500 is the largest count that is still sorted, and 501 the first that is refused.
        int objects;
        int column;  // 0-based header
        std::vector<std::string> first_labels;
        bool refused;
    } cases[] = {
        {500, 0, {"O99", "O98", "O97"}, false},  // ID: descending at the first click
        {500, 3, {"O1", "O101", "O103"}, false},  // Lev: ascending, "   3" before "  -5", ties kept
        {501, 0, {"O1", "O10", "O100"}, true},   // the order the list was made in stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.objects) + " rows, column " + std::to_string(c.column));
        std::string text;
        // Odd numbers get level 3 and even ones -5. The list starts out by label as text: O1, O10,
        // O100, O101, O102, O103. Sorting by level puts the odd ones first without changing their
        // order, which gives O1, O101, O103.
        for (int r = 1; r <= c.objects; ++r) text += object_line(r, "O" + std::to_string(r), r % 2 ? 3 : -5);
        open_current("many" + std::to_string(c.objects) + "_" + std::to_string(c.column) + ".mdr", text);
        // The fixture lives through the whole loop, so a box from an earlier case would otherwise
        // be counted again.
        boxes.clear();
        const window_id dlg = open();
        gui::click_list_header(list(dlg), c.column);
        const std::vector<std::string> l = labels(dlg);
        EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + 3), c.first_labels);
        EXPECT_EQ(boxes, c.refused ? std::vector<std::string>{"Sorting: Use Filter to reduce number of items to <500 before sorting"}
                                   : std::vector<std::string>{});
        // Closes the dialog and lets its messages run, so that the next case opens a dialog of its
        // own on a new document.
        gui::destroy_window(dlg);
        gui::process_pending_events();
    }
}

TEST_F(FindObjectsDialog, FolderSearchReadsOtherFilesApartAndReportsUnreadableOnesOnce) {
    write("other.mdr", object_line(9, "idea elsewhere", 4) + "p_(350,20310)\r\n");
    // The first record is whole, but the second breaks off inside its string, so the file cannot
    // be read. Its good first Object is not listed either.
    write("broken.mdr", object_line(1, "idea", 1) + "j_(2,\"cut\r\n");
    // Holds a matching Object, yet appears neither among the rows nor in a box: the folder search
    // passes over this file name silently.
    write("secret.encrypted.mdr", object_line(1, "idea hidden", 1));
    open_current("cur.mdr", object_line(1, "idea here", 1) + object_line(2, "nothing", 1));
    // This Object exists only in memory. Its row under cur.mdr shows that the open document is
    // searched from the tables and not from its file.
    j_.push_back(testing_support::object_at(3, 1, 0, 0).with_id("idea unsaved"));
    mark_document_changed();

    const window_id dlg = open();
    gui::set_control_text(dlg, find_ctl::find, "idea");
    gui::click_control(dlg, find_ctl::global);
    EXPECT_TRUE(gui::is_control_enabled(dlg, find_ctl::pattern));
    // ReplaceAll stays off during a folder search even though there is a Find text.
    EXPECT_FALSE(gui::is_control_enabled(dlg, find_ctl::replace_all));
    std::vector<std::string> files;
    for (int r = 0; r < lv_get_item_count(host(dlg)); ++r) {
        const lv_item item = lv_get_item(host(dlg), *lv_get_item_id(host(dlg), r));
        // The item's own text is column 0, so sub_texts[5] is column 6, the file name.
        files.push_back(item.text + "@" + item.sub_texts[5]);
    }
    EXPECT_EQ(files, (std::vector<std::string>{"idea elsewhere@other.mdr", "idea here@cur.mdr", "idea unsaved@cur.mdr"}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(folder.file("broken.mdr")), std::string::npos);
    // The next build names the same file no more.
    gui::set_control_text(dlg, find_ctl::find, "idea ");
    // The changed text builds the list anew. All three labels still contain "idea ", so the row
    // looked up below is still there.
    EXPECT_EQ(boxes.size(), 1u);
    // The open document was never replaced.
    EXPECT_EQ(ids_in_memory(), (std::vector<std::string>{"idea here", "nothing", "idea unsaved"}));
    EXPECT_EQ(current_file_name()->full_name, current_path);

    // A row of another file: Cancel at the save question keeps everything; No switches and
    // goes to the Object's level.
    const int other_row = row_of_label(dlg, "idea elsewhere");
    // The answer is queued before the click, because the question comes up while the click is
    // being handled.
    gui::script_answer(gui::answer_button(gui::box_answer::cancel));
    gui::click_list_row(list(dlg), other_row, 0, 0);
    EXPECT_EQ(current_file_name()->full_name, current_path);
    EXPECT_EQ(document_modified(), 1);
    // Takes away the selection the first click left, so that the second click on the same row
    // selects it afresh.
    lv_select_items(host(dlg), lv_get_selected_items(host(dlg)), 0);

    gui::script_answer(gui::answer_button(gui::box_answer::no));
    gui::click_list_row(list(dlg), other_row, 0, 0);
    EXPECT_EQ(current_file_name()->full_name, folder.file("other.mdr"));
    EXPECT_EQ(ids_in_memory(), std::vector<std::string>{"idea elsewhere"});
    // Level 4 is the level of Object 9 in other.mdr.
    EXPECT_EQ(get_view_state().level, 4);
}

TEST_F(FindObjectsDialog, ReplaceAllAsksThenReplacesAsOneUndoStep) {
    // The filter ignores case but the replacement does not. "IDEA2" is listed and keeps its ID,
    // and "Idea and idea" becomes "Plan and idea".
    open_current("cur.mdr", object_line(1, "Idea1", 1, "Idea and idea") + object_line(2, "IDEA2", 1) +
                                object_line(3, "Other", 1));
    window_id dlg = open();
    gui::set_control_text(dlg, find_ctl::find, "Idea");
    gui::set_control_text(dlg, find_ctl::replace, "Plan");

    gui::script_answer(gui::answer_button(gui::box_answer::no));
    gui::click_control(dlg, find_ctl::replace_all);
    ASSERT_EQ(gui::box_log().size(), 1u);
    EXPECT_EQ(gui::box_log().back().title, "Global Replace");
    // The question quotes the text as typed, "Idea", not the lower-case form the filter keeps.
    EXPECT_EQ(gui::box_log().back().text, "Replace all \"Idea\" by  \"Plan\" in IDs and contents of listed Objects?");
    EXPECT_EQ(ids_in_memory(), (std::vector<std::string>{"Idea1", "IDEA2", "Other"}));
    EXPECT_TRUE(find_objects_window());

    gui::script_answer(gui::answer_button(gui::box_answer::yes));
    gui::click_control(dlg, find_ctl::replace_all);
    // The dialog closes itself after a Yes; pending events run first so that the window is really
    // gone when it is looked for.
    gui::process_pending_events();
    EXPECT_FALSE(find_objects_window());
    EXPECT_EQ(j_.find(by_key, 1)->id, "Plan1");
    EXPECT_EQ(j_.find(by_key, 1)->contents, "Plan and idea");
    EXPECT_EQ(j_.find(by_key, 2)->id, "IDEA2");
    EXPECT_EQ(testing_support::undo_step_names(), std::vector<std::string>{"Global Replace"});
    // Every Object is left marked, as Select all Objects marks them.
    EXPECT_EQ(marked_obj_.size(), 3u);

    // One undo brings back both the ID and the contents, since they were changed in the same step.
    edit_command(edit_code::undo);
    EXPECT_EQ(j_.find(by_key, 1)->id, "Idea1");
    EXPECT_EQ(j_.find(by_key, 1)->contents, "Idea and idea");
}

TEST_F(FindObjectsDialog, ClosingForgetsTheFolderSearchButKeepsFilterAndWidths) {
    // The b_ record links Object 1 to Object 2. Both match "x", but only Object 1 is a cause, so
    // the causes box alone decides between them.
    open_current("cur.mdr", object_line(1, "x cause", 1) + object_line(2, "x effect", 1) + "b_(1,2,0,256,0,0,\"\")\r\n");
    window_id dlg = open();
    gui::set_control_text(dlg, find_ctl::find, "X");
    gui::click_control(dlg, find_ctl::causes);
    gui::click_control(dlg, find_ctl::global);
    // Columns count from 1 here, unlike the header clicks of the sorting test, which count from 0.
    lv_set_column(host(dlg), 1, {"ID", 150, lv_alignment::left});
    gui::destroy_window(dlg);
    gui::process_pending_events();

    dlg = open();
    EXPECT_EQ(gui::get_check(dlg, find_ctl::global), 0);
    EXPECT_EQ(gui::get_control_text(dlg, find_ctl::pattern), folder.path() + "/*.mdr");
    // "X" comes back as "x" because the box is filled from the stored filter.
    EXPECT_EQ(gui::get_control_text(dlg, find_ctl::find), "x");
    EXPECT_EQ(gui::get_check(dlg, find_ctl::causes), 1);
    EXPECT_EQ(labels(dlg), std::vector<std::string>{"x cause"});
    EXPECT_EQ(lv_get_column(host(dlg), 1).width, 150);
}

TEST_F(FindObjectsDialog, DoubleClickRunsTheActionAndCopyTakesEveryRow) {
    open_current("cur.mdr", object_line(1, "A", 1, "a text") + object_line(2, "B", 2));
    std::vector<std::string> ran;
    hooks::object_actions.run_object_action = [&ran](int code, std::uint16_t ref, const std::string& ext) {
        // Written as code/ref/ext, so "0/2/" means code 0 on Object 2 with an empty ext.
        ran.push_back(std::to_string(code) + "/" + std::to_string(ref) + "/" + ext);
    };
    std::string clipboard;
    seams::user_output.put_clipboard_text = [&clipboard](const std::string& t) { clipboard = t; };
    const window_id dlg = open();

    // The last argument makes it a double click. Besides running the action it goes to the
    // Object's level, 2.
    gui::click_list_row(list(dlg), row_of_label(dlg, "B"), 0, 0, true);
    EXPECT_EQ(ran, std::vector<std::string>{"0/2/"});
    EXPECT_EQ(get_view_state().level, 2);

    gui::click_control(dlg, find_ctl::copy);
    // B was the row clicked, yet both rows are copied. Tabs part the columns, and empty contents
    // leave a tab before the line end.
    EXPECT_EQ(clipboard, "A\tBox\t 2\t   1\tOpen Hypertext\t    1\tcur.mdr\ta text\r\n"
                         "B\tBox\t 2\t   2\tOpen Hypertext\t    2\tcur.mdr\t\r\n");
}

}  // namespace
}  // namespace mdr
