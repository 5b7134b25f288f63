// The settings file lives in the user's config folder (or MDR_SETTINGS_DIR), keeps any
// value of any length, survives missing, empty and damaged files, notices other writers,
// and never discards a file it could not read.
#include "platform/registry/settings_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/error.h"
#include "support/private_settings_folder.h"
#include "support/scoped_env.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;

using testing_support::private_settings_folder;
using testing_support::scoped_env;

class SettingsFile : public testing::Test {
protected:
    std::string file() const { return dir + "/settings"; }
    std::string contents() const {
        std::ifstream in(file(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void put_file(const std::string& text) const {
        fs::create_directories(dir);
        std::ofstream(file(), std::ios::binary) << text;
    }
    // A folder and its parent that do not exist yet.
    private_settings_folder folder{"settings", {.settings = "config/mindara"}};
    const std::string root = folder.path();
    const std::string dir = folder.settings();
};

TEST(SettingsFolder, FollowsTheEnvironment) {
    struct folder_case {
        const char* settings_dir;
        const char* xdg_config_home;
        const char* home;
        const char* expected;
    };
    const folder_case cases[] = {
        {"/tmp/t", "/x", "/h", "/tmp/t"},
        {nullptr, "/x/conf", "/h", "/x/conf/mindara2003"},
        {nullptr, "relative/conf", "/h", "/h/.config/mindara2003"},  // XDG paths must be absolute
        {nullptr, nullptr, "/h", "/h/.config/mindara2003"},
        {"", "", "/h", "/h/.config/mindara2003"},
    };
    for (const folder_case& c : cases) {
        scoped_env a("MDR_SETTINGS_DIR", c.settings_dir);
        scoped_env b("XDG_CONFIG_HOME", c.xdg_config_home);
        scoped_env h("HOME", c.home);
        EXPECT_EQ(settings_folder(), c.expected);
        EXPECT_EQ(settings_file_path(), std::string(c.expected) + "/settings");
    }
}

std::optional<std::string> env_value(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

// The tests' own settings folder: a write lands in it; afterwards the variables hold the
// process's private folders again (unsetting them once sent later tests of the process to
// the settings under XDG_CONFIG_HOME) and the folder goes, even one its owner cannot read.
TEST(PrivateSettingsFolder, PointsIntoAFreshFolderAndGivesTheProcessFoldersBack) {
    const std::optional<std::string> settings_before = env_value("MDR_SETTINGS_DIR");
    const std::optional<std::string> data_before = env_value("XDG_DATA_HOME");
    const std::optional<std::string> program_before = env_value("MDR_DATA_DIR");
    ASSERT_TRUE(settings_before);
    std::string root;
    {
        private_settings_folder folder("probe", {.settings = "settings", .user_data = "data", .program_data = ""});
        root = folder.path();
        EXPECT_TRUE(fs::is_directory(root));
        EXPECT_TRUE(fs::is_empty(root));  // the places are left for their owners to make
        EXPECT_EQ(folder.settings(), root + "/settings");
        EXPECT_EQ(settings_folder(), root + "/settings");
        EXPECT_EQ(env_value("XDG_DATA_HOME"), root + "/data");
        EXPECT_EQ(env_value("MDR_DATA_DIR"), root);
        write_setting("ProbeOfThePrivateFolder", "[1]");
        EXPECT_TRUE(fs::is_regular_file(root + "/settings/settings"));
        fs::permissions(root, fs::perms::none);
    }
    EXPECT_FALSE(fs::exists(root));
    EXPECT_EQ(env_value("MDR_SETTINGS_DIR"), settings_before);
    EXPECT_EQ(env_value("XDG_DATA_HOME"), data_before);
    EXPECT_EQ(env_value("MDR_DATA_DIR"), program_before);
    EXPECT_EQ(read_setting("ProbeOfThePrivateFolder"), std::nullopt);

    private_settings_folder plain("plain");
    EXPECT_EQ(settings_folder(), plain.path());
    EXPECT_EQ(env_value("XDG_DATA_HOME"), data_before);
    EXPECT_EQ(env_value("MDR_DATA_DIR"), program_before);
}

TEST_F(SettingsFile, ValuesOfAnyContentAndLengthComeBack) {
    const std::string long_value(100000, 'f');  // far beyond the old 1024-byte limit
    const std::string odd = "quote \" backslash \\ line\nreturn\r tab\t end";
    write_setting("Window", "[0,0,0,0,130,100,0,0]");
    write_setting("Favorite", long_value);
    write_setting("Odd", odd);
    write_setting("", "empty keyword");
    EXPECT_EQ(read_setting("Window"), "[0,0,0,0,130,100,0,0]");
    EXPECT_EQ(read_setting("Favorite"), long_value);
    EXPECT_EQ(read_setting("Odd"), odd);
    EXPECT_EQ(read_setting(""), "empty keyword");
    EXPECT_EQ(read_setting("window"), std::nullopt);  // keywords keep their case
    EXPECT_EQ(read_setting("Missing"), std::nullopt);

    write_setting("Window", "[1]");
    EXPECT_EQ(read_setting("Window"), "[1]");
    EXPECT_EQ(read_setting("Odd"), odd);
}

TEST_F(SettingsFile, FolderAndFileArePrivateAndNoTemporaryIsLeft) {
    const mode_t old_mask = ::umask(022);  // the file's mode must not follow a lax umask
    write_setting("Pref", "[1]");
    ::umask(old_mask);
    struct stat st;
    ASSERT_EQ(stat(settings_file_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(stat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(stat((root + "/config").c_str(), &st), 0);  // a missing parent too
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++entries;
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(contents(), "setting(\"Pref\",\"[1]\")\r\n");
}

TEST_F(SettingsFile, MissingEmptyOrDamagedFilesFallBackLineByLine) {
    EXPECT_EQ(read_setting("Pref"), std::nullopt);  // no folder, no file
    put_file("");
    EXPECT_EQ(read_setting("Pref"), std::nullopt);

    put_file(
        "garbage without parentheses\n"
        "setting(\"Pref\",\"[1,2]\")\r\n"
        "setting(\"Broken\",\"no closing quote)\n"
        "other(\"Text\",\"x\")\n"
        "setting(\"Hint\",\"[0,1]\")\n"
        "\x01\xff\xfe\n"
        "setting(\"Pref\",\"[3]\")");  // a later line wins, the last one needs no line end
    EXPECT_EQ(read_setting("Pref"), "[3]");
    EXPECT_EQ(read_setting("Hint"), "[0,1]");
    EXPECT_EQ(read_setting("Broken"), std::nullopt);
    EXPECT_EQ(read_setting("Text"), std::nullopt);

    // A write keeps every setting that could be read.
    write_setting("Menu", "[1]");
    EXPECT_EQ(read_setting("Pref"), "[3]");
    EXPECT_EQ(read_setting("Hint"), "[0,1]");
    EXPECT_EQ(read_setting("Menu"), "[1]");
}

TEST_F(SettingsFile, AnotherWriterIsNoticed) {
    write_setting("Pref", "[1]");
    EXPECT_EQ(read_setting("Pref"), "[1]");
    // Another instance replaces the file (same length, so only the file's identity differs).
    std::string other = dir + "/other";
    std::ofstream(other, std::ios::binary) << "setting(\"Pref\",\"[2]\")\r\n";
    ASSERT_EQ(std::rename(other.c_str(), file().c_str()), 0);
    EXPECT_EQ(read_setting("Pref"), "[2]");
    // And a write of ours starts from its file, not from what we read before.
    write_setting("Menu", "[5]");
    EXPECT_EQ(read_setting("Pref"), "[2]");
    unlink(file().c_str());
    EXPECT_EQ(read_setting("Pref"), std::nullopt);
}

// A file that cannot be read reads as nothing stored, and a write refuses to replace it
// with only the one new value.
TEST_F(SettingsFile, UnreadableFileIsNeverOverwritten) {
    struct unreadable_case {
        const char* what;
        int error;
        void (*make)(const std::string& file);
    };
    const unreadable_case cases[] = {
        {"a folder in its place", EISDIR, [](const std::string& f) { fs::create_directory(f); }},
        {"a file over the size cap", EFBIG,
         [](const std::string& f) {
             std::ofstream(f) << "setting(\"Pref\",\"[1]\")\n";
             fs::resize_file(f, max_settings_file_size + 1);
         }},
    };
    for (const unreadable_case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.make(file());
        auto before = fs::status(file()).type();
        EXPECT_EQ(read_setting("Pref"), std::nullopt);
        EXPECT_EQ(settings_file_too_large(), c.error == EFBIG);
        try {
            write_setting("Pref", "[2]");
            ADD_FAILURE() << "the write went through";
        } catch (const numbered_error& e) {
            EXPECT_EQ(e.number(), file_error_base + c.error);
        }
        EXPECT_EQ(fs::status(file()).type(), before);
        if (before == fs::file_type::regular) {
            EXPECT_EQ(fs::file_size(file()), max_settings_file_size + 1);
        }
    }
}

TEST_F(SettingsFile, FolderThatCannotBeMadeIsAnError) {
    std::ofstream(root + "/plain") << "x";
    scoped_env blocked("MDR_SETTINGS_DIR", (root + "/plain/sub").c_str());
    EXPECT_EQ(read_setting("Pref"), std::nullopt);
    try {
        write_setting("Pref", "[2]");
        ADD_FAILURE() << "the write went through";
    } catch (const numbered_error& e) {
        EXPECT_EQ(e.number(), file_error_base + ENOTDIR);
    }
}

}  // namespace
}  // namespace mdr
