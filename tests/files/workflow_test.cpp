// The document workflow never loses changes and never leaves a failed open half done:
// the save question guards every switch, a failed save keeps the changed flag, a refused
// open keeps the current file and the histories; the periodic backup and the lock.
#include "document/hooks.h"
#include "document/para_codes.h"
#include "files/hooks.h"
#include "files/workflow.h"

#include <filesystem>

#include "document/level_masks.h"
#include "document/open_document.h"
#include "document/params.h"
#include "document/records.h"
#include "document/save_document.h"
#include "files/backup.h"
#include "files_fixture.h"
#include "platform/clock.h"
#include "platform/files/atomic_file.h"
#include "platform/gui/message_box.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/state/change_marks.h"
#include "shell/state/status_item_codes.h"
#include "support/change_probe.h"
#include "support/reset_hooks.h"
#include "viewport/hooks.h"
#include "viewport/palette.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

constexpr const char* document_text = "p_(1,1)\np_(350,20310)\n";

class WorkflowTest : public FilesTest {
protected:
    std::int64_t now_ms = 1'000'000;

    void SetUp() override {
        FilesTest::SetUp();
        start_workflow();
        next_auto_save_.clear();
        backup_clock = [this] { return now_ms; };
        // The start-up state: the settings put a first name in the list.
        largest_fileseq_.push_back({4});
    }
    void TearDown() override {
        gui::clear_scripted_answers();
        backup_clock = steady_milliseconds;
        testing_support::reset_all_hooks();
        mindarafile_changed_.clear();
        clear_state_tables();
        reset_menu_state();
        FilesTest::TearDown();
    }
    std::string doc(const std::string& name) { return make_file((root / "docs" / name).string(), document_text); }
    std::string current() { return currentmdr_.empty() ? "" : currentmdr_[currentmdr_.first()].name; }
    std::vector<std::int32_t> seqs(const ordered_table<seq_row>& t) {
        std::vector<std::int32_t> out;
        for (const seq_row& r : t) out.push_back(r.seq);
        return out;
    }
    int questions(const std::string& title) {
        int n = 0;
        for (const gui::box_record& b : gui::box_log()) n += b.title == title;
        return n;
    }
};

// Every opening brings the windows in line with the document in one fixed order, the
// status window laid out with flag 1. Regression: that layout went to a routine nobody
// answered, so the status window was never laid out after an open.
TEST_F(WorkflowTest, OpeningRestoresTheSavedWindowStateInOrder) {
    const std::string plan = make_file((root / "docs" / "plan.mdr").string(),
                                       "j_(1,\"A\",1,0,0,0,0,161,15,8193,0,0,\"\")\n"
                                       "p_(350,20310)\np_(21,150)\np_(310,5)\np_(311,161)\np_(312,2)\np_(314,1)\n"
                                       "p_(362,3)\np_(380,4)\nq_(24,\"chime.wav\")\nx_(1,1,255,0,[1,2,3,4])\n");
    std::vector<std::string> calls;
    auto note = [&calls](std::string what) { calls.push_back(std::move(what)); };
    hooks::files.sync_view_menu_checks = [note] { note("menu_checks xy=" + std::to_string(xy_.size())); };
    hooks::files.layout_status_bar = [note](int m) { note("layout " + std::to_string(m)); };
    hooks::files.set_current_tool = [note](int g, std::int32_t v) {
        note("tool " + std::to_string(g) + "=" + std::to_string(v) + " colour=" +
             std::to_string(get_current_color().index) + " hidden2=" + std::to_string(level_is_hidden(2)));
    };
    hooks::files.auto_open_overview = [note](int s, std::int32_t z) {
        note("overview " + std::to_string(s) + "," + std::to_string(z));
    };
    // The opening sound plays while the slideshow's effects are on, and an open Sequencer
    // panel has the view sequence the new document.
    slideshow_effects_.push_back({});
    modelessdlg_inst_.push_back({7, sequencer_panel_dialog});
    view_inst_.push_back({8});  // a view to show the sequence in
    seams::user_output.play_media_file = [note](const std::string& s) {
        note("sound " + s);
        return std::optional<std::string>{};
    };
    hooks::view.recompute_sequence = [note] { note("sequencer"); };

    for (auto open : {+[](const std::string& n) { return open_document_file(n).value_or(-1) == 1; },
                      +[](const std::string& n) { return switch_to_document(n); }}) {
        calls.clear();
        (void)take_change_marks();
        ASSERT_TRUE(open(plan));
        const std::vector<std::string> expected = {
            "menu_checks xy=2", "layout 1",
            "tool 4=161 colour=5 hidden2=1", "tool 5=2 colour=5 hidden2=1", "tool 3=2 colour=5 hidden2=1",
            "tool 6=3 colour=5 hidden2=1",
            "sound chime.wav", "overview 1,150", "sequencer",
        };
        EXPECT_EQ(calls, expected);
        // The counts, the zoom and the level are shown once the event ends.
        for (int item : {status_item::counts, status_item::scale, status_item::level})
            EXPECT_TRUE(testing_support::status_marked(item)) << item;
        EXPECT_EQ(xy_.size(), 2u);  // unpacked after the menu checks
        EXPECT_EQ(get_view_state().zoom, 150);
    }
}

