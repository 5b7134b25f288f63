// What the user does to a dialog's controls beyond plain clicks: a three-state box steps
// through its states, a held button reports its press and release, an editable combo
// reports typing but not the program's own changes, and help asked on a control names it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QWindow>

#include <string>
#include <vector>

#include "platform/gui/dialogs.h"
#include "platform/gui/list_control.h"
#include "platform/gui/widget_registry.h"

namespace mdr::gui {
namespace {

constexpr int mixed_check = 501, plain_check = 502, rotate_button = 503, name_combo = 504, size_edit = 505;

// Each style under test sits beside a control without it, the three-state box next to a plain one
// and the press-notifying button next to OK, so a test can show that the style makes the
// difference.
const control_template input_controls[] = {
    {mixed_check, control_kind::check_box, "Bold", 0, 0, 1, 1, false, control_style::three_state},
    {plain_check, control_kind::check_box, "Italic", 1, 0},
    {rotate_button, control_kind::button, "Rotate", 2, 0, 1, 1, false, control_style::press_notify},
    {name_combo, control_kind::combo_box, "", 3, 0, 1, 1, false, control_style::editable},
    {size_edit, control_kind::edit, "", 4, 0},
    {ok_id, control_kind::default_button, "OK", 5, 0},
};
const dialog_template input_dialog{980, "Input", 120, 100, dialog_layout::grid, true, input_controls};

// Opens the dialog and keeps what its handler is told, in order of arrival. The handler holds a
// pointer to this object, so a recorder must stay where it was built and not be copied or moved.
struct recorder {
    std::vector<std::pair<int, int>> notices;  // control, notify
    std::vector<std::pair<std::int64_t, std::int64_t>> helps;  // how, control
    window_id dlg = no_window;

