// Marking the Links of an Object and the Objects reachable along Links.
#include "editing/link_marking.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "document/records.h"
#include "shell/selection.h"
#include "shell/state_tables.h"

namespace mdr {

namespace {

// The walk keeps its own stack rather than recursing, so a chain of any length cannot
// overflow the call stack; it marks the same Objects in the same order as the recursive
// walk, since each Object resumes its own list of Links where it left off.
void mark_along_links(std::uint16_t from, bool outgoing) {
    std::unordered_map<std::uint16_t, std::vector<std::uint16_t>> next_of;
    for (const link_row& l : b_) {
        const std::uint16_t start = outgoing ? l.ref1 : l.ref2;
        const std::uint16_t end = outgoing ? l.ref2 : l.ref1;
        next_of[start].push_back(end);
    }
    std::vector<std::pair<std::uint16_t, std::size_t>> stack{{from, 0}};
    while (!stack.empty()) {
        auto& [at, index] = stack.back();
        auto it = next_of.find(at);
        if (it == next_of.end() || index >= it->second.size()) {
            stack.pop_back();
            continue;
        }
        const std::uint16_t next = it->second[index++];
        if (is_object_marked(next) || !j_.find(by_key, next)) continue;
        mark_object(next);
        stack.push_back({next, 0});
    }
}

}  // namespace

void mark_links_of_object(std::uint16_t ref) {
    for (const link_row& l : b_)
        if (l.ref1 == ref) mark_link(ref, l.ref2);
    for (const link_row& l : b_)
        if (l.ref2 == ref && l.ref1 != ref) mark_link(l.ref1, ref);
}

void mark_effects_if(int flag, std::uint16_t ref) {
    if (flag == 1) mark_along_links(ref, true);
}

void mark_causes_if(int flag, std::uint16_t ref) {
    if (flag == 1) mark_along_links(ref, false);
}

}  // namespace mdr
