// The hidden and locked flags live in their own tables between saves, only levels 0..31
// can carry them, and they travel through saving and opening as the signed 32-bit masks of
// parameters 380 and 390.
#include "document/level_masks.h"
#include "document/para_codes.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "document/params.h"
#include "shell/hooks.h"
#include "support/document_fixture.h"
#include "support/reset_hooks.h"

namespace mdr {
namespace {

// Each test starts and ends with no level flagged. The flags sit outside the document tables, so
// clearing the tables isn't enough: load_level_masks has to run after it to rebuild them from the
// now absent parameters. The tests then toggle levels, save or load, and compare the flags with
// the two mask parameters.
class LevelMasks : public testing_support::document_fixture {
protected:
    int status_redraws = 0;

    void SetUp() override {
        document_fixture::SetUp();
        hooks::shell.refresh_level_status = [this] { ++status_redraws; };
        load_level_masks();  // the flags of an earlier test never leak in
    }
    void TearDown() override {
        // The redraw hook captures this fixture, so it is dropped before the fixture goes away.
        testing_support::reset_all_hooks();
        clear_document_tables();
        load_level_masks();
        document_fixture::TearDown();
    }

    // Scans well past both ends of 0..31, so a flag set on a wrong level shows up too. The result
    // is in ascending order.
    static std::vector<int> flagged(bool (*test)(int)) {
        std::vector<int> out;
        for (int level = -300; level <= 300; ++level)
            if (test(level)) out.push_back(level);
        return out;
    }
};

TEST_F(LevelMasks, LevelsOutsideTheFlaggedRangeAreNeverFlaggedAndTogglesIgnoreThem) {
    // 32 is the first level past the range; the int limits check that no extreme value slips
    // through as a table index or shift count.
    for (int level : {-1, 32, 33, 250, -250, INT_MIN, INT_MAX}) {
        toggle_hidden_level(level);
        toggle_locked_level(level);
        EXPECT_FALSE(level_is_hidden(level)) << level;
        EXPECT_FALSE(level_is_locked(level)) << level;
    }
    EXPECT_EQ(modified + status_redraws, 0);
    save_level_masks();
    // With both masks zero, saving adds no parameter rows at all.
    EXPECT_EQ(p_.size(), 0u) << "nothing to store";
}

// Each case flags levels by the toggles, saves, then opens a document holding only the
// masks that were stored.
struct mask_case {
    // Levels are listed in ascending order, because they are compared with the output of
    // flagged().
    std::vector<int> hidden;
    std::vector<int> locked;
    // Bit n stands for level n, so levels 0 and 3 give 1 + 8 = 9. Level 31 is the sign bit: levels
    // 1 and 31 give -2147483648 + 2 = -2147483646.
    std::int32_t para_380;
    std::int32_t para_390;
};

TEST_F(LevelMasks, SavedMasksReopenTheSameFlags) {
    const mask_case cases[] = {
        {{0, 3}, {}, 9, 0},
        {{31}, {}, INT_MIN, 0},
        {{}, {1, 31}, 0, -2147483646},
        {{0}, {0}, 1, 1},
        {{5, 30}, {2}, (1 << 5) | (1 << 30), 4},
    };
    for (const mask_case& c : cases) {
        clear_document_tables();
        load_level_masks();
        for (int level : c.hidden) toggle_hidden_level(level);
        for (int level : c.locked) toggle_locked_level(level);
        save_level_masks();
        EXPECT_EQ(get_para(para::hidden_levels), c.para_380);
        EXPECT_EQ(get_para(para::locked_levels), c.para_390);

        // Copied out first, since clearing the tables discards the parameters.
        const std::int32_t stored_380 = get_para(para::hidden_levels), stored_390 = get_para(para::locked_levels);
        clear_document_tables();
        load_level_masks();
        // Without this check, flags left from the toggles could pass for reopened ones.
        EXPECT_TRUE(flagged(level_is_hidden).empty()) << "a new document carries nothing over";
        set_para(para::hidden_levels, stored_380);
        set_para(para::locked_levels, stored_390);
        load_level_masks();
        EXPECT_EQ(flagged(level_is_hidden), c.hidden) << c.para_380;
        EXPECT_EQ(flagged(level_is_locked), c.locked) << c.para_390;
    }
}

TEST_F(LevelMasks, EveryLevelFlaggedIsTheMaskOfAllBits) {
    for (int level = 0; level < 32; ++level) toggle_locked_level(level);
    save_level_masks();
    // All 32 bits set read as -1 in a signed 32-bit value.
    EXPECT_EQ(get_para(para::locked_levels), -1);
    EXPECT_EQ(get_para(para::hidden_levels), 0);
}

TEST_F(LevelMasks, TogglesMarkTheDocumentRedrawTheTabsAndWaitForTheSaveToReachTheMasks) {
    toggle_hidden_level(4);
    EXPECT_TRUE(level_is_hidden(4));
    EXPECT_EQ(modified, 1) << "hiding marks the document changed";
    EXPECT_EQ(status_redraws, 1);
    EXPECT_EQ(get_para(para::hidden_levels), 0) << "the mask is brought in line only on saving";

    // Reset so that the next check sees the mark of one toggle alone; status_redraws keeps
    // counting.
    modified = 0;
    toggle_locked_level(4);
    EXPECT_EQ(modified, 1) << "locking marks the document changed";
    EXPECT_EQ(status_redraws, 2);
    EXPECT_TRUE(level_is_locked(4));
    EXPECT_TRUE(level_is_hidden(4)) << "the flags are independent";

    modified = 0;
    toggle_hidden_level(4);
    EXPECT_FALSE(level_is_hidden(4));
    EXPECT_TRUE(level_is_locked(4)) << "unhiding leaves the lock";
    EXPECT_EQ(modified, 1) << "toggling back still leaves the document changed";
}

TEST_F(LevelMasks, SavingUnchangedFlagsLeavesTheDocumentUnchanged) {
    set_para(para::hidden_levels, 9);
    // INT_MIN is level 31 alone, the case where a sign mix-up would make an unchanged mask look
    // different.
    set_para(para::locked_levels, INT_MIN);
    load_level_masks();
    // Cleared after the setup, so that only the save is measured.
    modified = 0;
    save_level_masks();
    EXPECT_EQ(modified, 0);
    EXPECT_EQ(get_para(para::hidden_levels), 9);
    EXPECT_EQ(get_para(para::locked_levels), INT_MIN);
}

TEST_F(LevelMasks, OpeningEmptiesTheFlagsOfThePreviousDocument) {
    // These toggles are never saved, so the load must empty both tables itself, not just add the
    // flags it finds.
    toggle_hidden_level(2);
    toggle_locked_level(7);
    load_level_masks();  // a document without parameters 380 and 390
    EXPECT_TRUE(flagged(level_is_hidden).empty());
    EXPECT_TRUE(flagged(level_is_locked).empty());
}

}  // namespace
}  // namespace mdr
