// Settings read as their built-in defaults until stored, list positions missing from a
// stored list read from the default, and a position write never silently drops the value.
#include "shell/settings/settings.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "document/hooks.h"
#include "document/pictures.h"
#include "platform/registry/settings_file.h"
#include "shell/seams.h"
#include "support/private_settings_folder.h"
#include "support/reset_hooks.h"
#include "support/scoped_env.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;

using box = std::pair<std::string, std::string>;  // text, title

class Settings : public testing::Test {
protected:
    void SetUp() override {
        seams::user_output.error_box = [this](const std::string& text, const std::string& title) {
            boxes.emplace_back(text, title);
        };
    }
    void TearDown() override {
        testing_support::reset_all_hooks();
    }
    testing_support::private_settings_folder folder{"shell-settings"};
    const std::string dir = folder.path();
    std::vector<box> boxes;
};

TEST_F(Settings, NothingStoredReadsTheDefaults) {
    struct position_case {
        const char* keyword;
        int pos;
        int value;
    };
    const position_case cases[] = {
        {"Window", 5, 130}, {"Window", 6, 100}, {"Pref", 6, 2},   {"Pref", 16, 0}, {"Hint", 6, 50},
        {"HTTP", 1, 8080},  {"HTTP", 8, 5},     {"Plot", 4, -600}, {"File", 1, 15}, {"Text", 7, 1},
        {"Toolbox", 3, 1},  {"Toolbar1", 27, 26}, {"Toolbar7", 21, 26}, {"Toolbar3", 17, 20},
    };
    for (const position_case& c : cases) EXPECT_EQ(regi_get_int(c.keyword, c.pos), c.value) << c.keyword << " #" << c.pos;

    struct length_case {
        const char* keyword;
        std::size_t length;
    };
    const length_case lengths[] = {
        {"Window", 8}, {"Menu", 12},    {"Toolbox", 3}, {"Toolbar1", 27}, {"Toolbar", 21}, {"Toolbar4", 21},
        {"Pref", 16},  {"Hint", 6},     {"HTTP", 8},    {"Backup", 3},    {"Network", 5},  {"Plot", 7},
        {"RWord", 4},  {"File", 10},    {"Text", 10},   {"Checklist7", 0}, {"window", 0},
    };
    for (const length_case& c : lengths) {
        EXPECT_EQ(regi_get_list(c.keyword).size(), c.length) << c.keyword;
        EXPECT_EQ(regi_get_list(c.keyword), regi_default(c.keyword)) << c.keyword;
    }
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(fs::exists(dir + "/settings"));  // reading never writes
}

TEST_F(Settings, MenuDefaultsFollowTheScreenWidth) {
    struct screen_case {
        int width;
        int style;     // "Menu" #1
        int palettes;  // "Menu" #10
    };
    const screen_case cases[] = {{640, 1, 1}, {639, 2, 1}, {800, 2, 1}, {1023, 2, 1}, {1024, 2, 3}, {1920, 2, 3}};
    for (const screen_case& c : cases) {
        const std::vector<int> menu = regi_default("Menu", c.width);
        EXPECT_EQ(menu[0], c.style) << c.width;
        EXPECT_EQ(menu[9], c.palettes) << c.width;
    }
    // Without a screen (no window system here) the width is taken as 1024.
    EXPECT_EQ(regi_get_int("Menu", 1), 2);
    EXPECT_EQ(regi_get_int("Menu", 10), 3);
    EXPECT_EQ(regi_default_int("Menu", 10), 3);
}

TEST_F(Settings, PositionWriteStoresTheWholeListInTextForm) {
    regi_set_int("Pref", 3, 1);
    EXPECT_EQ(read_setting("Pref"), "[0,0,1,1,0,2,1,0,1,0,1,0,0,1,0,0]");
    EXPECT_EQ(regi_get_int("Pref", 3), 1);
    regi_set_list("Plot", {1, -2, 3});
    EXPECT_EQ(read_setting("Plot"), "[1,-2,3]");
    EXPECT_EQ(regi_get_list("Plot"), (std::vector<int>{1, -2, 3}));
    EXPECT_EQ(regi_default_int("Pref", 3), 0);  // defaults stay as built in
}

TEST_F(Settings, StoredTextThatIsNotOneListReadsAsTheDefault) {
    const std::vector<int> text_default{0, 1, 0, 0, 0, 2, 1, 0, 0, 0};
    const char* bad[] = {"on", "", "[", "[1,2", "[1,,2]", "[1,2]x", "[1,2]]", "[99999999999]", "1,2"};
    for (const char* stored : bad) {
        write_setting("Text", stored);
        EXPECT_EQ(regi_get_list("Text"), text_default) << stored;
        EXPECT_EQ(regi_get_int("Text", 6), 2) << stored;
    }
    write_setting("Text", " [ 4 , -5 ] ");
    EXPECT_EQ(regi_get_list("Text"), (std::vector<int>{4, -5}));
    write_setting("Text", "[]");
    EXPECT_TRUE(regi_get_list("Text").empty());
    EXPECT_TRUE(boxes.empty());
}