TEST_F(WorkflowTest, OpeningFilesFillsHistoryAndRecentItems) {
    const std::string a = doc("A.mdr"), b = doc("B.mdr"), c = doc("c.mdr");
    ASSERT_EQ(open_document_file(a), 1);
    ASSERT_EQ(open_document_file(b), 1);
    ASSERT_EQ(open_document_file(c), 1);
    EXPECT_EQ(current(), c);
    EXPECT_EQ(seqs(backwardmdr_), (std::vector<std::int32_t>{5, 1}));  // the first file of an empty list is 1
    EXPECT_EQ(get_recent_file(menu_tag::first_recent_file), c);
    EXPECT_EQ(get_recent_file(menu_tag::first_recent_file + 2), a);

    ASSERT_TRUE(go_back_or_forward(0));
    EXPECT_EQ(current(), b);
    ASSERT_TRUE(go_back_or_forward(1));
    EXPECT_EQ(current(), c);
    ASSERT_TRUE(go_back_or_forward(0));
    ASSERT_EQ(open_document_file(a), 1);  // a new open empties Forward
    EXPECT_EQ(can_go_forward(), 0);
    EXPECT_EQ(openedmdr_.size(), 3u);
    EXPECT_EQ(openedmdr_[openedmdr_.first()].seq, 1);  // reopened under its own number
    EXPECT_EQ(document_modified(), 0);
}

// The program folder is read-only: its documents open, by either path, as the user's
// copies, which are what Save then writes; the installed file keeps its bytes.
TEST_F(WorkflowTest, ProgramFolderDocumentsOpenAsTheUsersCopies) {
    const std::string installed = make_file(program + "index.mdr", document_text);
    for (auto open : {+[](const std::string& n) { return open_document_file(n).value_or(-1) == 1; },
                      +[](const std::string& n) { return switch_to_document(n); }}) {
        ASSERT_TRUE(open(installed));
        EXPECT_EQ(current(), user + "index.mdr");
    }
    set_para(para::zoom, 170);
    ASSERT_TRUE(save_document(current()));
    EXPECT_EQ(slurp(installed), document_text);
    EXPECT_NE(slurp(user + "index.mdr"), document_text);
}

// A save killed between naming its temporary and renaming it once left an 11 MB hidden
// file beside the document until the next save of that document: opening it clears it too.
TEST_F(WorkflowTest, OpeningADocumentRemovesWhatAKilledSaveOfItLeft) {
    const std::string a = doc("A.mdr"), b = doc("B.mdr");
    const std::string left_by_a = make_file(temporary_file_name(a), "left");
    const std::string left_by_b = make_file(temporary_file_name(b), "left");
    ASSERT_EQ(open_document_file(a), 1);
    EXPECT_FALSE(std::filesystem::exists(left_by_a));
    EXPECT_TRUE(std::filesystem::exists(left_by_b));
    ASSERT_TRUE(switch_to_document(b));
    EXPECT_FALSE(std::filesystem::exists(left_by_b));
}

TEST_F(WorkflowTest, NamesKeepTheirCase) {
    const std::string lower = doc("plan.mdr"), upper = doc("Plan.mdr");
    ASSERT_EQ(open_document_file(lower), 1);
    ASSERT_EQ(open_document_file(upper), 1);
    EXPECT_EQ(openedmdr_.size(), 2u);  // two files on a case-sensitive file system
    EXPECT_EQ(current(), upper);
}

// The save question for each answer: Yes saves the named document (the question needs no
// frame for that), and only Cancel keeps it open.
TEST_F(WorkflowTest, SaveQuestionGuardsTheSwitch) {
    struct answer_case {
        int button;
        int result;
        bool switched;
    };
    const answer_case cases[] = {
        {gui::box_answer::cancel, 0, false},
        {gui::box_answer::no, 1, true},
        {gui::box_answer::yes, 1, true},
    };
    for (const answer_case& c : cases) {
        SCOPED_TRACE(c.button);
        clear_file_state();
        largest_fileseq_.push_back({4});
        const std::string a = doc("a.mdr"), b = doc("b.mdr");
        ASSERT_EQ(open_document_file(a), 1);
        mark_document_changed();
        gui::script_answer(gui::answer_button(c.button));
        EXPECT_EQ(open_document_file(b), c.result);
        EXPECT_EQ(current(), c.switched ? b : a);
        EXPECT_EQ(document_modified(), c.switched ? 0 : 1);
        EXPECT_EQ(can_go_back(), c.switched ? 1 : 0);
        EXPECT_EQ(gui::scripted_answers_left(), 0u);
    }
}

