// File > Save As writes the document under the chosen name and makes it the current file;
// a name the program cannot write leaves the document changed under its old name. The other
// file types export the document and leave the current file as it was; an unwritable target,
// an extension not among them and a report without a sequence are told to the user.
#include "frame/file_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "files/file_state.h"
#include "files/save_as.h"
#include "files/workflow.h"
#include "levels/sequencing.h"
#include "platform/gui/message_box.h"
#include "shell/seams.h"
#include "shell/state/change_marks.h"
#include "shell/state/state_tables.h"
#include "support/private_settings_folder.h"
#include "support/reset_hooks.h"
#include "support/slurp.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;

using testing_support::slurp;

// Drives Save As without starting the frame: the fixture registers the workflow and file command
// hooks itself, opens a private copy of a fixture document and answers the file dialog from a
// script. SaveAs covers saving in the program's own format, where the chosen name becomes the
// current file. SaveAsExport adds a recorder for error boxes and covers the other file types,
// which leave the current file and the change mark alone. Tables, file state, hooks and scripted
// answers are global, so SetUp and TearDown clear them around each test.
class SaveAs : public testing::Test {
protected:
    testing_support::private_settings_folder folder{"save-as"};
    const fs::path dir = folder.path();
    void SetUp() override {
        clear_document_tables();
        clear_state_tables();
        clear_file_state();
        register_document_workflow();
        register_file_command_hooks();
        // The tests work on a copy, which leaves small.mdr as the reference for the checks that
        // Plan.mdr was not rewritten.
        fs::copy_file(fs::path(MDR_FIXTURES) / "small.mdr", dir / "Plan.mdr");
        ASSERT_EQ(open_document_file((dir / "Plan.mdr").string()), 1);
    }
    void TearDown() override {
        // An answer left unused would be taken by the next dialog, in another test.
        gui::clear_scripted_answers();
        testing_support::reset_all_hooks();
        clear_document_tables();
        clear_file_state();
    }
    // An empty string stands for no current file, so a lost name fails the comparison instead of
    // dereferencing null.
    std::string current() { return current_file_name() ? current_file_name()->full_name : ""; }
};

class SaveAsExport : public SaveAs {
protected:
    std::vector<std::string> boxes;
    void SetUp() override {
        SaveAs::SetUp();
        // The lambda holds this, so it must not outlive the fixture; the hooks are reset in
        // TearDown, before the object goes.
        seams::user_output.error_box = [this](const std::string& text, const std::string& title) {
            boxes.push_back(title + ": " + text);
        };
    }
    // Save As name, with Cancel queued for a dialog that opens again; true when it saved.
    bool save_as(const fs::path& name) {
        // Answers are used in order: the name goes to the first dialog, and Cancel ends a second
        // one that a refusal may bring up. When none comes, Cancel is left over, hence the
        // clearing below.
        gui::script_answer(gui::answer_path(name.string()));
        gui::script_answer(gui::answer_cancel());
        const bool saved = save_document_as();
        gui::clear_scripted_answers();
        return saved;
    }
};

TEST_F(SaveAsExport, EachExportWritesItsFileAndLeavesTheDocumentAsItWas) {
    struct export_case {
        const char* name;
        const char* starts_with;
    };
    // The upper-case RTF name checks that the extension is matched without regard to case.
    const export_case cases[] = {
        {"Out.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!DOCTYPE MindaraFile SYSTEM \"mindara.dtd\">"},
        {"Out.txt", "TITLE: \r\nCONTENTS:\r\nSecond\r\n"},
        {"Out.RTF", "{\\rtf1"},
    };
    // The text and RTF exports need a sequence of Objects; without one they are refused, as the
    // refusals test shows.
    set_para(para::sequence_method, sequence_method::alphabetic);
    // Marked beforehand so that needs_save() after each export proves the mark was not cleared.
    mark_document_changed();
    for (const export_case& c : cases) {
        // An export returns false although its file is written, since the document itself has not
        // been saved.
        EXPECT_FALSE(save_as(dir / c.name)) << c.name;
        EXPECT_TRUE(slurp(dir / c.name).starts_with(c.starts_with)) << c.name << "\n" << slurp(dir / c.name);
        EXPECT_EQ(current(), (dir / "Plan.mdr").string());
        EXPECT_TRUE(needs_save());
    }
    EXPECT_EQ(boxes, std::vector<std::string>{});
    EXPECT_EQ(slurp(dir / "Plan.mdr"), slurp(fs::path(MDR_FIXTURES) / "small.mdr"));
}

// The exports and copies of a document only its owner may read are written for the owner only.
TEST_F(SaveAsExport, TheExportsOfAPrivateDocumentArePrivate) {
    fs::permissions(dir / "Plan.mdr", fs::perms::owner_read | fs::perms::owner_write);
    set_para(para::sequence_method, sequence_method::alphabetic);
    // The copy comes last because saving it makes it the current file. The result of save_as is
    // ignored, as it is false for exports and true for the copy.
    for (const char* name : {"Out.xml", "Out.txt", "Out.rtf", "Copy.mdr"}) {
        save_as(dir / name);
        ASSERT_TRUE(fs::exists(dir / name)) << name;
        EXPECT_EQ(fs::status(dir / name).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write) << name;
    }
    EXPECT_EQ(boxes, std::vector<std::string>{});
}

