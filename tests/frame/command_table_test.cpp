// The command table: each tag has its one row, among all the owners' tables, and every row
// either runs its command or states how its item is grayed.
#include "frame/command_table.h"

#include <gtest/gtest.h>

#include <set>

#include "frame/frame.h"
#include "shell/commands/menu_tags.h"

namespace mdr {
namespace {

TEST(CommandTable, EachTagHasOneRowThatRunsOrGraysIt) {
    std::set<int> tags;
    for (const command_row* r : command_table()) {
        EXPECT_TRUE(tags.insert(r->tag).second) << "a second row for " << r->tag;
        const bool runs = r->rules[0] != nullptr;
        EXPECT_TRUE(runs || r->focus != focus_rule::any || r->locked) << "a row that does nothing: " << r->tag;
        EXPECT_TRUE(runs || r->rules[1] == nullptr) << r->tag;
    }
    // A few commands of each owner, so that no table is left out of the gathering.
    for (int tag : {menu_tag::cut, menu_tag::save, menu_tag::back, menu_tag::to_center, menu_tag::insert_picture,
                    menu_tag::open_all})
        EXPECT_TRUE(tags.contains(tag)) << tag;
}

}  // namespace
}  // namespace mdr
