// Enter and Escape in a list's label edit inside a dialog end the edit only: Enter keeps
// the typed label, Escape drops it, and neither presses the default button nor closes
// the dialog. Regression: Enter after typing a new label also pressed OK.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QShortcut>

#include <string>
#include <vector>

#include "platform/gui/dialogs.h"
#include "platform/gui/host_controls.h"
#include "platform/gui/list_control.h"
#include "platform/gui/widget_registry.h"

namespace mdr::gui {
namespace {

constexpr int list_host = 701;
window_id made_list = no_window;
// The labels the finished edits told the owner, who applies them.
std::vector<std::string> told;

result host_eh(window_id host, const event& e) {
    if (e.kind != event_kind::create) return std::nullopt;
    made_list = create_list_control(host, {0, 0, 200, 100}, list_view_mode::report,
                                    list_style::single_selection | list_style::edit_labels,
                                    [](window_id, const list_note& n) {
                                        if (n.kind == list_note_kind::end_edit) told.push_back(n.text);
                                        return false;
                                    });
    insert_list_column(made_list, 0, {"Name", 150, list_align::left});
    set_list_rows(made_list, {{1, {"old"}, -1, -1, 0}});
    return 0;
}

const control_template controls[] = {
    {list_host, control_kind::host, "LabelEditKeysList", 0, 0},
    {ok_id, control_kind::default_button, "OK", 1, 0},
    {cancel_id, control_kind::button, "Cancel", 1, 1},
};
const dialog_template dialog{981, "Keys", 160, 100, dialog_layout::grid, true, controls};

// Presses key as the dialog's own shortcut hears it, with the label editor focused.
void press_dialog_key(window_id dlg, Qt::Key key) {
    for (QShortcut* s : detail::widget_of(dlg)->window()->findChildren<QShortcut*>())
        if (s->key() == QKeySequence(key)) emit s->activated();
}

TEST(LabelEditKeys, EnterAndEscapeEndTheEditOnly) {
    register_host_class("LabelEditKeysList", host_eh);
    std::vector<int> presses;
    const window_id dlg = create_modeless_dialog(dialog, no_window, [&](window_id, const event& e) -> result {
        if (e.kind == event_kind::control && (e.control_id == ok_id || e.control_id == cancel_id)) {
            presses.push_back(e.control_id);
            return 0;
        }
        return std::nullopt;
    });
    ASSERT_NE(made_list, no_window);
    QWidget* top = detail::widget_of(dlg)->window();
    top->show();
    // Offscreen no window becomes active by itself; the keys need the editor focused.
    QApplication::setActiveWindow(top);

    struct step {
        Qt::Key key;
        const char* typed;
        std::vector<std::string> told;
    };
    const step steps[] = {{Qt::Key_Return, "new", {"new"}}, {Qt::Key_Escape, "dropped", {"new"}}};
    for (const step& s : steps) {
        begin_list_edit(made_list, 0);
        ASSERT_TRUE(list_editing(made_list));
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : detail::widget_of(made_list)->findChildren<QLineEdit*>())
            if (!e->isHidden()) editor = e;
        ASSERT_NE(editor, nullptr);
        editor->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), editor);
        editor->setText(s.typed);
        press_dialog_key(dlg, s.key);
        QApplication::processEvents();
        EXPECT_FALSE(list_editing(made_list));
        EXPECT_EQ(told, s.told);
        EXPECT_TRUE(presses.empty());
        EXPECT_TRUE(is_dialog(dlg));
    }
    // Without an edit the keys press the buttons as before.
    set_focus(made_list);
    press_dialog_key(dlg, Qt::Key_Return);
    press_dialog_key(dlg, Qt::Key_Escape);
    EXPECT_EQ(presses, (std::vector<int>{ok_id, cancel_id}));
    destroy_window(dlg);
    unregister_host_class("LabelEditKeysList");
}

}  // namespace
}  // namespace mdr::gui
