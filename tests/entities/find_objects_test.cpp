// The search of Find Objects: the row texts, which Objects a filter lists (the search over ID
// and contents as one lower-cased text, Causes and Effects), the document files of the folder
// search, reading them without touching the open document, and the rewrite of Global Replace.
#include "entities/object_search.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/action_codes.h"
#include "document/records.h"
#include "files/document_cipher.h"
#include "platform/error.h"
#include "platform/tables/text_rows.h"
#include "support/reset_hooks.h"
#include "support/rows.h"
#include "support/temp_folder.h"

namespace mdr {
namespace {

using testing_support::link_between;
using testing_support::object_at;

// The item's own text is column 0 and sub_texts[n] is column n + 1, so an expected list here reads
// from left to right as the row does.
std::vector<std::string> texts_of(const lv_item& item) {
    std::vector<std::string> out{item.text};
    out.insert(out.end(), item.sub_texts.begin(), item.sub_texts.end());
    return out;
}

std::vector<std::string> labels(const std::vector<lv_item>& items) {
    std::vector<std::string> out;
    for (const lv_item& i : items) out.push_back(i.text);
    return out;
}

// The tests use the global tables j_ and b_, so they are emptied on both sides of each test: rows
// left by another test in the same process cannot be listed here, and none of these rows outlive
// the test.
class FindObjectsSearch : public testing::Test {
protected:
    void SetUp() override {
        testing_support::reset_all_hooks();
        clear_document_tables();
    }
    void TearDown() override {
        clear_document_tables();
        testing_support::reset_all_hooks();
    }
};

// The colour is padded to 2 places, the level to 4 and the Ref to 5. A number that is too wide
// loses its first characters, so colour 123 gives "23", while -250 just fits its 4 places. The
// last case sets no action, so its "Open Hypertext" comes from the row object_at builds.
TEST_F(FindObjectsSearch, RowTextsAlignNumbersAndNameTheShapeAndAction) {
    const struct {
        const char* name;
        object_row o;
        std::vector<std::string> expected;
    } cases[] = {
        {"small numbers padded on the left",
         object_at(7, 3, 0, 0).with_id("Idea").with_colour(5).with_action(action_code::open_text_file).with_contents("body"),
         {"Idea", "Box", " 5", "   3", "Open TextFile*", "    7", "notes.mdr", "body"}},
        {"a negative level, the alternative form and an unnamed action",
         object_at(65535, -5, 0, 0).with_shape(164).with_colour(31).with_action(99).with_style(0x80),
         {"", "Circle(Alt)", "31", "  -5", "", "65535", "notes.mdr", ""}},
        {"longer numbers keep their last characters",
         object_at(12, -250, 0, 0).with_shape(201).with_colour(123),
         {"", "Icon", "23", "-250", "Open Hypertext", "   12", "notes.mdr", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const lv_item item = found_object_item(c.o, 4, "notes.mdr");
        EXPECT_EQ(item.id, 4);
        EXPECT_EQ(item.large_bitmap, found_object_bitmap);
        EXPECT_EQ(texts_of(item), c.expected);
    }
}

// ID and contents are searched as one run with nothing between them: "xa" and "by" become "xaby",
// which holds "ab". In "aab" the match begins at the second letter, after the attempt from the
// first has failed. "Straße" matches because its ß is the same on both sides, whereas the Ä of
// "ÄRGER" is not folded and so differs from ä.
TEST_F(FindObjectsSearch, FindTextMatchesIdFollowedByContentsInLowerCase) {
    const struct {
        const char* id;
        const char* contents;
        const char* find;  // already in lower case, as the filter keeps it
        bool found;
    } cases[] = {
        {"Idea1", "", "idea", true},
        {"", "An IDEA here", "idea", true},
        {"xa", "by", "ab", true},  // across the end of the ID
        {"a", "", "ab", false},
        {"Idea1", "", "", true},   // an empty text lists every Object
        {"abc", "", "abcd", false},
        {"aab", "", "ab", true},   // a false start is not the end of the search
        {"Straße", "", "straße", true},
        {"ÄRGER", "", "ärger", false},  // only ASCII letters fold
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + "|" + c.contents + " ? " + c.find);
        EXPECT_EQ(matches_find_text(object_at(1, 1, 0, 0).with_id(c.id).with_contents(c.contents), c.find), c.found);
    }
}

// A causes switch of 1 keeps Objects with an outgoing Link, an effects switch of 1 those with an
// incoming one, and both together demand both, which leaves only O2 in the middle of the chain.
TEST_F(FindObjectsSearch, CausesAndEffectsCountOnlyRealLinks) {
    // 1 -> 2 -> 3, and a temporary Sequencer Link 4 -> 1 that must not count.
    ordered_table<object_row> objects;
    for (std::uint16_t r = 1; r <= 4; ++r) objects.push_back(object_at(r, 1, 0, 0).with_id("O" + std::to_string(r)));
    ordered_table<link_row> links;
    links.push_back(link_between(1, 2));
    links.push_back(link_between(2, 3));
    // If this Link counted, O4 would join the causes list and O1 the effects list, and O1 would
    // also appear when both switches are on.
    links.push_back(link_between(4, 1).with_style(0x1000));
    const struct {
        int causes, effects;
        std::vector<std::string> listed;
    } cases[] = {
        {0, 0, {"O1", "O2", "O3", "O4"}},
        {1, 0, {"O1", "O2"}},
        {0, 1, {"O2", "O3"}},
        {1, 1, {"O2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.causes) + std::to_string(c.effects));
        // A default filter row restricts nothing, as the 0, 0 case shows by listing all four
        // Objects, so only the two switches set here decide.
        object_filter_row f;
        f.causes = c.causes;
        f.effects = c.effects;
        // The list starts empty for each case because list_found_objects appends to what it is
        // given.
        std::vector<lv_item> items;
        list_found_objects(objects, links, f, "d.mdr", items);
        EXPECT_EQ(labels(items), c.listed);
    }
}

// The id is the row's place in the shared list, not the Ref. "other" is filtered out and uses up
// no number, so Object 9 of the second document gets id 2, following on from the one row already
// in items.
TEST_F(FindObjectsSearch, RowsOfSeveralDocumentsAreNumberedInOneSequence) {
    ordered_table<object_row> first, second;
    first.push_back(object_at(1, 1, 0, 0).with_id("idea a"));
    first.push_back(object_at(2, 1, 0, 0).with_id("other"));
    second.push_back(object_at(9, 1, 0, 0).with_id("IDEA b"));
    const ordered_table<link_row> none;
    object_filter_row f;
    f.find = "idea";
    std::vector<lv_item> items;
    list_found_objects(first, none, f, "a.mdr", items);
    list_found_objects(second, none, f, "b.mdr", items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].id, 1);
    EXPECT_EQ(items[1].id, 2);
    EXPECT_EQ(items[1].sub_texts[5], "b.mdr");
    EXPECT_EQ(items[1].sub_texts[4], "    9");
}

// The result holds copies of only those Objects whose ID or contents changed, in table order, with
// the replacement already made in both texts.
TEST_F(FindObjectsSearch, GlobalReplaceIsCaseExactAndSkipsUnusableLevelsAndUnchangedObjects) {
    j_.push_back(object_at(1, 1, 0, 0).with_id("Idea1").with_contents("an Idea, Idea"));
    j_.push_back(object_at(2, 1, 0, 0).with_id("IDEA2"));          // case differs: unchanged
    j_.push_back(object_at(3, 7, 0, 0).with_id("Idea3"));          // on a level refused below
    j_.push_back(object_at(4, 1, 0, 0).with_id("aa").with_contents("aaa"));
    const auto usable = [](int level) { return level != 7; };
    object_filter_row f;
    f.find = "nothing matches this";  // the Find text is not applied

    // Only Object 1 is left: Object 2 differs in case, Object 3 is on level 7, and Object 4 does
    // not contain "Idea".
    std::vector<object_row> rows = global_replace_rows(j_, b_, f, "Idea", "Plan", usable);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].ref, 1);
    EXPECT_EQ(rows[0].id, "Plan1");
    EXPECT_EQ(rows[0].contents, "an Plan, Plan");

    // Inserted text is not scanned again.
    rows = global_replace_rows(j_, b_, f, "a", "aa", usable);
    // Objects 1 and 4 hold a small "a" on a usable level, so rows[1] is Object 4. Each original
    // letter is doubled once: "aa" gives 4 letters and "aaa" gives 6. Scanning the inserted text
    // again would find a new "a" every time and never finish.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].id, "aaaa");
    EXPECT_EQ(rows[1].contents, "aaaaaa");

    // An empty search text has no place to replace, so it yields no rows rather than inserting "x"
    // everywhere.
    EXPECT_TRUE(global_replace_rows(j_, b_, f, "", "x", usable).empty());
    // The switches still choose: no Object here has an outgoing Link.
    f.causes = 1;
    // The same replacement gave one row above. With b_ empty, the causes switch now rules out
    // every Object.
    EXPECT_TRUE(global_replace_rows(j_, b_, f, "Idea", "Plan", usable).empty());
}

// ---------------------------------------------------------------- Document files

class FindObjectsFiles : public testing::Test {
protected:
    testing_support::temp_folder folder{"find-objects"};

