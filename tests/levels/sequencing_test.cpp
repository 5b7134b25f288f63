// Sequencing by every method but the Smart Sequence: the order each method gives, the
// Curr Lev box and the NoSeq indicator, the manual lists read and written back (with
// garbage and large Refs), the direction order of the object table, and the emptying and
// panel refresh of every computation.
#include "levels/sequencing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/para_codes.h"
#include "document/params.h"
#include "document/record_bits.h"
#include "document/sequence_table.h"
#include "support/document_fixture.h"
#include "viewport/sequencer_flags.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

using testing_support::link_between;
using testing_support::object_at;

class Sequencing : public testing_support::document_fixture {
protected:
    void SetUp() override {
        document_fixture::SetUp();
        set_curr_lev_only(0);
    }
    void TearDown() override {
        set_curr_lev_only(0);
        document_fixture::TearDown();
    }

    static void add(std::uint16_t ref, std::string id, std::int32_t level = 1, std::int32_t x = 0, std::int32_t y = 0) {
        j_.push_back(object_at(ref, level, x, y).with_id(std::move(id)));
    }
    static void add_no_seq(std::uint16_t ref, std::string id) {
        j_.push_back(object_at(ref, 1, 0, 0).with_id(std::move(id)).with_style(object_style::no_seq));
    }
    // Refs in sequence order; every place from 1 up is taken once.
    static std::vector<std::uint16_t> sequence() {
        std::vector<const sequence_row*> rows;
        for (const sequence_row& r : obj_seq_) rows.push_back(&r);
        std::reverse(rows.begin(), rows.end());
        std::vector<std::uint16_t> refs;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i]->position, static_cast<std::int32_t>(i + 1));
            EXPECT_EQ(rows[i]->label, make_seq_token(rows[i]->position));
            refs.push_back(rows[i]->ref);
        }
        return refs;
    }
    static std::vector<std::int32_t> indents() {
        std::vector<std::int32_t> out;
        for (const sequence_row& r : obj_seq_) out.insert(out.begin(), r.n);
        return out;
    }
};

// The Part's small examples, one row per method: the order of the object table, then the
// order that comes out.
TEST_F(Sequencing, gathering_methods_order_as_their_keys_say) {
    struct object_spec {
        std::uint16_t ref;
        std::string id;
        std::string contents;
    };
    struct row {
        const char* name;
        int method;
        std::vector<object_spec> objects;
        std::vector<std::uint16_t> expected;
    };
    const std::vector<row> cases = {
        {"alphabetic, equal IDs by table order", sequence_method::alphabetic, {{1, "b", ""}, {2, "a", ""}, {3, "a", ""}}, {2, 3, 1}},
        {"alphabetic folds case", sequence_method::alphabetic, {{1, "b", ""}, {2, "A", ""}, {3, "a", ""}}, {2, 3, 1}},
        {"historical by Ref", sequence_method::historical, {{12, "x", ""}, {5, "y", ""}, {100, "z", ""}}, {5, 12, 100}},
        {"size, longest first, equal lengths by Ref text", sequence_method::size,
         {{5, "a", "abc"}, {7, "b", "0123456789"}, {12, "c", "xyz"}}, {7, 5, 12}},
        {"no objects", sequence_method::alphabetic, {}, {}},
    };
    for (const row& c : cases) {
        j_.clear();
        for (const object_spec& o : c.objects) j_.push_back(object_at(o.ref, 1, 0, 0).with_id(o.id).with_contents(o.contents));
        compute_sequence(c.method);
        EXPECT_EQ(sequence(), c.expected) << c.name;
    }
}

// NoSeq Objects belong to (No Seq) alone; every method empties the table, removes the
// Temporary Links and refreshes the panel, also for a code no method has.
TEST_F(Sequencing, no_seq_and_unknown_methods) {
    add(1, "b");
    add_no_seq(2, "z");
    add(3, "a");
    add_no_seq(4, "y");
    for (int method : {sequence_method::alphabetic, sequence_method::historical, sequence_method::size,
                       sequence_method::random, sequence_method::directional}) {
        compute_sequence(method);
        std::vector<std::uint16_t> got = sequence();
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, (std::vector<std::uint16_t>{1, 3})) << method;
    }
    compute_sequence(sequence_method::no_seq);
    EXPECT_EQ(sequence(), (std::vector<std::uint16_t>{4, 2}));

    b_.push_back(link_between(1, 3).with_style(0x1000));
    b_.push_back(link_between(3, 1));
    compute_sequence(50);
    EXPECT_TRUE(obj_seq_.empty());
    EXPECT_EQ(b_.size(), 1u) << "only the real Link stays";
    EXPECT_EQ(modified, 0) << "nothing but Manual writes to the document";
}