// Regression: the lock (or nothing at all) skipped the question and the changes were lost.
TEST_F(WorkflowTest, LockedChangedDocumentIsStillAsked) {
    const std::string a = doc("a.mdr");
    ASSERT_EQ(open_document_file(a), 1);
    EXPECT_EQ(ask_save_changes(), 2);  // nothing changed: no question
    EXPECT_EQ(questions("Save File"), 0);
    set_menu_check(menu_tag::lock, 1);
    mark_document_changed();
    EXPECT_EQ(needs_save(), 1);
    gui::script_answer(gui::answer_button(gui::box_answer::cancel));
    EXPECT_EQ(ask_save_changes(), 3);
    ASSERT_EQ(questions("Save File"), 1);
    EXPECT_EQ(gui::box_log().back().text, "File a.mdr has been changed, save it?");
}

TEST_F(WorkflowTest, FailedSaveKeepsTheChangedFlag) {
    const std::string a = doc("a.mdr");
    ASSERT_EQ(open_document_file(a), 1);
    mark_document_changed();
    EXPECT_FALSE(save_document((root / "no-such-folder" / "a.mdr").string()));
    EXPECT_EQ(document_modified(), 1);
    EXPECT_EQ(current(), a);
    EXPECT_TRUE(save_document(a));
    EXPECT_EQ(document_modified(), 0);
}

TEST_F(WorkflowTest, RefusedOpenKeepsTheCurrentFile) {
    const std::string a = doc("a.mdr");
    const std::string newer = make_file((root / "docs" / "newer.mdr").string(), "p_(1,1)\np_(350,99999)\n");
    const std::string missing = (root / "docs" / "Missing.mdr").string();
    ASSERT_EQ(open_document_file(a), 1);
    const auto opened = openedmdr_.size();

    EXPECT_FALSE(open_document_file(newer));  // newer format: refused by the store
    gui::script_answer(gui::answer_button(gui::box_answer::no));
    EXPECT_FALSE(open_document_file(missing));  // declined to create it
    EXPECT_FALSE(switch_to_document(newer));
    EXPECT_EQ(current(), a);
    EXPECT_EQ(can_go_back(), 0);
    EXPECT_EQ(openedmdr_.size(), opened);
    EXPECT_FALSE(std::filesystem::exists(missing));

    gui::script_answer(gui::answer_button(gui::box_answer::yes));
    EXPECT_EQ(open_document_file(missing), 1);  // created under the name as typed
    EXPECT_EQ(slurp(missing), "p_(1,1)\np_(350,20310)");
    EXPECT_EQ(current(), missing);
    EXPECT_EQ(gui::box_log().back().text, "File " + missing + " does not exist, create it?");
}

TEST_F(WorkflowTest, SetCurrentFileAndSequences) {
    const std::string a = doc("a.mdr");
    EXPECT_EQ(get_file_sequence("x"), 1);  // empty list: 1 whatever the highest number
    set_current_file(a, a);
    EXPECT_EQ(current(), a);
    ASSERT_EQ(openedmdr_.size(), 1u);
    EXPECT_EQ(openedmdr_[openedmdr_.first()].seq, 1);
    EXPECT_EQ(get_recent_file(menu_tag::first_recent_file), a);
    EXPECT_EQ(get_file_sequence("/d/b.mdr"), 5);
    EXPECT_EQ(get_opened_location(a), a);
    EXPECT_EQ(get_opened_location("/d/c.mdr"), "/d/c.mdr");
}

TEST_F(WorkflowTest, EnsureMdrExtension) {
    EXPECT_EQ(ensure_mdr_extension("plan"), "plan.mdr");
    EXPECT_EQ(ensure_mdr_extension("plan.mdr"), "plan.mdr");
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(ensure_mdr_extension("plan.txt"), "plan.txt");
    EXPECT_EQ(boxes, (std::vector<std::string>{"File Name: File extension must be .mdr"}));
}

