// Scratch outline lines and the climb along Links that gives an outline indent.
#include "levels/outline_helpers.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "document/record_utils.h"
#include "document/records.h"
#include "document/sequence_table.h"

namespace mdr {

ordered_table<temp_str_row> temp_str_;

void add_temp_str(std::string text) { temp_str_.push_back({std::move(text)}); }

std::optional<std::int32_t> climb_parent_links(int mode, std::uint16_t ref, std::int32_t base) {
    // Only the climbing modes need the Links.
    climb_index index = mode == 0 || mode == 1 ? make_climb_index() : climb_index{};
    return climb_parent_links(index, mode, ref, base);
}

climb_index make_climb_index() {
    std::unordered_map<std::uint16_t, std::int32_t> place;
    place.reserve(obj_seq_.size());
    for (const sequence_row& e : obj_seq_) place.try_emplace(e.ref, e.position);
    climb_index index;
    // Every Link counts, Temporary ones and those the layouts skip included; the first in
    // table order from an earlier entry is the parent.
    for (const link_row& l : b_) {
        if (index.parent.contains(l.ref2)) continue;
        auto own = place.find(l.ref2);
        auto from = place.find(l.ref1);
        if (own == place.end() || from == place.end() || from->second >= own->second) continue;
        index.parent.emplace(l.ref2, l.ref1);
    }
    return index;
}

std::optional<std::int32_t> climb_parent_links(climb_index& index, int mode, std::uint16_t ref, std::int32_t base) {
    if (mode == 2) return 0;
    if (mode == 3) return base;
    if (mode != 0 && mode != 1) return std::nullopt;
    auto& known = index.depth[mode];
    // Up to the first Object whose depth is known or that has no parent; the place falls
    // strictly at every step, so the climb ends within the sequence's length.
    std::vector<std::uint16_t> path;
    std::uint16_t at = ref;
    std::int32_t depth = 0;
    for (;;) {
        if (auto k = known.find(at); k != known.end()) {
            depth = k->second;
            break;
        }
        auto p = index.parent.find(at);
        if (p == index.parent.end()) {
            known.emplace(at, 0);
            break;
        }
        path.push_back(at);
        at = p->second;
    }
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        const std::uint16_t parent = index.parent.at(*it);
        depth += mode == 1 ? 1 : (has_cluster_mark(parent) ? 1 : 0);
        known.emplace(*it, depth);
    }
    return depth;
}

}  // namespace mdr
