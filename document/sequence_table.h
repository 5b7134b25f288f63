// The computed sequence of Objects, one row per entry in sequence order. The Sequencer
// computes it; the document store reads it for lookups, renumbering and exports. Never saved.
#pragma once

#include <cstdint>
#include <string>

#include "platform/tables/ordered_table.h"

namespace mdr {

struct sequence_row {
    std::uint16_t ref = 0;
    std::int32_t position = 0;  // the entry's sequence number
    std::int32_t n = 0;
    std::string label;
    std::string text;
};

extern ordered_table<sequence_row> obj_seq_;

}  // namespace mdr
