// New references count up from the highest in use, forget their count when the document
// is cleared, and stay within 16 bits.
#include "document/refs.h"

#include <gtest/gtest.h>

#include "document/records.h"

namespace mdr {
namespace {

class Refs : public testing::Test {
protected:
    void SetUp() override { clear_document_tables(); }
    void TearDown() override { clear_document_tables(); }
};

TEST_F(Refs, EmptyDocumentStartsObjectsAtOneAndShapesAtTwo) {
    EXPECT_EQ(new_object_ref(), 1);
    EXPECT_EQ(new_object_ref(), 2);
    EXPECT_EQ(new_object_ref(), 3);
    EXPECT_EQ(new_shape_ref(), 2);
    EXPECT_EQ(new_shape_ref(), 3);
}

TEST_F(Refs, CountStartsAboveTheHighestRefInUseAndIsNotRecheckedAfter) {
    for (std::uint16_t r : {5, 40, 9}) j_.push_back({r});
    s_.push_back({7});
    EXPECT_EQ(new_object_ref(), 41);
    j_.push_back({42});  // the counter is not compared with the table again
    EXPECT_EQ(new_object_ref(), 42);
    EXPECT_EQ(new_shape_ref(), 8);
    clear_ref_counters();  // as a load does
    EXPECT_EQ(new_object_ref(), 43);
}

TEST_F(Refs, CounterWrapsWithinSixteenBits) {
    j_.push_back({65535});
    s_.push_back({65535});
    EXPECT_EQ(new_object_ref(), 1);
    EXPECT_EQ(new_shape_ref(), 2);
}

TEST_F(Refs, UnusedRefSkipsRefsInUse) {
    for (std::uint16_t r : {1, 3, 4}) j_.push_back({r});
    clear_ref_counters();
    ref1_.push_back({2});  // the last one handed out was 2
    EXPECT_EQ(new_unused_object_ref(), 5);
    j_.clear();
    j_.push_back({65535});
    clear_ref_counters();
    for (std::uint16_t r = 1; r < 65535; ++r) j_.push_back({r});
    EXPECT_EQ(new_unused_object_ref(), std::nullopt);
}

TEST_F(Refs, UnusedShapeRefSkipsRefsInUseAfterTheWrap) {
    s_.push_back({65535});
    s_.push_back({2});
    s_.push_back({3});
    EXPECT_EQ(new_unused_shape_ref(), 4);
    s_.clear();
    clear_ref_counters();
    for (std::uint32_t r = 2; r <= 65535; ++r) s_.push_back({static_cast<std::uint16_t>(r)});
    EXPECT_EQ(new_unused_shape_ref(), std::nullopt);
}

}  // namespace
}  // namespace mdr
