// The computed sequence of Objects, one row per entry in sequence order. The Sequencer
// computes it; the document store reads it for lookups, renumbering and exports. Never saved.
#pragma once

#include <cstdint>
#include <optional>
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

// The label of sequence place n: the number with one blank before and one after.
std::string make_seq_token(std::int32_t n);

// One step of a sequencing method: with skip 0, Object ref (text its ID) takes place n at
// the front of obj_seq_ and the next free place is n + 1; with skip 1 it takes no place and
// n stays free. None, with nothing added, for any other skip.
std::optional<std::int32_t> add_obj_seq_entry(int skip, std::uint16_t ref, const std::string& text, std::int32_t n);

}  // namespace mdr
