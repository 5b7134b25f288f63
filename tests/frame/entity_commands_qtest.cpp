// The Link and Shape menu items that edit the marked entities, picked from the running
// frame's menu bar: Connect, a link default put back, Hide Links, Group and Ungroup Shapes,
// their refusals, and Undo after each.
#include "editing/entity_commands.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "document/entities.h"
#include "document/entity_codes.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/state_tables.h"
#include "shell/state/undo_queue.h"
#include "support/private_settings_folder.h"
#include "support/program_fixture.h"
#include "support/rows.h"

namespace mdr {
namespace {

using testing_support::link_between;
using testing_support::object_at;
using testing_support::shape_on;

// Runs the Link and Shape commands as a user would, by picking menu items in a started frame, and
// reads the results from the document tables, the undo queue and the log of message boxes. Each
// test places rows and marks directly in the tables, picks a command, and usually picks Undo to
// see the tables return. The box log is emptied at the end of SetUp and then only grows, so a
// later count of one message shows that the picks after the first refusal were accepted without a
// word.
class EntityCommands : public testing_support::program_fixture {
protected:
    testing_support::private_settings_folder folder{"entity-commands", {.settings = "settings", .user_data = "data"}};

    void SetUp() override {
        program_fixture::SetUp();
        ASSERT_NE(start(), no_window);
        // Pushed after the start, straight into the table, so the view has to be invalidated by
        // hand to paint them.
        for (std::uint16_t r = 1; r <= 3; ++r) j_.push_back(object_at(r, 1, 300 * r, 0));
        gui::invalidate(view());
        settle();
        gui::clear_box_log();
    }
    void pick(int tag) {
        ASSERT_TRUE(gui::user_choose_menu_item(frame, tag)) << tag;
        settle();
    }
    static std::vector<std::string> messages() {
        std::vector<std::string> out;
        for (const gui::box_record& b : gui::box_log()) out.push_back(b.title + ": " + b.text);
        return out;
    }
    // Keeps table order, so comparing with {5, 6, 7} checks the order of the rows as well as their
    // refs.
    static std::vector<std::uint16_t> shape_refs() {
        std::vector<std::uint16_t> out;
        for (const shape_row& s : s_) out.push_back(s.ref);
        return out;
    }
    // Shapes of one group share a ref, so three rows with two distinct refs mean that one pair is
    // grouped.
    static std::size_t distinct_shape_refs() {
        const std::vector<std::uint16_t> refs = shape_refs();
        return std::set<std::uint16_t>(refs.begin(), refs.end()).size();
    }
};

TEST_F(EntityCommands, ConnectLinksTheMarkedObjectsAndUndoTakesTheLinkAway) {
    marked_obj_.push_back({1});
    pick(menu_tag::connect_a_b);
    EXPECT_EQ(messages(), std::vector<std::string>{"Creating Link: Mark two or more Objects to link"});
    EXPECT_TRUE(b_.empty());

    // Object 1 is still marked after the refusal, so adding 2 makes the pair that gets linked.
    marked_obj_.push_back({2});
    pick(menu_tag::connect_a_b);
    ASSERT_EQ(b_.size(), 1u);
    EXPECT_EQ(b_[b_.first()].ref1, 1);
    EXPECT_EQ(b_[b_.first()].ref2, 2);
    pick(menu_tag::undo);
    EXPECT_TRUE(b_.empty());
}

TEST_F(EntityCommands, ALinkDefaultIsPutBackOnTheMarkedLinksAsOneStepEach) {
    b_.push_back(link_between(1, 2));
    // Later counts are relative to this, so steps already in the queue do not matter.
    const std::size_t steps = undoq_.size();
    pick(menu_tag::link_style);
    EXPECT_EQ(messages(), std::vector<std::string>{"Changing Link: Mark one or more Links to change"});
    EXPECT_EQ(undoq_.size(), steps);

    marked_link_.push_back({1, 2});
    pick(menu_tag::link_arrowheads);
    EXPECT_EQ(undoq_.size(), steps + 4);  // the two head styles and the two arrowhead fields
    // The Link is still marked after the arrowheads pick, so this adds one step to those four: 4 +
    // 1 = 5.
    pick(menu_tag::link_style);
    EXPECT_EQ(undoq_.size(), steps + 5);
    EXPECT_EQ(messages().size(), 1u);
}

TEST_F(EntityCommands, HideLinksLeavesNoLinkMarkedAndShowLinksComesBack) {
    b_.push_back(link_between(1, 2));
    marked_link_.push_back({1, 2});
    marked_obj_.push_back({3});
    pick(menu_tag::hide_links);
    EXPECT_TRUE(is_menu_checked(menu_tag::hide_links));
    EXPECT_EQ(get_para(para::hide_links), 1);  // kept by the document, as Undo reads it back
    EXPECT_TRUE(marked_link_.empty());
    EXPECT_TRUE(marked_obj_.empty());
    // The same item switches back. The Link row stays in the table throughout, as the last check
    // shows; only the marks are lost.
    pick(menu_tag::hide_links);
    EXPECT_FALSE(is_menu_checked(menu_tag::hide_links));
    EXPECT_EQ(get_para(para::hide_links), 0);
    EXPECT_EQ(b_.size(), 1u);
}

TEST_F(EntityCommands, GroupAndUngroupShapesEachUndone) {
    s_.push_back(shape_on(5, shape_kind::rectangle, 1, {0, 0, 100, 100}));
    s_.push_back(shape_on(6, shape_kind::rectangle, 1, {200, 0, 300, 100}));
    s_.push_back(shape_on(7, shape_kind::rectangle, 1, {400, 0, 500, 100}));
    marked_shape_.push_back({5});
    pick(menu_tag::group_shapes);
    EXPECT_EQ(messages(), std::vector<std::string>{"Grouping Shapes: First mark 2 or more Shapes"});
    EXPECT_EQ(distinct_shape_refs(), 3u);

    marked_shape_.push_back({6});
    pick(menu_tag::group_shapes);
    EXPECT_EQ(distinct_shape_refs(), 2u);  // 5 and 6 under one reference
    pick(menu_tag::undo);
    EXPECT_EQ(shape_refs(), (std::vector<std::uint16_t>{5, 6, 7}));

    // Marks are set afresh so that the second grouping does not depend on what the first one and
    // its undo left marked.
    marked_shape_.clear();
    marked_shape_.push_back({5});
    marked_shape_.push_back({6});
    pick(menu_tag::group_shapes);
    const std::uint16_t group = s_[s_.last()].ref;  // a new group goes after the other Shapes
    marked_shape_.clear();
    marked_shape_.push_back({group});
    // Shape 7 belongs to no group but is marked too: ungrouping must split the pair, giving three
    // refs, and the undo must bring the pair back, giving two.
    marked_shape_.push_back({7});
    pick(menu_tag::ungroup_shapes);
    EXPECT_EQ(distinct_shape_refs(), 3u);
    pick(menu_tag::undo);
    EXPECT_EQ(distinct_shape_refs(), 2u);
    EXPECT_EQ(messages().size(), 1u);
}

}  // namespace
}  // namespace mdr
