// Where the Smart Sequence finds the tree to bridge to from a leaf: the root and isolated
// Objects kept in buckets by level and position, and the ancestry of every Object, so that
// a target search looks only near the leaf and rarely walks the Links.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace mdr {

// The ancestry of the Objects over every Link (whatever its bits, as has_link_path walks
// them), in union-find sets. A set whose Objects each have one incoming Link, up to one
// Object with none, is a chain of single parents: only that top Object, of those without
// incoming Links, reaches any of its members. Sets with several parents or a cycle are
// marked unknown, and reach() leaves them to the walk. Near-constant time per call.
class link_ancestry {
public:
    // Over the Link table as it stands.
    void build();
    // Takes in a Link added since.
    void add_link(std::uint16_t from, std::uint16_t to);
    // Whether a chain of Links leads from `from` to `to` (from != to); none when the sets
    // cannot tell.
    std::optional<bool> reaches(std::uint16_t from, std::uint16_t to);

private:
    static constexpr std::int32_t unknown = -1;
    static constexpr std::int32_t pending = -2;
    std::uint32_t find(std::uint32_t r);
    void unite(std::uint16_t child, std::uint16_t parent);
    std::vector<std::uint32_t> parent_;
    std::vector<std::uint32_t> size_;
    std::vector<std::int32_t> incoming_;
    std::vector<std::int32_t> top_;  // per set representative: its top Object, unknown or pending
};

// The bridge targets still free: Objects without a counting incoming Link and without the
// NoSeq indicator, bucketed by level and by squares of the bridging distance.
class bridge_targets {
public:
    // Over the object and Link tables as they stand; distance D = 300 + 50 * parameter 317.
    explicit bridge_targets(std::int64_t distance);
    // The target of ref at (level, x, y): the candidate with the smallest vertical distance,
    // ties to the Ref whose digits are smallest as text. Candidates lie on ref's level within
    // D in X and Y (strictly), are neither start nor ref, have no Link with ref, and no chain
    // of Links leads from them to ref. O(candidates within D).
    std::optional<std::uint16_t> nearest(std::uint16_t start, std::uint16_t ref, std::int32_t level, std::int32_t x,
                                         std::int32_t y);
    // The Temporary Link from -> to has been drawn: to is taken out of the targets.
    void linked(std::uint16_t from, std::uint16_t to);

private:
    struct cell_key {
        std::int32_t level;
        std::int64_t cx;
        std::int64_t cy;
        bool operator==(const cell_key&) const = default;
    };
    struct cell_hash {
        std::size_t operator()(const cell_key& k) const;
    };
    std::int64_t cell_of(std::int64_t v) const;
    std::int64_t distance_;
    std::unordered_map<cell_key, std::vector<std::uint16_t>, cell_hash> cells_;
    std::vector<char> free_;  // per Ref: still a target
    link_ancestry ancestry_;
};

}  // namespace mdr
