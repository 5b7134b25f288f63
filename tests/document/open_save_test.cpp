// Opening replaces the document only with one that was read whole and is of a format this
// program understands, then brings the windows in line with it in a fixed order; a save
// stores the view state, drops the transient rows, keeps the previous version in the .bk2
// copy, and answers false, with the file on disk untouched, when the copy or the write
// fails. The view services fail while there is no view.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "document/derived.h"
#include "document/file_format.h"
#include "document/hooks.h"
#include "document/level_masks.h"
#include "document/open_document.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/record_utils.h"
#include "document/records.h"
#include "document/save_document.h"
#include "document/sequence_table.h"
#include "document/view_commands.h"
#include "platform/gui/message_box.h"
#include "platform/tables/text_rows.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/state/change_marks.h"
#include "shell/state/state_tables.h"
#include "shell/state/undo_queue.h"
#include "support/file_size_limit.h"
#include "support/private_settings_folder.h"
#include "support/reset_hooks.h"
#include "support/slurp.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;

using testing_support::slurp;

void spit(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The document as file text with LF line ends.
std::string document_text() {
    std::string out;
    for (char c : write_table_text(document_table_set()))
        if (c != '\r') out.push_back(c);
    return out;
}

void load_text(const std::string& text) {
    clear_document_tables();
    read_table_text(text, document_table_set());
}

class OpenSave : public ::testing::Test {
protected:
    testing_support::private_settings_folder folder{"open-save", {.settings = "settings"}};
    const std::string dir = folder.path();
    std::vector<std::string> calls;  // the neighbour routines run, in order
    std::vector<std::string> boxes;  // "title: text"

    void SetUp() override {
        fs::create_directory(folder.settings());
        clear_document_tables();
        clear_state_tables();
        obj_seq_.clear();
        testing_support::reset_all_hooks();
        record_hooks();
    }
    void TearDown() override {
        testing_support::reset_all_hooks();
        clear_document_tables();
        clear_state_tables();
        obj_seq_.clear();
        clear_undo_tables();
        load_level_masks();
    }
    void record_hooks() {
        auto note = [this](std::string what) { calls.push_back(std::move(what)); };
        seams::user_output.error_box = [this](const std::string& text, const std::string& title) {
            boxes.push_back(title + ": " + text);
        };
        seams::user_output.information_box = seams::user_output.error_box;
        hooks::document.play_transition_effect = [note](std::int32_t e) { note("effect " + std::to_string(e)); };
        hooks::document.reset_mouse_over_state = [note] { note("mouse_over"); };
        hooks::document.clear_view_history = [note] { note("view_history"); };
        hooks::document.release_ltrb_suspend = [note] { note("ltrb"); };
        hooks::document.current_palette_index = [] { return std::int32_t{9}; };

        hooks::document.set_cursor_and_hint = [note](int c, int h) { note("cursor " + std::to_string(c) + "," + std::to_string(h)); };
        hooks::document.close_all_text_windows = [note] { note("close_windows"); };
        hooks::document.get_view_state = [] { return hooks::view_state{4, 150, 30, -40}; };
        hooks::document.current_tool = [](int group) { return std::int32_t{group * 10}; };
        hooks::document.reopen_text_window = [note](std::uint16_t ref) { note("reopen " + std::to_string(ref)); };
    }

    std::string path(const std::string& name) const { return dir + "/" + name; }
};

// A document that another one must not replace in part: an Object, parameters and points.
const char* const previous_document =
    "j_(1,\"Keep me\",1,10,20,3,0,161,15,8193,0,0,\"\")\n"
    "p_(350,20310)\n"
    "p_(61,3)\n"
    "xy_(1,1,5,6,255)\n";

// ---------------------------------------------------------------- [SECTION] Opening

// Only a style of exactly 0x1000 marks a Sequencer Link; a form-16 Link of another line
// style is the user's and stays.
TEST_F(OpenSave, OnlyTheSequencersLinksAreTemporary) {
    for (std::uint32_t style : {0x1000u, 0x1001u, 0x10FFu, 0x0E00u}) {
        link_row l;
        l.ref1 = 1;
        l.ref2 = static_cast<std::uint16_t>(style & 0xFF) + 2;
        l.shape_style = style;
        b_.push_back(l);
    }
    bin_.push_back({link_key(1, 2), attach::link_curve, "", 0, 0, binary(16, 0)});
    remove_temporary_links();
    std::vector<std::uint32_t> left;
    for (const link_row& l : b_) left.push_back(l.shape_style);
    EXPECT_EQ(left, (std::vector<std::uint32_t>{0x1001u, 0x10FFu, 0x0E00u}));
    EXPECT_EQ(bin_.find(by_key, attachment_key(link_key(1, 2), attach::link_curve)), nullptr);
}

TEST_F(OpenSave, OpeningForgetsTheOldDocumentsStateInOrder) {
    spit(path("plan.mdr"),
         "j_(1,\"A\",1,0,0,0,0,161,15,8193,0,0,\"\")\r\n"
         "p_(350,20310)\r\np_(21,150)\r\np_(310,5)\r\np_(311,161)\r\np_(312,2)\r\np_(314,1)\r\np_(362,3)\r\n"
         "q_(24,\"chime.wav\")\r\n"
         "x_(1,1,255,0,[1,2,3,4])\r\n");
    load_text(previous_document);
    traversed_.push_back({1});
    formula_messages_shown() = {true, true, true};
    undoq_.push_back({undo_kind::named_step, "Move Object", {}, {}});
    calls.clear();

    ASSERT_TRUE(open_document(path("plan.mdr")));

    std::vector<std::string> expected = {
        "effect 3",  // the transition of the document being replaced
        "mouse_over", "view_history", "ltrb",
    };
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(mindarafile_changed_.empty());
    EXPECT_TRUE(undoq_.empty()) << "the old document's undo steps are gone";
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(j_.size(), 1u);
    // The points come unpacked, so that the document saves back to the same rows.
    EXPECT_TRUE(x_.empty());
    EXPECT_FALSE(xy_.empty());
    EXPECT_TRUE(traversed_.empty());
    // The new document's formulas may tell their errors again, once each.
    const formula_messages shown = formula_messages_shown();
    EXPECT_FALSE(shown.suspended || shown.no_links_shown || shown.label_shown);
}

TEST_F(OpenSave, AnOlderFormatOpensConvertedAndChanged) {
    spit(path("old.mdr"), "p_(350,20200)\r\n");
    ASSERT_TRUE(open_document(path("old.mdr")));
    EXPECT_EQ(get_para(para::file_format), 20310);
    EXPECT_FALSE(mindarafile_changed_.empty());
}

// Regression: a file that could not be read, or was written by a newer program, used to
// stay loaded in part, so a later save could overwrite the original with the fragment.
struct failed_open_case {
    const char* name;
    const char* file_text;  // nullptr: no file
    const char* box;        // start of the message shown
};

const failed_open_case failed_opens[] = {
    {"corrupt", "j_(2,\"first\",1,0,0,0,0,161,15,8193,0,0,\"\")\r\nj_(3,\"broken\r\n", "Error: Loading "},
    {"newer", "j_(2,\"new\",1,0,0,0,0,161,15,8193,0,0,\"\")\r\np_(350,20400)\r\n",
     "Migrating File: Incompatible Mindara file version"},
    {"missing", nullptr, "Error: Loading "},
};

// Regression: an old document that repeats its format number was saved still old, so
// every opening converted it again (a label moved further each time).
TEST_F(OpenSave, ARepeatedFormatNumberIsConvertedOnce) {
    spit(path("twice.mdr"), "b_(1,2,0,0,6553600,0,\"\")\r\np_(350,20000)\r\np_(350,20000)\r\np_(350,20000)\r\n");
    ASSERT_TRUE(open_document(path("twice.mdr")));
    ASSERT_TRUE(save_document(path("twice.mdr")));
    const std::string once = slurp(path("twice.mdr"));
    ASSERT_TRUE(open_document(path("twice.mdr")));
    EXPECT_EQ(get_para(para::file_format), 20310);
    ASSERT_TRUE(save_document(path("twice.mdr")));
    EXPECT_EQ(slurp(path("twice.mdr")), once);
}

TEST_F(OpenSave, AFailedOpenKeepsThePreviousDocumentAndTheFile) {
    for (const failed_open_case& c : failed_opens) {
        SCOPED_TRACE(c.name);
        std::string file = path(std::string(c.name) + ".mdr");
        if (c.file_text) spit(file, c.file_text);
        load_text(previous_document);
        std::string before = document_text();
        calls.clear();
        boxes.clear();
        // The box is shown over the previous document, already back: the view repaints it
        // while the box stands, never an emptied document.
        std::string shown_under_box;
        seams::user_output.error_box = [&](const std::string& text, const std::string& title) {
            boxes.push_back(title + ": " + text);
            shown_under_box = document_text();
        };

        EXPECT_FALSE(open_document(file));

        EXPECT_EQ(document_text(), before);
        EXPECT_EQ(shown_under_box, before);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].rfind(c.box, 0), 0u) << boxes[0];
        if (c.file_text) {
            EXPECT_EQ(slurp(file), c.file_text);
        }
        // Nothing of the open document's state was thrown away or marked unchanged.
        EXPECT_EQ(calls, (std::vector<std::string>{"effect 3", "mouse_over"}));
    }
}

