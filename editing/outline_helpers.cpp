// Scratch outline lines and the climb along Links that gives an outline indent.
#include "editing/outline_helpers.h"

#include <unordered_map>
#include <vector>

#include "document/record_utils.h"
#include "document/records.h"
#include "document/sequence_table.h"

namespace mdr {

ordered_table<temp_str_row> temp_str_;

void add_temp_str(const std::string& text) { temp_str_.push_back({text}); }

std::optional<std::int32_t> climb_parent_links(int mode, std::uint16_t ref, std::int32_t base) {
    if (mode == 2) return 0;
    if (mode == 3) return base;
    if (mode != 0 && mode != 1) return std::nullopt;
    std::unordered_map<std::uint16_t, std::int32_t> place;
    for (const sequence_row& e : obj_seq_) place.try_emplace(e.ref, e.position);
    std::unordered_map<std::uint16_t, std::vector<std::uint16_t>> starts_into;
    for (const link_row& l : b_) starts_into[l.ref2].push_back(l.ref1);
    std::int32_t depth = 0;
    std::uint16_t at = ref;
    // The place falls strictly at every step, so the climb ends within the sequence's length.
    for (;;) {
        auto own = place.find(at);
        auto into = starts_into.find(at);
        if (own == place.end() || into == starts_into.end()) break;
        std::optional<std::uint16_t> parent;
        for (std::uint16_t p : into->second) {
            auto pp = place.find(p);
            if (pp != place.end() && pp->second < own->second) {
                parent = p;
                break;
            }
        }
        if (!parent) break;
        at = *parent;
        depth += mode == 1 ? 1 : (has_cluster_mark(at) ? 1 : 0);
    }
    return depth;
}

}  // namespace mdr
