// Two helpers of the numbered outline text: the scratch lines temp_str_, and the indent
// depth of an Object found by climbing Links back towards earlier Objects of the sequence.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/tables/ordered_table.h"

namespace mdr {

struct temp_str_row {
    std::string text;
};
// Scratch lines in the order added; the outline builder reads and empties it. View state.
extern ordered_table<temp_str_row> temp_str_;

void add_temp_str(std::string text);

// The indent depth of ref for indenting basis mode: 0 the cluster-marked Objects met on the
// climb, 1 the steps of the climb, 2 none (0), 3 base. None for any other mode. A climb step
// goes from an Object to the start of the first Link into it (table order) whose start
// comes earlier in the sequence; both must be in the sequence. O(Links + sequence) a call:
// a caller that climbs from many Objects makes one climb_index instead.
std::optional<std::int32_t> climb_parent_links(int mode, std::uint16_t ref, std::int32_t base);

// The climb's parents found once for a whole outline run, with the depths already climbed,
// so that a run over the sequence costs O(Links + sequence) even on a long chain. Valid
// while obj_seq_, the Links and the cluster marks stay as they were when it was made.
// Refs are 16 bits wide, so flat tables by ref stand in for maps: a long chain's climb
// then costs no node allocation and no hashing per Object.
struct climb_index {
    static constexpr std::int32_t none = -1;
    std::vector<std::int32_t> parent;    // the parent's ref, or none
    std::vector<std::int32_t> depth[2];  // by mode 0 and 1; none while not climbed
};
climb_index make_climb_index();
std::optional<std::int32_t> climb_parent_links(climb_index& index, int mode, std::uint16_t ref, std::int32_t base);

}  // namespace mdr
