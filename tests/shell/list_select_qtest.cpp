// The list pick answers the chosen item on OK and nothing on Cancel, and shows the chosen
// item's text above the list as the selection moves.
#include "shell/ui/list_select.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/gui/dialogs.h"
#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"
#include "support/modal_driver.h"

namespace mdr {
namespace {

class ListSelect : public testing::Test {
protected:
    testing_support::modal_driver driver;

    void SetUp() override { clear_state_tables(); }
    void TearDown() override { clear_state_tables(); }
    std::optional<list_choice> pick(int initial, std::function<void(window_id)> actions) {
        return driver.run(list_select_dialog_id, std::move(actions), [initial] {
            return select_from_list(initial, {"alpha", "beta", "gamma"}, "Select ID", no_window);
        });
    }
};

TEST_F(ListSelect, OkAnswersTheChosenItemAndCancelNothing) {
    const std::optional<list_choice> chosen = pick(1, [](window_id dlg) {
        EXPECT_EQ(gui::get_control_text(dlg, 10006), "beta");
        gui::set_list_selection(dlg, 10007, 2);
        gui::event e;
        e.kind = gui::event_kind::control;
        e.control_id = 10007;
        gui::send_event(dlg, e);  // the list tells of the new selection
        EXPECT_EQ(gui::get_control_text(dlg, 10006), "gamma");
        gui::click_control(dlg, gui::ok_id);
    });
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->index, 2);
    EXPECT_EQ(chosen->text, "gamma");
    EXPECT_FALSE(pick(0, [](window_id dlg) { gui::click_control(dlg, gui::cancel_id); }));
}

}  // namespace
}  // namespace mdr