// A long read can be cancelled from its progress window: nothing is reported and the
// document that was open stays, whole.
TEST_F(OpenSave, ACancelledOpenKeepsThePreviousDocument) {
    spit(path("big.mdr"), "p_(350,20310)\r\nj_(1,\"New\",1,0,0,3,0,161,15,8193,0,0,\"\")\r\n");
    load_text(previous_document);
    const std::string before = document_text();
    gui::set_progress_delay_ms(0);
    gui::script_answer(gui::answer_cancel());
    EXPECT_FALSE(open_document(path("big.mdr")));
    gui::set_progress_delay_ms(1000);
    EXPECT_EQ(gui::scripted_answers_left(), 0u);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(document_text(), before);
}

TEST_F(OpenSave, AnUnresolvedNameChangesNothing) {
    load_text(previous_document);
    std::string before = document_text();
    EXPECT_FALSE(open_document(""));
    EXPECT_EQ(document_text(), before);
}

TEST_F(OpenSave, LoadingAnEmptyNameEmptiesTheDocument) {
    load_text(previous_document);
    EXPECT_TRUE(load_document(""));
    EXPECT_EQ(document_text(), "");
}

TEST_F(OpenSave, AFailedLoadPutsThePreviousTablesBack) {
    spit(path("bad.mdr"), "p_(1,2)\r\nnot a row\r\n");
    load_text(previous_document);
    std::string before = document_text();
    EXPECT_FALSE(load_document(path("bad.mdr")));
    EXPECT_EQ(document_text(), before);
}

