// The list pick: a dialog that offers a list and answers the item the user chose, with a
// caption the caller gives ("Select ID", "Select Answer", ...).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/gui/window_id.h"

namespace mdr {

constexpr int list_select_dialog_id = 10005;

// The dialog's control ids.
namespace list_select_ctl {
constexpr int chosen_text = 10006;
constexpr int item_list = 10007;
}  // namespace list_select_ctl

struct list_choice {
    int index = 0;     // 0-based position of the chosen item
    std::string text;  // its text
};

// Shows items with the item at initial chosen; the choice on OK, none on Cancel. With no
// item to choose, OK answers none too.
std::optional<list_choice> select_from_list(int initial, const std::vector<std::string>& items,
                                            const std::string& caption, window_id parent);

}  // namespace mdr
