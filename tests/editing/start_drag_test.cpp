// Which presses may start a drag: an unlocked document and a passed deadline or a high mode;
// a refused press on a Link label runs the action of the Object the label names.
#include "editing/drag/start_drag.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "document/action_codes.h"
#include "document/records.h"
#include "render/object_action_hooks.h"
#include "support/document_fixture.h"
#include "support/reset_hooks.h"
#include "support/rows.h"

namespace mdr {
namespace {

using testing_support::link_between;

class DragPermission : public testing_support::document_fixture {
protected:
    void TearDown() override {
        testing_support::reset_all_hooks();
        document_fixture::TearDown();
    }
};

TEST_F(DragPermission, DragNeedsAnUnlockedDocumentAndAPassedDeadlineOrAHighMode) {
    constexpr std::int64_t passed = 0;
    constexpr std::int64_t far = std::numeric_limits<std::int64_t>::max();
    EXPECT_TRUE(check_drag_allowed(passed, 0, 0, 0, 0));
    EXPECT_TRUE(check_drag_allowed(far, 11, 0, 0, 0));
    EXPECT_FALSE(check_drag_allowed(far, 10, 0, 0, 0));

    file_locked = true;
    EXPECT_FALSE(check_drag_allowed(passed, 0, 0, 0, 0));
    EXPECT_FALSE(check_drag_allowed(passed, 11, 0, 0, 0));
}

TEST_F(DragPermission, ARefusedPressOnALinkLabelRunsTheNamedObjectsAction) {
    j_.push_back(object(7, "Target").with_action(action_code::open_file).with_contents("a.txt"));
    b_.push_back(link_between(1, 2).with_label("Target"));
    b_.push_back(link_between(1, 3).with_label("Nobody"));
    std::vector<std::uint16_t> runs;
    hooks::object_actions.run_object_action = [&](int, std::uint16_t ref, const std::string&) { runs.push_back(ref); };
    file_locked = true;

    EXPECT_FALSE(check_drag_allowed(0, 11, 14, 1, 2));
    EXPECT_EQ(runs, (std::vector<std::uint16_t>{7}));
    // Another hover, a label naming no Object and a missing Link are refused quietly.
    EXPECT_FALSE(check_drag_allowed(0, 11, 13, 1, 2));
    EXPECT_FALSE(check_drag_allowed(0, 11, 14, 1, 3));
    EXPECT_FALSE(check_drag_allowed(0, 11, 14, 4, 5));
    EXPECT_EQ(runs.size(), 1u);

    // An allowed drag shows nothing.
    file_locked = false;
    EXPECT_TRUE(check_drag_allowed(0, 11, 14, 1, 2));
    EXPECT_EQ(runs.size(), 1u);
}

}  // namespace
}  // namespace mdr
