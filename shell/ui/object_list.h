// The lines of the list boxes that show one line per Object: the ID in a column of 20
// characters, then the Ref.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mdr {

struct object_list_item {
    std::string text;
    std::uint16_t ref = 0;
};

// One item for every Object of the document, in table order.
std::vector<object_list_item> enum_object_list_items();

// The 0-based position of Object ref's item among items; 0 for ref 0, and 0 when the
// Object or its item is not there.
int find_object_list_index(std::uint16_t ref, const std::vector<std::string>& items);

}  // namespace mdr
