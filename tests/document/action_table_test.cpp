// The action table answers by code, list position and name, falls back to its first row for
// a code without an action, gives the file filters of the actions that open files, and reads
// extension texts into a file name, a level and an ID.
#include "document/action_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>


namespace mdr {
namespace {

// Each row is looked up again by its own name and list position, so two rows sharing either one
// would show up as a wrong code for one of them. The numbers fit together: 0 to 60 are 61 codes,
// and the ten gaps leave 51.
TEST(ActionTable, EveryCodeHasOneRowAndTheGapsHaveNone) {
    std::set<int> codes;
    for (const action_row& r : get_action_entries()) {
        // insert gives false in second when the set already holds the code.
        EXPECT_TRUE(codes.insert(r.code).second) << "code twice: " << r.code;
        EXPECT_EQ(find_action_by_name(r.name)->code, r.code) << r.name;
        EXPECT_EQ(get_action_at(r.list_pos)->code, r.code);
    }
    EXPECT_EQ(codes.size(), 51u);
    // find_action_by_code stays empty for a gap, where get_action_by_code would answer with the
    // first row.
    for (int gap : {2, 3, 4, 5, 13, 22, 28, 45, 57, 58}) EXPECT_FALSE(find_action_by_code(gap)) << gap;
    EXPECT_EQ(*codes.rbegin(), action_code::highest);
}

TEST(ActionTable, LookupsByCodeFallBackToOpenHypertext) {
    const struct {
        int code;
        int list_pos;
        const char* name;
    } cases[] = {
        {0, 0, "Open Hypertext"},  {42, 1, "Open RichText"},   {15, 4, "Activate ID*"},
        {60, 48, "Toggle Underline"}, {18, 50, "Zoom Out"},    {1, 33, "Open TextFile*"},
        {13, 0, "Open Hypertext"}, {58, 0, "Open Hypertext"},  {-1, 0, "Open Hypertext"},
        {61, 0, "Open Hypertext"}, {1 << 30, 0, "Open Hypertext"},
    };
    // Besides real rows the cases hold two gaps (13, 58), the numbers just outside the range (-1,
    // 61) and one far beyond it; these must all land on list position 0.
    for (const auto& c : cases) {
        const action_row r = get_action_by_code(c.code);
        EXPECT_EQ(r.list_pos, c.list_pos) << c.code;
        EXPECT_EQ(r.name, c.name) << c.code;
    }
    // Positions run from 0 to 50, so 51 is the first past the end. Unlike a code, a position out
    // of range gets no fallback row.
    EXPECT_FALSE(get_action_at(-1));
    EXPECT_FALSE(get_action_at(51));
    EXPECT_FALSE(find_action_by_name("Activate ID "));  // names match exactly
    EXPECT_TRUE(action_takes_extension(get_action_by_code(action_code::open_text_file).name));
    EXPECT_FALSE(action_takes_extension(get_action_by_code(action_code::activate_id).name));
}

TEST(ActionTable, FileFiltersOfTheActionsThatOpenFiles) {
    const std::optional<action_file_row> media = get_action_file_filter(action_code::play_file);
    ASSERT_TRUE(media);
    // The filter is a chain of description and pattern pairs, each part closed by a bar; the
    // separate pattern field repeats the pattern of the first pair, here *.wav.
    EXPECT_EQ(media->filter,
              "Wave Files(*.wav)|*.wav|Midi Files(*.mid)|*.mid|AVI Files(*.avi)|*.avi|Mpeg Files(*.mpg)|*.mpg|"
              "All Files(*.*)|*.*|");
    EXPECT_EQ(media->pattern, "*.wav");
    EXPECT_EQ(get_action_file_filter(action_code::open_text_file)->pattern, "*.txt");
    EXPECT_EQ(get_action_file_filter(action_code::open_checklist)->filter, "Checklist Files(*.l)|*.l|");
    const std::optional<action_file_row> documents = get_action_file_filter(action_code::open_mindara_file);
    ASSERT_TRUE(documents);
    EXPECT_EQ(documents->filter, "Mindara Files(*.mdr)|*.mdr|");
    EXPECT_EQ(documents->pattern, "*.mdr");
    // 13 has no row at all; the fallback to the first row must not invent a filter for it.
    for (int none : {action_code::open_url, action_code::open_hypertext, action_code::no_action, 13})
        EXPECT_FALSE(get_action_file_filter(none)) << none;
}

TEST(ActionTable, ExtensionsSplitIntoFileLevelAndId) {
    // Without a readable level n stays 1. The flag tells whether anything followed the file name,
    // even a single blank: "dummy.mdr " sets it, "notes.txt" does not. An unquoted name ends at
    // the first blank after its first dot, so "hello world", having no dot, is a file name as a
    // whole.
    const struct {
        const char* extension;
        const char* file;
        int n;
        const char* params;
        bool flag;
    } cases[] = {
        {"\"/my docs/a.mdr\"", "/my docs/a.mdr", 1, "", false},
        {"\"/my docs/a.mdr\" 2 Intro", "/my docs/a.mdr", 2, "Intro", true},
        {"\"/a.mdr\" 2", "/a.mdr", 2, "", true},
        {"\"a.mdr\"x3", "a.mdr", 3, "", true},  // the character after the quote is skipped
        {"\"\"", "", 1, "", false},
        {"a.mdr 3", "a.mdr", 3, "", true},
        {"a.mdr 2 Intro part", "a.mdr", 2, "Intro part", true},
        {"a.mdr Intro part", "a.mdr", 1, "Intro part", true},
        {"a.mdr -2 Low", "a.mdr", -2, "Low", true},
        {"a.mdr  3", "a.mdr", 3, "", true},  // blanks around a lone level
        {"a.mdr 99999999999 X", "a.mdr", 1, "99999999999 X", true},  // too large for a level
        {"my file.v2 notes.txt", "my file.v2", 1, "notes.txt", true},  // the blank after the first "."
        {"notes.txt", "notes.txt", 1, "", false},
        {"hello world", "hello world", 1, "", false},
        {"dummy.mdr 3", "dummy.mdr", 3, "", true},
        {"dummy.mdr ", "dummy.mdr", 1, "", true},
        {"", "", 1, "", false},
    };
    for (const auto& c : cases) {
        const std::optional<action_extension> e = parse_action_extension(c.extension);
        ASSERT_TRUE(e) << c.extension;
        EXPECT_EQ(e->file_name, c.file) << c.extension;
        EXPECT_EQ(e->n, c.n) << c.extension;
        EXPECT_EQ(e->params, c.params) << c.extension;
        EXPECT_EQ(e->flag, c.flag) << c.extension;
    }
    // An opening quote needs a closing one, otherwise there is no result; the closed pair "" above
    // is accepted as an empty name.
    for (const char* unclosed : {"\"/a b", "\""}) EXPECT_FALSE(parse_action_extension(unclosed)) << unclosed;
}

}  // namespace
}  // namespace mdr
