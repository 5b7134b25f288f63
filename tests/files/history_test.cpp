// Back and Forward move between opened files without touching the opened-files list; the
// recent-file items come from its four newest rows and survive the run in the settings.
#include "files//history.h"

#include "document/records.h"
#include "files/files_subsystem.h"
#include "files/paths.h"
#include "files/workflow.h"
#include "files_fixture.h"
#include "platform/gui/message_box.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/settings/settings.h"
#include "shell/state/change_marks.h"

namespace mdr {
namespace {

class HistoryTest : public FilesTest {
protected:
    const std::string docs = (root / "docs").string() + "/";
    void SetUp() override {
        FilesTest::SetUp();
        start_workflow();
        // The start-up state: the settings put a first name in the list.
        largest_fileseq_.push_back({4});
    }
    void TearDown() override {
        gui::clear_scripted_answers();
        mindarafile_changed_.clear();
        clear_document_tables();
        reset_menu_state();
        FilesTest::TearDown();
    }
    // A document whose one Object is named after it, so the document loaded shows which
    // file a switch really read.
    std::string make_doc(const std::string& name) {
        return make_file((root / "docs" / (name + ".mdr")).string(),
                         "j_(1,\"" + name + "\",1,0,0,0,0,161,15,8193,0,0,\"\")\np_(350,20310)\n");
    }
    // A file the document store refuses (a newer format), so that a switch to it fails.
    void make_unreadable(const std::string& path) { make_file(path, "p_(1,1)\np_(350,99999)\n"); }
    std::string open(const std::string& name) {
        const std::string path = make_doc(name);
        EXPECT_EQ(open_document_file(path), 1) << name;
        return path;
    }
    std::string current() { return currentmdr_.empty() ? "" : currentmdr_[currentmdr_.first()].name; }
    std::string loaded() { return j_.empty() ? "" : j_.begin()->id; }
    int save_questions() {
        int n = 0;
        for (const gui::box_record& b : gui::box_log()) n += b.title == "Save File";
        return n;
    }
};

TEST_F(HistoryTest, BackAndForwardWalkTheOpenedFiles) {
    open("A");
    const std::string b = open("B");
    open("C");
    EXPECT_EQ(can_go_forward(), 0);
    ASSERT_TRUE(go_back_or_forward(0));
    EXPECT_EQ(current(), b);
    EXPECT_EQ(loaded(), "B");
    EXPECT_EQ(can_go_forward(), 1);
    ASSERT_TRUE(go_back_or_forward(0));
    EXPECT_EQ(loaded(), "A");
    EXPECT_EQ(can_go_back(), 0);
    ASSERT_TRUE(go_back_or_forward(1));
    EXPECT_EQ(current(), b);
    EXPECT_EQ(loaded(), "B");
    EXPECT_EQ(openedmdr_.size(), 3u);
    open("D");
    EXPECT_EQ(can_go_forward(), 0);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(save_questions(), 0);  // nothing changed: never asked
}

TEST_F(HistoryTest, CancelEmptyHistoryAndDroppedRows) {
    go_back_or_forward(0);
    EXPECT_EQ(boxes, (std::vector<std::string>{"File Back: No previous file opened"}));

    const std::string a = open("A"), b = open("B");
    mark_document_changed();
    gui::script_answer(gui::answer_button(gui::box_answer::cancel));
    EXPECT_TRUE(go_back_or_forward(0));
    EXPECT_EQ(save_questions(), 1);
    EXPECT_EQ(current(), b);
    EXPECT_EQ(loaded(), "B");
    EXPECT_EQ(document_modified(), 1);
    EXPECT_EQ(backwardmdr_.size(), 1u);
    EXPECT_EQ(forwardmdr_.size(), 0u);

    // A Back entry whose row left the list is passed over.
    gui::script_answer(gui::answer_button(gui::box_answer::no));
    const std::string c = open("C");
    openedmdr_.erase_if([&](const opened_file_row& r) { return r.key == b; });
    EXPECT_TRUE(go_back_or_forward(0));
    EXPECT_EQ(current(), a);
    EXPECT_EQ(loaded(), "A");
    EXPECT_EQ(gui::scripted_answers_left(), 0u);

    make_unreadable(c);
    EXPECT_FALSE(go_back_or_forward(1));  // a failed switch fails Forward
    EXPECT_EQ(loaded(), "A");
    EXPECT_TRUE(go_back_or_forward(5));  // no such direction: nothing happens
}

// Regression: a Back whose every entry had left the opened-files list left no document current.
TEST_F(HistoryTest, BackWithNoListedEntryKeepsTheDocumentCurrent) {
    open("A");
    const std::string b = open("B");
    openedmdr_.erase_if([&](const opened_file_row& r) { return r.name != b; });
    EXPECT_TRUE(go_back_or_forward(0));
    EXPECT_EQ(current(), b);
    EXPECT_EQ(loaded(), "B");
    EXPECT_EQ(boxes, (std::vector<std::string>{"File Back: No previous file opened"}));
    EXPECT_EQ(can_go_back(), 1);
}

// Regression: a Back whose document could not be opened left the history pointing at it.
TEST_F(HistoryTest, FailedSwitchLeavesTheHistoriesAsTheyWere) {
    const std::string a = open("A"), b = open("B");
    make_unreadable(a);
    EXPECT_FALSE(go_back_or_forward(0));
    EXPECT_EQ(current(), b);
    EXPECT_EQ(loaded(), "B");
    EXPECT_EQ(can_go_back(), 1);
    EXPECT_EQ(can_go_forward(), 0);
}

TEST_F(HistoryTest, RecentFilesLoadFromSettingsAndKeepItemsOfMissingFiles) {
    const std::string f1 = make_file(docs + "One.mdr"), f2 = make_file(docs + "Two.mdr");
    const std::string f3 = make_file(docs + "Three.mdr"), gone = docs + "Gone.mdr";
    regi_set_str("File1", f1);
    regi_set_str("File2", f2);
    regi_set_str("File3", gone);
    regi_set_str("File4", f3);
    load_recent_files();
    EXPECT_EQ(current(), f1);
    EXPECT_EQ(get_recent_file(menu_tag::first_recent_file), f1);
    EXPECT_EQ(get_recent_file(menu_tag::first_recent_file + 1), f2);
    EXPECT_EQ(get_recent_file(menu_tag::first_recent_file + 2), "");  // its row left the list
    EXPECT_EQ(get_recent_file(menu_tag::last_recent_file), f3);
    std::vector<int> seqs;
    for (const recent_item_row& r : file4_) seqs.push_back(r.seq);
    EXPECT_EQ(seqs, (std::vector<int>{4, 3, 2, 1}));
    EXPECT_EQ(openedmdr_.size(), 3u);

    // Two of the three real rows are written; the rest of the keywords get "".
    openedmdr_.erase(openedmdr_.first());
    EXPECT_TRUE(save_recent_files());
    EXPECT_EQ(regi_get_str("File1"), f2);
    EXPECT_EQ(regi_get_str("File2"), f3);
    EXPECT_EQ(regi_get_str("File3"), "");
    EXPECT_EQ(regi_get_str("File4"), "");
}

TEST_F(HistoryTest, DefaultsNamesDifferingInCaseAndTheBlankTemplate) {
    load_recent_files();  // nothing stored: index.mdr and the program folder
    EXPECT_EQ(current(), program + "index.mdr");

    clear_file_state();
    const std::string lower = make_file(docs + "plan.mdr"), upper = make_file(docs + "PLAN.mdr");
    const std::string blank = make_file(program + "blank.mdr");
    regi_set_str("File1", lower);
    regi_set_str("File2", upper);
    regi_set_str("File3", blank);
    regi_set_str("File4", "");
    load_recent_files();
    EXPECT_EQ(openedmdr_.size(), 2u);  // two files on Linux; the blank template is never listed
    EXPECT_EQ(get_recent_file(menu_tag::first_recent_file + 1), upper);
    EXPECT_EQ(get_recent_file(menu_tag::first_recent_file + 2), "");
}

TEST_F(HistoryTest, ReadAndWrittenWithTheSettings) {
    const std::string f1 = make_file(docs + "One.mdr");
    regi_set_str("File1", f1);
    restore_files_settings();
    EXPECT_EQ(get_recent_file(menu_tag::first_recent_file), f1);
    EXPECT_TRUE(save_files_settings(no_window));
    EXPECT_EQ(regi_get_str("File1"), f1);
    EXPECT_EQ(regi_get_str("File2"), "");
}

// Fresh settings once listed the program folder three times, and then the installed home
// document, which a first start opens as the user's copy. No installed file is an item, nor
// an empty name or a folder (the items' captions are checked in history_qtest.cpp).
TEST_F(HistoryTest, RecentItemsNameOnlyDocuments) {
    const std::string home = make_file(program + "index.mdr");
    load_recent_files();
    EXPECT_EQ(current(), home);
    EXPECT_TRUE(openedmdr_.empty());
    for (int tag = menu_tag::first_recent_file; tag <= menu_tag::last_recent_file; ++tag)
        EXPECT_EQ(get_recent_file(tag), "") << tag;

    clear_file_state();
    const std::string doc = make_file(docs + "Plan.mdr");
    std::filesystem::create_directories(root / "Maps.mdr");
    regi_set_str("File1", (root / "Maps.mdr").string());
    regi_set_str("File2", doc);
    regi_set_str("File3", "");
    regi_set_str("File4", program);
    load_recent_files();
    EXPECT_EQ(get_recent_file(menu_tag::first_recent_file), doc);
    EXPECT_EQ(current(), "");  // a folder is no current file
    ASSERT_EQ(openedmdr_.size(), 1u);
    EXPECT_EQ(openedmdr_[openedmdr_.first()].seq, 3);
}

}  // namespace
}  // namespace mdr