// A list stored by an older version, or cut short, is read with the default's later
// positions and completed by a position write, instead of nagging at every read and
// dropping the write.
TEST_F(Settings, ShortStoredListIsCompletedFromTheDefault) {
    regi_set_list("Hint", {3, 2});
    EXPECT_EQ(regi_get_int("Hint", 1), 3);
    EXPECT_EQ(regi_get_int("Hint", 6), 50);
    EXPECT_EQ(regi_get_list("Hint"), (std::vector<int>{3, 2}));  // whole lists stay as stored
    regi_set_int("Hint", 6, 5);
    EXPECT_EQ(read_setting("Hint"), "[3,2,0,0,0,5]");
    EXPECT_TRUE(boxes.empty());

    // Regression: the positions in between were filled with 0s, not with the default's.
    regi_set_list("Pref", {1, 1});
    regi_set_int("Pref", 8, 9);
    EXPECT_EQ(read_setting("Pref"), "[1,1,0,1,0,2,1,9]");

    // Beyond the default too, the list is filled with 0s.
    regi_set_int("ChecklistRuntime", 3, 7);
    EXPECT_EQ(read_setting("ChecklistRuntime"), "[0,0,7]");
}

TEST_F(Settings, PositionNeitherStoredNorDefaultIsZeroAndSaidOnce) {
    // A keyword made at run time and never written: 0, quietly.
    EXPECT_EQ(regi_get_int("ClistNeverWritten", 1), 0);
    EXPECT_TRUE(boxes.empty());

    regi_set_list("ClistStored", {1, 2});
    EXPECT_EQ(regi_get_int("ClistStored", 5), 0);
    EXPECT_EQ(regi_get_int("ClistStored", 5), 0);
    EXPECT_EQ(regi_get_int("ClistStored", 9), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], box("Registry corrupted, Keyword = ClistStored", "Error"));

    EXPECT_EQ(regi_get_int("Backup", 4), 0);  // beyond a built-in default
    EXPECT_EQ(regi_get_int("Network", 0), 0);
    EXPECT_EQ(regi_default_int("RWord", 5), 0);
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[1].first, "Registry corrupted, Keyword = Backup");
    EXPECT_EQ(boxes[2].first, "Registry corrupted, Keyword = Network");
    EXPECT_EQ(boxes[3].first, "Registry corrupted, Keyword = RWord");
}

TEST_F(Settings, PositionOutsideTheAllowedRangeStoresNothing) {
    regi_set_int("Pref", 0, 9);
    regi_set_int("Pref", -3, 9);
    regi_set_int("Pref", max_setting_positions + 1, 9);
    EXPECT_EQ(read_setting("Pref"), std::nullopt);
    regi_set_int("Pref", max_setting_positions, 9);
    EXPECT_EQ(regi_get_list("Pref").size(), static_cast<std::size_t>(max_setting_positions));
}

TEST_F(Settings, TextSettings) {
    auto saved = hooks::document.program_folder_file;
    hooks::document.program_folder_file = [](const std::string& name) { return "/opt/Mindara/data/" + name; };
    struct text_case {
        const char* keyword;
        const char* value;
    };
    const text_case cases[] = {
        {"TodoFile", "/opt/Mindara/data/todo.mdr"},       {"HomeFile", "/opt/Mindara/data/index.mdr"},
        {"File1", "/opt/Mindara/data/index.mdr"},         {"File2", ""}, {"File4", ""},
        {"CustDictionary", "/opt/Mindara/data/custdict.kba"}, {"ChecklistUser", "/opt/Mindara/data/userlist.kba"},
        {"URLlog", "/opt/Mindara/data/url"},              {"SendSpace", "%20"},
        // No outside server and no fixed shared temporary file by default.
        {"SearchEngine", ""}, {"ProxyServer", ""}, {"ServerLog", ""}, {"TempFile", ""},
        {"Favorite", ""}, {"Window", ""}, {"todofile", ""},
    };
    for (const text_case& c : cases) EXPECT_EQ(regi_get_str(c.keyword), c.value) << c.keyword;

    const std::string favourites(5000, 'x');  // longer than the old value limit
    regi_set_str("Favorite", favourites);
    regi_set_str("HomeFile", "/home/u/Maps/Home.mdr");
    EXPECT_EQ(regi_get_str("Favorite"), favourites);
    EXPECT_EQ(regi_get_str("HomeFile"), "/home/u/Maps/Home.mdr");
    regi_set_str("HomeFile", "");
    EXPECT_EQ(regi_get_str("HomeFile"), "");  // stored empty is not missing
    hooks::document.program_folder_file = saved;
}

