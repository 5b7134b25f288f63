// Saving replaces a file whole or not at all, keeps its mode, follows a link to a regular
// file, refuses anything else, leaves no temporary file behind even when killed, and
// reports what went wrong with the system's error number.
#include "platform/files/atomic_file.h"

#include <dirent.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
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
        unnamed_temporaries = true;
        std::filesystem::remove_all(dir);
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

// ---------------------------------------------------------------- Targets that are no regular file

// Every name in folder with its kind and, for a link, where it leads: what a refused save
// must leave exactly as it was.
std::vector<std::string> listing(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        struct stat st;
        lstat(e.path().c_str(), &st);
        std::string row = e.path().filename().string() + " " + std::to_string(st.st_mode & S_IFMT);
        if (S_ISLNK(st.st_mode)) row += " -> " + std::filesystem::read_symlink(e.path()).string();
        out.push_back(row);
    }
    std::sort(out.begin(), out.end());
    return out;
}

void make_socket(const std::string& path) {
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof addr.sun_path);
    std::strcpy(addr.sun_path, path.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    close(fd);
}

// Regression: a save onto a pipe, socket, folder or broken link replaced it with a regular
// file (as the superuser, a device too), and a dangling link was replaced instead of refused.
TEST_F(AtomicFile, TargetsThatAreNoRegularFileAreRefusedBeforeAnythingIsCreated) {
    ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
    make_socket(dir + "/sock");
    ASSERT_EQ(mkdir((dir + "/folder").c_str(), 0700), 0);
    ASSERT_EQ(symlink("nothing-here", (dir + "/dangling").c_str()), 0);
    ASSERT_EQ(symlink("loop-b", (dir + "/loop-a").c_str()), 0);
    ASSERT_EQ(symlink("loop-a", (dir + "/loop-b").c_str()), 0);
    ASSERT_EQ(symlink("fifo", (dir + "/to-fifo").c_str()), 0);
    ASSERT_EQ(symlink("folder", (dir + "/to-folder").c_str()), 0);
    struct hostile_case {
        const char* name;
        int error;
    } cases[] = {
        {"fifo", not_regular_file_error},      {"sock", not_regular_file_error},
        {"folder", not_regular_file_error},    {"to-fifo", not_regular_file_error},
        {"to-folder", not_regular_file_error}, {"dangling", dangling_link_error},
        {"loop-a", file_error_base + ELOOP},
    };
    const std::vector<std::string> before = listing(dir);
    for (const hostile_case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            atomic_file f(dir + "/" + c.name);
            FAIL() << "accepted";
        } catch (const numbered_error& e) {
            EXPECT_EQ(e.number(), c.error);
        }
        EXPECT_EQ(listing(dir), before);
        EXPECT_TRUE(std::filesystem::is_empty(dir + "/folder"));
    }
}

// The target may change while the bytes are written: it is checked again before the rename.
TEST_F(AtomicFile, ATargetThatStoppedBeingARegularFileIsNotReplaced) {
    struct swap_case {
        const char* what;
        int (*swap_in)(const char* path);
        int error;
    } cases[] = {
        {"FIFO", [](const char* p) { return mkfifo(p, 0600); }, not_regular_file_error},
        {"dangling link", [](const char* p) { return symlink("nothing-here", p); }, dangling_link_error},
    };
    for (const swap_case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir + "/doc.mdr";
        std::ofstream(path) << "old";
        std::vector<std::string> after_swap;
        try {
            atomic_file f(path);
            f.write("new");
            ASSERT_EQ(unlink(path.c_str()), 0);
            ASSERT_EQ(c.swap_in(path.c_str()), 0);
            after_swap = listing(dir);
            f.commit();
            FAIL() << "committed";
        } catch (const numbered_error& e) {
            EXPECT_EQ(e.number(), c.error);
        }
        EXPECT_EQ(listing(dir), after_swap);
        unlink(path.c_str());
    }
}

// Regression: the temporary name was the target's plus 8 bytes, so names of 248 to 255
// bytes could never be saved.
TEST_F(AtomicFile, TheLongestNameCanBeSaved) {
    const std::string name(255, 'n');
    {
        atomic_file f(dir + "/" + name);
        f.write("text");
        f.commit();
    }
    EXPECT_EQ(read(dir + "/" + name), "text");
    EXPECT_EQ(entries(), std::vector<std::string>{name});
}

// ---------------------------------------------------------------- Killed saves

// Regression: every save killed while writing left a hidden temporary file beside the
// document. With unnamed temporaries nothing is left; where the file system has none, the
// next commit of the same target removes what was left.
TEST_F(AtomicFile, AKilledSaveLeavesNothingAfterTheNextCommit) {
    for (bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed temporary" : "named temporary");
        unnamed_temporaries = unnamed;
        const std::string path = dir + "/doc.mdr";
        std::ofstream(path) << "old";
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                atomic_file f(path);
                f.write(std::string(100000, 'x'));
                _exit(0);  // killed: no commit, no destructor
            } catch (...) {
                _exit(1);
            }
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(read(path), "old");
        if (unnamed) {
            EXPECT_EQ(entries(), std::vector<std::string>{"doc.mdr"});
        }

        atomic_file f(path);
        f.write("new");
        f.commit();
        EXPECT_EQ(read(path), "new");
        EXPECT_EQ(entries(), std::vector<std::string>{"doc.mdr"});
    }
}

// Only what a killed save of this very target left is removed: not another target's
// temporary, not a look-alike name, not a folder or link, not one a live save holds.
TEST_F(AtomicFile, TheCleanUpRemovesOnlyStaleTemporariesOfTheTarget) {
    const std::string path = dir + "/doc.mdr";
    const std::string stale = temporary_file_name(path);
    const std::string stale2 = temporary_file_name(path);
    const std::string other = temporary_file_name(dir + "/other.mdr");
    const std::string longer = temporary_file_name(path) + "x";
    const std::string folder = temporary_file_name(path);
    const std::string link = temporary_file_name(path);
    const std::string live = temporary_file_name(path);
    for (const std::string& p : {stale, stale2, other, longer, live}) std::ofstream(p) << "left";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(symlink(other.c_str(), link.c_str()), 0);
    int live_fd = open(live.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(live_fd, 0);
    ASSERT_EQ(flock(live_fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(std::filesystem::path(stale).filename().string().size(), 20u);
    EXPECT_NE(stale, stale2);

    {
        atomic_file f(path);
        f.write("new");
        f.commit();
    }
    close(live_fd);

    EXPECT_EQ(read(path), "new");
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_FALSE(std::filesystem::exists(stale2));
    for (const std::string& kept : {other, longer, folder, link, live})
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(kept))) << kept;
    EXPECT_EQ(read(other), "left");
}

}  // namespace
}  // namespace mdr
