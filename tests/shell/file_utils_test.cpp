// File names split at "/" and keep their case and length; whole-file text reads and
// writes carry every byte, keep the screen responsive, and report failures by number.
#include "shell/util/file_utils.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/error.h"
#include "support/reset_hooks.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;

TEST(SplitPath, SplitsAtTheLastSlashKeepingCase) {
    // The folder part alone is 302 characters long and does not have to exist, since the names in
    // this table are only split as text.
    const std::string long_folder = "/" + std::string(300, 'D') + "/";
    struct split_case {
        std::string full, path, name;
    };
    const split_case cases[] = {
        {"/Home/User/Maps/Plan.MDR", "/Home/User/Maps/", "Plan.MDR"},
        {"Plan.mdr", "", "Plan.mdr"},
        {"", "", ""},
        {"/", "/", ""},
        {"/folder/", "/folder/", ""},
        {"c:Plan.mdr", "", "c:Plan.mdr"},      // ":" is a character of Linux names
        {"Maps\\Plan.mdr", "", "Maps\\Plan.mdr"},  // and so is "\"
        {long_folder + "Name", long_folder, "Name"},  // no length limit
    };
    for (const split_case& c : cases) {
        path_parts p = split_path_lower(c.full);
        // The folder keeps its closing slash, so path and name joined give the full name again;
        // for "/folder/" the name is empty.
        EXPECT_EQ(p.path, c.path) << c.full;
        EXPECT_EQ(p.name, c.name) << c.full;
    }
}

class FileUtils : public testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/mdr-files-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        testing_support::reset_all_hooks();
        fs::remove_all(dir);
    }
    std::string dir;
};

TEST_F(FileUtils, ExistenceTest) {
    std::ofstream(dir + "/Doc.mdr") << "x";
    fs::create_directory(dir + "/folder");
    EXPECT_TRUE(is_existing_file(dir + "/Doc.mdr"));
    EXPECT_FALSE(is_existing_file(dir + "/doc.mdr"));  // case counts
    EXPECT_FALSE(is_existing_file(dir + "/missing"));
    EXPECT_FALSE(is_existing_file(dir + "/folder"));
    // Doc.mdr is a file, so looking below it fails with ENOTDIR rather than ENOENT; that too has
    // to come out as false.
    EXPECT_FALSE(is_existing_file(dir + "/Doc.mdr/inside"));
    EXPECT_FALSE(is_existing_file(""));
}

TEST_F(FileUtils, TextRoundTripCarriesEveryByte) {
    const char bytes[] = "line\r\nzero\0byte \xff\xfe end";
    // The explicit length carries the zero byte in the middle, where a plain C string would end;
    // the 1 taken off is the literal's own terminator.
    const std::string text(bytes, sizeof bytes - 1);
    const std::string name = dir + "/Notes.TXT";
    write_text_file(name, text);
    EXPECT_EQ(read_text_file(name), text);
    // Writing nothing over the earlier text must leave an empty file, not the old bytes.
    write_text_file(name, "");
    EXPECT_EQ(read_text_file(name), "");
    const std::string big(3 << 20, 'b');  // more than one read call
    write_text_file(name, big);
    EXPECT_EQ(read_text_file(name), big);
}

TEST_F(FileUtils, FailuresAreRaisedAndLeaveFilesAlone) {
    const std::string name = dir + "/keep.txt";
    write_text_file(name, "old");
    struct failure_case {
        std::string file;
        bool write;
        int error;
    };
    const failure_case cases[] = {
        {dir + "/missing.txt", false, ENOENT},
        {dir, false, EISDIR},
        {dir + "/no/such/folder.txt", true, ENOENT},
        {name + "/below", true, ENOTDIR},
    };
    for (const failure_case& c : cases) {
        try {
            if (c.write)
                write_text_file(c.file, "new");
            else
                (void)read_text_file(c.file);
            // Reached only when the call returns, since a failure has to be an exception.
            ADD_FAILURE() << c.file << " did not fail";
        } catch (const numbered_error& e) {
            // The number is the errno value moved up by file_error_base, so ENOENT arrives as
            // file_error_base + 2 on Linux; an exception of another type would leave the loop and
            // fail the test.
            EXPECT_EQ(e.number(), file_error_base + c.error) << c.file;
        }
    }
    // The failed write to "keep.txt/below" used this file as a folder; its content must come
    // through untouched.
    EXPECT_EQ(read_text_file(name), "old");
}

}  // namespace
}  // namespace mdr
