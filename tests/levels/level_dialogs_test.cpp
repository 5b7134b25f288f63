// The arithmetic of the level dialogs: the Level preview's squares and point sizes, the
// speeds of a held step button, the Goto Level entries, the Zoom box's numbers and the
// placement of a new dialog near the pointer.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "levels/goto_level_dialog.h"
#include "levels/level_dialog.h"
#include "levels/zoom_dialog.h"

namespace mdr {
namespace {

using sq = level_preview_square;

TEST(LevelPreview, squares_shrink_and_shift_with_depth_and_the_current_level_comes_last) {
    const struct {
        int shown, p67, p220, p221;
        std::vector<sq> squares;
    } cases[] = {
        // Two lower levels, step 30, 100 to the right: the worked example.
        {2, 30, 100, 0, {{3, 90, 65, 120, 95, 10}, {2, 75, 60, 115, 100, 13}, {1, 60, 55, 110, 105, 15}}},
        // None shown: the single square with 15 points, whatever the offsets.
        {0, 30, 100, -50, {{1, 60, 55, 110, 105, 15}}},
        // The offsets step in tenths cut towards zero (-15 gives -1, 19 gives 1), Y upwards.
        {1, 0, -15, 19, {{2, 59, 54, 109, 104, 15}, {1, 60, 55, 110, 105, 15}}},
        // A full step: R = -1 x 100 / 4 = -25; 15 - 12.5 rounds away from zero to 3, kept at 4.
        {1, 100, 0, 0, {{2, 85, 80, 85, 80, 4}, {1, 60, 55, 110, 105, 15}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(level_preview_squares(c.shown, c.p67, c.p220, c.p221), c.squares) << c.shown << " " << c.p67;
    // Every level shown draws one square each: 500 lower levels and the current one.
    EXPECT_EQ(level_preview_squares(500, 50, 0, 0).size(), 501u);
}

TEST(LevelStepButtons, waits_shorten_to_100_ms_for_the_scale_and_50_ms_for_the_arrows) {
    for (const bool scale : {true, false}) {
        std::vector<int> waits;
        for (int speed = 1, pass = 0; pass < 8; ++pass, speed = next_step_speed(speed, scale))
            waits.push_back(step_button_wait_ms(speed));
        EXPECT_EQ(waits, scale ? (std::vector<int>{300, 150, 100, 100, 100, 100, 100, 100})
                               : (std::vector<int>{300, 150, 100, 70, 60, 50, 50, 50}));
    }
}

TEST(GotoLevelEntry, absolute_and_relative_entries_from_level_5) {
    const struct {
        const char* text;
        std::optional<int> level;
    } cases[] = {
        {"p2", 7}, {"m4", 1}, {"7", 7}, {"-3", -3}, {"p-2", 3}, {"  12  ", 12}, {"p 2 ", 7}, {"m-245", 250},
        // Refused: no form fits.
        {"abc", std::nullopt}, {"P2", std::nullopt}, {" p2", std::nullopt}, {"p", std::nullopt},
        {"", std::nullopt}, {"+3", std::nullopt}, {"7x", std::nullopt}, {"1.5", std::nullopt}, {"p2m", std::nullopt},
        // Refused: beyond the levels, or too large for any number.
        {"251", std::nullopt}, {"p246", std::nullopt}, {"m256", std::nullopt}, {"99999999999999999999", std::nullopt},
        {"p9223372036854775807", std::nullopt}, {"-250", -250},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_goto_level(c.text, 5), c.level) << c.text;
}

TEST(ZoomText, whole_numbers_only_with_blanks_around) {
    const struct {
        const char* text;
        std::optional<int> n;
    } cases[] = {
        {"150", 150}, {" 20 ", 20}, {"0", 0}, {"-4", -4}, {"300", 300},
        {"", std::nullopt}, {"  ", std::nullopt}, {"12a", std::nullopt}, {"1 5", std::nullopt}, {"99999999999", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(zoom_text_number(c.text), c.n) << c.text;
}

TEST(DialogNearPointer, moves_halfway_only_from_beyond_250_pixels_and_stays_inside_the_view) {
    const gui::screen_rect view{0, 0, 1200, 900};
    const gui::screen_rect dlg{400, 300, 600, 500};  // centre (500, 400)
    const struct {
        gui::screen_point p;
        gui::screen_rect placed;
    } cases[] = {
        {{700, 400}, dlg},                            // 200 away: stays
        {{650, 600}, dlg},                            // exactly 250 away: stays
        {{1100, 400}, {700, 300, 900, 500}},          // 600 to the right: 300 right
        {{-300, 400}, {5, 300, 205, 500}},            // halfway would leave the left margin
        {{500, -400}, {400, 80, 600, 280}},           // kept 80 below the top
        {{2000, 1400}, {1000, 700, 1200, 900}},       // flush with the right and bottom edges
    };
    for (const auto& c : cases) EXPECT_EQ(near_pointer_rect(dlg, c.p, view), c.placed) << c.p.x << "," << c.p.y;
    // Larger than the view: the left and top margins first, then flush right and bottom.
    EXPECT_EQ(near_pointer_rect({0, 0, 1300, 1000}, {2000, 2000}, view), (gui::screen_rect{-100, -100, 1200, 900}));
}

}  // namespace
}  // namespace mdr
