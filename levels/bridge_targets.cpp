// The Smart Sequence's target search: buckets of free targets near a leaf, and the
// ancestry sets that answer "does a chain of Links lead from C to the leaf" without a walk.
#include "levels/bridge_targets.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string_view>

#include "document/entities.h"
#include "document/record_bits.h"
#include "document/records.h"
#include "levels/smart_sequence.h"
#include "shell/state/link_marking.h"

namespace mdr {

namespace {

constexpr std::size_t ref_count = 65536;

// The vertical distances whose key, |dY| + 10000 in five digits, stays below "32000 ",
// the bound no target may reach.
constexpr std::int64_t vertical_limit = 22000;

std::string_view ref_digits(std::uint16_t ref, char (&buf)[8]) {
    auto end = std::to_chars(buf, buf + sizeof buf, ref).ptr;
    return {buf, static_cast<std::size_t>(end - buf)};
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Ancestry

void link_ancestry::build() {
    parent_.resize(ref_count);
    size_.assign(ref_count, 1);
    incoming_.assign(ref_count, 0);
    for (std::uint32_t r = 0; r < ref_count; ++r) parent_[r] = r;
    for (const link_row& l : b_) ++incoming_[l.ref2];
    top_.resize(ref_count);
    for (std::uint32_t r = 0; r < ref_count; ++r)
        top_[r] = incoming_[r] == 0 ? static_cast<std::int32_t>(r) : incoming_[r] == 1 ? pending : unknown;
    for (const link_row& l : b_)
        if (incoming_[l.ref2] == 1) unite(l.ref2, l.ref1);
}

std::uint32_t link_ancestry::find(std::uint32_t r) {
    std::uint32_t root = r;
    while (parent_[root] != root) root = parent_[root];
    while (parent_[r] != root) {
        const std::uint32_t up = parent_[r];
        parent_[r] = root;
        r = up;
    }
    return root;
}

// child's one incoming Link comes from parent: child's set (whose top is still to come,
// child being its highest member) joins parent's and takes its top; a cycle is unknown, and
// so stays a set that no longer told its chains apart, whichever set it joins.
void link_ancestry::unite(std::uint16_t child, std::uint16_t parent) {
    std::uint32_t a = find(child);
    std::uint32_t b = find(parent);
    std::int32_t top = a == b || top_[a] == unknown ? unknown : top_[b];
    if (a != b) {
        if (size_[a] > size_[b]) std::swap(a, b);
        parent_[a] = b;
        size_[b] += size_[a];
    }
    top_[b] = top;
}

void link_ancestry::add_link(std::uint16_t from, std::uint16_t to) {
    if (parent_.empty()) return;
    if (++incoming_[to] == 1) {
        // to was the top of its own set.
        unite(to, from);
        return;
    }
    // A second parent: the set no longer tells its chains apart.
    top_[find(to)] = unknown;
}

std::optional<bool> link_ancestry::reaches(std::uint16_t from, std::uint16_t to) {
    if (parent_.empty() || incoming_[from] != 0) return std::nullopt;
    const std::int32_t top = top_[find(to)];
    if (top < 0) return std::nullopt;
    return top == from;
}

// ---------------------------------------------------------------- [SECTION] Targets

std::size_t bridge_targets::cell_hash::operator()(const cell_key& k) const {
    std::uint64_t h = static_cast<std::uint32_t>(k.level);
    h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(k.cx);
    h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(k.cy);
    return static_cast<std::size_t>(h ^ (h >> 29));
}

std::int64_t bridge_targets::cell_of(std::int64_t v) const {
    // Floor division, so that the cells on both sides of 0 are the same size.
    std::int64_t q = v / distance_;
    if (v % distance_ != 0 && v < 0) --q;
    return q;
}

bridge_targets::bridge_targets(std::int64_t distance) : distance_(distance), free_(ref_count, 0) {
    if (distance_ <= 0) return;
    ancestry_.build();
    for (const object_row& o : j_) {
        if ((o.style & object_style::no_seq) != 0 || has_incoming_link(o.ref)) continue;
        free_[o.ref] = 1;
        cells_[{o.level, cell_of(o.x), cell_of(o.y)}].push_back(o.ref);
    }
}

void bridge_targets::linked(std::uint16_t from, std::uint16_t to) {
    free_[to] = 0;
    ancestry_.add_link(from, to);
}

std::optional<std::uint16_t> bridge_targets::nearest(std::uint16_t start, std::uint16_t ref, std::int32_t level,
                                                     std::int32_t x, std::int32_t y) {
    if (distance_ <= 0) return std::nullopt;
    struct candidate {
        std::int64_t dy;
        std::uint16_t ref;
    };
    std::vector<candidate> found;
    const std::int64_t x0 = x, y0 = y;
    for (std::int64_t cx = cell_of(x0 - distance_ + 1); cx <= cell_of(x0 + distance_ - 1); ++cx) {
        for (std::int64_t cy = cell_of(y0 - distance_ + 1); cy <= cell_of(y0 + distance_ - 1); ++cy) {
            auto it = cells_.find({level, cx, cy});
            if (it == cells_.end()) continue;
            for (std::uint16_t c : it->second) {
                if (!free_[c] || c == start || c == ref) continue;
                const object_row* o = find_object(c);
                if (!o) continue;
                const std::int64_t dx = std::abs(std::int64_t{o->x} - x0);
                const std::int64_t dy = std::abs(std::int64_t{o->y} - y0);
                if (dx >= distance_ || dy >= distance_ || dy >= vertical_limit) continue;
                // A Link either way already joins them; a second row for one pair would break
                // the pair's key.
                if (find_link(c, ref) || find_link(ref, c)) continue;
                found.push_back({dy, c});
            }
        }
    }
    std::sort(found.begin(), found.end(), [](const candidate& a, const candidate& b) {
        if (a.dy != b.dy) return a.dy < b.dy;
        char ba[8], bb[8];
        return ref_digits(a.ref, ba) < ref_digits(b.ref, bb);
    });
    // The nearest one that does not lead back to ref; the walk only where the sets cannot tell.
    for (const candidate& c : found) {
        std::optional<bool> known = ancestry_.reaches(c.ref, ref);
        const bool leads_back = known ? *known : has_link_path(c.ref, ref, {});
        if (!leads_back) return c.ref;
    }
    return std::nullopt;
}

}  // namespace mdr
