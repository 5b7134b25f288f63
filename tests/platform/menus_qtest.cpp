// A frame's menu bar is built from rows and addressed by tag; choosing an item, opening a
// menu, pressing an accelerator and tracking a popup reach the frame's handler as the
// program's events. Uses the toolkit objects behind the frame to act as the user would.
#include "platform/gui/menus.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/dialogs.h"
#include "platform/gui/events.h"
#include "platform/gui/widget_registry.h"
#include "platform/gui/windows.h"

namespace mdr::gui {
namespace {

constexpr std::array rows = std::to_array<menu_row>({
    {0, 0, "&File"},
    {1, 101, "&New...\tCtr+N"},
    {1, separator_tag, ""},
    {1, 0, "Send &To"},
    {2, 102, "Desktop"},
    {2, 103, "Server\tCtr+9"},
    {1, 104, "E&xit\tAlt+F4"},
    {0, 0, "&Edit"},
    {1, 105, "Loc&k"},
    {1, 106, "Select all Objects && Links"},
});

constexpr std::array keys = std::to_array<accelerator_row>({
    {'N', control_key, 101},
    {vk::f1 + 3, alt_key, 104},
    {'E', alt_key, 900},  // not a menu item; also the Edit heading's mnemonic
    {'K', control_key, 105},
});

// A frame with the menu and accelerators above, recording the events its handler gets.
class menus_test : public ::testing::Test {
protected:
    std::vector<std::string> seen;
    window_id frame = no_window;

    void SetUp() override {
        frame = create_window({window_kind::frame, no_window, "menus", {10, 10, 500, 400}, false, false,
                               [this](window_id, const event& e) -> result {
                                   record(e);
                                   return std::nullopt;
                               }});
        set_window_menu(frame, rows);
        set_accelerators(frame, keys);
        seen.clear();
    }
    void TearDown() override { destroy_window(frame); }

    void record(const event& e) {
        switch (e.kind) {
            case event_kind::menu:
                seen.push_back("menu " + std::to_string(e.tag) + " " + std::to_string(e.key_state));
                break;
            case event_kind::initmenu: seen.push_back("initmenu"); break;
            case event_kind::native:
                if (e.message == native_message::menu_loop_start) seen.push_back("start " + std::to_string(e.wparam));
                if (e.message == native_message::menu_loop_end) seen.push_back("end " + std::to_string(e.wparam));
                break;
            default: break;
        }
    }

