// The level services read the document and never change it: a level is empty only
// without Objects, Shapes and points; the lock guard refuses edits on locked levels and
// in locked files and names the right cause; start positions need parameter 67; the
// Sequencer's temporary Links are not Links of the document.
#include "document/para_codes.h"
#include "levels/level_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/level_masks.h"
#include "document/params.h"
#include "document/points.h"
#include "shell/hooks.h"
#include "shell/settings/settings.h"
#include "support/document_fixture.h"
#include "support/private_settings_folder.h"
#include "support/reset_hooks.h"
#include "support/rows.h"
#include "viewport/level_navigation.h"

namespace mdr {
namespace {

using testing_support::link_between;
using testing_support::shape_on;

class LevelServices : public testing_support::document_fixture {
protected:
    testing_support::private_settings_folder settings{"levels"};

    void SetUp() override {
        document_fixture::SetUp();
        load_level_masks();
    }
    void TearDown() override {
        prev_lev_.clear();
        testing_support::reset_all_hooks();
        clear_document_tables();
        load_level_masks();
        document_fixture::TearDown();
        testing_support::reset_all_hooks();
    }
    void lock_level(int level) {
        toggle_locked_level(level);
        modified = 0;
    }
};

TEST_F(LevelServices, ALevelIsEmptyOnlyWithoutObjectsShapesAndPoints) {
    j_.push_back(object(1, "a", 1));
    s_.push_back(shape_on(1, 1, 2));
    xy_.push_back({0, -3, 10, 10, 0});
    b_.push_back(link_between(1, 1));
    set_para(para::hidden_levels, 1 << 4);  // a hidden level is still looked into
    load_level_masks();
    const struct {
        int level;
        bool empty;
    } cases[] = {{1, false}, {2, false}, {-3, false}, {0, true}, {4, true}, {250, true}, {-250, true}};
    for (const auto& c : cases) EXPECT_EQ(is_level_empty(c.level), c.empty) << "level " << c.level;

    j_.push_back(object(2, "b", 4));
    EXPECT_FALSE(is_level_empty(4));
}

TEST_F(LevelServices, TheGuardRefusesLockedLevelsAndLockedFilesAndNamesTheCause) {
    const std::string level_box = "Locked Level: Attempting to change entities in a locked Level";
    const std::string file_box = "Locked: File is Locked";
    struct guard_case {
        int level;
        bool file;
        bool warn;
        int warn_setting;  // "File" position 3
        bool locked;
        std::vector<std::string> shown;
    };
    const guard_case cases[] = {
        {5, false, true, 1, true, {level_box}},
        {5, true, true, 1, true, {file_box}},  // the file is named before the level
        {5, false, false, 1, true, {}},
        {5, false, true, 0, true, {}},
        {6, false, true, 1, false, {}},
        {40, true, true, 1, true, {file_box}},  // no level flag out there, the file still counts
        {40, false, true, 1, false, {}},
        {-1, true, false, 1, true, {}},
    };
    lock_level(5);
    for (const guard_case& c : cases) {
        file_locked = c.file;
        regi_set_int("File", 3, c.warn_setting);
        boxes.clear();
        EXPECT_EQ(check_level_lock(c.level, c.warn), c.locked) << "level " << c.level << " file " << c.file;
        EXPECT_EQ(boxes, c.shown) << "level " << c.level << " file " << c.file << " warn " << c.warn;
    }
    EXPECT_EQ(modified, 0) << "the guard changes nothing";
}

// Regression: with the base's default guard, a level locked since the last save could
// still be edited, since the default reads parameter 390 and the mask is written on save.
TEST_F(LevelServices, RegisteredGuardProtectsALevelLockedSinceTheLastSave) {
    register_level_services();
    lock_level(3);
    ASSERT_EQ(get_para(para::locked_levels), 0);
    EXPECT_TRUE(level_is_locked(3));
    EXPECT_TRUE(hooks::shell.check_level_lock(3, false));

    EXPECT_EQ(set_object(object(0, "new", 3)), std::optional<std::uint16_t>(0));
    EXPECT_EQ(j_.size(), 0u) << "nothing is made on a locked level";
    ASSERT_EQ(boxes.size(), 1u);

    EXPECT_TRUE(set_object(object(0, "new", 2)).has_value());
    EXPECT_EQ(j_.size(), 1u);
}

TEST_F(LevelServices, StartPositionIsTheRecordedOneOnlyWhileParameter67IsSet) {
    prev_lev_.push_back({5, 120, -40});  // the view left level 5 there
    set_para(para::lower_level_step, 10);
    EXPECT_EQ(get_level_start_position(5), (level_position{120, -40}));
    EXPECT_EQ(get_level_start_position(6), (level_position{0, 0})) << "never left";
    set_para(para::lower_level_step, 0);
    EXPECT_EQ(get_level_start_position(5), (level_position{0, 0}));
}

TEST_F(LevelServices, DocumentLinksLeaveOutOnlyTheSequencersTemporaryLinks) {
    const struct {
        std::uint32_t shape_style;
        bool kept;
    } cases[] = {
        {0x1000, false}, {0x1001, true}, {0x10FF, true}, {0x1100, true}, {0x0FFF, true},
        {0x11000, true},  // shape 1, style 0x1000
        {0, true},
    };
    std::vector<document_link> expected;
    std::uint16_t ref = 1;
    for (const auto& c : cases) {
        const link_row l = link_between(ref, static_cast<std::uint16_t>(ref + 100))
                               .with_style(c.shape_style)
                               .with_label("L" + std::to_string(ref));
        b_.push_back(l);
        if (c.kept) expected.push_back({l.ref1, l.ref2, l.label});
        ++ref;
    }
    EXPECT_EQ(get_document_link(), expected) << "in table order";

    clear_document_tables();
    EXPECT_TRUE(get_document_link().empty());
}

}  // namespace
}  // namespace mdr
