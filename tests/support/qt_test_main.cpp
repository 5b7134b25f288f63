// main of the test programs that need the GUI layer: starts it on the offscreen platform,
// so windows, menus and dialogs work without a display.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <cstdlib>

#include "platform/gui/windows.h"

namespace {

// The toolkit takes the modifiers of the last key press it delivered as held until the next
// one, so a test that pressed Ctrl+N would have the next test's menu choices made with Ctrl
// held. Each test starts with no key held: a press without modifiers, sent where no handler
// sees it.
class release_keys final : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        QWidget nobody;
        QKeyEvent let_go(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier);
        QApplication::sendEvent(&nobody, &let_go);
    }
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    testing::InitGoogleTest(&argc, argv);
    mdr::gui::start_application(argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new release_keys);
    return RUN_ALL_TESTS();
}
