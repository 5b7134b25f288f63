// Group and Ungroup of the marked Shapes: the shared reference and group bit, the rows
// moved to the end of the table, Shapes off the current level, and one undo step that
// puts the old references back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/refs.h"
#include "editing/arrange/group_shapes.h"
#include "editing/undo/undo.h"
#include "shell/state/selection.h"
#include "support/document_fixture.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

using testing_support::shape_on;

class group_shapes_test : public testing_support::document_fixture {
protected:
    void SetUp() override {
        document_fixture::SetUp();
        clear_undo_tables();
        clear_ref_counters();
        reset_view_state();
    }
    void TearDown() override {
        clear_undo_tables();
        clear_ref_counters();
        reset_view_state();
        document_fixture::TearDown();
    }
    std::vector<std::int32_t> styles() const {
        std::vector<std::int32_t> out;
        for (const shape_row& s : s_) out.push_back(s.style);
        return out;
    }
};

TEST_F(group_shapes_test, grouping_gives_one_new_reference_and_the_bit_after_all_other_shapes) {
    for (std::uint16_t r : {7, 3, 9, 12}) s_.push_back(shape_on(r, 1, 1, {0, 10, 10, 0}));
    s_.push_back(shape_on(0, 0, 1, {0, 50, 50, 0}));   // the marked region
    s_.push_back(shape_on(11, 25, 1, {0, 50, 50, 0}));  // the group frame
    ref2_.push_back({12});  // the last reference handed out was 12
    mark_shape(7);
    mark_shape(9);
    ASSERT_TRUE(group_marked_shapes(group_mode::group));
    EXPECT_EQ(refs_of(s_), (std::vector<std::uint16_t>{3, 12, 13, 13}));
    EXPECT_EQ(styles(), (std::vector<std::int32_t>{0, 0, 0x20, 0x20}));
    EXPECT_TRUE(marked_shape_.empty());
    EXPECT_EQ(newest_undo_step_name(false), "Change Shape");
    EXPECT_EQ(undoq_.size(), 1u);

    // Undo puts the members back where they stood (the drawing aids are gone for good).
    edit_command(edit_code::undo);
    EXPECT_EQ(refs_of(s_), (std::vector<std::uint16_t>{7, 3, 9, 12}));
    for (const shape_row& s : s_) EXPECT_EQ(s.style, 0);
    edit_command(edit_code::redo);
    EXPECT_EQ(refs_of(s_), (std::vector<std::uint16_t>{3, 12, 13, 13}));
}

TEST_F(group_shapes_test, a_marked_group_joins_whole_and_shapes_on_other_levels_are_only_unmarked) {
    s_.push_back(shape_on(4, 1, 1).with_style(0x20));
    s_.push_back(shape_on(4, 2, 1).with_style(0x20));
    s_.push_back(shape_on(5, 3, 1));
    s_.push_back(shape_on(6, 1, 2));  // level 2, the view shows level 1
    mark_shape(4);
    mark_shape(5);
    mark_shape(6);
    ASSERT_TRUE(group_marked_shapes(group_mode::group));
    EXPECT_EQ(refs_of(s_), (std::vector<std::uint16_t>{6, 7, 7, 7}));
    EXPECT_EQ(s_[s_.first()].style, 0);
    EXPECT_TRUE(marked_shape_.empty());
}

TEST_F(group_shapes_test, ungrouping_gives_every_member_a_reference_of_its_own) {
    for (int kind : {1, 2, 3}) s_.push_back(shape_on(8, kind, kind == 3 ? 2 : 1).with_style(0x22));
    s_.push_back(shape_on(2, 25, 1));
    mark_shape(8);
    mark_shape(2);
    ASSERT_TRUE(group_marked_shapes(group_mode::ungroup));
    EXPECT_EQ(refs_of(s_), (std::vector<std::uint16_t>{9, 10, 11}));
    EXPECT_EQ(styles(), (std::vector<std::int32_t>{0x2, 0x2, 0x2}));
    EXPECT_TRUE(marked_shape_.empty());
    EXPECT_EQ(newest_undo_step_name(false), "Change Shape");

    edit_command(edit_code::undo);
    EXPECT_EQ(s_.count_key(by_key, 8), 3u);
    EXPECT_EQ(s_.count_key(by_key, 9), 0u);
    edit_command(edit_code::redo);
    EXPECT_EQ(s_.count_key(by_key, 8), 0u);
    EXPECT_EQ(refs_of(s_).size(), 3u);
}

TEST_F(group_shapes_test, another_mode_changes_nothing_but_the_changed_flag) {
    s_.push_back(shape_on(4, 1, 1));
    s_.push_back(shape_on(5, 1, 1));
    mark_shape(4);
    mark_shape(5);
    EXPECT_TRUE(group_marked_shapes(2));
    EXPECT_EQ(refs_of(s_), (std::vector<std::uint16_t>{4, 5}));
    EXPECT_EQ(marked_shape_.size(), 2u);
    EXPECT_TRUE(undoq_.empty());
    EXPECT_EQ(modified, 1);
}

}  // namespace
}  // namespace mdr
