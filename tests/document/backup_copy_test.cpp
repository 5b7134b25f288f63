// The .bk2 copy of the version being replaced is as private as the document: it takes the
// document's permission bits, also over an older copy with other bits; a name that is no
// regular file is not replaced but reported.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/save_document.h"
#include "shell/seams.h"
#include "support/reset_hooks.h"
#include "support/slurp.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;

class BackupCopy : public ::testing::Test {
protected:
    std::string dir;
    std::vector<std::string> boxes;  // "title: text"

    void SetUp() override {
        char tmpl[] = "/tmp/mdr-backup-copy-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        testing_support::reset_all_hooks();
        seams::user_output.error_box = [this](const std::string& text, const std::string& title) {
            boxes.push_back(title + ": " + text);
        };
    }
    void TearDown() override {
        testing_support::reset_all_hooks();
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    std::string make(const std::string& name, const std::string& text, mode_t mode) {
        const std::string path = dir + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        chmod(path.c_str(), mode);
        return path;
    }
};

// Regression: the copy of a 0600 document was made 0644, readable by everyone.
TEST_F(BackupCopy, TheCopyTakesTheDocumentsPermissions) {
    const std::string plan = make("plan.mdr", "p_(1,1)\n", 0600);
    make("plan.bk2", "an older copy", 0644);

    ASSERT_TRUE(make_backup_copy(plan, 1));

    EXPECT_EQ(testing_support::slurp(dir + "/plan.bk2"), "p_(1,1)\n");
    struct stat st;
    ASSERT_EQ(stat((dir + "/plan.bk2").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_TRUE(boxes.empty());
}

// Regression: a pipe at the copy's name was replaced by a regular file.
TEST_F(BackupCopy, APipeAtTheCopysNameIsReportedAndKept) {
    const std::string plan = make("plan.mdr", "p_(1,1)\n", 0600);
    ASSERT_EQ(mkfifo((dir + "/plan.bk2").c_str(), 0600), 0);

    EXPECT_FALSE(make_backup_copy(plan, 1));

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("Error: Copying " + plan + " ErrNo=1113", 0), 0u) << boxes[0];
    EXPECT_TRUE(fs::is_fifo(dir + "/plan.bk2"));
}

}  // namespace
}  // namespace mdr
