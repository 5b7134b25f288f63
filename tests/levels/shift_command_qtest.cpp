// The Shift commands move the current level's entities (only the marked ones when some are
// marked), open and close levels, and swap a level with the next through the scratch level.
#include "levels/shift_command.h"

#include <gtest/gtest.h>

#include <vector>

#include "chrome/view_state.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "editing/view_caches.h"
#include "shell/selection.h"
#include "support/rows.h"

namespace mdr {
namespace {

using testing_support::object_at;

// Each test fills the object table, places the view on a level, runs a Shift command and reads the
// rows back. The view has to be set before the command, because its level decides which entities
// move.
class ShiftCommand : public plain_view_fixture {
protected:
    void SetUp() override {
        plain_view_fixture::SetUp();
        register_view_state();  // the movers ask it for the current level
    }
    // Levels come in table order, so the expected lists follow the order in which a test added its
    // Objects.
    static std::vector<std::int32_t> levels() {
        std::vector<std::int32_t> out;
        for (const object_row& o : j_) out.push_back(o.level);
        return out;
    }
    // The Ref must be in the table, as the result of the search is dereferenced directly.
    static const object_row& object(std::uint16_t ref) { return *j_.find(by_key, ref); }
};

TEST_F(ShiftCommand, the_six_step_commands_have_their_vectors_and_nothing_else_has_one) {
    // Up adds to y, while level_up subtracts from the level number. Buttons that are no plain
    // step, such as insert_level, give an empty optional and not a zero vector.
    const struct {
        int button;
        std::optional<shift_vector> v;
    } cases[] = {
        {shift_button::left, shift_vector{-5, 0, 0}},       {shift_button::right, shift_vector{5, 0, 0}},
        {shift_button::up, shift_vector{0, 5, 0}},          {shift_button::down, shift_vector{0, -5, 0}},
        {shift_button::level_up, shift_vector{0, 0, -5}},   {shift_button::level_down, shift_vector{0, 0, 5}},
        {shift_button::insert_level, std::nullopt},         {1, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(shift_delta(c.button, 5), c.v) << c.button;
}

TEST_F(ShiftCommand, a_step_moves_the_marked_entities_of_the_current_level_or_all_of_it) {
    j_.push_back(object_at(1, 1, 0, 0));
    j_.push_back(object_at(2, 1, 100, 0));
    j_.push_back(object_at(3, 2, 200, 0));
    set_view_position(1, 0, 0);
    // Nothing is marked yet, so both Objects of level 1 move: x goes from 0 to 5 and from 100 to
    // 105.
    ASSERT_TRUE(do_shift_command(shift_button::right, 5));
    EXPECT_EQ(object(1).x, 5);
    EXPECT_EQ(object(2).x, 105);
    EXPECT_EQ(object(3).x, 200);  // another level

    // One mark is enough to narrow the next step to Object 2; Object 1 stays at y 0.
    mark_object(2);
    ASSERT_TRUE(do_shift_command(shift_button::up, 5));
    EXPECT_EQ(object(1).y, 0);
    EXPECT_EQ(object(2).y, 5);
}

TEST_F(ShiftCommand, inserting_and_deleting_a_level_move_the_levels_below_and_keep_the_range) {
    j_.push_back(object_at(1, 1, 0, 0));
    j_.push_back(object_at(2, 3, 0, 0));
    set_para(para::lowest_level, 1);
    set_para(para::highest_level, 3);
    set_view_position(2, 0, 0);
    // Opening a level at 2 pushes Object 2 from level 3 to 4 and leaves level 1 alone. The highest
    // level must grow along with it, or the moved Object would lie outside the range.
    ASSERT_TRUE(do_shift_command(shift_button::insert_level, 1));
    EXPECT_EQ(levels(), (std::vector<std::int32_t>{1, 4}));
    EXPECT_EQ(get_para(para::highest_level), 4);

    // Undoes the insertion: level 4 closes up to 3 and the range shrinks again.
    ASSERT_TRUE(do_shift_command(shift_button::delete_level, 1));  // level 2 is empty
    EXPECT_EQ(levels(), (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(get_para(para::highest_level), 3);

    set_view_position(1, 0, 0);  // not empty: refused, nothing moves
    // Object 1 stands on level 1, so the refusal must leave both the levels and the range as they
    // were.
    EXPECT_FALSE(do_shift_command(shift_button::delete_level, 1));
    EXPECT_EQ(levels(), (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(get_para(para::highest_level), 3);
}

TEST_F(ShiftCommand, interchange_swaps_a_level_with_the_next_and_takes_along_what_stood_on_the_scratch_level) {
    j_.push_back(object_at(1, 2, 0, 0));
    j_.push_back(object_at(2, 3, 0, 0));
    j_.push_back(object_at(3, 250, 0, 0));
    j_.push_back(object_at(4, 5, 0, 0));
    set_view_position(2, 0, 0);
    ASSERT_TRUE(do_shift_command(shift_button::interchange, 1));
    // Level 2 waits on 250 while level 3 moves to 2; then everything on 250 goes to 3, including
    // Object 3, which was there from the start. Level 5 takes no part.
    EXPECT_EQ(levels(), (std::vector<std::int32_t>{3, 2, 3, 5}));
    // The view stays on level 2 and so now shows what was on level 3.
    EXPECT_EQ(get_view_state().level, 2);
}

}  // namespace
}  // namespace mdr