TEST_F(SaveAsExport, RefusalsAreToldAndNothingIsWritten) {
    const std::string list = "Saving File: File extension is not one of (.mdr .emf .htm .html .xml .txt .rtf)";
    const std::string no_sequence = "Saving File: Cannot find a sequence. See Help on Sequencing Objects";
    std::ofstream(dir / "Locked.xml") << "old";
    fs::permissions(dir / "Locked.xml", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_directory(dir / "closed");
    // The folder can be read and entered but takes no new file, so the target is refused though it
    // does not exist yet.
    fs::permissions(dir / "closed", fs::perms::owner_read | fs::perms::owner_exec);
    struct refusal {
        fs::path name;
        bool clear_objects;
        std::string box;
    };
    // The first three names check that an extension has to match whole: "t" only begins "txt",
    // "doc" is not listed, and the last is empty.
    const refusal cases[] = {
        {dir / "Out.t", false, list},
        {dir / "Out.doc", false, list},
        {dir / "Out.", false, list},
        {dir / "Out.txt", true, no_sequence},
        {dir / "Out.rtf", true, no_sequence},
        {dir / "Locked.xml", false,
         "Saving File: File " + (dir / "Locked.xml").string() +
             " has the Read-only attribute checked, uncheck it or use another filename"},
        {dir / "closed" / "Out.xml", false,
         "Saving File: File " + (dir / "closed" / "Out.xml").string() +
             " has the Read-only attribute checked, uncheck it or use another filename"},
    };
    for (const refusal& c : cases) {
        boxes.clear();
        // The Objects stay cleared for the cases that follow; those export XML, whose expected
        // refusal concerns the file and not the sequence.
        if (c.clear_objects) j_.clear();
        EXPECT_FALSE(save_as(c.name)) << c.name;
        // Exactly one box is expected, so a refusal told twice fails too.
        EXPECT_EQ(boxes, std::vector<std::string>{c.box}) << c.name;
        EXPECT_EQ(current(), (dir / "Plan.mdr").string());
    }
    EXPECT_EQ(slurp(dir / "Locked.xml"), "old");
    EXPECT_FALSE(fs::exists(dir / "closed" / "Out.xml"));
    EXPECT_FALSE(fs::exists(dir / "Out.txt"));
    EXPECT_FALSE(fs::exists(dir / "Out.rtf"));
    fs::permissions(dir / "closed", fs::perms::owner_all);
}

TEST_F(SaveAsExport, AnExportThatCannotBeWrittenIsReportedAndTheOldFileStays) {
    // A plain file used as a folder makes the path impossible to create, whatever the permissions.
    std::ofstream(dir / "blocker") << "a file where a folder should be";
    EXPECT_FALSE(save_as(dir / "blocker" / "Out.xml"));
    ASSERT_EQ(boxes.size(), 1u);
    // Only the start is compared; the wording after the file name is left open.
    EXPECT_TRUE(boxes[0].starts_with("Error: Saving " + (dir / "blocker" / "Out.xml").string())) << boxes[0];
    EXPECT_EQ(slurp(dir / "blocker"), "a file where a folder should be");
}

TEST_F(SaveAs, WritesTheChosenNameAndMakesItCurrent) {
    gui::script_answer(gui::answer_path((dir / "Copy.mdr").string()));
    EXPECT_TRUE(save_document_as());
    ASSERT_TRUE(fs::exists(dir / "Copy.mdr"));
    EXPECT_EQ(current(), (dir / "Copy.mdr").string());
    // The quotes inside the ID are each written with a backslash before them, so the text can be
    // told from its closing quote.
    EXPECT_NE(slurp(dir / "Copy.mdr").find("j_(1,\"Start \\\"here\\\"\""), std::string::npos);
    EXPECT_NE(slurp(dir / "Copy.mdr").find("p_(350,20310)"), std::string::npos);
    EXPECT_FALSE(needs_save());
}

TEST_F(SaveAs, AnUnwritableNameKeepsTheDocumentChangedAndCurrent) {
    // Without this mark the needs_save() check below could not tell a failed save from a document
    // that had no changes.
    mark_document_changed();
    std::ofstream(dir / "blocker") << "a file where a folder should be";
    gui::script_answer(gui::answer_path((dir / "blocker" / "Copy.mdr").string()));
    EXPECT_FALSE(save_document_as());
    EXPECT_EQ(current(), (dir / "Plan.mdr").string());
    EXPECT_TRUE(needs_save());
    EXPECT_EQ(slurp(dir / "Plan.mdr"), slurp(fs::path(MDR_FIXTURES) / "small.mdr"));
}

}  // namespace
}  // namespace mdr
