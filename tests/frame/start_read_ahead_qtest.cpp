// A start that reads its document ahead, beside the toolkit's start, ends as a start that
// reads it at the open: the same document, the same current file and the same boxes, for a
// good file, a damaged, a missing and a read-only one, and when the open takes another file.
// An enciphered document is never read ahead: it opens once the frame can ask its password.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "document/read_ahead.h"
#include "document/records.h"
#include "files/file_state.h"
#include "frame/command_line.h"
#include "platform/gui/message_box.h"
#include "platform/tables/text_rows.h"
#include "support/private_settings_folder.h"
#include "support/program_fixture.h"

namespace mdr {
namespace {

namespace fs = std::filesystem;

// What the user sees once the start has settled.
struct start_outcome {
    std::string current;
    std::string document;
    std::vector<std::string> boxes;
};

class StartReadAhead : public testing_support::program_fixture {
protected:
    testing_support::private_settings_folder folder{"start-read-ahead", {.settings = "settings", .user_data = "data"}};
    const fs::path dir = folder.path();

    std::string copy_of_small(const std::string& name) {
        const fs::path to = dir / name;
        fs::copy_file(fs::path(MDR_FIXTURES) / "small.mdr", to, fs::copy_options::overwrite_existing);
        return to.string();
    }
    // Starts as main does, with or without reading ahead, and clears the program after.
    start_outcome start_with(const std::string& argument, bool read_ahead) {
        const start_arguments args = read_start_arguments({argument});
        if (read_ahead) read_start_document_ahead(args);
        start_outcome out;
        if (start(args.command_line) != no_window) settle();
        const std::optional<current_file> current = current_file_name();
        out.current = current ? current->full_name : "";
        out.document = write_table_text(document_table_set());
        for (const gui::box_record& b : gui::box_log()) out.boxes.push_back(b.title + ": " + b.text);
        TearDown();
        SetUp();
        gui::clear_box_log();
        return out;
    }
};

TEST_F(StartReadAhead, EndsAsAStartThatReadsAtTheOpen) {
    struct start_case {
        const char* what;
        std::function<std::string()> argument;
    };
    const start_case cases[] = {
        {"a good document", [&] { return copy_of_small("good.mdr"); }},
        {"a damaged document",
         [&] {
             const std::string name = copy_of_small("damaged.mdr");
             std::ofstream(name, std::ios::binary | std::ios::app) << "not a row\r\n";
             return name;
         }},
        {"a missing document", [&] { return (dir / "missing.mdr").string(); }},
        {"a read-only document",
         [&] {
             const std::string name = copy_of_small("kept.mdr");
             fs::permissions(name, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
             return name;
         }},
        {"a name relative to the start's folder",
         [&] {
             copy_of_small("relative.mdr");
             fs::current_path(dir);
             return std::string("relative.mdr");
         }},
    };
    const fs::path was = fs::current_path();
    for (const start_case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string argument = c.argument();
        const start_outcome read_at_open = start_with(argument, false);
        const start_outcome read_ahead = start_with(argument, true);
        EXPECT_EQ(read_ahead.current, read_at_open.current);
        EXPECT_EQ(read_ahead.document, read_at_open.document);
        EXPECT_EQ(read_ahead.boxes, read_at_open.boxes);
        fs::current_path(was);
    }
}

// A read ahead serves the first open alone: when the start opens another file (the toolkit's
// options hid the name, say), it is dropped and the open reads its own file.
TEST_F(StartReadAhead, AReadOfAnotherFileIsDroppedAndTheOpenReadsItsOwn) {
    const std::string other = copy_of_small("other.mdr");
    std::ofstream(other, std::ios::binary | std::ios::app) << "j_(9,\"Only in other\",1,0,0,0,0,161,15,8193,0,0,\"\")\r\n";
    const std::string doc = copy_of_small("doc.mdr");
    const start_outcome read_at_open = start_with(doc, false);
    start_read_ahead(other);
    ASSERT_NE(start(read_start_arguments({doc}).command_line), no_window);
    settle();
    EXPECT_EQ(write_table_text(document_table_set()), read_at_open.document);
    EXPECT_FALSE(take_read_ahead(other, {})) << "the read ahead outlived the open";
}

TEST_F(StartReadAhead, AnEncipheredDocumentIsNotReadAhead) {
    // Rows a read would take whole: only the name says enciphered.
    const std::string sealed = copy_of_small("vault.encrypted.mdr");
    read_start_document_ahead(read_start_arguments({sealed}));
    EXPECT_FALSE(take_read_ahead(sealed, {}));
    const std::string plain = copy_of_small("plain.mdr");
    read_start_document_ahead(read_start_arguments({plain}));
    EXPECT_TRUE(take_read_ahead(plain, {}));
    EXPECT_EQ(j_.size(), 2u);
}

}  // namespace
}  // namespace mdr