// A removed value reads as never stored; the others stay, and keywords with quotes or
// backslashes (checklist file names are such keywords) are kept apart from the rest.
TEST_F(Settings, DeletedValuesReadTheirDefaultsAgain) {
    regi_set_list("Pref", {1, 1});
    regi_set_list("odd \"name\\.l", {4, 2});
    regi_set_list("goal.l", {3});
    regi_delete("Pref");
    regi_delete("goal.l");
    regi_delete("never.l");  // nothing stored: nothing changes
    EXPECT_EQ(read_setting("Pref"), std::nullopt);
    EXPECT_EQ(regi_get_list("Pref"), regi_default("Pref"));
    EXPECT_EQ(regi_get_list("goal.l"), std::vector<int>{});
    EXPECT_EQ(regi_get_list("odd \"name\\.l"), (std::vector<int>{4, 2}));
    EXPECT_TRUE(boxes.empty());
}

// An 8 MB list stored under "Pref" once held the program up for 90 s: each position asked
// (the view's blink timer asks one twice a second) read the whole list again. Values longer
// than any the program writes are not used, are named once, and writing goes on.
TEST_F(Settings, OverlongValuesAreLeftUnreadAndNamedOnce) {
    const std::string file = dir + "/settings";
    {
        std::ofstream out(file);
        out << "setting(\"Pref\",\"[" << std::string(4u << 20, '7') << "]\")\n";
        out << "setting(\"URLlog\",\"/srv/" << std::string(2u << 20, 'u') << "\")\n";
        out << "setting(\"Hint\",\"[" ;
        for (int i = 0; i < 10 * max_setting_positions; ++i) out << "1,";
        out << "1]\")\n";
        out << "setting(\"Menu\",\"[4]\")\n";
    }
    EXPECT_EQ(regi_get_int("Pref", 1), regi_default_int("Pref", 1));
    EXPECT_EQ(regi_get_str("URLlog"), regi_default_string("URLlog"));
    EXPECT_EQ(regi_get_int("Hint", 6), 50);  // ten times the numbers of the longest list
    EXPECT_EQ(regi_get_int("Menu", 1), 4);
    EXPECT_TRUE(boxes.empty());

    restore_settings();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].second, "Settings");
    EXPECT_NE(boxes[0].first.find(file + " holds values longer than 1 MB, which are not used: Pref, URLlog."),
              std::string::npos)
        << boxes[0].first.substr(0, 300);

    regi_set_int("Menu", 1, 3);
    EXPECT_EQ(regi_get_int("Menu", 1), 3);
    EXPECT_LT(fs::file_size(file), 1u << 20);
    regi_set_str("Favorite", std::string(max_setting_value_size + 1, 'f'));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[1].first.find("ErrNo=7027"), std::string::npos) << boxes[2].first.substr(0, 300);
    EXPECT_EQ(regi_get_str("Favorite"), "");
}

// Closing the program alone writes eight settings, and each failed write once gave its own
// box with a bare number: the failure is told once per file and error, saying why.
TEST_F(Settings, FailedWritesAreToldOnceAndChangeNothing) {
    std::ofstream(dir + "/plain") << "x";
    const std::string blocked_folder = dir + "/plain/sub";
    testing_support::scoped_env blocked("MDR_SETTINGS_DIR", blocked_folder.c_str());
    regi_set_int("Pref", 1, 1);
    regi_set_str("HomeFile", "x");
    regi_set_int("Menu", 1, 3);
    regi_set_list("Window", {0, 0, 100, 100, 130, 100, 0, 0});
    regi_set_int("Text", 8, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].second, "Error");
    EXPECT_NE(boxes[0].first.find("The settings cannot be saved in " + blocked_folder + "/settings"), std::string::npos)
        << boxes[0].first;
    EXPECT_NE(boxes[0].first.find("ErrNo=7020 " + std::string(std::strerror(ENOTDIR))), std::string::npos)
        << boxes[0].first;
    EXPECT_EQ(regi_get_int("Pref", 1), 0);
}

// A settings file over its size cap refuses every write; it is named once, not reported
// as a bare error number per write, and left as it is.
TEST_F(Settings, OversizedFileIsNamedOnceOverManyWrites) {
    const std::string file = dir + "/settings";
    std::ofstream(file) << "setting(\"Pref\",\"[1]\")\n";
    fs::resize_file(file, max_settings_file_size + 1);
    regi_set_int("Pref", 1, 2);
    regi_set_str("HomeFile", "x");
    regi_set_list("Window", {1, 2, 3, 4});
    regi_set_int("Menu", 1, 3);
    regi_set_int("Text", 8, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].second, "Settings");
    EXPECT_NE(boxes[0].first.find(file + " is larger than 16 MB"), std::string::npos) << boxes[0].first;
    EXPECT_EQ(fs::file_size(file), max_settings_file_size + 1);

    // Any other failure still says its number.
    testing_support::scoped_env blocked("MDR_SETTINGS_DIR", (dir + "/settings/sub").c_str());
    regi_set_str("HomeFile", "x");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[1].first.find("ErrNo=7020"), std::string::npos) << boxes[1].first;
}

}  // namespace
}  // namespace mdr
