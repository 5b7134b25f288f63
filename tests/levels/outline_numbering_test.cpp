// Outline prefixes: the Seq# Style codes and their edges, the per-depth counters (depth
// jumps included), the prefix form each method gets, and bounds that keep any style or
// depth from making a prefix without limit.
#include "levels/outline_numbering.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/para_codes.h"
#include "document/params.h"
#include "document/sequence_table.h"
#include "support/document_fixture.h"
#include "viewport/sequencer_flags.h"

namespace mdr {
namespace {

// The sign U+00B0 as its two UTF-8 bytes; the code 'o' writes it whatever the counter is.
const std::string degree = "\xC2\xB0";

TEST(OutlineNumbering, StylesWriteCountersOutermostFirst) {
    // Each code takes the next counter, and '~' takes one without writing it. With {1, 2, 3} the 1
    // goes to '~', the 2 to '1' and the 3 to 'A', giving "2 C"; the "(" waits for the next code,
    // so it appears only once a fourth counter makes "(iv)".
    const std::string pattern = "~1 A(i)1.1.1.1.1.1.1.1";
    const struct {
        std::string style;
        std::vector<std::int32_t> counters;
        std::string text;
    } cases[] = {
        {"1.1.1.1.1", {2, 3, 1}, "2.3.1"},
        {"A.a.1.1.1.1.1.1.1.1", {2, 3, 4}, "B.c.4"},
        {pattern, {1}, ""},
        {pattern, {1, 2, 3}, "2 C"},
        {pattern, {1, 2, 3, 4}, "2 C(iv)"},
        {"A 1<a> o.1.1.1.1.1.1", {1, 2, 3, 5}, "A 2<c> " + degree},
        {"1)", {7}, "7)"},
        {"", {4}, ""},
        {"1.1", {1, 2, 3}, "1.2"},       // a style shorter than the depth shows the outer counters
        {"-1", {5}, "-5"},               // leading non-codes are copied
        {"1.1.1", {}, ""},
        {"1>1}x", {2, 3}, "2>3}"},       // closing marks go with their code, the rest stops
        {"o*1", {1, 1, 4}, degree + "*4"},
        {"1\xE2\x80\xA2" "1", {1, 2}, "1\xE2\x80\xA2" "2"},  // a UTF-8 separator is copied whole
        {"))1", {3}, "))3"},
    };
    for (const auto& c : cases) EXPECT_EQ(format_numbering_prefix(c.style, c.counters, ""), c.text) << c.style;
    // The last argument is put in front of the number as it stands, which is how an indent gets
    // there.
    EXPECT_EQ(format_numbering_prefix("1.1", std::vector<std::int32_t>{3, 4}, "  "), "  3.4");
}

TEST(OutlineNumbering, CodesAndTheirEdges) {
    const struct {
        char code;
        // A letter is the code's own character plus n - 1, cut to its low byte: 'A' with 64 is 65
        // + 63 = 128, the byte 0x80, and 'a' with 160 is 256, which leaves 0. Nothing carries over
        // to "aa" after 'z'. Roman codes turn to decimal above 100 and below 0.
        std::int32_t n;
        std::string text;
    } cases[] = {
        {'1', 42, "42"},       {'1', INT32_MAX, "2147483647"},
        {'a', 1, "a"},         {'a', 26, "z"},       {'a', 27, "{"},
        {'A', 1, "A"},         {'A', 27, "["},       {'A', 0, "@"},
        {'A', -64, ""},        {'a', 160, ""},       // character code 0 writes nothing
        {'A', 64, "\x80"},     {'A', INT32_MAX, "?"}, {'a', INT32_MIN, "`"},
        {'I', 100, "C"},       {'I', 101, "101"},    {'i', 14, "xiv"},
        {'i', 49, "xlix"},     {'I', 0, ""},         {'I', -3, "-3"},
        {'~', 5, ""},          {'o', 9, degree},     {'*', 9, "*"},
        {'x', 3, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(numbering_prefix(c.code, c.n), c.text) << c.code << c.n;
}

TEST(OutlineNumbering, CountersFollowTheDepths) {
    using counters = std::vector<std::int32_t>;
    // Depth d has d + 1 counters. A step to the same or a lesser depth cuts the list to that
    // length and adds 1 to its last counter, so {2, 1, 1, 1, 1} becomes {2, 1, 2} at depth 2.
    const struct {
        std::int32_t depth;
        counters expected;
    } steps[] = {
        {0, {1}}, {1, {1, 1}}, {1, {1, 2}}, {2, {1, 2, 1}}, {0, {2}}, {1, {2, 1}},
        // a jump of several levels gets a new 1 for each, and later steps go on from there
        {4, {2, 1, 1, 1, 1}}, {2, {2, 1, 2}}, {3, {2, 1, 2, 1}}, {0, {3}},
        {-7, {4}},  // a negative depth counts as the outermost
    };
    // A depth of -1 with no counters is the state before the first entry, so depth 0 opens its
    // first counter at 1.
    std::int32_t prev_depth = -1;
    counters c;
    for (const auto& s : steps) {
        c = next_outline_counters(prev_depth, s.depth, c);
        EXPECT_EQ(c, s.expected) << s.depth;
        prev_depth = std::max(s.depth, 0);
    }
    EXPECT_EQ(next_outline_counters(0, 0, {INT32_MAX}), counters{INT32_MAX});  // never wraps
    // The depth must be capped before the list grows, or one jump would ask for over two billion
    // counters.
    EXPECT_EQ(next_outline_counters(0, INT32_MAX, {1}).size(), std::size_t(max_outline_depth) + 1);
}

TEST(OutlineNumbering, AnyStyleGivesABoundedPrefix) {
    std::vector<std::int32_t> deep(20000, 7);
    const std::string long_style(200000, '1');
    EXPECT_LE(format_numbering_prefix(long_style, deep, "").size(), max_number_length + 1);

    std::string every_byte;
    // An int counter is needed, as a char could not reach 256 to end the loop. Byte 0 is included,
    // so the style has to be handled by its length.
    for (int b = 0; b < 256; ++b) every_byte += static_cast<char>(b);
    EXPECT_FALSE(format_numbering_prefix(every_byte, deep, "").empty());

    // A long run of two-byte characters is never cut inside one.
    std::string wide;
    for (int i = 0; i < 5000; ++i) wide += "\xC3\xA9";
    const std::string text = format_numbering_prefix(wide + "1", std::vector<std::int32_t>{1}, "");
    // A cut inside a character would leave an odd size, and so would the whole text, at 10000
    // bytes and one digit.
    EXPECT_EQ(text.size() % 2, 0u);
    EXPECT_LE(text.size(), max_number_length + 1);
}

TEST(OutlineNumbering, HeadingFormsOfAnId) {
    EXPECT_EQ(format_outline_id(0, "Plan"), "[Plan]");
    EXPECT_EQ(format_outline_id(1, "Plan"), "PLAN");
    EXPECT_EQ(format_outline_id(1, "\xC3\xA9t\xC3\xA9"), "\xC3\x89T\xC3\x89");
    EXPECT_EQ(format_outline_id(2, "Plan"), "Plan");
    // Form 3 gives a value that is empty text, while an unknown form gives no value; callers can
    // tell the two apart.
    EXPECT_EQ(format_outline_id(3, "Plan"), "");
    EXPECT_FALSE(format_outline_id(4, "Plan"));
    EXPECT_FALSE(format_outline_id(-1, "Plan"));
}

// The sequence, the numbering rows and the Seq# state outlive a test, so they are reset both
// before and after each one.
class OutlinePrefix : public testing_support::document_fixture {
protected:
    climb_index climb;
    void SetUp() override {
        document_fixture::SetUp();
        obj_seq_.clear();
        numbering_.clear();
        set_show_seqno(0);
    }
    void TearDown() override {
        obj_seq_.clear();
        numbering_.clear();
        set_show_seqno(0);
        document_fixture::TearDown();
    }
    // No value means that the prefix could not be made; an empty string is a valid result.
    std::optional<std::string> prefix(int mode, int basis, std::int32_t indent, std::int32_t seq_no = 1,
                                      std::int32_t spacing = 2, std::string_view style = "1.1.1.1.1") {
        return make_outline_prefix(mode, basis, style, 1, indent, seq_no, spacing, climb);
    }
};

TEST_F(OutlinePrefix, ModesIndentsAndFailures) {
    EXPECT_EQ(prefix(prefix_mode::none, indent_basis::stored, 3), "");
    EXPECT_EQ(prefix(prefix_mode::seq_no, indent_basis::stored, 3, 7), "7 ");
    EXPECT_FALSE(prefix(prefix_mode::outline, indent_basis::stored, 0));  // no run started
    EXPECT_FALSE(prefix(3, indent_basis::stored, 0));

    // From here the calls share one numbering row, so their order matters. The refused call must
    // not count, or the next would give "2 " instead of "1 ".
    start_numbering();
    EXPECT_FALSE(prefix(prefix_mode::outline, 4, 0));  // unknown basis: the run's row stays
    ASSERT_EQ(numbering_.size(), 1u);
    EXPECT_EQ(prefix(prefix_mode::outline, indent_basis::stored, 0, 1, 3), "1 ");
    // Two levels of 3 blanks make the six in front, and the jump from depth 0 to 2 opens two new
    // counters.
    EXPECT_EQ(prefix(prefix_mode::outline, indent_basis::stored, 2, 2, 3), "      1.1.1 ");
    EXPECT_EQ(prefix(prefix_mode::outline, indent_basis::stored, 1, 3, -4), "1.2 ");  // no blanks below 0
    EXPECT_EQ(prefix(prefix_mode::outline, indent_basis::stored, 1, 4, INT32_MAX),
              std::string(max_indent_blanks, ' ') + "1.3 ");
    // Without an indent basis the stored 5 is ignored: depth 0 takes the outer counter from 1 to
    // 2, with no blanks.
    EXPECT_EQ(prefix(prefix_mode::outline, indent_basis::none, 5, 5, 3), "2 ");
    EXPECT_EQ(numbering_.size(), 1u);
}

TEST_F(OutlinePrefix, ModeFollowsTheMethodAndTheSeqBox) {
    const struct {
        std::int32_t method, basis_para;
        int seq_box;
        // Only method 0 looks at the basis parameter, and a value other than 0 or 1 gives {2, 2}.
        // A cleared Seq# box sets the mode to 0 but leaves the basis as the method chose it.
        outline_mode expected;
    } cases[] = {
        {0, 0, 1, {1, 0}},   {0, 1, 1, {1, 1}},   {0, 2, 1, {2, 2}},  {0, -1, 1, {2, 2}}, {0, 9, 1, {2, 2}},
        {1, 0, 1, {2, 2}},   {2, 1, 1, {2, 2}},   {98, 0, 1, {2, 2}}, {99, 0, 1, {2, 2}},
        {3, 0, 1, {1, 3}},   {6, 1, 1, {1, 3}},   {96, 0, 1, {1, 3}}, {97, 0, 1, {1, 3}}, {1234, 0, 1, {1, 3}},
        {0, 0, 0, {0, 0}},   {1, 0, 0, {0, 2}},   {3, 0, 0, {0, 3}},  {0, 0, 2, {1, 0}},  // indeterminate shows numbers
    };
    // Every row sets all three inputs, so none depends on what the row before it left.
    for (const auto& c : cases) {
        set_para(para::sequence_method, c.method);
        set_para(para::indent_basis, c.basis_para);
        set_show_seqno(c.seq_box);
        const outline_mode got = get_outline_mode();
        EXPECT_EQ(got.mode, c.expected.mode) << c.method << " " << c.basis_para << " " << c.seq_box;
        EXPECT_EQ(got.basis, c.expected.basis) << c.method << " " << c.basis_para << " " << c.seq_box;
    }
}

}  // namespace
}  // namespace mdr