TEST_F(WorkflowTest, ArchiveFilesShowAsAddresses) {
    const std::string archive = user + "url";
    regi_set_str("URLlog", archive);
    const std::string page = make_file(archive + "/host dir page.mdr", document_text);
    display_name fresh = get_display_name(page);
    EXPECT_EQ(fresh.prefix, "http://");
    EXPECT_EQ(fresh.display, "host/dir/page.mdr");
    std::filesystem::last_write_time(page, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_EQ(get_display_name(page).prefix, "Archive: ");
    EXPECT_EQ(get_display_name("/other/x.mdr").display, "/other/x.mdr");
}

// ---------------------------------------------------------------- Backup and lock

TEST_F(WorkflowTest, BackupNamesKeepOnlyDocuments) {
    struct name_case {
        const char* file;
        const char* backup;
    };
    const name_case cases[] = {
        {"/d/plan.mdr", "/d/plan.bak"}, {"/d/Plan.MDR", "/d/Plan.bak"}, {"/d/plan.txt", ""},
        {"/d/.mdr", ""},                {"/d/planmdr", ""},
    };
    for (const name_case& c : cases) EXPECT_EQ(auto_backup_name(c.file), c.backup) << c.file;
}

TEST_F(WorkflowTest, BackupFollowsTheDeadline) {
    regi_set_int("Backup", 2, 2);  // every 5 minutes
    const std::string plan = doc("plan.mdr");
    const std::string bak = (root / "docs" / "plan.bak").string();
    make_file(bak, "old");
    ASSERT_EQ(open_document_file(plan), 1);  // the first backup comes a minute later

    // A change is followed by the backup when it is due, as the refresh after the event does.
    now_ms += 30'000;
    mark_document_changed();
    EXPECT_TRUE(pending_change_marks().document);
    EXPECT_TRUE(auto_backup_if_due());
    EXPECT_EQ(slurp(bak), "old");

    now_ms += 6 * 60'000;
    mark_document_changed();
    EXPECT_TRUE(auto_backup_if_due());
    EXPECT_EQ(slurp(bak), document_text);  // the saved file, replacing the old copy

    std::filesystem::remove(bak);
    now_ms += 4 * 60'000;  // 4.5 minutes after the copy: not yet
    EXPECT_TRUE(auto_backup_if_due());
    EXPECT_FALSE(std::filesystem::exists(bak));

    set_menu_check(menu_tag::lock, 1);  // locked: no copy, the check repeats
    now_ms += 60'000;
    EXPECT_TRUE(auto_backup_if_due());
    EXPECT_FALSE(std::filesystem::exists(bak));
    set_menu_check(menu_tag::lock, 0);
    EXPECT_TRUE(auto_backup_if_due());
    EXPECT_TRUE(std::filesystem::exists(bak));
}

TEST_F(WorkflowTest, BackupFailureIsReportedAndRetried) {
    regi_set_int("Backup", 2, 1);
    const std::string plan = doc("plan.mdr");
    ASSERT_EQ(open_document_file(plan), 1);
    std::filesystem::create_directory(root / "docs" / "plan.bak");  // a folder blocks the copy
    now_ms += 2 * 60'000;
    EXPECT_FALSE(auto_backup_if_due());
    std::filesystem::remove(root / "docs" / "plan.bak");
    EXPECT_TRUE(auto_backup_if_due());  // the deadline stayed passed
    EXPECT_TRUE(std::filesystem::exists(root / "docs" / "plan.bak"));
}

TEST_F(WorkflowTest, UnlockQuestionRefusesTheEdit) {
    EXPECT_TRUE(confirm_unlock_before_edit());  // not locked
    set_menu_check(menu_tag::lock, 1);
    EXPECT_TRUE(confirm_unlock_before_edit());  // "File" position 3 on: no question
    regi_set_int("File", 3, 0);
    gui::script_answer(gui::answer_button(gui::box_answer::no));
    EXPECT_FALSE(confirm_unlock_before_edit());
    EXPECT_TRUE(is_file_locked());
    gui::script_answer(gui::answer_button(gui::box_answer::yes));
    set_para(para::file_locked, 1);
    mindarafile_changed_.clear();
    EXPECT_FALSE(confirm_unlock_before_edit());
    EXPECT_FALSE(is_file_locked());
    EXPECT_EQ(get_para(para::file_locked), 0);
    EXPECT_EQ(document_modified(), 1);
    EXPECT_TRUE(confirm_unlock_before_edit());
    EXPECT_EQ(questions("File is Locked"), 2);
}

// Regression: the .bak copy of a 0600 document was made 0644, readable by everyone, and an
// older 0644 copy kept its bits.
TEST_F(WorkflowTest, BackupTakesTheDocumentsPermissions) {
    regi_set_int("Backup", 2, 1);
    const std::string plan = doc("plan.mdr");
    const std::string bak = make_file((root / "docs" / "plan.bak").string(), "old");
    std::filesystem::permissions(plan, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::permissions(bak, static_cast<std::filesystem::perms>(0644));
    ASSERT_EQ(open_document_file(plan), 1);
    now_ms += 2 * 60'000;

    EXPECT_TRUE(auto_backup_if_due());

    EXPECT_EQ(slurp(bak), document_text);
    EXPECT_EQ(std::filesystem::status(bak).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
}  // namespace mdr
