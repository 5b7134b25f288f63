// The Preference lines and their marks: the 157 lines in their sections and groups, every
// line's preference stored somewhere, the values marking their lines, and values the lines
// cannot show marking nothing and staying as they are.
#include "chrome/preference_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "shell/settings/settings.h"
#include "support/private_settings_folder.h"

namespace mdr {
namespace {

using namespace pref_kind;

class PreferenceLines : public ::testing::Test {
protected:
    testing_support::private_settings_folder settings{"preference_lines"};
    void SetUp() override { pref_is_checked_.clear(); }
    void TearDown() override { pref_is_checked_.clear(); }
};

TEST_F(PreferenceLines, SectionsGroupsAndCheckBoxesStandWhereTheListShowsThem) {
    ASSERT_EQ(std::size(line_), 157u);
    std::vector<int> headings;
    int checks = 0, groups = 0;
    for (int i = 0; i < pref_line_count; ++i) {
        if (line_[i].kind == heading) headings.push_back(i);
        checks += line_[i].kind == check;
        groups += line_[i].kind == group;
    }
    EXPECT_EQ(headings, (std::vector<int>{0, 32, 48, 97, 117, 153}));
    EXPECT_EQ(checks, 22);
    EXPECT_EQ(groups, 21);

    // Caption line and number of choices of a few groups, spread over the sections.
    struct group_case {
        int line;
        int code;
        int choices;
    };
    for (const group_case& c : {group_case{1, 29, 3}, {5, 22, 8}, {14, 23, 8}, {24, 13, 7}, {37, 45, 4}, {43, 38, 2},
                                {53, 16, 6}, {60, 43, 9}, {70, 2, 5}, {76, 25, 8}, {107, 39, 5}, {128, 42, 10},
                                {145, 9, 7}}) {
        EXPECT_EQ(line_[c.line].kind, group) << c.line;
        EXPECT_EQ(line_[c.line].pref_code, c.code) << c.line;
        EXPECT_EQ(pref_choice_count(c.line), c.choices) << c.line;
    }
    EXPECT_EQ(line_[156].caption, "Warn closed loop creation");
}

// The list finds a line by its caption: two lines with one caption would be confused.
TEST_F(PreferenceLines, EveryLineHasItsOwnCaptionAndEveryPreferenceAPlace) {
    std::set<std::string_view> captions;
    std::set<int> codes;
    for (int i = 0; i < pref_line_count; ++i) {
        const pref_line_row& l = line_[i];
        EXPECT_TRUE(captions.insert(l.caption).second) << l.caption;
        EXPECT_EQ(find_pref_line(l.caption).value_or(-1), l.kind == heading ? -1 : i) << l.caption;
        if (l.kind == heading) continue;
        EXPECT_TRUE(find_pref_para(l.pref_code)) << l.caption;
        if (l.kind == group) { EXPECT_TRUE(l.caption.ends_with("...") || l.caption.ends_with(")")) << l.caption; }
        if (l.kind == choice) { EXPECT_NE(line_[i - 1].kind, heading) << l.caption; }
        if (l.kind != choice) codes.insert(l.pref_code);
    }
    EXPECT_EQ(codes.size(), 43u);
    // Every default lies among its group's choices, so Set Defaults always chooses a line.
    for (int g = 0; g < pref_line_count; ++g)
        if (line_[g].kind == group) {
            const int v = pref_value(0, line_[g].pref_code);
            EXPECT_TRUE(v >= 0 && v < pref_choice_count(g)) << line_[g].caption << " default " << v;
        }
}

TEST_F(PreferenceLines, StoredValuesMarkTheirLines) {
    regi_set_int("File", 6, 2);    // Last opened file: line 4
    regi_set_int("Menu", 5, 0);    // Toolbar off: line 119 unmarked
    regi_set_int("Pref", 7, 9);    // 100 steps: line 138
    regi_set_int("Backup", 3, 1);  // line 23 ticked
    mark_pref_values(1);
    EXPECT_TRUE(is_pref_marked(4));
    EXPECT_FALSE(is_pref_marked(2));
    EXPECT_FALSE(is_pref_marked(119));
    EXPECT_TRUE(is_pref_marked(138));
    EXPECT_TRUE(is_pref_marked(23));
    EXPECT_FALSE(is_pref_marked(1));  // a group caption is open only by a click

    const std::vector<pref_choice> shown = shown_pref_values();
    EXPECT_NE(std::find(shown.begin(), shown.end(), pref_choice{29, 2}), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), pref_choice{26, 0}), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), pref_choice{42, 9}), shown.end());
    // Every check box and every group shows a value.
    EXPECT_EQ(shown.size(), 43u);
}

// A stored value the lines cannot show must not mark a line of the next group, and OK
// must leave it as it is.
TEST_F(PreferenceLines, ValuesWithoutALineMarkNothingAndAreNotShown) {
    struct odd_value {
        std::string_view keyword;
        int position;
        int value;
        int code;
    };
    for (const odd_value& c : {odd_value{"File", 6, 3, 29}, {"File", 6, 9, 29}, {"File", 6, -1, 29},
                               {"Backup", 2, 7, 13}, {"Hint", 1, 7, 9}, {"Menu", 5, 2, 26}}) {
        SCOPED_TRACE(std::string(c.keyword) + " " + std::to_string(c.value));
        regi_set_int(c.keyword, c.position, c.value);
        pref_is_checked_.clear();
        mark_pref_values(1);
        for (const pref_mark_row& m : pref_is_checked_) EXPECT_NE(line_[m.line_no].pref_code, c.code) << m.line_no;
        for (const pref_choice& s : shown_pref_values()) EXPECT_NE(s.pref_code, c.code);
        regi_set_int(c.keyword, c.position, regi_default_int(c.keyword, c.position));
    }
    // An odd check box value ticked by the user is shown again.
    regi_set_int("Menu", 5, 2);
    pref_is_checked_.clear();
    mark_pref_values(1);
    toggle_pref_mark(119);
    forget_unshown_pref(26);
    const std::vector<pref_choice> shown = shown_pref_values();
    EXPECT_NE(std::find(shown.begin(), shown.end(), pref_choice{26, 1}), shown.end());
}

TEST_F(PreferenceLines, MarksToggleAndSetDefaultsKeepsOpenGroups) {
    toggle_pref_mark(1);
    toggle_pref_mark(3);
    toggle_pref_mark(33);
    toggle_pref_mark(33);
    EXPECT_TRUE(is_pref_marked(1));
    EXPECT_FALSE(is_pref_marked(33));
    clear_pref_marks(true);
    EXPECT_TRUE(is_pref_marked(1));
    EXPECT_FALSE(is_pref_marked(3));
    clear_pref_marks(false);
    EXPECT_TRUE(pref_is_checked_.empty());
}

}  // namespace
}  // namespace mdr
