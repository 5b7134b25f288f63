// Saving replaces a file whole or not at all, keeps its mode, follows a link to it, and
// reports what went wrong with the system's error number.
#include "platform/files/atomic_file.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/error.h"

namespace mdr {
namespace {

class AtomicFile : public testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/mdr-atomic-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        for (const std::string& name : entries()) unlink((dir + "/" + name).c_str());
        rmdir(dir.c_str());
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> out;
        if (DIR* d = opendir(dir.c_str())) {
            while (dirent* e = readdir(d))
                if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") out.push_back(e->d_name);
            closedir(d);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    std::string read(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string dir;
};

TEST_F(AtomicFile, CommitReplacesTheFileAndLeavesNoTemporary) {
    std::string path = dir + "/doc.mdr";
    std::ofstream(path) << "old contents that are longer";
    chmod(path.c_str(), 0640);
    {
        atomic_file f(path);
        f.write("new");
        f.write(" text");
        f.commit();
    }
    EXPECT_EQ(read(path), "new text");
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(entries(), std::vector<std::string>{"doc.mdr"});
}

TEST_F(AtomicFile, AbandonedWriteLeavesTheOldFile) {
    std::string path = dir + "/doc.mdr";
    std::ofstream(path) << "old";
    {
        atomic_file f(path);
        f.write("half of a new");
    }
    EXPECT_EQ(read(path), "old");
    EXPECT_EQ(entries(), std::vector<std::string>{"doc.mdr"});
}

TEST_F(AtomicFile, SavingThroughALinkReplacesTheFileItNames) {
    std::string target = dir + "/real.mdr";
    std::string link = dir + "/link.mdr";
    std::ofstream(target) << "old";
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    atomic_file f(link);
    f.write("new");
    f.commit();
    struct stat st;
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(read(target), "new");
}

TEST_F(AtomicFile, MissingFolderIsAFileError) {
    try {
        atomic_file f(dir + "/no/such/folder/doc.mdr");
        FAIL() << "created";
    } catch (const numbered_error& e) {
        EXPECT_EQ(e.number(), 7002);  // 7000 + ENOENT
    }
}

}  // namespace
}  // namespace mdr
