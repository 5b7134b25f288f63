// The rows of Find Links without a window: the ten column texts of a Link, the Links that
// give no row, the filter over the whole row text in any letter case, the Refs read back
// from a row, and where the view goes for a row.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "entities/link_search.h"
#include "support/document_fixture.h"

namespace mdr {
namespace {

using columns = std::array<std::string, link_list_columns>;
using testing_support::link_between;
using testing_support::object_at;

// The Link with LabelPos x 65536 + Colour replaced.
link_row coloured(link_row l, std::uint32_t label_pos_color) {
    l.label_pos_color = label_pos_color;
    return l;
}

class FindLinks : public testing_support::document_fixture {
protected:
    static std::vector<std::pair<int, int>> listed(std::string_view filter) {
        std::vector<std::pair<int, int>> out;
        for (const link_list_row& r : make_link_rows(filter)) out.emplace_back(r.ref1, r.ref2);
        return out;
    }
};

TEST_F(FindLinks, ColumnTextsPadTheNumbersAndNameFormAndStyle) {
    struct row_case {
        object_row from;
        object_row to;
        link_row link;
        columns expected;
    };
    const row_case cases[] = {
        // Same level: the level alone; 3-4-5 gives Length 5; the colour is the low 16 bits; the
    // form and style are looked up by code (form 5 is the ninth row).
        {object_at(1, 3, 0, 0).with_id("Alpha"), object_at(2, 3, 3, 4).with_id("Beta"),
         coloured(link_between(1, 2).with_label("causes").with_style(5 * 256 + 7), (238u << 16) + 7),
         {"Alpha", "Beta", "causes", " 7", "Curve 1", "Variable width", "   3", "      5", "    1", "    2"}},
        // Two levels: "   2 x 5"; (0,0)-(1,1) rounds to 1; wide Refs fill their 5 places.
        {object_at(112, 2, 0, 0).with_id("a"), object_at(65535, 5, 1, 1).with_id("b"),
         coloured(link_between(112, 65535).with_style(15 * 256 + 8), 12),
         {"a", "b", "", "12", "Organic", "Thin", "   2 x 5", "      1", "  112", "65535"}},
        // Negative levels and a colour too wide for 2 places keep their last characters.
        {object_at(7, -12, -5, 0).with_id("n"), object_at(8, -250, 0, 12).with_id("m"),
         coloured(link_between(7, 8), 123),
         {"n", "m", "", "23", "Straight", "Solid", " -12 x -250", "     13", "    7", "    8"}},
        // Positions at the int limits: no overflow, the length keeps its last 7 digits.
        {object_at(3, 1, INT_MIN, INT_MIN).with_id("lo"), object_at(4, 1, INT_MAX, INT_MAX).with_id("hi"),
         link_between(3, 4), {"lo", "hi", "", " 0", "Straight", "Solid", "   1", "4000999", "    3", "    4"}},
    };
    for (const row_case& c : cases) {
        j_.clear();
        j_.push_back(c.from);
        j_.push_back(c.to);
        const std::optional<link_list_row> row = make_link_list_row(c.link);
        ASSERT_TRUE(row) << c.from.id;
        EXPECT_EQ(row->columns, c.expected) << c.from.id;
        EXPECT_EQ(std::make_pair(row->ref1, row->ref2), std::make_pair(c.link.ref1, c.link.ref2));
    }
}

TEST_F(FindLinks, MatchTextJoinsTheColumnsWithTheLastFourUnpadded) {
    j_.push_back(object_at(1, 2, 0, 0).with_id("Cause"));
    j_.push_back(object_at(2, 5, 35, 120).with_id("EFFECT"));
    const std::optional<link_list_row> row =
        make_link_list_row(coloured(link_between(1, 2).with_label("Leads To").with_style(1 * 256 + 2), 9));
    ASSERT_TRUE(row);
    EXPECT_EQ(link_match_text(*row), "cause effect leads to v-h dot    2 x 5 9 125 1 2");
}

TEST_F(FindLinks, LinksWithoutAnObjectFormOrStyleAndTemporaryLinksGiveNoRow) {
    j_.push_back(object(1, "a"));
    j_.push_back(object(2, "b"));
    j_.push_back(object(3, "c"));
    b_.push_back(link_between(3, 1));
    b_.push_back(link_between(1, 9));                        // no Object 9
    b_.push_back(link_between(2, 3).with_style(17 * 256));   // no form 17
    b_.push_back(link_between(3, 2).with_style(6));          // there is no style 6
    b_.push_back(link_between(2, 1).with_style(0x1000));     // the Sequencer's
    b_.push_back(link_between(1, 3).with_style(0x1003));     // form 16 has no name
    b_.push_back(link_between(1, 2));
    EXPECT_EQ(listed(""), (std::vector<std::pair<int, int>>{{3, 1}, {1, 2}}));
}

TEST_F(FindLinks, FilterSearchesTheWholeRowInAnyLetterCase) {
    j_.push_back(object_at(1, 1, 0, 0).with_id("Alpha"));
    j_.push_back(object_at(2, 1, 0, 125).with_id("Beta"));
    j_.push_back(object_at(3, 4, 0, 0).with_id("Gamma"));
    j_.push_back(object_at(112, 1000, 0, 0).with_id("Delta"));
    j_.push_back(object_at(5, 1000, 0, 0).with_id("Eps"));
    b_.push_back(link_between(1, 2).with_label("Leads to"));              // length 125
    b_.push_back(coloured(link_between(2, 3), 12));           // colour 12
    b_.push_back(link_between(3, 1).with_label("x12y"));
    b_.push_back(link_between(112, 5).with_style(1 * 256));              // "V-H", level 1000
    b_.push_back(link_between(5, 112).with_label("alpha   beta"));
    struct filter_case {
        const char* filter;
        std::vector<std::pair<int, int>> expected;
    };
    const filter_case cases[] = {
        {"", {{1, 2}, {2, 3}, {3, 1}, {112, 5}, {5, 112}}},
        {"ALPHA", {{1, 2}, {3, 1}, {5, 112}}},
        {"alpha and beta", {{1, 2}, {5, 112}}},
        {"Alpha AND Beta", {{1, 2}, {5, 112}}},
        {"alpha not beta", {{3, 1}}},
        {"leads or v-h", {{1, 2}, {112, 5}}},
        // The digits anywhere: Ref 112, colour 12, length 125, a label.
        {"12", {{1, 2}, {2, 3}, {3, 1}, {112, 5}, {5, 112}}},
        {"112", {{112, 5}, {5, 112}}},
        // Blanks only: the run of blanks in the padded level text or the label.
        {"   ", {{1, 2}, {2, 3}, {3, 1}, {5, 112}}},
        {"   1 x 4", {{2, 3}}},
        {"   4 x 1", {{3, 1}}},
        {"nothing here", {}},
        // An operator with nothing on one side tests the other alone; on neither, every row.
        {"alpha or ", {{1, 2}, {3, 1}, {5, 112}}},
        {" and ", {{1, 2}, {2, 3}, {3, 1}, {112, 5}, {5, 112}}},
        {" not ", {{1, 2}, {2, 3}, {3, 1}, {112, 5}, {5, 112}}},
    };
    for (const filter_case& c : cases) EXPECT_EQ(listed(c.filter), c.expected) << '"' << c.filter << '"';
}

TEST(FindLinksRows, RefsAreReadBackFromTheLastTwoSubTexts) {
    const auto sub_texts = [](std::string ref1, std::string ref2) {
        return std::vector<std::string>{"b", "", " 0", "Straight", "Solid", "   1", "      0", ref1, ref2};
    };
    struct refs_case {
        std::vector<std::string> sub_texts;
        std::optional<link_refs> expected;
    };
    const refs_case cases[] = {
        {sub_texts("    1", "  112"), link_refs{1, 112}},
        {sub_texts("65535", "0"), link_refs{65535, 0}},
        {sub_texts("65536", "1"), std::nullopt},
        {sub_texts("   -1", "1"), std::nullopt},
        {sub_texts("  1 2", "1"), std::nullopt},
        {sub_texts("", "1"), std::nullopt},
        {sub_texts("00001", "abc"), std::nullopt},
        {std::vector<std::string>(8, "1"), std::nullopt},
        {std::vector<std::string>(10, "1"), std::nullopt},
    };
    for (const refs_case& c : cases) EXPECT_EQ(link_refs_of(c.sub_texts), c.expected) << c.sub_texts.back();
}

TEST_F(FindLinks, ViewGoesToTheLowerLevelAtTheMidpointTruncatedTowardZero) {
    j_.push_back(object_at(1, 5, -3, 7));
    j_.push_back(object_at(2, 2, 0, 0));
    j_.push_back(object_at(3, -1, INT_MAX, INT_MIN));
    j_.push_back(object_at(4, 0, INT_MAX, INT_MIN));
    EXPECT_EQ(link_target({1, 2}), (link_view_target{-1, 3, 2}));
    EXPECT_EQ(link_target({2, 1}), (link_view_target{-1, 3, 2}));
    EXPECT_EQ(link_target({3, 4}), (link_view_target{INT_MAX, INT_MIN, -1}));
    EXPECT_EQ(link_target({1, 9}), std::nullopt);
}

}  // namespace
}  // namespace mdr
