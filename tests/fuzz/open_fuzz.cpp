// Fuzz target: any bytes as a document file opened as File > Open does it (read, format check,
// conversion of an older format, window state). A refused file leaves the open document as it
// was; an opened one saves, reads back to the same rows in the current format, and saves
// again to the same bytes: a fault of a conversion or of the writer aborts.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "document/file_format.h"
#include "document/hooks.h"
#include "document/migration.h"
#include "document/open_document.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "document/save_document.h"
#include "document/view_commands.h"
#include "platform/error.h"
#include "platform/files/whole_file.h"
#include "platform/tables/text_rows.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "shell/state/state_tables.h"
#include "tests/fuzz/private_folder.h"

namespace {

// The document open when each input is opened: a failed opening must leave it whole.
constexpr const char* previous_document =
    "j_(1,\"Keep me\",1,10,20,3,0,161,15,8193,0,0,\"\")\r\n"
    "p_(350,20310)\r\n"
    "x_(1,1,255,0,[5,6])\r\n";

std::string input_file;
std::string saved_file;

using mdr::fuzz::document_text;
using mdr::fuzz::fail;
const std::string& folder = mdr::fuzz::private_folder;

// The hooks of the base on their defaults, except the message boxes, which stay silent: none
// may wait for a person, and a box per faulty input would flood the fuzzer's log.
void install_hooks() {
    mdr::hooks::shell = {};
    mdr::hooks::document = {};
    mdr::seams::user_output.error_box = [](const std::string&, const std::string&) {};
    mdr::seams::user_output.information_box = mdr::seams::user_output.error_box;
}

std::string file_bytes(const std::string& path) {
    return mdr::read_whole_file(path, std::size_t{64} << 20);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mdr::fuzz::make_private_folder("open");
    std::filesystem::create_directory(folder + "/settings");
    ::setenv("MDR_SETTINGS_DIR", (folder + "/settings").c_str(), 1);
    // An empty program folder: the error texts are not under test, and reading error.txt
    // for every file refused would halve the runs.
    std::filesystem::create_directory(folder + "/data");
    ::setenv("MDR_DATA_DIR", (folder + "/data").c_str(), 1);
    input_file = folder + "/input.mdr";
    saved_file = folder + "/saved.mdr";
    install_hooks();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(input_file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out.flush()) fail("cannot write the input file");
    }
    std::error_code ignored;
    std::filesystem::remove(saved_file, ignored);
    mdr::clear_state_tables();
    mdr::clear_document_tables();
    mdr::read_table_text(previous_document, mdr::document_table_set());
    const std::string previous = document_text();

    if (!mdr::open_document(input_file)) {
        if (document_text() != previous) fail("a failed opening changed the open document");
        return 0;
    }

    if (!mdr::save_document(saved_file)) fail("the opened document did not save");
    const std::string saved_rows = document_text();
    const std::string first_save = file_bytes(saved_file);

    // The saved text read again as an opening reads it. Reading it through open_document
    // would cost a second zero-filled read buffer per run, the most expensive step here.
    mdr::clear_document_tables();
    try {
        mdr::read_table_text(first_save, mdr::document_table_set());
    } catch (const mdr::numbered_error&) {
        fail("a saved document did not read back");
    }
    mdr::unpack_points();
    if (mdr::check_file_version(mdr::get_para(mdr::para::file_format), saved_file) != mdr::version_check::current)
        fail("a saved document would be converted or refused again");
    if (document_text() != saved_rows) fail("a saved document read back with other rows");

    if (!mdr::save_document(saved_file)) fail("the document read back did not save");
    if (file_bytes(saved_file) != first_save) fail("the document read back saved to other bytes");
    return 0;
}
