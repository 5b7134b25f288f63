// Two helpers of the numbered outline text: the scratch lines temp_str_, and the indent
// depth of an Object found by climbing Links back towards earlier Objects of the sequence.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/tables/ordered_table.h"

namespace mdr {

struct temp_str_row {
    std::string text;
};
// Scratch lines in the order added; the outline builder reads and empties it. View state.
extern ordered_table<temp_str_row> temp_str_;

void add_temp_str(const std::string& text);

// The indent depth of ref for indenting basis mode: 0 the cluster-marked Objects met on the
// climb, 1 the steps of the climb, 2 none (0), 3 base. None for any other mode. A climb step
// goes from an Object to the start of the first Link into it (table order) whose start
// comes earlier in the sequence; both must be in the sequence. O(Links + sequence).
std::optional<std::int32_t> climb_parent_links(int mode, std::uint16_t ref, std::int32_t base);

}  // namespace mdr
