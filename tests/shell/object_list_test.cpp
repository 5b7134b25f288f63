// Object list lines follow the Object table and find an Object's line again by its Ref.
#include "shell/ui/object_list.h"

#include <gtest/gtest.h>

#include "document/records.h"

namespace mdr {
namespace {

TEST(ObjectList, ItemsFollowTableOrderAndAreFoundByRef) {
    clear_document_tables();
    j_.push_back({12, "Second"});
    j_.push_front({3, "A very long identifier indeed"});
    std::vector<object_list_item> items = enum_object_list_items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, "A very long identifi3");
    EXPECT_EQ(items[0].ref, 3);
    EXPECT_EQ(items[1].text, "Second              12");

    std::vector<std::string> lines{"x", items[1].text, items[0].text};
    EXPECT_EQ(find_object_list_index(3, lines), 2);
    EXPECT_EQ(find_object_list_index(12, lines), 1);
    EXPECT_EQ(find_object_list_index(0, lines), 0);
    EXPECT_EQ(find_object_list_index(99, lines), 0);  // no such Object
    j_.push_back({7, "Unlisted"});
    EXPECT_EQ(find_object_list_index(7, lines), 0);  // no such line
    clear_document_tables();
}

}  // namespace
}  // namespace mdr
