// Branch mirroring one row per call on the strict side of the axis, Links put at either end
// of the table, and the turn a Symbol gets from the layouts, with everything that stops it.
#include <gtest/gtest.h>

#include <vector>

#include "document/para_codes.h"
#include "document/params.h"
#include "document/record_bits.h"
#include "entities/branch_mirroring.h"
#include "support/document_fixture.h"

namespace mdr {
namespace {

using testing_support::link_between;
using testing_support::object_at;

// Checks the helpers the branch layouts build on: mirroring rows of branch_, moving a Link within
// b_, writing a Symbol's turn into bin_, and folding angles near a full circle. They work on
// shared tables and mostly show their effect through row order, so the fixture copies whole tables
// into vectors and compares those. Calls within a case build on each other: each expectation
// starts from the table the previous call left.
class BranchMirroring : public testing_support::document_fixture {
protected:
    void SetUp() override {
        document_fixture::SetUp();
        branch_.clear();
    }
    void TearDown() override {
        branch_.clear();
        document_fixture::TearDown();
    }
    // A copy, so that a snapshot taken before a call stays unchanged when the table does.
    static std::vector<branch_row> rows() {
        std::vector<branch_row> out;
        for (const branch_row& r : branch_) out.push_back(r);
        return out;
    }
    static std::vector<std::pair<std::uint16_t, std::uint16_t>> link_order() {
        std::vector<std::pair<std::uint16_t, std::uint16_t>> out;
        for (const link_row& l : b_) out.push_back({l.ref1, l.ref2});
        return out;
    }
    // The turn texts of Object ref's kind-2 rows, in table order.
    static std::vector<std::string> turns(std::uint16_t ref) {
        std::vector<std::string> out;
        for (const attachment_row& a : bin_)
            if (a.key == ref && a.kind == attach::picture_file) out.push_back(a.name);
        return out;
    }
};

TEST_F(BranchMirroring, MirrorsTheFirstRowStrictlyOnTheSignSide) {
    branch_.push_back({7, 100, 40, "on"});
    branch_.push_back({7, 60, 40, "left"});
    branch_.push_back({8, 150, 40, "other ref"});
    branch_.push_back({7, 150, 40, "K"});
    branch_.push_back({7, 170, 90, "second"});
    mirror_branch_x(1, 7, 100);
    // "K" is the first row of Object 7 with x above 100; the row on the axis does not count. It
    // becomes 2 * 100 - 150 = 50 and moves to the end with its text, while "second", also on that
    // side, waits for another call.
    EXPECT_EQ(rows(), (std::vector<branch_row>{{7, 100, 40, "on"}, {7, 60, 40, "left"}, {8, 150, 40, "other ref"},
                                               {7, 170, 90, "second"}, {7, 50, 40, "K"}}));
    mirror_branch_x(-1, 7, 100);  // the first left of the axis
    // "left" now comes before "K" in the table, so it is the one taken: 200 - 60 = 140.
    EXPECT_EQ(rows().back(), (branch_row{7, 140, 40, "left"}));
    mirror_branch_y(-1, 7, 40);  // every B is on the axis or above it
    EXPECT_EQ(rows().back(), (branch_row{7, 140, 40, "left"}));
    mirror_branch_y(1, 7, 40);
    // Only "second" lies above 40, and it becomes 2 * 40 - 90 = -10.
    EXPECT_EQ(rows().back(), (branch_row{7, 170, -10, "second"}));
    const std::vector<branch_row> before = rows();
    mirror_branch_x(1, 9, 0);  // no rows
    EXPECT_EQ(rows(), before);
}

TEST_F(BranchMirroring, ReorderLinkToEitherEnd) {
    for (auto [a, b] : {std::pair{1, 2}, {2, 3}, {3, 4}}) b_.push_back(link_between(a, b));
    using order = std::vector<std::pair<std::uint16_t, std::uint16_t>>;
    reorder_link(1, 3, 4);  // already last
    EXPECT_EQ(link_order(), (order{{1, 2}, {2, 3}, {3, 4}}));
    // First argument 1 puts the Link last and 0 puts it first; the other Links keep their order.
    reorder_link(1, 1, 2);
    EXPECT_EQ(link_order(), (order{{2, 3}, {3, 4}, {1, 2}}));
    reorder_link(0, 1, 2);
    EXPECT_EQ(link_order(), (order{{1, 2}, {2, 3}, {3, 4}}));
    // 2 names neither end, so the table stays as it is.
    reorder_link(2, 3, 4);
    // Direction matters: the Link from 3 to 4 is not found as 4 to 3.
    reorder_link(1, 4, 3);  // no such Link
    EXPECT_EQ(link_order(), (order{{1, 2}, {2, 3}, {3, 4}}));
}

TEST_F(BranchMirroring, SymbolTurnsOnlyWhenEverythingAllows) {
    j_.push_back(object_at(1, 1, 0, 0).with_shape(object_shape::symbol));
    j_.push_back(object_at(2, 1, 0, 0).with_shape(object_shape::symbol).with_style(object_style::alt_shape));
    j_.push_back(object_at(3, 1, 0, 0));
    bin_.push_back({1, attach::picture_file, "45", 0, 0, {}});
    bin_.push_back({1, attach::picture_file, "46", 0, 0, {}});
    set_symbol_angle(2, 1, 90);
    EXPECT_EQ(turns(1), (std::vector<std::string>{"270"}));  // every old row goes
    const struct {
        std::int32_t code, angle;
        std::string want;
    } cases[] = {{1, 0, "0"}, {7, 270, "90"}, {13, 360, "0"}, {14, 3600, "0"}, {2, 3700, "-100"}};
    for (const auto& c : cases) {
        set_symbol_angle(c.code, 1, c.angle);
        EXPECT_EQ(turns(1), (std::vector<std::string>{c.want})) << c.code << " " << c.angle;
    }
    set_symbol_angle(3, 1, 90);  // a code that does not turn
    set_symbol_angle(2, 2, 90);  // the alternative shape
    set_symbol_angle(2, 3, 90);  // not a Symbol
    set_symbol_angle(2, 9, 90);  // no Object
    // "-100" is left from the last case of the loop, so an unwanted write by one of the four calls
    // on Object 1 would show.
    EXPECT_EQ(turns(1), (std::vector<std::string>{"-100"}));
    EXPECT_TRUE(turns(2).empty() && turns(3).empty() && turns(9).empty());
    orient_symbol(1, 1);
    EXPECT_EQ(turns(1), (std::vector<std::string>{"90"}));
    orient_symbol(0, 1);
    EXPECT_EQ(turns(1), (std::vector<std::string>{"0"}));
    // Turned back to 90 first, so that the next call, with 2, can be seen to change nothing; after
    // "0" it could not be told from a call with 0.
    orient_symbol(1, 1);
    orient_symbol(2, 1);
    EXPECT_EQ(turns(1), (std::vector<std::string>{"90"}));
    // With this parameter set both ways of turning are stopped; otherwise the two calls would
    // leave "0" and then "180".
    set_para(para::still_symbols, 1);
    orient_symbol(0, 1);
    set_symbol_angle(1, 1, 180);
    EXPECT_EQ(turns(1), (std::vector<std::string>{"90"}));
}

TEST_F(BranchMirroring, FoldAngle) {
    // From 330 on an angle becomes its distance to the full circle, 360 - v, so a child at 350
    // counts as 10 from the +x side and beats one at 60; 329 is still left alone.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 0}, {329, 329}, {330, 30}, {359, 1}, {360, 0}};
    for (auto [v, want] : cases) EXPECT_EQ(fold_angle(v), want) << v;
}

}  // namespace
}  // namespace mdr
