// The shared state tables start empty, answer "is it marked?" by key, and the program never
// has a network session.
#include "shell/state/state_tables.h"

#include <gtest/gtest.h>

namespace mdr {
namespace {

TEST(StateTables, SelectionIsLookedUpByKey) {
    clear_state_tables();
    EXPECT_FALSE(only_window(main_inst_));
    marked_obj_.push_back({5});
    marked_link_.push_back({3, 7});
    marked_shape_.push_back({5});
    EXPECT_TRUE(is_object_marked(5));
    EXPECT_FALSE(is_object_marked(6));
    EXPECT_TRUE(is_link_marked(3, 7));
    EXPECT_FALSE(is_link_marked(7, 3));
    EXPECT_TRUE(is_shape_marked(5));
    main_inst_.push_back({12});
    EXPECT_EQ(only_window(main_inst_), 12u);
    clear_state_tables();
    EXPECT_FALSE(is_object_marked(5));
    EXPECT_FALSE(only_window(main_inst_));
}

TEST(StateTables, NoNetworkSession) { EXPECT_FALSE(is_net_session_active()); }

}  // namespace
}  // namespace mdr
