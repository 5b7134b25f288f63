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

bool is_traversed(std::uint16_t ref) { return traversed_.find(by_key, ref) != nullptr; }

// The parents of ref not yet walked through, in Link order.
bool offer_parents(std::uint16_t ref, const std::function<bool(std::uint16_t)>& visit) {
    for (auto h = b_.find_first(by_to, ref); h != link_table::npos; h = b_.next_same(by_to, h)) {
        const std::uint16_t parent = b_[h].ref1;
        if (!is_traversed(parent) && !visit(parent)) return false;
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
    if (!offer_parents(ref, visit)) return false;
    std::vector<std::pair<std::uint16_t, link_table::handle>> stack{{ref, b_.find_first(by_to, ref)}};
    while (!stack.empty()) {
        link_table::handle& h = stack.back().second;
        if (h == link_table::npos) {
            stack.pop_back();
            continue;
        }
        const std::uint16_t parent = b_[h].ref1;
        h = b_.next_same(by_to, h);
        if (is_traversed(parent)) continue;
        traversed_.push_back({parent});
        if (!offer_parents(parent, visit)) return false;
        stack.push_back({parent, b_.find_first(by_to, parent)});
    }
    return true;
}

void relayout_cluster_of_object(std::uint16_t ref) {
    traversed_.clear();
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
