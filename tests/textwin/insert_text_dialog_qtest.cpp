// The Insert Text dialog, driven as the user would: the first opening shows the Ansi list,
// an entry inserts its text up to the first blank (the Ansi entries their character, the
// undefined codes nothing), Date, Date/Time and Filename expand, the category lasts between
// openings, and a missing or faulty insert.kba is reported with the Ansi list still there.
#include "textwin/insert_text_dialog.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "files/file_state.h"
#include "platform/clock.h"
#include "platform/gui/clipboard_text.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/text_editor.h"
#include "shell/seams.h"
#include "shell/state/state_tables.h"
#include "support/private_settings_folder.h"
#include "support/reset_hooks.h"
#include "support/scoped_env.h"

namespace mdr {
namespace {

namespace ic = insert_control;

// Codes 32 to 255 make 224 rows. The row of code c is c - 32 when the list holds only these
// entries, and moves down by one for each row the file puts ahead of them.
constexpr int ansi_rows = 224;

// A hidden hypertext editor registered as the focused text window, so that what the dialog
// inserts lands in a real editor.
class focused_editor {
public:
    focused_editor() { open(); }
    ~focused_editor() { close(); }
    // Two copies would hold the same window id, and each destructor would destroy it, so copying
    // is ruled out.
    focused_editor(const focused_editor&) = delete;
    focused_editor& operator=(const focused_editor&) = delete;
    // The text inserted since the last call.
    std::string take() {
        // The text must be read before close() destroys the window. Opening a new editor, rather
        // than clearing the old one, gives the next insertion an empty window with a newly
        // registered id.
        std::string text = gui::editor_text(win_);
        close();
        open();
        return text;
    }

private:
    void open() {
        win_ = gui::create_text_editor({});
        // Leaves this editor as the only row, so no other window can be taken for the focused one.
        focused_wind_.clear();
        focused_wind_.push_back({win_, 1});
    }
    void close() {
        gui::destroy_window(win_);
        focused_wind_.clear();
    }
    window_id win_ = no_window;
};

// SetUp gives each test an empty category table, a recorded error box, a focused editor and a
// small insert.kba. Tests then open the dialog, click its controls by id and read the result from
// target, errors or the dialog's own list.
class InsertTextDialog : public testing::Test {
protected:
    testing_support::private_settings_folder folder{
        "insert-text", {.settings = "settings", .user_data = "user", .program_data = "program"}};
    std::vector<std::pair<std::string, std::string>> errors;  // text, title
    // Optional, so that the editor can be created in SetUp after the hooks are reset and destroyed
    // in TearDown before they are reset again.
    std::optional<focused_editor> target;

    void SetUp() override {
        testing_support::reset_all_hooks();
        // With no row here the dialog opens on the Ansi list. A test that wants another category
        // pushes its own row first.
        prev_insert_type_.clear();
        seams::user_output.error_box = [this](const std::string& text, const std::string& title) {
            errors.emplace_back(text, title);
        };
        target.emplace();
        // An output stream does not create missing folders, so write_file() needs this one to
        // exist.
        std::filesystem::create_directories(folder.file("program"));
        // The number picks the category: 1 oper, 2 func, 3 misc, 4 Ansi; 5 belongs to none of
        // them. "NoBlank" is there for the entry that has no blank to cut at. The two escaped
        // bytes are the plus-minus sign in UTF-8.
        write_file(
            "e_(1,\"+ plus\")\n"
            "e_(1,\"sqrt( square root\")\n"
            "e_(2,\"abs( absolute value\")\n"
            "e_(3,\"Date today\")\n"
            "e_(3,\"Date/Time now\")\n"
            "e_(3,\"Filename the document\")\n"
            "e_(3,\"NoBlank\")\n"
            "e_(4,\"\xc2\xb1 plus-minus\")\n"
            "e_(5,\"never shown\")\n");
    }
    void TearDown() override {
        // The dialog closes while the editor and the hooks are still in place. TearDown also runs
        // after a failed ASSERT, so a test that stops early leaves no dialog open to make the next
        // opening return false.
        close();
        target.reset();
        testing_support::reset_all_hooks();
        currentmdr_.clear();
    }

