// New references count up from the highest in use, forget their count when the document
// is cleared, and stay within 16 bits.
#include "document/refs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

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
    for (std::uint16_t r : {65535, 2, 3}) s_.push_back({r});
    clear_ref_counters();
    EXPECT_EQ(new_unused_shape_ref(), 4);  // past 65535 the counter wraps to 2 and 3, both in use
    s_.clear();
    clear_ref_counters();
    for (std::uint32_t r = 2; r <= 65535; ++r) s_.push_back({static_cast<std::uint16_t>(r)});
    EXPECT_EQ(new_unused_shape_ref(), std::nullopt);
}

// The counter as a plain number beside the table, the way the routines above behave: the
// model the in-place counter must answer like, call for call.
struct counter_model {
    std::optional<std::uint32_t> last;
    std::uint16_t next(std::uint16_t floor) {
        std::uint32_t from = floor;
        if (last) {
            from = *last;
        } else {
            for (const object_row& o : j_) from = std::max<std::uint32_t>(from, o.ref);
        }
        std::uint32_t n = from + 1;
        if (n > 0xFFFF) n = floor + 1u;
        last = n;
        return static_cast<std::uint16_t>(n);
    }
    std::optional<std::uint16_t> unused() {
        for (int tries = 0; tries < 0xFFFF; ++tries) {
            const std::uint16_t r = next(0);
            if (!j_.find(by_key, r)) return r;
        }
        return std::nullopt;
    }
};

TEST_F(Refs, UnusedRefsFollowTheCounterThroughHolesDeletionsAndTheCap) {
    const struct {
        const char* name;
        std::vector<std::uint16_t> refs;  // in the document before the first request
        std::uint16_t deleted_after;      // deleted once 3 refs are handed out (0: none)
        int requests;
    } cases[] = {
        {"empty", {}, 0, 5},
        {"holes", {2, 3, 5, 9, 10, 11}, 0, 12},
        {"top in use", {65535, 1, 2, 4}, 0, 6},
        {"deleted below the counter", {1, 2, 3, 4, 5, 6}, 3, 6},
        {"deleted at the top", {7, 8, 65534}, 65534, 6},
        {"one left", {}, 0, 2},  // filled to 65534 below
    };
    for (const auto& c : cases) {
        clear_document_tables();
        if (std::string_view(c.name) == "one left")
            for (std::uint32_t r = 1; r <= 65534; ++r) j_.push_back({static_cast<std::uint16_t>(r)});
        for (std::uint16_t r : c.refs) j_.push_back({r});
        counter_model model;
        for (int i = 0; i < c.requests; ++i) {
            if (i == 3 && c.deleted_after != 0) j_.erase(j_.find_first(by_key, c.deleted_after));
            const std::optional<std::uint16_t> want = model.unused();
            ASSERT_EQ(new_unused_object_ref(), want) << c.name << " request " << i;
            if (want) j_.push_back({*want});
            ASSERT_EQ(ref1_.size(), 1u) << c.name;
            EXPECT_EQ(ref1_[ref1_.first()].ref, *model.last) << c.name;
        }
        // A plain request and a load go on from the same counter.
        EXPECT_EQ(new_object_ref(), model.next(0)) << c.name;
        clear_ref_counters();
        model.last.reset();
        EXPECT_EQ(new_object_ref(), model.next(0)) << c.name;
    }
}

}  // namespace
}  // namespace mdr
