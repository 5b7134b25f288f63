// main of the test programs that need the GUI layer: starts it on the offscreen platform,
// so windows, menus and dialogs work without a display.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gui/windows.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    testing::InitGoogleTest(&argc, argv);
    mdr::gui::start_application(argc, argv);
    return RUN_ALL_TESTS();
}
