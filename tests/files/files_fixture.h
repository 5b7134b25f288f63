// A private folder per test with the settings, the program folder and the per-user data
// folder inside it, and a record of every error box shown.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/pictures.h"
#include "document/records.h"
#include "files/file_state.h"
#include "files/history.h"
#include "files/workflow.h"
#include "platform/gui/message_box.h"
#include "shell/commands/menu_state.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "shell/state/state_tables.h"
#include "support/private_settings_folder.h"
#include "support/reset_hooks.h"

namespace mdr {

class FilesTest : public testing::Test {
protected:
    testing_support::private_settings_folder folder{
        "files", {.settings = "settings", .user_data = "xdg", .program_data = "program"}};
    const std::filesystem::path root = folder.path();
    std::string program;  // ends in "/"
    std::string user;     // ends in "/"
    std::vector<std::string> boxes;

    void SetUp() override {
        std::filesystem::create_directories(root / "program");
        std::filesystem::create_directories(root / "xdg" / "mindara2003");
        program = (root / "program").string() + "/";
        user = (root / "xdg" / "mindara2003").string() + "/";
        clear_file_state();
        testing_support::reset_all_hooks();
        seams::user_output.error_box = [this](const std::string& text, const std::string& title) {
            boxes.push_back(title + ": " + text);
        };
    }
    void TearDown() override {
        clear_file_state();
        testing_support::reset_all_hooks();
    }

    std::string make_file(const std::string& path, const std::string& text = "x") {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The document workflow's starting state: no document, no menu marks, no queued answers
    // or logged boxes, and the workflow's hooks registered.
    void start_workflow() {
        reset_menu_state();
        clear_document_tables();
        clear_state_tables();
        mindarafile_changed_.clear();
        gui::clear_scripted_answers();
        gui::clear_box_log();
        register_document_workflow();
    }
    void make_current(const std::string& name) {
        currentmdr_.clear();
        currentmdr_.push_back({1, name});
    }
};

}  // namespace mdr