TEST_F(Sequencing, the_document_method_is_parameter_217) {
    add(1, "b");
    add(2, "a");
    set_para(para::sequence_method, sequence_method::alphabetic);
    compute_sequence(document_sequence_method);
    EXPECT_EQ(sequence(), (std::vector<std::uint16_t>{2, 1}));
}

TEST_F(Sequencing, random_numbers_each_candidate_once) {
    for (std::uint16_t r = 1; r <= 40; ++r) add(r, "o");
    add_no_seq(41, "n");
    compute_sequence(sequence_method::random);
    std::vector<std::uint16_t> got = sequence();
    std::sort(got.begin(), got.end());
    std::vector<std::uint16_t> all(40);
    for (std::uint16_t r = 1; r <= 40; ++r) all[r - 1] = r;
    EXPECT_EQ(got, all);
}

// Curr Lev leaves the other levels out of every method but the Manual ones.
TEST_F(Sequencing, current_level_only) {
    add(1, "c", 1);
    add(2, "b", 2);
    add(3, "a", 1);
    ASSERT_TRUE(set_view_field(view_target_level, 1));
    set_curr_lev_only(1);
    compute_sequence(sequence_method::manual_1);
    EXPECT_EQ(sequence(), (std::vector<std::uint16_t>{1, 2, 3}));
    for (int method : {sequence_method::alphabetic, sequence_method::historical, sequence_method::directional}) {
        compute_sequence(method);
        std::vector<std::uint16_t> got = sequence();
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, (std::vector<std::uint16_t>{1, 3})) << method;
    }
}

// ---------------------------------------------------------------- Manual lists

TEST_F(Sequencing, manual_lists_are_read_completed_and_written_back) {
    struct row {
        const char* stored;
        std::vector<std::uint16_t> expected;
        std::vector<std::int32_t> expected_indents;
        const char* rewritten;
    };
    const std::vector<row> cases = {
        {"11 20 31", {1, 2, 3, 4}, {1, 0, 1, 0}, "11 20 31 40"},
        {"20 999", {2, 1, 3, 4}, {0, 0, 0, 0}, "20 10 30 40"},
        {"20 20", {2, 2, 1, 3, 4}, {0, 0, 0, 0, 0}, "20 20 10 30 40"},
        {"", {1, 2, 3, 4}, {0, 0, 0, 0}, "10 20 30 40"},
        // Runs of blanks separate like one; tokens naming no Object drop out.
        {"  32   5 -40 0 99999999999999999999999 10 ", {3, 1, 2, 4}, {2, 0, 0, 0}, "32 10 20 40"},
        // A NoSeq Object is skipped like a missing one.
        {"50 40", {4, 1, 2, 3}, {0, 0, 0, 0}, "40 10 20 30"},
    };
    for (const row& c : cases) {
        j_.clear();
        for (std::uint16_t r = 1; r <= 4; ++r) add(r, "o" + std::to_string(r));
        add_no_seq(5, "n");
        set_string_para(para::manual_sequence(2), c.stored);
        compute_sequence(sequence_method::manual_1 + 1);
        EXPECT_EQ(sequence(), c.expected) << c.stored;
        EXPECT_EQ(indents(), c.expected_indents) << c.stored;
        EXPECT_EQ(get_string_para(para::manual_sequence(2)), c.rewritten) << c.stored;
    }
}

