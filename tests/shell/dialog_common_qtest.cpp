// Dialogs opened through the common hooks register while open, reopen where they were
// closed (the Icon Browser excepted) and as extended as they were; the one-control
// routines act on real controls.
#include "shell/ui/dialog_common.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/dialogs.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "shell/state/state_tables.h"
#include "support/reset_hooks.h"

namespace mdr {
namespace {

// Small real dialogs are opened through one shared handler that calls the create and destroy
// hooks, and the tests then look at the state tables and the screen. Closing a dialog writes its
// place and extension, and opening the same id again reads them, so most tests open, change,
// destroy and reopen. The tables are global, which is why the fixture empties them around each
// test. The last test uses the same dialog as a host for the routines that act on single controls.
constexpr int more_button = 300, wide_label = 301, list = 302;

// The check boxes need consecutive ids because a mask is spread over them bit by bit, and the list
// must be multi-select so that two separate items can be chosen at once.
const gui::control_template controls[] = {
    {gui::ok_id, gui::control_kind::default_button, "OK", 0, 0},
    {more_button, gui::control_kind::button, ">>", 0, 1},
    {wide_label, gui::control_kind::static_text, "More", 0, 2},
    {list, gui::control_kind::list_box, "", 1, 0, 1, 3, true, gui::control_style::multi_select},
    {2001, gui::control_kind::check_box, "a", 2, 0},
    {2002, gui::control_kind::check_box, "b", 2, 1},
    {2003, gui::control_kind::check_box, "c", 2, 2},
    {2004, gui::control_kind::check_box, "d", 3, 0},
};

// Only the id varies, so dialogs opened with the same id share what was saved and others do not.
gui::dialog_template template_of(int id) { return {id, "Hooked", 200, 120, gui::dialog_layout::grid, true, controls}; }

// A dialog handler as the program's dialogs write it: hooks at create and destroy, and the
// ">>" button toggling the extension.
window_id open_hooked(int dialog_id, int kind = 1) {
    // The id and kind are captured by value because the handler goes on running after open_hooked
    // has returned.
    return gui::create_modeless_dialog(template_of(dialog_id), no_window, [dialog_id, kind](window_id d, const gui::event& e) -> gui::result {
        switch (e.kind) {
        case gui::event_kind::create:
            dialog_open_hook(d, dialog_id, kind);
            restore_dialog_extension(d, dialog_id, more_button);
            return 0;
        case gui::event_kind::destroy: dialog_close_hook(d); return 0;
        case gui::event_kind::control:
            // An empty result marks an event that this handler does not deal with.
            if (e.control_id != more_button) return std::nullopt;
            toggle_dialog_extension(d, more_button, 20, wide_label, 60);
            return 0;
        default: return std::nullopt;
        }
    });
}

class DialogHooks : public testing::Test {
protected:
    void SetUp() override {
        clear_state_tables();
        // A row left here would move the next dialog away from its template position.
        dlg_rect_.clear();
    }
    void TearDown() override {
        // The last test replaces a hook and an output function, and later tests must not run with
        // its versions.
        testing_support::reset_all_hooks();
        dlg_rect_.clear();
        clear_state_tables();
    }
};

TEST_F(DialogHooks, ModelessDialogReopensWhereItWasClosed) {
    window_id d = open_hooked(5001);
    ASSERT_TRUE(gui::is_dialog(d));
    ASSERT_EQ(modelessdlg_inst_.size(), 1u);
    EXPECT_EQ(modelessdlg_inst_.begin()->win, d);
    // Pending events are processed first so that the window is in its final place when it is
    // measured.
    gui::process_pending_events();
    const gui::screen_rect placed = gui::dialog_client_on_screen(d);
    ASSERT_FALSE(placed.left == 300 && placed.top == 200);  // else the test proves nothing
    gui::move_dialog_client(d, 300, 200);
    gui::process_pending_events();
    gui::destroy_window(d);
    EXPECT_TRUE(modelessdlg_inst_.empty());
    // The table was empty at the start, so this row was written by closing the dialog.
    ASSERT_EQ(dlg_rect_.size(), 1u);
    EXPECT_EQ(dlg_rect_.begin()->kind, 1);

    window_id again = open_hooked(5001);
    gui::process_pending_events();
    // The dialog was not moved this time, so (300, 200) can only come from the saved row.
    const gui::screen_rect c = gui::dialog_client_on_screen(again);
    EXPECT_EQ(c.left, 300);
    EXPECT_EQ(c.top, 200);
    gui::destroy_window(again);
}

TEST_F(DialogHooks, IconBrowserIsRecordedButOpensWhereItsTemplatePutsIt) {
    window_id d = open_hooked(icon_browser_dialog_id);
    gui::process_pending_events();
    const gui::screen_rect first = gui::dialog_client_on_screen(d);
    gui::move_dialog_client(d, first.left + 37, first.top + 23);
    gui::destroy_window(d);
    ASSERT_EQ(dlg_rect_.size(), 1u);
    // The place is saved for this dialog as for others; only the reopening below leaves it unused.
    EXPECT_EQ(dlg_rect_.begin()->x, first.left + 37);

    window_id again = open_hooked(icon_browser_dialog_id);
    gui::process_pending_events();
    EXPECT_EQ(gui::dialog_client_on_screen(again).left, first.left);
    gui::destroy_window(again);
}

TEST_F(DialogHooks, RegistersModalAndModelessAndIgnoresOtherWindows) {
    // All four are created as modeless windows; the kind given to the hook alone picks the table:
    // 1 modeless, 0 modal, and 7 neither.
    window_id a = open_hooked(5002, 1), b = open_hooked(5003, 1), m = open_hooked(5004, 0), x = open_hooked(5005, 7);
    ASSERT_EQ(modelessdlg_inst_.size(), 2u);
    EXPECT_EQ(modelessdlg_inst_.begin()->win, b);  // newest first
    ASSERT_EQ(modaldlg_inst_.size(), 1u);
    EXPECT_EQ(find_dialog_id(m)->dialog_id, 5004);
    EXPECT_EQ(find_dialog_id(m)->modeless, 0);
    EXPECT_FALSE(find_dialog_id(x));
    for (window_id w : {a, b, m, x}) gui::destroy_window(w);
    EXPECT_TRUE(modelessdlg_inst_.empty());
    EXPECT_TRUE(modaldlg_inst_.empty());
    EXPECT_EQ(dlg_rect_.size(), 3u);  // the unregistered one leaves no row
}

TEST_F(DialogHooks, ClosedExtendedReopensExtended) {
    window_id d = open_hooked(5006);
    EXPECT_EQ(gui::get_control_text(d, more_button), ">>");
    gui::click_control(d, more_button);
    EXPECT_EQ(gui::get_control_text(d, more_button), "<<");
    gui::destroy_window(d);
    // The state is saved under the dialog's id and can be asked for while no such dialog is open.
    EXPECT_EQ(saved_extension_state(5006), 1);
    window_id again = open_hooked(5006);
    EXPECT_EQ(gui::get_control_text(again, more_button), "<<");
    // The second click folds the dialog again, so closing must overwrite the saved 1 with 0.
    gui::click_control(again, more_button);
    gui::destroy_window(again);
    EXPECT_EQ(saved_extension_state(5006), 0);
}

TEST_F(DialogHooks, OneControlRoutines) {
    window_id d = open_hooked(5007);
    // Mask 5 is binary 0101: bits 0 and 2 check 2001 and 2003, while 2002 and 2004 stay clear.
    set_check_boxes_from_mask(d, 2001, 5, 2001, 2004);
    EXPECT_EQ(get_check_state(d, 2001), 1);
    EXPECT_EQ(get_check_state(d, 2002), 0);
    EXPECT_EQ(get_check_state(d, 2003), 1);
    EXPECT_EQ(get_check_state(d, 2004), 0);

    std::vector<std::string> copied;
    // The function holds `copied` by reference, so it may be called only while this test is
    // running.
    seams::user_output.put_clipboard_text = [&](const std::string& t) { copied.push_back(t); };
    for (const char* item : {"a", "b", "c"}) gui::add_list_item(d, list, item);
    EXPECT_EQ(get_list_selection(d, list), 0);
    // With nothing selected the whole list is copied; once items are selected, only those are.
    // Lines are joined by CR LF with none after the last.
    copy_list_box_to_clipboard(d, list);
    gui::select_list_item(d, list, 0, true);
    gui::select_list_item(d, list, 2, true);
    copy_list_box_to_clipboard(d, list);
    EXPECT_EQ(copied, (std::vector<std::string>{"a\r\nb\r\nc", "a\r\nc"}));

    // Level 3 alone counts as locked, so the two calls below take opposite branches.
    hooks::shell.check_level_lock = [](int level, bool) { return level == 3; };
    enable_ok_unless_locked(d, 3);
    EXPECT_FALSE(gui::is_control_enabled(d, gui::ok_id));
    // The routine also enables OK again; it does not merely disable it.
    enable_ok_unless_locked(d, 2);
    EXPECT_TRUE(gui::is_control_enabled(d, gui::ok_id));
    // The value 2 disables the control, so the argument is not a plain true or false.
    enable_dialog_control(d, 2002, 2);
    EXPECT_FALSE(gui::is_control_enabled(d, 2002));
    gui::destroy_window(d);
}

}  // namespace
}  // namespace mdr
