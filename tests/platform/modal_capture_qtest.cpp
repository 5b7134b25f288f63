// A modal dialog opened while a window holds the mouse (a press that opened it) takes the
// mouse from that window, or the dialog's controls could never be clicked.
#include <gtest/gtest.h>

#include "platform/gui/dialogs.h"
#include "platform/gui/windows.h"

namespace mdr::gui {
namespace {

const control_template choice_controls[] = {
    {ok_id, control_kind::default_button, "OK", 0, 0},
};
const dialog_template choice{905, "Choice", 120, 80, dialog_layout::grid, false, choice_controls};

TEST(ModalCapture, TheDialogTakesTheMouseFromTheWindowThatHeldIt) {
    window_spec desc;
    desc.kind = window_kind::frame;
    desc.rect = {0, 0, 200, 150};
    const window_id view = create_window(desc);
    capture_mouse(view);
    ASSERT_EQ(mouse_capture(), view);
    window_id held_during = view;
    run_modal_dialog(choice, view, [&](window_id d, const event& e) -> result {
        if (e.kind == event_kind::create) {
            post_event(d, event{});
            return 0;
        }
        if (e.kind == event_kind::user) {
            held_during = mouse_capture();
            end_dialog(d, ok_id);
            return 0;
        }
        return std::nullopt;
    });
    EXPECT_EQ(held_during, no_window);
    destroy_window(view);
}

}  // namespace
}  // namespace mdr::gui
