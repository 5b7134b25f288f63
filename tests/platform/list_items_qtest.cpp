// Many items added at once read back as if added one by one: in their order (sorted in a
// sorted control), a drop-down list keeping no selection, and its edit text untouched.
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

}  // namespace
}  // namespace mdr::gui