    void write_file(const std::string& text) {
        // Binary mode keeps the bytes as given, including the NUL of the "not text" case. The
        // temporary stream closes at the end of the statement, so the file is complete before a
        // dialog reads it.
        std::ofstream(folder.file("program/insert.kba"), std::ios::binary) << text;
    }
    window_id dialog() {
        // The window is looked up at each call, because a test may close the dialog and open
        // another. A result of no_window is also how the tests see that it has closed.
        for (const dialog_row& r : modelessdlg_inst_)
            if (r.dialog_id == insert_text_dialog_id) return r.win;
        return no_window;
    }
    void close() {
        // Does nothing when no dialog is open, so TearDown can call it after a test that has
        // already closed its own. Pending events are then run, so that the closing is finished
        // before the caller looks at the tables or opens again.
        if (window_id d = dialog(); d != no_window) gui::click_control(d, gui::cancel_id);
        gui::process_pending_events();
    }
    std::vector<std::string> entries() { return gui::list_items(dialog(), ic::entries); }
    // Selects entry i and presses Insert.
    void insert_entry(int i) {
        gui::set_list_selection(dialog(), ic::entries, i);
        gui::click_control(dialog(), ic::insert);
    }
};

TEST_F(InsertTextDialog, FirstOpeningShowsTheAnsiListWithTheBlankSelected) {
    ASSERT_TRUE(open_insert_text_dialog(no_window));
    const std::vector<std::string> list = entries();
    // An ASSERT, because the fixed indexes below would run past the end of a shorter list.
    ASSERT_EQ(list.size(), 1u + ansi_rows);  // the file's Ansi row first
    EXPECT_EQ(list[0], "\xc2\xb1 plus-minus");
    // A row is the character, two blanks and the code in brackets. For code 32 the character is
    // itself a blank, which makes three; for 129, which has no character, only the two remain.
    EXPECT_EQ(list[1], "   (32)");
    // One file row comes first, so code 65 stands at 1 + 65 - 32 = 34.
    EXPECT_EQ(list[1 + 65 - 32], "A  (65)");
    EXPECT_EQ(list[1 + 128 - 32], "\xe2\x82\xac  (128)");
    EXPECT_EQ(list[1 + 129 - 32], "  (129)");
    EXPECT_EQ(list.back(), "\xc3\xbf  (255)");
    EXPECT_EQ(gui::list_selection(dialog(), ic::entries), 0);
    EXPECT_EQ(gui::get_check(dialog(), ic::ansi), 1);
    // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
    // font name after it open.
    EXPECT_EQ(gui::get_control_text(dialog(), ic::font_caption).rfind("Curr Font: ", 0), 0u);
    EXPECT_FALSE(open_insert_text_dialog(no_window));  // a second command does nothing
    EXPECT_TRUE(errors.empty());
}

TEST_F(InsertTextDialog, AnEntryInsertsItsTextUpToTheFirstBlank) {
    ASSERT_TRUE(open_insert_text_dialog(no_window));
    const struct {
        int index;
        std::string inserted;
    } ansi_cases[] = {
        {0, "\xc2\xb1"},                 // a file row: up to the blank
        {1, " "},                        // code 32: one blank
        {1 + 65 - 32, "A"},
        {1 + 128 - 32, "\xe2\x82\xac"},  // Windows-1252's euro sign, as UTF-8
        {1 + 233 - 32, "\xc3\xa9"},
        {1 + 129 - 32, ""},              // undefined in Windows-1252: nothing
        {1 + 157 - 32, ""},
    };
    // take() replaces the editor after each case, so every insertion has to go to the window
    // focused at that moment, not to one remembered from the opening. Code 32 is the exception to
    // cutting at the first blank: its row begins with one, yet a blank is inserted.
    for (const auto& c : ansi_cases) {
        insert_entry(c.index);
        EXPECT_EQ(target->take(), c.inserted) << c.index;
    }

    gui::click_control(dialog(), ic::oper);
    EXPECT_EQ(entries(), (std::vector<std::string>{"+ plus", "sqrt( square root"}));
    insert_entry(1);
    EXPECT_EQ(target->take(), "sqrt(");
    gui::click_control(dialog(), ic::open_paren);
    EXPECT_EQ(target->take(), "(");
    gui::click_control(dialog(), ic::close_paren);
    EXPECT_EQ(target->take(), ")");

    gui::click_control(dialog(), ic::misc);
    insert_entry(3);  // "NoBlank"
    // Copy must not write to the editor, and "NoBlank" has no blank to end its text, so the one
    // empty result below covers both.
    gui::click_control(dialog(), ic::copy);
    EXPECT_EQ(target->take(), "");
}

TEST_F(InsertTextDialog, DoubleClickInsertsAndCopyPutsTheTextOnTheClipboard) {
    prev_insert_type_.push_back({insert_category::func});
    ASSERT_TRUE(open_insert_text_dialog(no_window));
    gui::set_list_selection(dialog(), ic::entries, 0);
    // The event is built by hand as the list's own double-click notification. It carries no row,
    // so the selection made above decides what is inserted.
    gui::event dbl;
    dbl.kind = gui::event_kind::control;
    dbl.control_id = ic::entries;
    dbl.notify = gui::notify_code::double_clicked;
    gui::send_event(dialog(), dbl);
    EXPECT_EQ(target->take(), "abs(");
    gui::click_control(dialog(), ic::copy);
    EXPECT_EQ(gui::clipboard_text(), "abs(");
}

TEST_F(InsertTextDialog, DateTimeAndFilenameEntriesExpand) {
    // tm_year counts from 1900 and tm_mon from 0, so this is 7 March 2026, 09:08:07 local time;
    // tm_isdst = -1 leaves it to mktime to settle daylight saving.
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 7;
    t.tm_hour = 9;
    t.tm_min = 8;
    t.tm_sec = 7;
    t.tm_isdst = -1;
    const auto at = std::chrono::system_clock::from_time_t(std::mktime(&t));
    // A fixed clock makes the date expanded here equal to the one the dialog inserts further down.
    set_clock([at] { return at; });

    const std::string date = expand_insert_text("Date");
    // Only the year is looked for, so the order and separators of the date are left open.
    EXPECT_NE(date.find("2026"), std::string::npos) << date;
    const std::string date_time = expand_insert_text("Date/Time");
    ASSERT_EQ(date_time.rfind(date + " ", 0), 0u) << date_time;
    // The search starts after the date, since the day is 07 as well and would match first.
    EXPECT_NE(date_time.find("07", date.size()), std::string::npos) << date_time;  // the seconds
    EXPECT_EQ(expand_insert_text("Filename"), "");
    currentmdr_.push_back({1, "/home/Ann/Plans/Trip.mdr"});
    EXPECT_EQ(expand_insert_text("Filename"), "/home/Ann/Plans/Trip.mdr");  // the case kept
    // The keywords are matched with their case: "date" is ordinary text and comes back unchanged.
    EXPECT_EQ(expand_insert_text("date"), "date");

    prev_insert_type_.push_back({insert_category::misc});
    ASSERT_TRUE(open_insert_text_dialog(no_window));
    // Misc keeps the file's order: row 0 is Date, row 1 Date/Time and row 2 Filename.
    insert_entry(0);
    EXPECT_EQ(target->take(), date);
    insert_entry(2);
    EXPECT_EQ(target->take(), "/home/Ann/Plans/Trip.mdr");
}

TEST_F(InsertTextDialog, TheCategoryChosenIsShownAtTheNextOpening) {
    ASSERT_TRUE(open_insert_text_dialog(no_window));
    gui::click_control(dialog(), ic::oper);
    close();
    EXPECT_TRUE(e_.empty());  // the rows live while the dialog is open
    ASSERT_TRUE(open_insert_text_dialog(no_window));
    EXPECT_EQ(gui::get_check(dialog(), ic::oper), 1);
    EXPECT_EQ(entries().front(), "+ plus");
    EXPECT_EQ(gui::list_selection(dialog(), ic::entries), 0);
}

TEST_F(InsertTextDialog, AMissingOrFaultyFileIsReportedAndTheAnsiListStillOpens) {
    // The "not text" string is given its length of 3, as its leading NUL would otherwise end it at
    // once. The last case passes the size limit because the quoted text alone has
    // max_insert_file_size characters before the rest of the line is added.
    const struct {
        const char* name;
        std::string text;  // nullptr-like "-" removes the file
    } cases[] = {
        {"missing", "-"},
        {"second line faulty", "e_(1,\"+ plus\")\ne_(1,+ no quotes)\n"},
        {"unknown table", "x_(1,\"a b\")\n"},
        {"blank line", "e_(1,\"+ plus\")\n\ne_(2,\"abs( x\")\n"},
        {"not text", std::string("\0\xff\xfe", 3)},
        {"larger than a palette file", "e_(1,\"" + std::string(max_insert_file_size, 'x') + " y\")\n"},
    };
    for (const auto& c : cases) {
        errors.clear();
        if (c.text == "-")
            std::filesystem::remove(folder.file("program/insert.kba"));
        else
            write_file(c.text);
        // The previous round chose oper, which would otherwise be the list shown here instead of
        // Ansi.
        prev_insert_type_.clear();
        ASSERT_TRUE(open_insert_text_dialog(no_window)) << c.name;
        ASSERT_EQ(errors.size(), 1u) << c.name;
        // The message must name the full path; the error number after the prefix may differ from
        // case to case.
        EXPECT_EQ(errors[0].first.rfind("Loading " + folder.file("program/insert.kba") + " ErrNo=", 0), 0u)
            << errors[0].first;
        EXPECT_EQ(entries().size(), static_cast<std::size_t>(ansi_rows)) << c.name;
        gui::click_control(dialog(), ic::oper);
        // Two of the cases begin with a valid "+ plus" row, so an empty list shows that rows read
        // before the fault are dropped too.
        EXPECT_TRUE(entries().empty()) << c.name;  // no part of a faulty file
        close();
    }
}

TEST_F(InsertTextDialog, WithoutATextWindowInsertSaysSoAndTheDialogStays) {
    focused_wind_.clear();
    ASSERT_TRUE(open_insert_text_dialog(no_window));
    // Row 2 is code 33, after the file's row and the blank. It has text to insert, so the message
    // can only come from the lack of a window.
    insert_entry(2);
    EXPECT_EQ(errors, (std::vector<std::pair<std::string, std::string>>{{"No Textwindow selected", "Insert"}}));
    EXPECT_NE(dialog(), no_window);
}

TEST_F(InsertTextDialog, CharClosesTheDialogAndSaysWhenNoCharacterMapIsInstalled) {
    // PATH names only the test's own folder, so the outcome does not depend on the programs
    // installed on the machine.
    testing_support::scoped_env no_programs("PATH", folder.path().c_str());
    ASSERT_TRUE(open_insert_text_dialog(no_window));
    gui::click_control(dialog(), ic::char_map);
    gui::process_pending_events();
    EXPECT_EQ(dialog(), no_window);
    EXPECT_TRUE(e_.empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].second, "Character Map");
}

// The insert.kba that ships reads whole, and each of its entries inserts something.
TEST(ShippedInsertFile, EveryEntryReadsAndInsertsText) {
    // program_data is not set here, unlike in the fixture, whose program folder holds the test's
    // own insert.kba.
    testing_support::private_settings_folder folder{"insert-shipped", {.settings = "settings", .user_data = "user"}};
    testing_support::reset_all_hooks();
    std::vector<std::string> errors;
    seams::user_output.error_box = [&errors](const std::string& text, const std::string&) { errors.push_back(text); };
    focused_editor target;
    currentmdr_.push_back({1, "/tmp/a.mdr"});  // "Filename" inserts nothing without a document
    // The Ansi category is left out because its undefined codes insert nothing, which the check
    // below would count as a failure.
    for (int category : {insert_category::oper, insert_category::func, insert_category::misc}) {
        prev_insert_type_.clear();
        prev_insert_type_.push_back({category});
        ASSERT_TRUE(open_insert_text_dialog(no_window));
        // Takes the first row of the table, which relies on no other modeless dialog being open.
        const window_id dlg = modelessdlg_inst_[modelessdlg_inst_.first()].win;
        const int count = gui::list_count(dlg, insert_control::entries);
        EXPECT_GT(count, 2) << category;
        for (int i = 0; i < count; ++i) {
            gui::set_list_selection(dlg, insert_control::entries, i);
            gui::click_control(dlg, insert_control::insert);
            // take() starts a new editor each time, so text from one entry cannot make the next
            // one pass.
            EXPECT_NE(target.take(), "") << category << " entry " << i;
        }
        gui::click_control(dlg, gui::cancel_id);
        // The closing must be complete before the next category, or the opening would return
        // false.
        gui::process_pending_events();
    }
    // The streamed part is evaluated only if the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // A plain TEST has no TearDown, so the shared tables and hooks are put back here.
    prev_insert_type_.clear();
    currentmdr_.clear();
    testing_support::reset_all_hooks();
}

}  // namespace
}  // namespace mdr