    recorder() {
        dlg = create_modeless_dialog(input_dialog, no_window, [this](window_id, const event& e) -> result {
            if (e.kind == event_kind::control) notices.emplace_back(e.control_id, e.notify);
            if (e.kind == event_kind::native && e.message == native_message::help) helps.emplace_back(e.wparam, e.lparam);
            // Returning no value leaves each event to the dialog's default handling, so the tests
            // see its normal behaviour.
            return std::nullopt;
        });
    }
    ~recorder() {
        // A test may already have ended the dialog, for example by cancelling it, so the window is
        // checked before it is destroyed.
        if (is_window(dlg)) destroy_window(dlg);
    }
};

TEST(DialogInput, ThreeStateBoxStepsThroughItsStatesWhileAPlainOneToggles) {
    recorder r;
    std::vector<int> mixed, plain;
    for (int i = 0; i < 3; ++i) {
        click_control(r.dlg, mixed_check);
        mixed.push_back(get_check(r.dlg, mixed_check));
        click_control(r.dlg, plain_check);
        plain.push_back(get_check(r.dlg, plain_check));
    }
    // Starting from 0, three clicks take the three-state box through 1 and 2 and back to 0, while
    // the plain box never reaches 2.
    EXPECT_EQ(mixed, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(plain, (std::vector<int>{1, 0, 1}));
    set_check(r.dlg, mixed_check, 2);
    EXPECT_EQ(get_check(r.dlg, mixed_check), 2);
}

TEST(DialogInput, HeldButtonReportsPressThenReleaseThenClick) {
    recorder r;
    press_control(r.dlg, rotate_button, true);
    EXPECT_EQ(r.notices, (std::vector<std::pair<int, int>>{{rotate_button, notify_code::pressed}}));
    press_control(r.dlg, rotate_button, false);
    // Letting go adds two notices, the release first and then the click, so a handler can stop a
    // repeated action before it sees the click.
    EXPECT_EQ(r.notices, (std::vector<std::pair<int, int>>{{rotate_button, notify_code::pressed},
                                                           {rotate_button, notify_code::released},
                                                           {rotate_button, notify_code::clicked}}));
    // A button without the style reports its click alone.
    r.notices.clear();
    // The button is only pushed down here, so the click isn't due yet and the list must stay
    // empty.
    press_control(r.dlg, ok_id, true);
    EXPECT_TRUE(r.notices.empty());
}

TEST(DialogInput, EditableComboReportsTypingButNotTheProgramsOwnText) {
    recorder r;
    add_list_item(r.dlg, name_combo, "Alpha");
    set_control_text(r.dlg, name_combo, "Beta");
    // Neither filling the list nor setting the text counts as typing; a notice here would make a
    // handler react to its own changes.
    EXPECT_TRUE(r.notices.empty());
    auto* combo = qobject_cast<QComboBox*>(detail::dialog_control(r.dlg, name_combo));
    ASSERT_NE(combo, nullptr);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    // The key goes straight to the combo's inner line edit, and sendEvent returns after it has
    // been handled, so text and notice can be checked at once. The x lands behind Beta.
    QApplication::sendEvent(combo->lineEdit(), &key);
    EXPECT_EQ(get_control_text(r.dlg, name_combo), "Betax");
    EXPECT_EQ(r.notices, (std::vector<std::pair<int, int>>{{name_combo, notify_code::edit_changed}}));
}

TEST(DialogInput, HelpOnAControlNamesItForF1AndTheQuestionButton) {
    recorder r;
    show_help_button(r.dlg);
    EXPECT_TRUE(is_window(r.dlg));
    press_help_key(r.dlg, size_edit);
    ask_whats_this(r.dlg, plain_check);
    ask_whats_this(r.dlg, 9999);  // no such control: nothing is asked
    // The first number tells how help was asked, 0 for the key and 1 for the question button, and
    // the second is the control's id.
    EXPECT_EQ(r.helps, (std::vector<std::pair<std::int64_t, std::int64_t>>{{0, size_edit}, {1, plain_check}}));
    EXPECT_TRUE(r.notices.empty());
}

// Escape as the keyboard gives it, to the window that has the keyboard: with the drop-down
// list open it closes the list alone, and only the next Escape cancels the dialog.
TEST(DialogInput, EscapeInAnOpenDropDownListClosesTheListNotTheDialog) {
    recorder r;
    add_list_item(r.dlg, name_combo, "first");
    add_list_item(r.dlg, name_combo, "second");
    QWidget* top = detail::widget_of(r.dlg)->window();
    top->show();
    top->activateWindow();
    auto* combo = top->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    combo->setFocus();
    combo->showPopup();
    process_pending_events();
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    auto escape = [top] {
        // An open popup receives the keyboard before the dialog does, so it is the target while it
        // exists. The choice is made once per call, so press and release go to the same window
        // even if the press closes the popup.
        QWidget* to = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : top;
        ASSERT_NE(to, nullptr);
        for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent e(t, Qt::Key_Escape, Qt::NoModifier);
            // The event goes to the native window object rather than to a widget, so it takes Qt's
            // usual route through popups and shortcuts.
            QCoreApplication::sendEvent(to->windowHandle(), &e);
        }
        process_pending_events();
    };
    escape();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(r.notices.empty()) << "the dialog was cancelled";
    ASSERT_TRUE(is_window(r.dlg));
    escape();
    // With the popup gone the same helper aims at the dialog, and its Escape arrives as a click on
    // Cancel.
    EXPECT_EQ(r.notices, (std::vector<std::pair<int, int>>{{cancel_id, notify_code::clicked}}));
}

// Enter and Escape reach a dialog through its window's shortcuts; while a list row is edited
// in place they end the edit (kept, or dropped) and the dialog stays open.
TEST(DialogInput, EnterAndEscapeInARowEditorEndTheEditNotTheDialog) {
    recorder r;
    std::vector<std::string> edits;
    const window_id list = create_list_control(r.dlg, {0, 0, 200, 80}, list_view_mode::report, list_style::edit_labels,
                                               [&](window_id, const list_note& n) {
                                                   // Only the end of an edit is kept, so the list holds
                                                   // texts that were accepted and not the start of
                                                   // editing.
                                                   if (n.kind == list_note_kind::end_edit) edits.push_back(n.text);
                                                   return false;
                                               });
    insert_list_column(list, 0, {"Name", 150});
    set_list_rows(list, {list_row{1, {"old"}}});
    QWidget* top = detail::widget_of(r.dlg)->window();
    top->show();
    top->activateWindow();
    process_pending_events();
    // Emitting activated runs what the dialog attached to its shortcuts, without depending on
    // which widget has the focus.
    auto press = [top](Qt::Key key) {
        for (QShortcut* s : top->findChildren<QShortcut*>())
            if (s->key() == QKeySequence(key)) emit s->activated();
        process_pending_events();
    };
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        begin_list_edit(list, 0);
        // The row's editor is found through the keyboard focus, which is why the window was shown
        // and activated first.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->setText(key == Qt::Key_Return ? "new" : "dropped");
        press(key);
        EXPECT_FALSE(list_editing(list));
    }
    // The Escape round ends its edit without an end_edit note, so dropped never appears and the
    // row's owner hears of the accepted text alone.
    EXPECT_EQ(edits, std::vector<std::string>{"new"});
    EXPECT_TRUE(r.notices.empty()) << "neither OK nor Cancel was pressed";
    EXPECT_TRUE(is_window(r.dlg));
}

}  // namespace
}  // namespace mdr::gui
