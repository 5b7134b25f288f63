// Many items added at once read back as if added one by one: in their order (sorted in a
// sorted control), a drop-down list keeping no selection, and its edit text untouched.
// Emptying them: an editable combo box keeps its typed text, a list its selection no more,
// and any other control is left alone.
#include "platform/gui/list_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/dialogs.h"

namespace mdr::gui {
namespace {

constexpr int plain_combo = 701;
constexpr int sorted_combo = 702;
constexpr int edit_combo = 703;
constexpr int plain_list = 704;

const control_template list_controls[] = {
    {plain_combo, control_kind::combo_box, "", 0, 0},
    {sorted_combo, control_kind::combo_box, "", 1, 0, 1, 1, false, control_style::sorted},
    {edit_combo, control_kind::combo_box, "", 2, 0, 1, 1, false, control_style::editable},
    {plain_list, control_kind::list_box, "", 3, 0},
};
const dialog_template list_dialog{991, "Lists", 120, 80, dialog_layout::grid, true, list_controls};

TEST(ListItems, ManyItemsReadBackAsAddedOneByOne) {
    const window_id dlg = create_modeless_dialog(list_dialog, no_window, nullptr);
    std::vector<std::string> many;
    for (int i = 999; i >= 0; --i) many.push_back("item " + std::to_string(i));
    for (int id : {plain_combo, edit_combo, plain_list}) {
        add_list_items(dlg, id, many);
        EXPECT_EQ(list_items(dlg, id), many) << id;
    }
    EXPECT_EQ(list_selection(dlg, plain_combo), std::nullopt);
    set_control_text(dlg, edit_combo, "typed");
    add_list_items(dlg, edit_combo, {"more"});
    EXPECT_EQ(get_control_text(dlg, edit_combo), "typed");
    EXPECT_EQ(list_count(dlg, edit_combo), 1001);

    add_list_items(dlg, sorted_combo, {"beta", "Alpha", "gamma"});
    EXPECT_EQ(list_items(dlg, sorted_combo), (std::vector<std::string>{"Alpha", "beta", "gamma"}));
    add_list_items(dlg, sorted_combo, {});
    EXPECT_EQ(list_count(dlg, sorted_combo), 3);
    destroy_window(dlg);
}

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
