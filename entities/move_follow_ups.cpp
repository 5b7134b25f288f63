// Repainting a moved Object's Links, the upward walk to its ancestors, and the re-layout of
// the cluster it hangs in.
#include "entities/move_follow_ups.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "document/entities.h"
#include "document/points.h"
#include "document/record_utils.h"
#include "document/records.h"
#include "shell/hooks.h"
#include "viewport/invalidation.h"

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

// The parents of every Object being walked through, each Object's in Link order, stacked
// as the walk goes up: an Object's Links are read once, when its parents are offered, and
// its list is dropped when the walk comes back down from it.
struct parent_stack {
    struct frame {
        std::size_t begin, next;
    };
    std::vector<std::uint16_t> parents;
    std::vector<frame> frames;

    // Offers the parents of ref not yet walked through and stacks them all; false when
    // visit stopped the walk.
    bool enter(std::uint16_t ref, const traversed_bits& seen, const std::function<bool(std::uint16_t)>& visit) {
        const std::size_t begin = parents.size();
        for (auto h = b_.find_first(by_to, ref); h != link_table::npos; h = b_.next_same(by_to, h)) {
            const std::uint16_t parent = b_[h].ref1;
            parents.push_back(parent);
            if (!seen.has(parent) && !visit(parent)) return false;
        }
        frames.push_back({begin, begin});
        return true;
    }
};

}  // namespace

void redraw_object_links(std::uint16_t ref, std::int32_t x, std::int32_t y, repaint_area& area,
                         const std::vector<bool>* moved) {
    const object_row* o = j_.find(by_key, ref);
    if (!o) return;
    const rect moved_over{std::min(x, o->x) - moved_over_reach, std::max(y, o->y) + moved_over_reach,
                          std::max(x, o->x) + moved_over_reach, std::min(y, o->y) - moved_over_reach};
    for (const std::size_t end : {by_from, by_to}) {
        for (auto h = b_.find_first(end, ref); h != link_table::npos; h = b_.next_same(end, h)) {
            const link_row& l = b_[h];
            if (is_temporary_link(l)) continue;
            area.add(moved_over, 0);
            if (moved && (*moved)[end == by_from ? l.ref2 : l.ref1]) continue;
            area.add_link(l.ref1, l.ref2);
            note_link_moved(l.ref1, l.ref2);
        }
    }
}

void redraw_object_links(std::uint16_t ref, std::int32_t x, std::int32_t y) {
    repaint_area area;
    redraw_object_links(ref, x, y, area);
    area.flush();
}

// Each Object resumes its own list of parents where the walk into an earlier parent left
// it, which gives the order of the recursive definition without recursing.
bool get_ancestor(std::uint16_t ref, const std::function<bool(std::uint16_t)>& visit) {
    traversed_bits seen;
    parent_stack stack;
    if (!stack.enter(ref, seen, visit)) return false;
    while (!stack.frames.empty()) {
        // The top list runs to the end of parents: the lists above it are gone.
        parent_stack::frame& f = stack.frames.back();
        if (f.next == stack.parents.size()) {
            stack.parents.resize(f.begin);
            stack.frames.pop_back();
            continue;
        }
        const std::uint16_t parent = stack.parents[f.next++];
        if (seen.has(parent)) continue;
        seen.add(parent);
        if (!stack.enter(parent, seen, visit)) return false;
    }
    return true;
}

void relayout_cluster_of_object(std::uint16_t ref) {
    // Emptied row by row rather than by clear(), which hands the memory back: the next walk
    // reuses it instead of growing the table and its index again from nothing.
    traversed_.erase_if([](const ref_row&) { return true; });
    traversed_.push_back({ref});
    std::optional<std::pair<std::uint16_t, std::uint16_t>> found;  // the root and its code
    // An ancestor is offered once per child walked through; its code is read only the first time.
    std::vector<bool> passed_over(65536, false);
    get_ancestor(ref, [&](std::uint16_t ancestor) {
        if (passed_over[ancestor]) return true;
        passed_over[ancestor] = true;
        const std::uint16_t c = get_object_cluster(ancestor).code;
        if (c == 0 || c == branch_indent) return true;
        found.emplace(ancestor, c);
        return false;
    });
    if (found) hooks::shell.layout_cluster_tree(found->first, found->second, ref);
}

}  // namespace mdr