// A token that is not a decimal integer ends the method: the rows before it stay, nothing
// is appended and the stored list is left as it was, whatever its length.
TEST_F(Sequencing, manual_garbage_stops_without_rewriting) {
    for (std::uint16_t r = 1; r <= 3; ++r) add(r, "o");
    for (const std::string& stored : {std::string("21 x 31"), std::string("21 1e3"), "21 " + std::string(100000, '#'),
                                     std::string("21 3\t4"), std::string("21 +30")}) {
        set_string_para(para::manual_sequence(1), stored);
        compute_sequence(sequence_method::manual_1);
        EXPECT_EQ(sequence(), (std::vector<std::uint16_t>{2})) << stored.substr(0, 20);
        EXPECT_EQ(get_string_para(para::manual_sequence(1)), stored);
    }
}

// Refs above 6553 keep their place: tokens are full decimals both ways, never wrapped.
TEST_F(Sequencing, manual_tokens_of_large_refs_do_not_wrap) {
    add(7000, "big");
    add(65535, "last");
    add(1, "small");
    set_string_para(para::manual_sequence(4), "655359 70003");
    compute_sequence(sequence_method::manual_4);
    EXPECT_EQ(sequence(), (std::vector<std::uint16_t>{65535, 7000, 1}));
    EXPECT_EQ(indents(), (std::vector<std::int32_t>{9, 3, 0}));
    EXPECT_EQ(get_string_para(para::manual_sequence(4)), "655359 70003 10");
}

// ---------------------------------------------------------------- Direction

TEST_F(Sequencing, directional_orders_the_object_table) {
    struct row {
        std::int32_t direction;
        std::vector<std::uint16_t> expected;
    };
    // Ref 1 at the right, Ref 2 at the left, same Y, level 1; Ref 3 above both on level 2.
    const std::vector<row> cases = {
        {4, {2, 1, 3}},   // left to right, increasing levels
        {5, {1, 2, 3}},   // right to left
        {12, {3, 2, 1}},  // left to right, decreasing levels
        {16, {1, 2, 3}},  // no direction: the table order
        {-3, {1, 2, 3}},  // no such row: nothing happens
        {6, {2, 1, 3}},   // top to bottom, then left to right
    };
    for (const row& c : cases) {
        j_.clear();
        add(1, "r", 1, 100, 0);
        add(2, "l", 1, 0, 0);
        add(3, "u", 2, 50, 500);
        set_para(para::sequence_direction, c.direction);
        compute_sequence(sequence_method::directional);
        EXPECT_EQ(sequence(), c.expected) << c.direction;
        EXPECT_EQ(refs_of(j_), c.expected) << "the table keeps the order " << c.direction;
    }
}

// Equal keys come out by the Ref digits in descending text order (5 before 12), and keys
// beyond ten digits (positions far outside the plane) still order by value.
TEST_F(Sequencing, direction_ties_and_wide_keys) {
    add(12, "a", 1, 10, 10);
    add(5, "b", 1, 10, 10);
    set_para(para::sequence_direction, 0);
    compute_sequence(sequence_method::directional);
    EXPECT_EQ(sequence(), (std::vector<std::uint16_t>{5, 12}));

    j_.clear();
    add(1, "far right", 1, 2000000000, 0);
    add(2, "far left", 1, -2000000000, 0);
    add(3, "middle", 1, 0, 0);
    set_para(para::sequence_direction, 4);
    compute_sequence(sequence_method::directional);
    EXPECT_EQ(sequence(), (std::vector<std::uint16_t>{2, 3, 1}));
}

// Equal keys order their Refs as the digits read as text, whatever the lengths; a Ref whose
// digits begin the other's comes first.
TEST(DirectionOrder, equal_keys_compare_the_ref_digits_as_text) {
    struct row {
        std::uint16_t a, b;
        bool less;
    };
    const row cases[] = {{12, 5, true},    {5, 12, false},   {1, 10, true},    {10, 1, false},     {12, 120, true},
                         {120, 12, false}, {13, 123, false}, {123, 13, true},  {9, 10, false},     {65535, 7, true},
                         {7, 7, false},    {0, 1, true},     {100, 1000, true}, {6553, 65535, true}, {65535, 6553, false}};
    for (const row& c : cases) EXPECT_EQ(direction_less({4, c.a}, {4, c.b}), c.less) << c.a << " " << c.b;
    EXPECT_TRUE(direction_less({3, 12}, {4, 5}));
}

}  // namespace
}  // namespace mdr
