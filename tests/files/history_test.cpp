// Back and Forward move between opened files without touching the opened-files list; the
// recent-file items come from its four newest rows and survive the run in the settings.
#include "files/hooks.h"
#include "files//history.h"

#include "files/paths.h"
#include "files_fixture.h"
#include "shell/frame_services.h"
#include "shell/hooks.h"
#include "shell/menu_tags.h"
#include "shell/settings.h"

namespace mdr {
namespace {

class HistoryTest : public FilesTest {
protected:
    std::vector<std::string> switched;
    int answer = 2;

    void SetUp() override {
        FilesTest::SetUp();
        hooks::files.ask_save_changes = [this] { return answer; };
        hooks::files.switch_to_document = [this](const std::string& name) {
            switched.push_back(name);
            currentmdr_.update(currentmdr_.first(), [&](current_file_row& r) { r.name = name; });
            return true;
        };
    }
    // What opening a document does to the history tables.
    void open(const std::string& name) {
        if (!currentmdr_.empty()) {
            backwardmdr_.push_front({currentmdr_[currentmdr_.first()].seq});
            currentmdr_.clear();
        }
        std::int32_t seq = largest_fileseq_.empty() ? 1 : largest_fileseq_[largest_fileseq_.first()].seq + 1;
        largest_fileseq_.clear();
        largest_fileseq_.push_back({seq});
        openedmdr_.erase_if([&](const opened_file_row& r) { return r.key == name; });
        openedmdr_.push_front({seq, name, name});
        currentmdr_.push_back({seq, name});
        forwardmdr_.clear();
    }
    std::string current() { return currentmdr_.empty() ? "" : currentmdr_[currentmdr_.first()].name; }
};

TEST_F(HistoryTest, BackAndForwardWalkTheOpenedFiles) {
    open("A");
    open("B");
    open("C");
    EXPECT_EQ(can_go_forward(), 0);
    ASSERT_TRUE(go_back_or_forward(0));
    EXPECT_EQ(current(), "B");
    EXPECT_EQ(can_go_forward(), 1);
    ASSERT_TRUE(go_back_or_forward(0));
    EXPECT_EQ(current(), "A");
    EXPECT_EQ(can_go_back(), 0);
    ASSERT_TRUE(go_back_or_forward(1));
    EXPECT_EQ(current(), "B");
    EXPECT_EQ(switched, (std::vector<std::string>{"B", "A", "B"}));
    EXPECT_EQ(openedmdr_.size(), 3u);
    open("D");
    EXPECT_EQ(can_go_forward(), 0);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(HistoryTest, CancelEmptyHistoryAndDroppedRows) {
    go_back_or_forward(0);
    EXPECT_EQ(boxes, (std::vector<std::string>{"File Back: No previous file opened"}));

    open("A");
    open("B");
    answer = 3;
    EXPECT_TRUE(go_back_or_forward(0));
    EXPECT_EQ(current(), "B");
    EXPECT_EQ(backwardmdr_.size(), 1u);
    EXPECT_EQ(forwardmdr_.size(), 0u);

    // A Back entry whose row left the list is passed over.
    answer = 2;
    open("C");
    openedmdr_.erase_if([](const opened_file_row& r) { return r.key == "B"; });
    EXPECT_TRUE(go_back_or_forward(0));
    EXPECT_EQ(current(), "A");

    hooks::files.switch_to_document = [](const std::string&) { return false; };
    EXPECT_FALSE(go_back_or_forward(1));  // a failed switch fails Forward
    EXPECT_TRUE(go_back_or_forward(5));  // no such direction: nothing happens
}

// Regression: a Back whose document could not be opened left the history pointing at it.
TEST_F(HistoryTest, FailedSwitchLeavesTheHistoriesAsTheyWere) {
    open("A");
    open("B");
    hooks::files.switch_to_document = [](const std::string&) { return false; };
    EXPECT_FALSE(go_back_or_forward(0));
    EXPECT_EQ(current(), "B");
    EXPECT_EQ(can_go_back(), 1);
    EXPECT_EQ(can_go_forward(), 0);
}

TEST_F(HistoryTest, RecentFilesLoadFromSettingsAndKeepItemsOfMissingFiles) {
    const std::string f1 = make_file(program + "One.mdr"), f2 = make_file(program + "Two.mdr");
    const std::string f3 = make_file(program + "Three.mdr"), gone = program + "Gone.mdr";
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
    const std::string lower = make_file(program + "plan.mdr"), upper = make_file(program + "PLAN.mdr");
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

TEST_F(HistoryTest, RegisteredWithTheSettings) {
    register_file_history();
    const std::string f1 = make_file(program + "One.mdr");
    regi_set_str("File1", f1);
    hooks::shell.load_recent_files();
    EXPECT_EQ(get_recent_file(menu_tag::first_recent_file), f1);
    EXPECT_TRUE(hooks::shell.save_recent_files());
    EXPECT_EQ(regi_get_str("File1"), f1);
    EXPECT_EQ(regi_get_str("File2"), "");
}

// Fresh settings once listed the program folder three times. Only the home document, which
// a first start opens, is an item then; empty names and folders never give one.
TEST_F(HistoryTest, RecentItemsNameOnlyDocuments) {
    std::vector<std::string> shown;
    hooks::files.get_display_name = [&](const std::string& name) {
        shown.push_back(name);
        return name;
    };
    const std::string home = make_file(program + "index.mdr");
    load_recent_files();
    EXPECT_EQ(shown, std::vector<std::string>{home});
    EXPECT_EQ(current(), home);
    EXPECT_EQ(openedmdr_.size(), 1u);
    EXPECT_EQ(get_recent_file(menu_tag::first_recent_file), home);
    for (int tag : {menu_tag::first_recent_file + 1, menu_tag::first_recent_file + 2, menu_tag::last_recent_file})
        EXPECT_EQ(get_recent_file(tag), "") << tag;

    clear_file_state();
    shown.clear();
    const std::string doc = make_file(program + "Plan.mdr");
    std::filesystem::create_directories(root / "Maps.mdr");
    regi_set_str("File1", (root / "Maps.mdr").string());
    regi_set_str("File2", doc);
    regi_set_str("File3", "");
    regi_set_str("File4", program);
    load_recent_files();
    EXPECT_EQ(shown, std::vector<std::string>{doc});
    EXPECT_EQ(current(), "");  // a folder is no current file
    ASSERT_EQ(openedmdr_.size(), 1u);
    EXPECT_EQ(openedmdr_[openedmdr_.first()].seq, 3);
}

}  // namespace
}  // namespace mdr