struct template_case {
    int kind;
    const char* rows;  // the whole document, in row order
};

const template_case templates[] = {
    {0,
     "j_(1,\"Level 1\",1,0,0,9,0,162,15,8193,0,0,\"\")\n"
     "p_(310,9)\np_(350,20310)\np_(341,1)\np_(366,1)\np_(1,7)\np_(67,0)\n"},
    {1,
     "j_(1,\"Level 1\",1,0,0,9,0,162,15,8193,0,0,\"\")\n"
     "j_(2,\"Level 2\",2,-300,-200,9,0,162,15,8193,0,0,\"\")\n"
     "j_(3,\"Level 3\",3,300,-200,9,0,162,15,8193,0,0,\"\")\n"
     "p_(310,9)\np_(350,20310)\np_(1,7)\np_(67,0)\np_(51,3)\np_(341,3)\np_(366,0)\np_(363,1)\n"},
    {2,
     "j_(1,\"Level 1\",1,0,0,9,0,162,15,8193,0,0,\"\")\n"
     "j_(2,\"Level 2\",2,-300,-200,9,0,162,15,8193,0,0,\"\")\n"
     "j_(3,\"Level 3\",3,300,-200,9,0,162,15,8193,0,0,\"\")\n"
     "p_(310,9)\np_(350,20310)\np_(1,7)\np_(67,25)\np_(51,3)\np_(341,3)\np_(366,0)\n"},
};

