// The what's-this table: which note of whats_this.txt each dialog control has.
#pragma once

#include <span>

namespace mdr {

struct idh_row {
    int control_id;
    int context;  // a context number of whats_this.txt
};

// Searched in order; the first row of an id counts.
extern const std::span<const idh_row> idh_;

}  // namespace mdr