    QAction* action(int tag) {
        for (QAction* a : detail::frame_of(frame)->menuBar()->findChildren<QAction*>())
            if (a->data().toInt() == tag) return a;
        return nullptr;
    }
    QMenu* heading(int index) {
        return detail::frame_of(frame)->menuBar()->actions().at(index)->menu();
    }
    // A key press in the frame's client widget, after the shortcut check the toolkit makes.
    bool press(int qt_key, Qt::KeyboardModifiers mods, QWidget* target = nullptr) {
        if (!target) target = detail::widget_of(frame);
        QKeyEvent probe(QEvent::ShortcutOverride, qt_key, mods);
        probe.ignore();
        QApplication::sendEvent(target, &probe);
        QKeyEvent key(QEvent::KeyPress, qt_key, mods);
        QApplication::sendEvent(target, &key);
        return probe.isAccepted();
    }
};

TEST_F(menus_test, ItemsAreFoundByTagWithTheirCaptionsAndSubmenus) {
    for (int tag : {101, 102, 103, 104, 105, 106}) EXPECT_TRUE(menu_has_item(frame, tag)) << tag;
    EXPECT_FALSE(menu_has_item(frame, 0));
    EXPECT_FALSE(menu_has_item(frame, 999));
    EXPECT_EQ(menu_item_caption(frame, 101), "&New...\tCtr+N");
    EXPECT_EQ(menu_item_caption(frame, 106), "Select all Objects && Links");

    QMenuBar* bar = detail::frame_of(frame)->menuBar();
    ASSERT_EQ(bar->actions().size(), 2);
    EXPECT_EQ(bar->actions().at(0)->text(), "&File");
    QList<QAction*> file = heading(0)->actions();
    ASSERT_EQ(file.size(), 4);
    EXPECT_TRUE(file.at(1)->isSeparator());
    ASSERT_NE(file.at(2)->menu(), nullptr);
    EXPECT_EQ(file.at(2)->menu()->actions().size(), 2);
    // The accelerator text is only shown: no toolkit shortcut competes with the accelerators.
    EXPECT_TRUE(action(101)->shortcut().isEmpty());
    EXPECT_EQ(action(101)->text(), "&New...\tCtr+N");
}

TEST_F(menus_test, CheckEnableAndCaptionAreSetByTagAndReadBack) {
    set_menu_item_checked(frame, 105, true);
    set_menu_item_enabled(frame, 103, false);
    set_menu_item_caption(frame, 105, "Lock (On)\tCtr+4");
    EXPECT_TRUE(menu_item_checked(frame, 105));
    EXPECT_FALSE(menu_item_enabled(frame, 103));
    EXPECT_TRUE(menu_item_enabled(frame, 102));
    EXPECT_EQ(menu_item_caption(frame, 105), "Lock (On)\tCtr+4");
    EXPECT_EQ(action(105)->text(), "Lock (On)\tCtr+4");
    set_menu_item_checked(frame, 105, false);
    EXPECT_FALSE(menu_item_checked(frame, 105));

    // A caption of an old document's code page comes back byte for byte.
    set_menu_item_caption(frame, 102, "Caf\xe9");
    EXPECT_EQ(menu_item_caption(frame, 102), "Caf\xe9");
    EXPECT_EQ(action(102)->text(), QString::fromUtf8("Caf\xc3\xa9"));

    // Unknown tags and dead windows are ignored.
    set_menu_item_checked(frame, 999, true);
    EXPECT_FALSE(menu_item_checked(frame, 999));
    EXPECT_FALSE(menu_has_item(no_window, 101));
}

TEST_F(menus_test, ChoosingAnItemSendsItsTagAndLeavesItsCheckMarkToTheProgram) {
    set_menu_item_checked(frame, 105, true);
    action(105)->trigger();
    action(102)->trigger();
    EXPECT_EQ(seen, (std::vector<std::string>{"menu 105 0", "menu 102 0"}));
    EXPECT_TRUE(menu_item_checked(frame, 105));
}

TEST_F(menus_test, OpeningMenusOfTheBarIsOneMenuLoop) {
    heading(0)->popup(QPoint(10, 10));
    heading(0)->hide();
    heading(1)->popup(QPoint(60, 10));  // the user moved on to the next heading
    process_pending_events();
    EXPECT_EQ(seen, (std::vector<std::string>{"start 0", "initmenu"}));
    heading(1)->hide();
    process_pending_events();
    EXPECT_EQ(seen, (std::vector<std::string>{"start 0", "initmenu", "end 0"}));
}

TEST_F(menus_test, TheLoopEndsBeforeTheChosenCommandRuns) {
    heading(1)->popup(QPoint(10, 10));
    heading(1)->hide();
    action(106)->trigger();
    process_pending_events();
    EXPECT_EQ(seen, (std::vector<std::string>{"start 0", "initmenu", "end 0", "menu 106 0"}));
}

TEST_F(menus_test, AcceleratorsSendTheirTagAndWinOverMnemonics) {
    EXPECT_TRUE(press(Qt::Key_E, Qt::AltModifier));
    EXPECT_EQ(seen, (std::vector<std::string>{"menu 900 4"}));

    // A command of the menu first lets the frame update the menu.
    seen.clear();
    press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(seen, (std::vector<std::string>{"initmenu", "menu 101 2"}));

    seen.clear();
    press(Qt::Key_F4, Qt::AltModifier);
    EXPECT_EQ(seen, (std::vector<std::string>{"initmenu", "menu 104 4"}));

    // Other keys and other modifiers are the windows' own.
    seen.clear();
    EXPECT_FALSE(press(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_FALSE(press(Qt::Key_Q, Qt::ControlModifier));
    EXPECT_TRUE(seen.empty());
}

TEST_F(menus_test, TheAcceleratorOfAGrayedItemDoesNothing) {
    // The frame grays the item when asked to update its menu, as the menu refresh does.
    destroy_window(frame);
    frame = create_window({window_kind::frame, no_window, "menus", {10, 10, 500, 400}, false, false,
                           [this](window_id w, const event& e) -> result {
                               record(e);
                               if (e.kind == event_kind::initmenu) set_menu_item_enabled(w, 105, false);
                               return std::nullopt;
                           }});
    set_window_menu(frame, rows);
    set_accelerators(frame, keys);
    seen.clear();
    press(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(seen, (std::vector<std::string>{"initmenu"}));
}

TEST_F(menus_test, DialogsKeepTheirKeys) {
    auto dialog = std::make_unique<QDialog>(detail::frame_of(frame));
    EXPECT_FALSE(press(Qt::Key_N, Qt::ControlModifier, dialog.get()));
    EXPECT_TRUE(seen.empty());

    // A modeless dialog of the program, owned by the frame: a text field's keys are its own,
    // while a key pressed on a list still runs the frame's command.
    static constexpr control_template fields[] = {{7, control_kind::edit, "", 0, 0}, {8, control_kind::list_box, "", 1, 0}};
    const window_id own = create_modeless_dialog({4711, "Own", 80, 60, dialog_layout::grid, false, fields}, frame,
                                                 [](window_id, const event&) -> result { return std::nullopt; });
    detail::dialog_control(own, 7)->setFocus();
    EXPECT_FALSE(press(Qt::Key_N, Qt::ControlModifier, detail::dialog_control(own, 7)));
    EXPECT_TRUE(seen.empty());
    detail::dialog_control(own, 8)->setFocus();
    EXPECT_TRUE(press(Qt::Key_N, Qt::ControlModifier, detail::dialog_control(own, 8)));
    EXPECT_EQ(seen, (std::vector<std::string>{"initmenu", "menu 101 2"}));
    destroy_window(own);
}

// A modal dialog blocks the frame: a key sent to the frame meanwhile runs no command.
TEST_F(menus_test, AModalDialogKeepsTheFramesAcceleratorsQuiet) {
    QWidget modal;
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    EXPECT_FALSE(press(Qt::Key_N, Qt::ControlModifier));
    EXPECT_TRUE(seen.empty());
    modal.hide();
    EXPECT_TRUE(press(Qt::Key_N, Qt::ControlModifier));
}

TEST_F(menus_test, ScriptedPopupsAnswerWithoutShowingAndPostTheCommand) {
    script_popup_choice(103);
    script_popup_choice(0);
    EXPECT_EQ(track_popup_menu(frame, rows, 100, 100), 103);
    EXPECT_EQ(seen, (std::vector<std::string>{"start 1", "end 1"}));
    process_pending_events();
    EXPECT_EQ(seen, (std::vector<std::string>{"start 1", "end 1", "menu 103 0"}));

    // Dismissed: no command.
    seen.clear();
    EXPECT_EQ(track_popup_menu(frame, rows, 100, 100), 0);
    process_pending_events();
    EXPECT_EQ(seen, (std::vector<std::string>{"start 1", "end 1"}));
}

TEST_F(menus_test, AMenuSetAgainReplacesTheOldOne) {
    constexpr std::array other = std::to_array<menu_row>({{0, 0, "&Help"}, {1, 201, "&About"}});
    set_window_menu(frame, other);
    EXPECT_FALSE(menu_has_item(frame, 101));
    EXPECT_TRUE(menu_has_item(frame, 201));
    process_pending_events();
    EXPECT_EQ(detail::frame_of(frame)->menuBar()->actions().size(), 1);
}

}  // namespace
}  // namespace mdr::gui
