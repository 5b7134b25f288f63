// The error reporter shows the argument-filled format, the number and the explanation that
// error.txt (or, for file errors, the system) gives; a missing or unlisted number gives the
// short form, an unreadable error.txt says so first, and no text is ever used as a format.
#include "shell/ui/error_reporter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "document/compressed.h"
#include "document/hooks.h"
#include "document/pictures.h"
#include "platform/files/atomic_file.h"
#include "platform/gui/message_box.h"
#include "platform/pictkit/picture.h"
#include "platform/tables/text_rows.h"
#include "shell/seams.h"
#include "support/reset_hooks.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;

using box = std::pair<std::string, std::string>;  // text, title

// Gives each test its own temporary program folder and collects error boxes in the order they are
// raised, so a test can compare the whole sequence.
class ErrorReporter : public testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/mdr-error-reporter-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        // Both hooks capture this, so they must be gone before the fixture is; TearDown resets
        // them first.
        hooks::document.program_folder_file = [this](const std::string& name) { return (dir / name).string(); };
        seams::user_output.error_box = [this](const std::string& text, const std::string& title) { boxes.emplace_back(text, title); };
    }
    void TearDown() override {
        testing_support::reset_all_hooks();
        fs::remove_all(dir);
    }
    // The stream replaces earlier content, and as a temporary it is closed at the end of the
    // statement, so the text is on disk before the next call reads it.
    void write_error_txt(const std::string& text) { std::ofstream(dir / "error.txt", std::ios::binary) << text; }

    fs::path dir;
    std::vector<box> boxes;
};

struct report_case {
    const char* name;
    const char* error_txt;  // nullptr: no file
    const char* format;
    const char* argument;
    // 0 means that there is no number to show or explain; 7002 falls back on the system's text for
    // errno 2 when error.txt does not list it.
    int number;
    std::vector<box> expected;
};

// Read from the C library so that the expected text matches the system in use. It has to stand
// before report_cases, which uses it while being built: dynamic initialization within a source
// file follows the order of definition.
const std::string enoent = std::strerror(2);

// In the last row the argument "%s%n" goes in for "%s" once and is not scanned again: "Deleting %s
// %d%%" becomes "Deleting %s%n %d%%", with "%d" and "%%" left as they are, and the explanation
// "%d%n %s %x" becomes "%d%n %s%n %x".
const report_case report_cases[] = {
    {"number 0: the format alone", "err_(2,\"Cannot write %s\")\r\n", "Saving %s", "/home/a/b.mdr", 0,
     {{"Saving /home/a/b.mdr", "Error"}}},
    {"listed number: the explanation gets the argument too", "err_(1,\"x\")\r\nerr_(2,\"Cannot write %s\")\r\n",
     "Saving %s", "/home/a/b.mdr", 2, {{"Saving /home/a/b.mdr ErrNo=2 Cannot write /home/a/b.mdr", "Error"}}},
    {"the first row of a number wins", "err_(2,\"first\")\r\nerr_(2,\"second\")", "Loading %s", "f", 2,
     {{"Loading f ErrNo=2 first", "Error"}}},
    {"unlisted number: short form", "err_(3,\"other\")\r\n", "Saving %s", "f", 2, {{"Saving f ErrNo=2", "Error"}}},
    {"no error.txt: short form without a word about the file", nullptr, "Saving %s", "f", 2,
     {{"Saving f ErrNo=2", "Error"}}},
    {"unreadable error.txt: said first, then the short form", "err_(2,\"ok\")\r\nbroken line\r\n", "Saving %s", "f", 2,
     {{"Cannot load error.txt", "Error"}, {"Saving f ErrNo=2", "Error"}}},
    {"file error: the system's description", nullptr, "Copying %s", "f", 7002,
     {{"Copying f ErrNo=7002 " + enoent, "Error"}}},
    {"file error listed in error.txt: the file's text", "err_(7002,\"Not there: %s\")", "Copying %s", "f", 7002,
     {{"Copying f ErrNo=7002 Not there: f", "Error"}}},
    {"printf directives in any text stay as they are", "err_(5,\"%d%n %s %x\")", "Deleting %s %d%%", "%s%n", 5,
     {{"Deleting %s%n %d%% ErrNo=5 %d%n %s%n %x", "Error"}}},
};

TEST_F(ErrorReporter, ReportsInTheRightForm) {
    for (const report_case& c : report_cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        // A file left by the row before would explain the number in a row that wants no file;
        // removing one that is not there is no error.
        fs::remove(dir / "error.txt");
        if (c.error_txt) write_error_txt(c.error_txt);
        report_error(c.format, c.argument, c.number);
        EXPECT_EQ(boxes, c.expected);
        // The rows read for an explanation must not stay in the global table, not even those read
        // before a broken line.
        EXPECT_TRUE(err_.empty());
    }
}

