// Marking moves an entity to the end of its selection table, never marking it twice, and
// the marked kind prefers Objects, then Shapes, then Links.
#include "shell/state/selection.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "shell/state/state_tables.h"

namespace mdr {
namespace {

// The selection tables are shared by the whole program. They are cleared before each test so that
// earlier marks don't count, and afterwards so that none stay behind.
class Selection : public testing::Test {
protected:
    void SetUp() override { clear_state_tables(); }
    void TearDown() override { clear_state_tables(); }
};

// Copies the refs in table order, so one comparison checks both the order and that nothing is
// listed twice.
std::vector<int> refs(const ordered_table<marked_ref_row, 1>& t) {
    std::vector<int> out;
    for (const marked_ref_row& r : t) out.push_back(r.ref);
    return out;
}

TEST_F(Selection, MarkingMovesToTheEnd) {
    mark_object(5);
    mark_object(5);
    EXPECT_EQ(refs(marked_obj_), std::vector<int>{5});
    mark_object(7);
    mark_object(5);
    mark_object(65535);
    // 5 was marked before 7 and again after it, so it now stands behind 7. The extra parentheses
    // keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(refs(marked_obj_), (std::vector<int>{7, 5, 65535}));
    EXPECT_TRUE(is_object_marked(5));

    mark_shape(3);
    mark_shape(4);
    mark_shape(3);
    EXPECT_EQ(refs(marked_shape_), (std::vector<int>{4, 3}));

    mark_link(1, 2);
    mark_link(2, 1);  // the other direction is another Link
    mark_link(1, 2);
    std::vector<std::pair<int, int>> links;
    for (const marked_link_row& r : marked_link_) links.emplace_back(r.ref1, r.ref2);
    // The key is the ordered pair, so marking (1, 2) again moves only that row behind (2, 1).
    EXPECT_EQ(links, (std::vector<std::pair<int, int>>{{2, 1}, {1, 2}}));
    EXPECT_TRUE(is_link_marked(1, 2));
}

TEST_F(Selection, MarkedKind) {
    struct kind_case {
        bool object, shape, link;
        int kind;
    };
    // The kind is 1 for an Object, 2 for a Link and 3 for a Shape. The numbers don't follow the
    // preference: Shape and Link together give 3.
    const kind_case cases[] = {
        {false, false, false, 0}, {true, false, false, 1}, {true, true, true, 1}, {true, false, true, 1},
        {false, true, true, 3},   {false, true, false, 3}, {false, false, true, 2},
    };
    for (const kind_case& c : cases) {
        // SetUp runs once for the whole test, not once a row, so each row has to drop the marks of
        // the one before.
        clear_state_tables();
        if (c.object) mark_object(1);
        if (c.shape) mark_shape(2);
        if (c.link) mark_link(1, 3);
        EXPECT_EQ(get_marked_kind(), c.kind) << c.object << c.shape << c.link;
    }
}

}  // namespace
}  // namespace mdr
