// Scratch outline lines and the climb along Links that gives an outline indent.
#include "levels/outline_helpers.h"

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
    constexpr std::size_t refs = std::size_t{1} << 16;
    std::vector<std::int32_t> place(refs);
    std::vector<bool> placed(refs);
    for (const sequence_row& e : obj_seq_)
        if (!placed[e.ref]) {
            placed[e.ref] = true;
            place[e.ref] = e.position;
        }
    climb_index index;
    index.parent.assign(refs, climb_index::none);
    for (auto& d : index.depth) d.assign(refs, climb_index::none);
    // Every Link counts, Temporary ones and those the layouts skip included; the first in
    // table order from an earlier entry is the parent.
    for (const link_row& l : b_) {
        if (index.parent[l.ref2] != climb_index::none) continue;
        if (!placed[l.ref2] || !placed[l.ref1] || place[l.ref1] >= place[l.ref2]) continue;
        index.parent[l.ref2] = l.ref1;
    }
    return index;
}

std::optional<std::int32_t> climb_parent_links(climb_index& index, int mode, std::uint16_t ref, std::int32_t base) {
    if (mode == 2) return 0;
    if (mode == 3) return base;
    if (mode != 0 && mode != 1) return std::nullopt;
    std::vector<std::int32_t>& known = index.depth[mode];
    // Up to the first Object whose depth is known or that has no parent; the place falls
    // strictly at every step, so the climb ends within the sequence's length.
    std::vector<std::uint16_t> path;
    std::uint16_t at = ref;
    std::int32_t depth = 0;
    for (;;) {
        if (known[at] != climb_index::none) {
            depth = known[at];
            break;
        }
        const std::int32_t p = index.parent[at];
        if (p == climb_index::none) {
            known[at] = 0;
            break;
        }
        path.push_back(at);
        at = static_cast<std::uint16_t>(p);
    }
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        const auto parent = static_cast<std::uint16_t>(index.parent[*it]);
        depth += mode == 1 ? 1 : (has_cluster_mark(parent) ? 1 : 0);
        known[*it] = depth;
    }
    return depth;
}

}  // namespace mdr