TEST_F(OpenSave, ANewDocumentIsBuiltFromTheTemplateOfItsKind) {
    for (const template_case& c : templates) {
        SCOPED_TRACE(c.kind);
        regi_set_list("File", {7, c.kind});
        ASSERT_TRUE(open_document(path("untitled.mdr")));  // no such file: it is not read
        EXPECT_EQ(document_text(), c.rows);
        EXPECT_TRUE(boxes.empty());
    }
}

TEST_F(OpenSave, WithoutATemplateTheUntitledFileIsReadFromDisk) {
    regi_set_list("File", {7, 3});
    load_text(previous_document);
    std::string before = document_text();
    EXPECT_FALSE(open_document(path("untitled.mdr")));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Loading " + path("untitled.mdr")), std::string::npos);
    EXPECT_EQ(document_text(), before);
}

// ---------------------------------------------------------------- [SECTION] Saving

TEST_F(OpenSave, SavingStoresTheViewStateAndReopensTheTextWindows) {
    load_text(previous_document);
    wind_inst_.push_back({1, 7, 1});
    wind_inst_.push_back({2, 0, 1});  // a window of no Object: not reopened
    toggle_locked_level(4);
    calls.clear();

    ASSERT_TRUE(save_document(path("plan.mdr")));

    std::vector<std::string> expected = {
        "cursor 11,6", "close_windows", "cursor 11521,6", "reopen 7",
    };
    EXPECT_EQ(calls, expected);
    // Saved: unchanged, though storing the view state set the parameters; the toolbar follows.
    EXPECT_TRUE(mindarafile_changed_.empty());
    EXPECT_TRUE(pending_change_marks().toolbar);
    EXPECT_EQ(get_para(para::locked_levels), 1 << 4) << "the level locked since the open";
    EXPECT_EQ(get_para(para::current_level), 3);
    EXPECT_EQ(get_para(para::zoom), 150);
    EXPECT_EQ(get_para(para::scroll_x), 30);
    EXPECT_EQ(get_para(para::scroll_y), -40);
    EXPECT_EQ(get_para(para::current_colour), 9);
    EXPECT_EQ(get_para(para::object_tool), 40);
    EXPECT_EQ(get_para(para::link_form_tool), 50);
    EXPECT_EQ(get_para(para::point_style_tool), 29);
    EXPECT_EQ(xy_.size(), 1u);  // unpacked again
    EXPECT_TRUE(x_.empty());

    std::string memory = document_text();
    clear_document_tables();
    read_document_file(path("plan.mdr"));
    unpack_points();
    EXPECT_EQ(document_text(), memory);
}

