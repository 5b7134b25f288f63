// File Settings as the user drives it: the list shows the eight locations, edits and picks
// change only the list until OK, and OK writes just the settings whose text changed. A text
// that cannot be a location is told and leaves the row as it was.
#include "files/file_settings_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "files/workflow.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/host_controls.h"
#include "platform/gui/list_control.h"
#include "platform/gui/message_box.h"
#include "platform/registry/settings_file.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/state/change_marks.h"
#include "shell/state/state_tables.h"
#include "support/modal_driver.h"
#include "support/private_settings_folder.h"
#include "support/reset_hooks.h"

namespace mdr {
using namespace file_settings;
namespace {

namespace fs = std::filesystem;
namespace ctl = file_settings_ctl;

const char* const keywords[] = {"HomeFile", "TempFile",  "URLlog",   "Checklist",
                                "ChecklistUser", "CustDictionary", "Question", "TodoFile"};

// Gives each test its own settings, user data and program folders and empty document and state
// tables, so the list opens with default locations unless the test stores a setting first. The
// helpers name rows by number from 1, and error boxes are collected in boxes as "title: text".
class FileSettings : public testing::Test {
protected:
    // Must stay declared ahead of root, which is initialised from it.
    testing_support::private_settings_folder folder{"file-settings",
                                                    {.settings = "settings", .user_data = "xdg", .program_data = "program"}};
    const fs::path root = folder.path();
    // Ends in a slash, so a default location is this text with the file name straight after it.
    std::string program;
    testing_support::modal_driver driver;
    std::vector<std::string> boxes;

    // The hooks are reset before error_box is set; the other way round the recorder would be lost
    // and refusals would leave boxes empty.
    void SetUp() override {
        fs::create_directories(root / "program");
        program = (root / "program").string() + "/";
        clear_document_tables();
        clear_state_tables();
        testing_support::reset_all_hooks();
        register_document_workflow();
        seams::user_output.error_box = [this](const std::string& text, const std::string& title) {
            boxes.push_back(title + ": " + text);
        };
        gui::clear_box_log();
    }
    // Scripted answers that a failed test left unused would otherwise be taken by the next test's
    // dialogs. The hook reset also drops the error_box that points at this fixture.
    void TearDown() override {
        gui::clear_scripted_answers();
        testing_support::reset_all_hooks();
        clear_document_tables();
        clear_document_changed();
    }

