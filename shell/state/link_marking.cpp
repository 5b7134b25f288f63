// Marking the Links of an Object and the Objects reachable along Links.
#include "shell/state/link_marking.h"

#include <bitset>
#include <memory>
#include <utility>
#include <vector>

#include "document/records.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"

namespace mdr {

namespace {

// The walk keeps its own stack rather than recursing, so a chain of any length cannot
// overflow the call stack; it marks the same Objects in the same order as the recursive
// walk, since each Object resumes its own list of Links where it left off.
void mark_along_links(std::uint16_t from, bool outgoing) {
    const std::size_t by_start = outgoing ? by_from : by_to;
    const auto far_end = [outgoing](const link_row& l) { return outgoing ? l.ref2 : l.ref1; };
    // Each entry: an Object and the next of its Links to follow.
    std::vector<std::pair<std::uint16_t, link_table::handle>> stack{{from, b_.find_first(by_start, from)}};
    while (!stack.empty()) {
        auto& [at, h] = stack.back();
        if (h == link_table::npos) {
            stack.pop_back();
            continue;
        }
        const std::uint16_t next = far_end(b_[h]);
        h = b_.next_same(by_start, h);
        if (is_object_marked(next) || !j_.find(by_key, next)) continue;
        mark_object(next);
        stack.push_back({next, b_.find_first(by_start, next)});
    }
}

}  // namespace

bool has_link_path(std::uint16_t from, std::uint16_t to, std::span<const std::uint16_t> path) {
    if (from == to) return true;
    // One visited set for every chain: an Object that led nowhere the first time leads
    // nowhere by another chain either, since the Objects to avoid stay the same.
    auto entered = std::make_unique<std::bitset<65536>>();
    for (const std::uint16_t p : path) entered->set(p);
    entered->set(from);
    std::vector<std::uint16_t> stack{from};
    while (!stack.empty()) {
        const std::uint16_t at = stack.back();
        stack.pop_back();
        for (auto h = b_.find_first(by_from, at); h != link_table::npos; h = b_.next_same(by_from, h)) {
            const std::uint16_t next = b_[h].ref2;
            if (entered->test(next)) continue;
            if (next == to) return true;
            entered->set(next);
            stack.push_back(next);
        }
    }
    return false;
}

void mark_links_of_object(std::uint16_t ref) {
    for (auto h = b_.find_first(by_from, ref); h != link_table::npos; h = b_.next_same(by_from, h)) mark_link(ref, b_[h].ref2);
    for (auto h = b_.find_first(by_to, ref); h != link_table::npos; h = b_.next_same(by_to, h))
        if (b_[h].ref1 != ref) mark_link(b_[h].ref1, ref);
}

bool has_link(std::uint16_t ref) {
    return b_.find_first(by_from, ref) != link_table::npos || b_.find_first(by_to, ref) != link_table::npos;
}

void mark_effects_if(int flag, std::uint16_t ref) {
    if (flag == 1) mark_along_links(ref, true);
}

void mark_causes_if(int flag, std::uint16_t ref) {
    if (flag == 1) mark_along_links(ref, false);
}

}  // namespace mdr