TEST_F(OpenSave, TransientRowsAreNotSavedAndPicturesGoLast) {
    load_text(
        "b_(1,2,0,4096,0,0,\"\")\n"   // temporary, variant 0
        "b_(2,1,0,4099,0,0,\"\")\n"   // form 16 with line style 3: not the Sequencer's, kept
        "b_(1,3,0,512,0,0,\"\")\n"    // an ordinary Link
        "j_(1,\"picture\",1,0,0,0,0,169,15,8193,0,0,\"\")\n"
        "j_(2,\"a\",1,0,0,0,0,161,15,8193,0,0,\"\")\n"
        "j_(3,\"b\",1,0,0,0,0,161,15,8193,0,0,\"\")\n"
        "p_(205,1)\np_(218,1)\np_(219,1)\np_(400,111)\np_(401,5)\np_(436,1)\n"
        "bin_(2,10,\"\",0,0,$[00,00])\n"
        "bin_(3,10,\"\",0,0,$[00,01])\n"
        "bin_(131073,25,\"\",0,0,$[01])\n"
        "drop_text_(2,\"cached\")\n");
    obj_seq_.push_back({2, 1, 0, "", ""});
    hooks::document.get_default_palette_color = [](int i) { return std::optional<std::int32_t>{i == 0 ? 111 : 222}; };

    ASSERT_TRUE(save_document(path("plan.mdr")));

    std::string text;
    for (char c : slurp(path("plan.mdr")))
        if (c != '\r') text.push_back(c);
    EXPECT_EQ(text.find("b_(1,2,"), std::string::npos);
    EXPECT_NE(text.find("b_(2,1,"), std::string::npos);
    EXPECT_NE(text.find("b_(1,3,"), std::string::npos);
    EXPECT_EQ(text.find("bin_(131073,25"), std::string::npos);  // the temporary Link's curve
    EXPECT_EQ(text.find("bin_(2,10"), std::string::npos);
    EXPECT_NE(text.find("bin_(3,10"), std::string::npos);
    for (const char* gone : {"p_(205,", "p_(218,", "p_(219,", "p_(400,", "drop_text_("})
        EXPECT_EQ(text.find(gone), std::string::npos) << gone;
    EXPECT_NE(text.find("p_(401,5)"), std::string::npos);
    EXPECT_LT(text.find("j_(3,"), text.find("j_(1,\"picture\""));
    EXPECT_TRUE(obj_seq_.empty());
}

// Regression: a save that failed to write used to count as done, and left the points
// packed out of sight.
TEST_F(OpenSave, AFailedSaveIsReportedAndLeavesTheDocumentChanged) {
    fs::create_directory(path("locked"));
    fs::create_directory(path("full"));
    fs::create_directory(path("folder.mdr"));
    spit(path("locked/plan.mdr"), "p_(1,1)\r\n");
    spit(path("full/plan.mdr"), "p_(1,1)\r\n");
    fs::permissions(path("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    struct failing_target {
        std::string name;
        bool needs_permissions;  // the superuser writes into a read-only folder
        bool full_disk;          // the write stops part way, for the superuser too
    } targets[] = {
        {path("locked/plan.mdr"), true, false},
        {path("full/plan.mdr"), false, true},
        {path("missing/plan.mdr"), false, false},
        {path("folder.mdr"), false, false},
    };
    for (const failing_target& t : targets) {
        SCOPED_TRACE(t.name);
        if (t.needs_permissions && geteuid() == 0) continue;
        std::string on_disk = fs::exists(t.name) && !fs::is_directory(t.name) ? slurp(t.name) : "";
        load_text(previous_document);
        calls.clear();
        boxes.clear();

        std::optional<testing_support::file_size_limit> limit;
        if (t.full_disk) limit.emplace(8);
        EXPECT_FALSE(save_document(t.name));
        limit.reset();

        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].rfind("Error: Saving " + t.name, 0), 0u) << boxes[0];
        EXPECT_FALSE(mindarafile_changed_.empty());
        EXPECT_EQ(calls.back(), "cursor 11521,6");
        EXPECT_EQ(xy_.size(), 1u);
        EXPECT_TRUE(x_.empty());
        if (!on_disk.empty()) {
            EXPECT_EQ(slurp(t.name), on_disk);
        }
        EXPECT_TRUE(fs::is_directory(path("folder.mdr")));
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(path("full")), {}), 1) << "a temporary was left";
    fs::permissions(path("locked"), fs::perms::owner_all);
}

