// The case of a typed key: Caps Lock, as the layer learns it from typed letters, or Shift
// give capitals, neither cancelling the other; only ASCII letters change. The first level
// the painter draws, also from a parameter at the floor of the int range.
#include <gtest/gtest.h>

#include <cstdint>

#include "editing/view_utilities.h"
#include "platform/gui/events.h"
#include "platform/gui/keyboard_state.h"
#include "view/painter.h"

namespace mdr {
namespace {

TEST(ApplyKeyCase, ShiftOrCapsLockGiveCapitals) {
    gui::note_typed_key(0, "q");  // a small letter with Shift up: Caps Lock is off
    EXPECT_FALSE(gui::caps_lock_on());
    EXPECT_EQ(apply_key_case(1, "a"), "A");
    EXPECT_EQ(apply_key_case(0, "A"), "a");
    EXPECT_EQ(apply_key_case(2, "Ab1\xe9"), "ab1\xe9");
    gui::note_typed_key(gui::shift_key, "+");  // tells nothing
    gui::note_typed_key(gui::shift_key, "q");  // a small letter with Shift down: Caps Lock is on
    EXPECT_TRUE(gui::caps_lock_on());
    EXPECT_EQ(apply_key_case(1, "a"), "A");
    EXPECT_EQ(apply_key_case(0, "a"), "A");
    gui::note_typed_key(0, "Q");
    EXPECT_TRUE(gui::caps_lock_on());
    gui::note_typed_key(gui::shift_key, "Q");
    EXPECT_FALSE(gui::caps_lock_on());
}

TEST(DisplayFromLevel, CurrentLevelOrParameterLessThousand) {
    const struct {
        std::int32_t param101;
        int current, want;
    } cases[] = {{0, 7, 7}, {1003, 7, 3}, {995, 7, -5}, {INT32_MIN, 7, INT32_MIN}};
    for (const auto& c : cases) EXPECT_EQ(get_display_from_level(c.param101, c.current), c.want) << c.param101;
}

}  // namespace
}  // namespace mdr
