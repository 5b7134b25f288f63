// main of the test programs that need the GUI layer: starts it on the offscreen platform,
// so windows, menus and dialogs work without a display.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/files/desktop_opener.h"
#include "platform/files/program_instance.h"
#include "platform/gui/keyboard_state.h"
#include "platform/gui/windows.h"
#include "support/floor_support.h"

namespace {

// A test that pressed Ctrl+N would otherwise have the next test's menu choices made with
// Ctrl held.
class release_keys final : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { mdr::gui::forget_held_keys(); }
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    testing::InitGoogleTest(&argc, argv);
    mdr::gui::start_application(argc, argv);
    // What the linked floors set up at start: with the frame, the refresh after each event.
    mdr::testing_support::start_floors();
    // No test opens a file in the desktop's programs or starts a program: both only record.
    mdr::record_desktop_opens(true);
    mdr::record_program_starts(true);
    testing::UnitTest::GetInstance()->listeners().Append(new release_keys);
    return RUN_ALL_TESTS();
}
