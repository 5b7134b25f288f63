// Emptying the items of a list box or combo box: an editable combo box keeps its typed
// text, a list its selection no more, and any other control is left alone.
#include "platform/gui/list_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/dialogs.h"

namespace mdr::gui {
namespace {

const control_template choice_controls[] = {
    {101, control_kind::combo_box, "", 0, 0, 1, 1, false, control_style::editable},
    {102, control_kind::list_box, "", 1, 0},
    {ok_id, control_kind::default_button, "OK", 2, 0},
};
const dialog_template choice{906, "Choice", 120, 80, dialog_layout::grid, false, choice_controls};

TEST(ListItems, ClearEmptiesCombosAndListsAlike) {
    run_modal_dialog(choice, no_window, [&](window_id d, const event& e) -> result {
        if (e.kind != event_kind::create) return std::nullopt;
        for (int id : {101, 102}) {
            add_list_item(d, id, "one");
            add_list_item(d, id, "two");
            set_list_selection(d, id, 1);
        }
        set_control_text(d, 101, "typed");
        clear_list_items(d, 101);
        clear_list_items(d, 102);
        clear_list_items(d, ok_id);  // not a list: nothing
        EXPECT_EQ(list_count(d, 101), 0);
        EXPECT_EQ(list_count(d, 102), 0);
        EXPECT_EQ(list_selection(d, 102), std::nullopt);
        EXPECT_EQ(get_control_text(d, 101), "typed");
        add_list_item(d, 101, "three");
        EXPECT_EQ(list_items(d, 101), std::vector<std::string>{"three"});
        end_dialog(d, ok_id);
        return 0;
    });
}

}  // namespace
}  // namespace mdr::gui