// Regression: a .bk2 copy that could not be made no longer stopped the save, which then
// replaced the previous version with none kept.
TEST_F(OpenSave, AFailedBackupCopyStopsTheSave) {
    regi_set_int("Backup", 3, 1);
    spit(path("plan.mdr"), "p_(1,1)\r\n");
    fs::create_directory(path("plan.bk2"));  // no copy can be made there, by the superuser either
    load_text(previous_document);
    calls.clear();

    EXPECT_FALSE(save_document(path("plan.mdr")));

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("Error: Copying " + path("plan.mdr"), 0), 0u) << boxes[0];
    EXPECT_EQ(slurp(path("plan.mdr")), "p_(1,1)\r\n");
    EXPECT_TRUE(fs::is_directory(path("plan.bk2")));
    EXPECT_FALSE(mindarafile_changed_.empty());
    EXPECT_EQ(xy_.size(), 1u);
    EXPECT_TRUE(x_.empty());
}

// Not every failure is a file error: one that escapes the save (memory running out while
// the copy is reported, here) leaves the points editable, the document changed and the file
// as it was, for the event loop to tell the user.
TEST_F(OpenSave, AnExceptionDuringTheSaveLeavesTheDocumentEditable) {
    regi_set_int("Backup", 3, 1);
    spit(path("plan.mdr"), "p_(1,1)\r\n");
    fs::create_directory(path("plan.bk2"));  // the copy cannot be made
    load_text(previous_document);
    seams::user_output.error_box = [](const std::string&, const std::string&) { throw std::bad_alloc(); };
    calls.clear();
    EXPECT_THROW(save_document(path("plan.mdr")), std::bad_alloc);
    EXPECT_EQ(xy_.size(), 1u);
    EXPECT_TRUE(x_.empty());
    EXPECT_FALSE(mindarafile_changed_.empty());
    EXPECT_EQ(calls.back(), "cursor 11521,6");
    EXPECT_EQ(slurp(path("plan.mdr")), "p_(1,1)\r\n");
}

// Stored values are whatever a file held: the limits of the int range open and save
// without overflowing the sums of the tool and level parameters.
TEST_F(OpenSave, ValuesAtTheIntLimitsOpenAndSave) {
    for (const char* value : {"2147483647", "-2147483648"}) {
        SCOPED_TRACE(value);
        const std::string v = value;
        spit(path("limits.mdr"), "p_(350,20310)\r\np_(314," + v + ")\r\np_(369," + v + ")\r\np_(21," + v + ")\r\n");
        testing_support::reset_all_hooks();
        ASSERT_TRUE(open_document(path("limits.mdr")));
        ASSERT_TRUE(save_document(path("limits.mdr")));
        ASSERT_TRUE(open_document(path("limits.mdr")));
    }
}

TEST_F(OpenSave, TheWebArchiveFolderIsRefused) {
    regi_set_str("URLlog", path("archive/"));
    load_text(previous_document);
    EXPECT_FALSE(save_document(path("archive/page.mdr")));
    EXPECT_EQ(boxes, (std::vector<std::string>{
                         "Saving File: Cannot save file on Web or Archive, try another directory using Save As"}));
    EXPECT_FALSE(fs::exists(path("archive/page.mdr")));
    EXPECT_TRUE(calls.empty());
}