// Several reports make one box, a line each in report_error's form; a name no one could read
// is shortened in its middle, and a long list ends with how many more there are.
TEST_F(ErrorReporter, SeveralReportsShowInOneBox) {
    // Of these 4300 characters 100 at each end and three dots remain, 203 in all; the explanation
    // shows the same short form.
    const std::string long_name = std::string(150, 'a') + std::string(4000, 'm') + std::string(150, 'z');
    const std::string shown_name = std::string(100, 'a') + "..." + std::string(100, 'z');
    std::vector<error_report> many;
    // 13 reports are 3 more than the 10 lines a box lists, which gives the closing "and 3 more";
    // number 0 keeps each line to the bare format.
    for (int i = 0; i < 13; ++i) many.push_back({"Loading %s", "p" + std::to_string(i), 0});
    std::string first_ten;
    for (int i = 0; i < 10; ++i) first_ten += (i ? "\n" : "") + std::string("Loading p") + std::to_string(i);
    struct several_case {
        const char* name;
        // Unlike in report_case this may not be nullptr, since it goes straight into the
        // std::string parameter of write_error_txt; "" makes an empty file.
        const char* error_txt;
        std::vector<error_report> reports;
        std::vector<box> expected;
    };
    const several_case cases[] = {
        {"none: no box", "err_(2,\"x\")", {}, {}},
        {"one: as report_error shows it", "err_(2,\"Not there: %s\")", {{"Finding %s", "a.png", 2}},
         {{"Finding a.png ErrNo=2 Not there: a.png", "Error"}}},
        {"two, one without a number", "err_(2,\"Not there: %s\")",
         {{"Finding %s", "a.png", 2}, {"Filename is empty%s", "", 0}},
         {{"Finding a.png ErrNo=2 Not there: a.png\nFilename is empty", "Error"}}},
        {"a name too long to read", "err_(2,\"Not there: %s\")", {{"Finding %s", long_name, 2}},
         {{"Finding " + shown_name + " ErrNo=2 Not there: " + shown_name, "Error"}}},
        {"a long list", "", many, {{first_ten + "\nand 3 more", "Error"}}},
        {"unreadable error.txt: said first, once", "err_(2,\"ok\")\r\nbroken line\r\n", {{"A %s", "1", 2}, {"B %s", "2", 2}},
         {{"Cannot load error.txt", "Error"}, {"A 1 ErrNo=2\nB 2 ErrNo=2", "Error"}}},
    };
    for (const several_case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        write_error_txt(c.error_txt);
        report_errors(c.reports);
        EXPECT_EQ(boxes, c.expected);
        EXPECT_TRUE(err_.empty());
    }
}

// A paint holds its reports back: none shows a box until the hold ends and the holder hands
// them on, in their order; holds nest.
TEST_F(ErrorReporter, HeldReportsWaitForTheirHolder) {
    write_error_txt("err_(2,\"Not there\")");
    {
        const reports_held outer;
        report_error("Finding %s", "a.png", 2);
        {
            // The end of this inner hold must not let anything out while the outer one lasts; the
            // check for no boxes after it covers that.
            const reports_held inner;
            const error_report two[] = {{"Loading %s", "b.png", 2}, {"Filename is empty%s", "", 0}};
            report_errors(two);
        }
        report_error("Finding %s", "c.png", 2);
        EXPECT_TRUE(boxes.empty());
    }
    // Held reports come back as format, argument and number, not as finished text, in one list
    // across both levels.
    const std::vector<error_report> expected = {{"Finding %s", "a.png", 2},
                                                {"Loading %s", "b.png", 2},
                                                {"Filename is empty%s", "", 0},
                                                {"Finding %s", "c.png", 2}};
    EXPECT_EQ(take_held_reports(), expected);
    EXPECT_TRUE(take_held_reports().empty());
    report_error("Finding %s", "d.png", 2);
    // Only the new report is here: ending the outer hold showed nothing by itself, and with no
    // hold left a report shows at once.
    EXPECT_EQ(boxes, (std::vector<box>{{"Finding d.png ErrNo=2 Not there", "Error"}}));
}

TEST(ErrorTxt, ExplainsEveryNumberTheProgramRaises) {
    testing_support::reset_all_hooks();
    err_.clear();
    // Binds the name "err_" in the file to the global vector, so read_table_file puts its rows
    // there; the vector is cleared before and after because other tests expect it empty.
    text_table_of<ordered_table<err_row>> table("err_", err_);
    text_table* tables[] = {&table};
    ASSERT_NO_THROW(read_table_file(hooks::document.program_folder_file("error.txt"), tables));
    constexpr int file_found_nowhere = 102;  // "Finding %s": the linked-file search
    const int raised[] = {file_found_nowhere, row_error::out_of_range, row_error::bad_number, row_error::no_quote, row_error::no_bracket,
                          row_error::bad_list, row_error::unknown_table, row_error::no_paren,
                          row_error::bad_separator, row_error::no_dollar, compressed_error::bad_header,
                          compressed_error::bad_method, compressed_error::corrupt, short_write_error,
                          pictkit::unsupported_picture_format_error, pictkit::picture_file_too_large_error,
                          pictkit::picture_too_large_error, pictkit::damaged_picture_error,
                          pictkit::picture_not_written_error, pictkit::picture_step_value_error,
                          pictkit::library_picture_too_large_error};
    for (int n : raised) {
        bool found = false;
        for (const err_row& r : err_) found = found || (r.number == n && !r.text.empty());
        EXPECT_TRUE(found) << n;
    }
    err_.clear();
}

// Without a display the boxes are logged (and printed) but never wait for a person.
TEST(UserOutputSeams, ErrorBoxesAreStopBoxesTitledErrorWhenUntitled) {
    // The box log outlives a test, so it is emptied before and after; otherwise the indexes below
    // could count boxes of other tests.
    gui::clear_box_log();
    seams::user_output.error_box("Disk full", "");
    seams::user_output.error_box("File is Locked", "Locked");
    seams::user_output.information_box("Copy successful", "Copy");
    const auto& log = gui::box_log();
    // A fatal check, because the lines below index the log and would read past its end if a box
    // were missing.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].title, "Error");
    EXPECT_EQ(log[0].text, "Disk full");
    EXPECT_EQ(log[0].icon, gui::box_icon::stop);
    EXPECT_EQ(log[1].title, "Locked");
    EXPECT_EQ(log[2].icon, gui::box_icon::information);
    EXPECT_EQ(log[2].title, "Copy");
    testing_support::reset_all_hooks();
    gui::clear_box_log();
}

}  // namespace
}  // namespace mdr