    // True when the dialog was closed with OK, false with Cancel. The window is valid only inside
    // the actions, so tests copy what they want to check into variables outside.
    bool run(std::function<void(window_id)> actions) {
        return driver.run(file_settings_dialog_id, std::move(actions), [] { return open_file_settings(no_window); });
    }
    // The list control sits inside a host control of the dialog, and the gui list calls need the
    // inner window. It comes back as no_window if the host has none.
    static window_id list_of(window_id dlg) {
        return lv_get_control_window(gui::host_window(dlg, ctl::list_host)).value_or(no_window);
    }
    // The rows as "location | label".
    static std::vector<std::string> rows(window_id dlg) {
        std::vector<std::string> out;
        const window_id list = list_of(dlg);
        for (int r = 0; r < gui::list_row_count(list); ++r)
            out.push_back(*gui::list_text_at(list, r, 0) + " | " + *gui::list_text_at(list, r, 1));
        return out;
    }
    // Rows count from 1 here and from 0 in the list control: row 8, To Do File, is clicked as
    // index 7.
    static void select(window_id dlg, int row) { gui::click_list_row(list_of(dlg), row - 1, 0, 0); }
    // The row is selected first because the Edit button is disabled while none is selected. The
    // text then ends the label edit as if typed, and the dialog may still refuse it.
    static void edit(window_id dlg, int row, const std::string& text) {
        select(dlg, row);
        gui::click_control(dlg, ctl::edit);
        gui::finish_list_edit(list_of(dlg), text);
    }
    // Asks whether a setting is present, not what it holds, so a default that is merely shown does
    // not count as stored.
    static std::vector<std::string> stored_keywords() {
        std::vector<std::string> out;
        for (const char* k : keywords)
            if (read_setting(k)) out.push_back(k);
        return out;
    }
};

TEST_F(FileSettings, ShowsTheDefaultsAndOkWithoutChangesWritesNothing) {
    std::vector<std::string> shown;
    std::vector<bool> enabled;
    EXPECT_TRUE(run([&](window_id dlg) {
        shown = rows(dlg);
        enabled = {gui::is_control_enabled(dlg, ctl::browse), gui::is_control_enabled(dlg, ctl::edit)};
        gui::click_control(dlg, gui::ok_id);
    }));
    ASSERT_EQ(shown.size(), 8u);
    // The exchange file's path is not fixed in advance, so it is cut from the shown row, up to the
    // separator, and checked on its own. The expected list below then reuses it.
    const std::string temp = shown[1].substr(0, shown[1].find(" | "));
    EXPECT_TRUE(fs::is_regular_file(temp)) << "the exchange file is made when the list is built";
    EXPECT_EQ(fs::file_size(temp), 0u);
    EXPECT_EQ(temp.find(program), std::string::npos) << "the exchange file is per user, not in the program folder";
    const std::vector<std::string> expected = {
        program + "index.mdr | Home File",        temp + " | Temporary File",
        program + "url | URL Archive",            program + "clist.kba | Checklist Index(Std)",
        program + "userlist.kba | Checklist Index(User)", program + "custdict.kba | Custom Dictionary",
        program + "question.kba | Question File", program + "todo.mdr | To Do File"};
    EXPECT_EQ(shown, expected);
    // Browse and Edit are both disabled, as no row has been selected yet.
    EXPECT_EQ(enabled, (std::vector<bool>{false, false}));
    // OK must leave no trace in any of three places: the settings, the fileset_ table and the
    // document's change mark.
    EXPECT_TRUE(stored_keywords().empty());
    EXPECT_TRUE(fileset_.empty());
    EXPECT_FALSE(needs_save());
}

TEST_F(FileSettings, OkStoresOnlyTheRowsThatChanged) {
    const std::string folder_pick = (root / "archive").string();
    fs::create_directories(folder_pick);
    // value is compared only when stored has an entry, and dialog only when dialog_title is not
    // empty. The plain edit cases therefore carry box_kind::message as a mere filler.
    struct change_case {
        const char* name;
        std::function<void(window_id)> change;
        std::vector<std::string> stored;
        std::string value;  // of the last stored keyword
        gui::box_kind dialog;
        std::string dialog_title;
    };
    // The last case types "x" and then the default again. Nothing may be stored, because what
    // counts is the text at OK against the text at opening, not whether an edit took place.
    const change_case cases[] = {
        {"edit To Do", [](window_id dlg) { edit(dlg, 8, "/home/u/todo list.mdr"); }, {"TodoFile"},
         "/home/u/todo list.mdr", gui::box_kind::message, ""},
        {"edit Temporary", [](window_id dlg) { edit(dlg, 2, "/tmp/mine.tmp"); }, {"TempFile"}, "/tmp/mine.tmp",
         gui::box_kind::message, ""},
        {"browse URL Archive",
         [&](window_id dlg) {
             // The answer is queued before the click, since Browse asks for the path while the
             // click is being handled. This row asks for a folder, while the checklist rows ask
             // for a file.
             gui::script_answer(gui::answer_path(folder_pick));
             select(dlg, 3);
             gui::click_control(dlg, ctl::browse);
         },
         {"URLlog"}, folder_pick, gui::box_kind::folder, "Set New Directory"},
        {"browse Checklist",
         [](window_id dlg) {
             gui::script_answer(gui::answer_path("/data/list.kba", 1));
             select(dlg, 4);
             gui::click_control(dlg, ctl::browse);
         },
         {"Checklist"}, "/data/list.kba", gui::box_kind::open_file, "Select:"},
        {"browse cancelled",
         [](window_id dlg) {
             // A cancelled pick still logs its box, so the title is checked although nothing is
             // stored.
             gui::script_answer(gui::answer_cancel());
             select(dlg, 5);
             gui::click_control(dlg, ctl::browse);
         },
         {}, "", gui::box_kind::open_file, "Select:"},
        {"edited back", [this](window_id dlg) { edit(dlg, 7, "x"); edit(dlg, 7, program + "question.kba"); }, {}, "",
         gui::box_kind::message, ""},
    };
    for (const change_case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root / "settings");
        // Cleared so that the count of one below belongs to this case's Browse.
        gui::clear_box_log();
        EXPECT_TRUE(run([&](window_id dlg) {
            c.change(dlg);
            gui::click_control(dlg, gui::ok_id);
        }));
        // Compares the whole list, so a setting written for an untouched row fails the case as
        // well.
        EXPECT_EQ(stored_keywords(), c.stored);
        if (!c.stored.empty()) {
            EXPECT_EQ(regi_get_str(c.stored.back()), c.value);
        }
        if (!c.dialog_title.empty()) {
            ASSERT_EQ(gui::box_log().size(), 1u);
            EXPECT_EQ(gui::box_log()[0].kind, c.dialog);
            EXPECT_EQ(gui::box_log()[0].title, c.dialog_title);
        }
    }
}

TEST_F(FileSettings, CancelStoresNothingAndTheNextOpeningShowsTheStoredValues) {
    regi_set_str("TodoFile", "/stored/todo.mdr");
    EXPECT_FALSE(run([](window_id dlg) {
        edit(dlg, 8, "/edited/todo.mdr");
        edit(dlg, 1, "/edited/index.mdr");
        gui::click_control(dlg, gui::cancel_id);
    }));
    EXPECT_TRUE(fileset_.empty());
    EXPECT_EQ(stored_keywords(), std::vector<std::string>{"TodoFile"});
    std::string todo;
    // A second dialog shows that the cancelled text did not survive in memory either: row 8 comes
    // from the setting again.
    run([&](window_id dlg) {
        todo = rows(dlg).back();
        gui::click_control(dlg, gui::cancel_id);
    });
    EXPECT_EQ(todo, "/stored/todo.mdr | To Do File");
}

TEST_F(FileSettings, RefusedTextsAreToldAndLeaveTheRowAsItWas) {
    const std::string too_long(5000, 'a');
    const struct {
        const char* name;
        std::string text;
    } cases[] = {{"line break", "/a\nb.mdr"}, {"tab", "/a\tb.mdr"}, {"too long", "/" + too_long}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        std::string shown;
        // The refusal comes at the end of the edit, not at OK. The row has its earlier text back
        // by then, so OK still closes the dialog with true and finds nothing to store.
        EXPECT_TRUE(run([&](window_id dlg) {
            edit(dlg, 8, c.text);
            shown = rows(dlg).back();
            gui::click_control(dlg, gui::ok_id);
        }));
        ASSERT_EQ(boxes.size(), 1u);
        // rfind with position 0 can match only at the start, so this is a prefix check; the reason
        // that follows may differ between the cases.
        EXPECT_EQ(boxes[0].rfind("File Settings: To Do File: the location ", 0), 0u) << boxes[0];
        EXPECT_EQ(shown, program + "todo.mdr | To Do File");
        EXPECT_TRUE(stored_keywords().empty());
    }
}

TEST_F(FileSettings, AnUnusableTemporaryFileIsToldAndCanBePutRight) {
    // The parent folder does not exist, so the temporary file cannot be made when the list is
    // built. The dialog must open all the same, or the user could not correct the setting.
    const std::string bad = (root / "no such folder" / "x.tmp").string();
    regi_set_str("TempFile", bad);
    std::string shown;
    EXPECT_TRUE(run([&](window_id dlg) {
        shown = rows(dlg)[1];
        // An empty location is accepted, unlike the texts refused in the test above, and replaces
        // the bad path.
        edit(dlg, 2, "");
        gui::click_control(dlg, gui::ok_id);
    }));
    EXPECT_EQ(shown, bad + " | Temporary File");
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes[0].find(bad), std::string::npos);
    EXPECT_EQ(regi_get_str("TempFile"), "");
    // The missing folder must not be created as a side effect of trying the path.
    EXPECT_FALSE(fs::exists(root / "no such folder"));
}

