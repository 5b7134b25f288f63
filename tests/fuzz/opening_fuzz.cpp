// Fuzz target: any bytes as a document opened in the whole program, as File > Open opens it:
// read, checked and converted, then the window state restored from its parameters (fonts,
// tools, zoom, levels, view position, Sequencer) and the view painted offscreen. Every value
// a file can hold reaches the code that uses it; a refused file leaves the open document.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "document/entities.h"
#include "document/records.h"
#include "files/workflow.h"
#include "frame/frame.h"
#include "platform/gui/message_box.h"
#include "platform/gui/windows.h"
#include "platform/tables/text_rows.h"
#include "shell/state/change_marks.h"
#include "shell/state/state_tables.h"
#include "tests/fuzz/lsan_fontconfig.h"
#include "tests/fuzz/picture_budget.h"
#include "tests/fuzz/private_folder.h"

namespace {

std::string input_file;

using mdr::fuzz::document_text;
using mdr::fuzz::fail;
const std::string& folder = mdr::fuzz::private_folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    mdr::fuzz::make_private_folder("opening");
    for (const char* sub : {"/settings", "/data", "/home", "/config", "/runtime"})
        std::filesystem::create_directory(folder + sub);
    std::filesystem::permissions(folder + "/runtime", std::filesystem::perms::owner_all);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("MDR_SETTINGS_DIR", (folder + "/settings").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (folder + "/runtime").c_str(), 1);
    ::setenv("HOME", (folder + "/home").c_str(), 1);
    mdr::gui::start_application(*argc, *argv);
    mdr::fuzz::set_picture_budget();

    const std::string first = folder + "/first.mdr";
    std::ofstream(first, std::ios::binary) << "j_(1,\"Keep me\",1,10,20,3,0,161,15,8193,0,0,\"\")\r\np_(350,20310)\r\n";
    if (mdr::start_program(first) == mdr::no_window) fail("the program did not start");
    input_file = folder + "/input.mdr";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(input_file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out.flush()) fail("cannot write the input file");
    }
    // Boxes take their cautious answers offscreen; the log would grow with every run.
    mdr::gui::clear_box_log();
    mdr::clear_document_changed();
    // Every opening clears the marks first, a refused one too (a Shape of Ref 0 that a file
    // brought is such a mark).
    mdr::clear_marks();
    const std::string previous = document_text();
    const std::optional<int> opened = mdr::open_document_file(input_file);
    if (!opened || *opened != 1) {
        if (document_text() != previous) {
            if (const char* keep = std::getenv("MDR_FUZZ_KEEP")) {
                std::ofstream(std::string(keep) + ".before", std::ios::binary) << previous;
                std::ofstream(std::string(keep) + ".after", std::ios::binary) << document_text();
            }
            fail("a failed opening changed the open document");
        }
        return 0;
    }
    if (const std::optional<mdr::window_id> view = mdr::only_window(mdr::view_inst_)) {
        mdr::gui::invalidate(*view);
        mdr::gui::process_paint_events();
    }
    return 0;
}
