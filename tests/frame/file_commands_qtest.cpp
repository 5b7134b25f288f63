// File > Save As writes the document under the chosen name and makes it the current file;
// a name the program cannot write leaves the document changed under its old name.
#include "frame/file_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "document/records.h"
#include "files/file_state.h"
#include "files/workflow.h"
#include "platform/gui/message_box.h"
#include "shell/hooks.h"
#include "shell/state_tables.h"
#include "support/private_settings_folder.h"
#include "support/reset_hooks.h"
#include "support/slurp.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;

using testing_support::slurp;

class SaveAs : public testing::Test {
protected:
    testing_support::private_settings_folder folder{"save-as"};
    const fs::path dir = folder.path();
    void SetUp() override {
        clear_document_tables();
        clear_state_tables();
        clear_file_state();
        register_document_workflow();
        fs::copy_file(fs::path(MDR_FIXTURES) / "small.mdr", dir / "Plan.mdr");
        ASSERT_EQ(open_document_file((dir / "Plan.mdr").string()), 1);
    }
    void TearDown() override {
        gui::clear_scripted_answers();
        testing_support::reset_all_hooks();
        clear_document_tables();
        clear_file_state();
    }
    std::string current() { return current_file_name() ? current_file_name()->full_name : ""; }
};

TEST_F(SaveAs, WritesTheChosenNameAndMakesItCurrent) {
    gui::script_answer(gui::answer_path((dir / "Copy.mdr").string()));
    EXPECT_TRUE(save_document_as());
    ASSERT_TRUE(fs::exists(dir / "Copy.mdr"));
    EXPECT_EQ(current(), (dir / "Copy.mdr").string());
    EXPECT_NE(slurp(dir / "Copy.mdr").find("j_(1,\"Start \\\"here\\\"\""), std::string::npos);
    EXPECT_NE(slurp(dir / "Copy.mdr").find("p_(350,20310)"), std::string::npos);
    EXPECT_FALSE(needs_save());
}

TEST_F(SaveAs, AnUnwritableNameKeepsTheDocumentChangedAndCurrent) {
    mark_document_modified();
    std::ofstream(dir / "blocker") << "a file where a folder should be";
    gui::script_answer(gui::answer_path((dir / "blocker" / "Copy.mdr").string()));
    EXPECT_FALSE(save_document_as());
    EXPECT_EQ(current(), (dir / "Plan.mdr").string());
    EXPECT_TRUE(needs_save());
    EXPECT_EQ(slurp(dir / "Plan.mdr"), slurp(fs::path(MDR_FIXTURES) / "small.mdr"));
}

}  // namespace
}  // namespace mdr