TEST_F(OpenSave, TheBackupHoldsThePreviousVersion) {
    EXPECT_EQ(backup_file_name("/a/plan.mdr"), "/a/plan.bk2");
    EXPECT_EQ(backup_file_name("/a/plan"), "/a/plan.bk2");
    regi_set_int("Backup", 3, 1);
    load_text(previous_document);
    ASSERT_TRUE(save_document(path("plan.mdr")));
    EXPECT_FALSE(fs::exists(path("plan.bk2")));  // nothing to keep yet
    std::string first = slurp(path("plan.mdr"));

    set_para(para::background_colour, 12);
    ASSERT_TRUE(save_document(path("plan.mdr")));
    EXPECT_EQ(slurp(path("plan.bk2")), first);
    EXPECT_NE(slurp(path("plan.mdr")), first);

    regi_set_int("Backup", 3, 0);
    set_para(para::background_colour, 13);
    std::string second = slurp(path("plan.mdr"));
    ASSERT_TRUE(save_document(path("plan.mdr")));
    EXPECT_EQ(slurp(path("plan.bk2")), first);  // no copy while the setting is off
    EXPECT_NE(slurp(path("plan.mdr")), second);
}

// Regression: the points of a group used to come out reversed at every save.
TEST_F(OpenSave, SavingTwiceWritesTheSameBytes) {
    load_text(previous_document);
    for (int i = 0; i < 85; ++i) xy_.push_back({2, 1, i, -i, 0xff00});
    std::string points_before;
    for (const point_row& p : xy_) points_before += std::to_string(p.x) + ",";

    ASSERT_TRUE(save_document(path("a.mdr")));
    ASSERT_TRUE(save_document(path("b.mdr")));

    EXPECT_EQ(slurp(path("a.mdr")), slurp(path("b.mdr")));
    std::string points_after;
    for (const point_row& p : xy_) points_after += std::to_string(p.x) + ",";
    EXPECT_EQ(points_after, points_before);
}

// ---------------------------------------------------------------- [SECTION] View services

TEST_F(OpenSave, ViewServicesFailWithoutAView) {
    hooks::document.view_client_size = [] { return std::optional<view_point>{{10, 10}}; };
    hooks::document.view_device_to_document = [](view_point p) { return std::optional<view_point>{p}; };
    hooks::document.view_cursor_position = [] { return std::optional<view_point>{{1, 1}}; };
    EXPECT_EQ(get_view_center(), std::nullopt);
    EXPECT_EQ(create_object_at_cursor("id", ""), std::nullopt);
    EXPECT_TRUE(object_sequence_entries().empty());

    view_inst_.push_back({42});
    testing_support::reset_all_hooks();  // a view window, but the view has not registered its routines
    EXPECT_EQ(get_view_center(), std::nullopt);
    EXPECT_EQ(create_object_at_cursor("id", ""), std::nullopt);
}

TEST_F(OpenSave, ViewServicesGoThroughTheView) {
    view_inst_.push_back({42});
    std::vector<std::string> seen;
    hooks::document.view_client_size = [] { return std::optional<view_point>{{801, 600}}; };
    hooks::document.view_device_to_document = [&](view_point p) {
        seen.push_back("convert " + std::to_string(p.x) + "," + std::to_string(p.y));
        return std::optional<view_point>{{p.x * 13, p.y * 13}};
    };
    hooks::document.view_cursor_position = [] { return std::optional<view_point>{{3, 4}}; };
    hooks::document.create_object_at = [&](const std::string& id, std::int32_t x, std::int32_t y, const std::string& contents,
                                  int mode) {
        seen.push_back("create " + id + " " + std::to_string(x) + "," + std::to_string(y) + " " + contents + " " +
                       std::to_string(mode));
        return std::optional<std::uint16_t>{12};
    };

    EXPECT_EQ(get_view_center(), (view_point{5200, 3900}));
    EXPECT_EQ(create_object_at_cursor("Idea", "text"), 12);
    EXPECT_EQ(seen, (std::vector<std::string>{"convert 400,300", "convert 3,4", "create Idea 39,52 text 1"}));

    obj_seq_.push_back({5, 1, 30, "label", "first"});
    obj_seq_.push_back({65535, 2, 31, "", "second"});
    EXPECT_EQ(object_sequence_entries(),
              (std::vector<object_sequence_item>{{5, 30, 1, "first"}, {65535, 31, 2, "second"}}));
}

}  // namespace
}  // namespace mdr