    // Binary mode keeps the \r\n of the rows as written. The stream is a temporary that closes at
    // the end of its statement, so the file is complete before its path is returned. An existing
    // file of that name is overwritten.
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = folder.file(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

// The Link row comes before the Objects it refers to, so reading must not depend on their order.
// The s_ row is there to show that the open document's s_ table stays empty.
constexpr const char* small_document =
    "b_(1,2,0,256,0,0,\"\")\r\n"
    "j_(1,\"Idea one\",1,0,0,2,0,161,15,8193,0,0,\"first\")\r\n"
    "j_(2,\"Two\",1,100,0,2,0,161,15,8193,0,0,\"\")\r\n"
    "s_(1,9,1,0,0,0,10,10,0)\r\n"
    "p_(350,20310)\r\n";

// Each unwanted entry fails for a different reason: the extension, the ".encrypted" name, the
// sealed_magic at the start of the contents, or not being a regular file. b.mdr is written before
// A.mdr, so creation order would not give the expected list.
TEST_F(FindObjectsFiles, TheFolderSearchTakesRegularDocumentsOnlyInNameOrder) {
    write("b.mdr", small_document);
    write("A.mdr", small_document);
    write("notes.txt", "x");
    write("x.encrypted.mdr", "anything");
    write("sealed.mdr", std::string(sealed_magic) + "rest");
    std::filesystem::create_directory(folder.file("folder.mdr"));
    // Opening a pipe for reading waits until something opens it for writing, so a search that
    // looked into this entry before checking its kind could hang.
    ASSERT_EQ(::mkfifo(folder.file("pipe.mdr").c_str(), 0600), 0);
    // A symbolic link to a regular document counts as a document and is listed under its own path,
    // not its target's.
    std::filesystem::create_symlink(folder.file("b.mdr"), folder.file("c.mdr"));

    EXPECT_EQ(folder_search_files(folder.path() + "/*.mdr"),
              (std::vector<std::string>{folder.file("A.mdr"), folder.file("b.mdr"), folder.file("c.mdr")}));
    EXPECT_EQ(folder_search_files(folder.path() + "/?.mdr"),
              (std::vector<std::string>{folder.file("A.mdr"), folder.file("b.mdr"), folder.file("c.mdr")}));
    EXPECT_EQ(folder_search_files(folder.path() + "/a*"), std::vector<std::string>{});  // case kept
    // Never the process's current folder.
    EXPECT_TRUE(folder_search_files("*.mdr").empty());
    EXPECT_TRUE(folder_search_files("").empty());
    EXPECT_TRUE(folder_search_files(folder.path() + "/missing/*.mdr").empty());
}

TEST_F(FindObjectsFiles, ADocumentFileIsReadIntoTablesOfItsOwn) {
    // This fixture does not clear the global tables, so the test does it before and after its own
    // use of them.
    clear_document_tables();
    // Ref 5 does not occur in the file, so both replacing the open table and adding the file's
    // rows to it would show in the checks below.
    j_.push_back(object_at(5, 1, 0, 0).with_id("open document"));
    // Starting from -1 proves that a successful read sets the error to 0 itself.
    int error = -1;
    const std::optional<file_objects> f = read_file_objects(write("d.mdr", small_document), error);
    ASSERT_TRUE(f);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(f->objects.size(), 2u);
    EXPECT_EQ(f->links.size(), 1u);
    // The open document is as it was.
    ASSERT_EQ(j_.size(), 1u);
    EXPECT_EQ(j_.find(by_key, 5)->id, "open document");
    EXPECT_TRUE(s_.empty());
    clear_document_tables();
}

// A missing result and an error code are separate answers. The newer document has well-formed
// rows, so its error is 0 although it is refused (20400 in the p_ row, where small_document has
// 20310). A caller must therefore test the optional, not the error.
TEST_F(FindObjectsFiles, FaultyFilesAreRefusedWithTheirReason) {
    const struct {
        const char* name;
        std::string text;
        int error;
    } cases[] = {
        {"a damaged row", "j_(1,\"x\",1,0,0\r\n", row_error::bad_separator},
        {"a table no document has", "zz_(1)\r\n", row_error::unknown_table},
        {"a newer program's document", "j_(1,\"x\",1,0,0,2,0,161,15,8193,0,0,\"\")\r\np_(350,20400)\r\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int error = -1;
        EXPECT_FALSE(read_file_objects(write("bad.mdr", c.text), error));
        EXPECT_EQ(error, c.error);
    }
    int error = 0;
    EXPECT_FALSE(read_file_objects(folder.file("missing.mdr"), error));
    // A file that cannot be opened reports 7000 plus the system's errno, so with ENOENT being 2
    // the code is 7002.
    EXPECT_EQ(error, 7000 + ENOENT);
}

}  // namespace
}  // namespace mdr
