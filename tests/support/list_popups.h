// The list popup a choice of actions was shown as, read back from the popup record: the
// Object and the action code it keeps, the items as the menu shows them, top first, and
// the id of the first (top) item.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/state/state_tables.h"

namespace mdr::testing_support {

struct list_popup {
    std::uint16_t ref;
    int code;
    std::vector<std::string> items;
    int first_id;
    friend bool operator==(const list_popup&, const list_popup&) = default;
};

inline std::vector<list_popup> recorded_list_popups() {
    std::vector<list_popup> out;
    for (const popup_row& r : popup_menu_inst_)
        out.push_back({static_cast<std::uint16_t>(r.int1), r.int2, r.texts, r.menu_id});
    return out;
}

}  // namespace mdr::testing_support