TEST_F(FileSettings, SearchCurrentPathFirstMarksTheDocumentOnlyWhenItChanges) {
    // tick doubles as the expected result: 0 leaves the box alone and expects parameter 0 and no
    // change mark, 1 clicks it once and expects parameter 1 and the mark.
    for (int tick : {0, 1}) {
        SCOPED_TRACE(tick);
        clear_document_changed();
        // Starts at -1, a value the check for 0 rejects, so a dialog whose actions never ran
        // cannot pass.
        int shown = -1;
        run([&](window_id dlg) {
            shown = gui::get_check(dlg, ctl::search_first);
            if (tick) gui::click_control(dlg, ctl::search_first);
            gui::click_control(dlg, gui::ok_id);
        });
        EXPECT_EQ(shown, 0);
        EXPECT_EQ(get_para(para::search_folder_first), tick);
        EXPECT_EQ(needs_save(), tick);
        // Put back because each pass expects to find the box unticked.
        set_para(para::search_folder_first, 0);
    }
}

TEST_F(FileSettings, AColumnWidthLastsForTheRun) {
    // Closed with Cancel on purpose: the width is kept even then, unlike edits to the locations.
    run([](window_id dlg) {
        gui::set_list_column(list_of(dlg), 0, {"Location", 200, gui::list_align::left});
        gui::click_control(dlg, gui::cancel_id);
    });
    int width = 0;
    run([&](window_id dlg) {
        width = gui::list_column_at(list_of(dlg), 0)->width;
        gui::click_control(dlg, gui::cancel_id);
    });
    EXPECT_EQ(width, 200);
    // Replaces the 200 left in the column table, which outlasts the dialog, so that it does not
    // carry over into whatever runs next.
    lv_column_[0].width = 320;
}

}  // namespace
}  // namespace mdr
