// Repainting a moved Object's Links, the upward walk to its ancestors, and the re-layout of
// the cluster it hangs in.
#include "editing/move_follow_ups.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "document/points.h"
#include "document/record_utils.h"
#include "document/records.h"
#include "levels/level_services.h"
#include "shell/hooks.h"

namespace mdr {

namespace {

// Branch - Indent clusters hang inside their parent's layout, so the walk passes them over.
constexpr std::uint16_t branch_indent = 8;
constexpr std::int32_t moved_over_reach = 40;

// traversed_ as one bit per ref, asked twice per Link walked: filled from the table when a
// walk starts and kept in step with it, so the table stays what the layouts read.
class traversed_bits {
public:
    traversed_bits() : bits_(65536, false) {
        for (const ref_row& r : traversed_) bits_[r.ref] = true;
    }
    bool has(std::uint16_t ref) const { return bits_[ref]; }
    void add(std::uint16_t ref) {
        bits_[ref] = true;
        traversed_.push_back({ref});
    }

private:
    std::vector<bool> bits_;
};

// The parents of ref not yet walked through, in Link order.
bool offer_parents(std::uint16_t ref, const traversed_bits& seen, const std::function<bool(std::uint16_t)>& visit) {
    for (auto h = b_.find_first(by_to, ref); h != link_table::npos; h = b_.next_same(by_to, h)) {
        const std::uint16_t parent = b_[h].ref1;
        if (!seen.has(parent) && !visit(parent)) return false;
    }
    return true;
}

}  // namespace

void redraw_object_links(std::uint16_t ref, std::int32_t x, std::int32_t y, repaint_area& area) {
    const object_row* o = j_.find(by_key, ref);
    if (!o) return;
    const rect moved_over{std::min(x, o->x) - moved_over_reach, std::max(y, o->y) + moved_over_reach,
                          std::max(x, o->x) + moved_over_reach, std::min(y, o->y) - moved_over_reach};
    for (const std::size_t end : {by_from, by_to}) {
        for (auto h = b_.find_first(end, ref); h != link_table::npos; h = b_.next_same(end, h)) {
            const link_row& l = b_[h];
            if (!is_document_link(l)) continue;
            area.add_link(l.ref1, l.ref2);
            area.add(moved_over, 0);
        }
    }
}

void redraw_object_links(std::uint16_t ref, std::int32_t x, std::int32_t y) {
    repaint_area area;
    redraw_object_links(ref, x, y, area);
    area.flush();
}

// Each stack entry is an Object being walked through and the next of its incoming Links,
// so every Object resumes its own list where the walk into an earlier parent left it, in
// the order the recursive definition gives.
bool get_ancestor(std::uint16_t ref, const std::function<bool(std::uint16_t)>& visit) {
    traversed_bits seen;
    if (!offer_parents(ref, seen, visit)) return false;
    std::vector<std::pair<std::uint16_t, link_table::handle>> stack{{ref, b_.find_first(by_to, ref)}};
    while (!stack.empty()) {
        link_table::handle& h = stack.back().second;
        if (h == link_table::npos) {
            stack.pop_back();
            continue;
        }
        const std::uint16_t parent = b_[h].ref1;
        h = b_.next_same(by_to, h);
        if (seen.has(parent)) continue;
        seen.add(parent);
        if (!offer_parents(parent, seen, visit)) return false;
        stack.push_back({parent, b_.find_first(by_to, parent)});
    }
    return true;
}

void relayout_cluster_of_object(std::uint16_t ref) {
    // Emptied row by row rather than by clear(), which hands the memory back: the next walk
    // reuses it instead of growing the table and its index again from nothing.
    traversed_.erase_if([](const ref_row&) { return true; });
    traversed_.push_back({ref});
    std::optional<std::pair<std::uint16_t, std::uint16_t>> found;  // the root and its code
    get_ancestor(ref, [&](std::uint16_t ancestor) {
        const std::uint16_t c = get_object_cluster(ancestor).code;
        if (c == 0 || c == branch_indent) return true;
        found.emplace(ancestor, c);
        return false;
    });
    if (found) hooks::shell.layout_cluster_tree(found->first, found->second, ref);
}

}  // namespace mdr
