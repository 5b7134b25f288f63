// Branch cluster layout: rings, ellipses and stars around the root, columns and rows beside
// it, each spread from an anchor child; and the Link re-order of "Branch - Indent". Only the
// root's direct children move.
#include "entities/branch_layout.h"
#include "shell/state/change_marks.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/points.h"
#include "document/record_bits.h"
#include "document/records.h"
#include "entities/branch_mirroring.h"
#include "entities/cluster_layout.h"
#include "shell/util/lists.h"
#include "shell/util/numeric.h"
#include "shell/util/strings.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

// Looks in branch_, which holds only the children gathered for the current layout; null for any
// other Object.
const branch_row* branch_of(std::uint16_t ref) { return branch_.find(0, ref); }

// A key that does not parse gives ref 0, which the callers pass on like any ref and leave to the
// lookups to turn down.
std::uint16_t key_ref(const std::string& key) {
    const std::optional<branch_key> k = split_branch_key(key);
    return k ? k->ref : 0;
}

bool is_ring_code(std::int32_t code) { return ellipse_or_circle(code).has_value(); }

// Codes 1, 2 and 7: every child but the anchor follows it around the ring in key order,
// forward when anticlockwise, backward when clockwise.
bool place_ring(std::int32_t code, std::uint16_t root, std::int32_t x, std::int32_t y, std::uint16_t first,
                const std::vector<std::string>& sorted) {
    // Read without a test: place_branches comes here only after is_ring_code has found a value.
    const int shape = *ellipse_or_circle(code);
    const branch_row* anchor = branch_of(first);
    if (!anchor) return false;
    const std::int32_t angle_f = split_branch_key(anchor->key).value_or(branch_key{}).angle;
    // The anchor's place in key order is where the walk round the ring starts.
    const auto at = std::find(sorted.begin(), sorted.end(), anchor->key);
    if (at == sorted.end()) return false;
    const std::int64_t idx = at - sorted.begin();
    const std::int64_t n = static_cast<std::int64_t>(sorted.size());
    // The vertical offset is stretched by shape, so dist is the ring's horizontal half-axis. With
    // shape 2, the root at (0, 0) and the anchor at (300, 200), it is hypot(300, 400) = 500, and a
    // child at 90 degrees then stands 500 / 2 = 250 from the root.
    const double dist = std::hypot(double(x) - anchor->a, (double(y) - anchor->b) * shape);
    // Parameter 110 is 1 for anticlockwise; every other value lays the ring clockwise.
    const std::int64_t dir = get_para(para::sequence_anticlockwise) == 1 ? 1 : -1;
    // A lone child still gets one pass, in which it is its own neighbour a full turn on, so its
    // Link is reordered too. With more children the anchor is passed over.
    for (std::int64_t i = 1; i <= std::max<std::int64_t>(n - 1, 1); ++i) {
        // Adding n keeps the sum from going negative when dir is -1, and the final + 1 makes the
        // position one-based. With n = 4, idx = 1, dir = -1 and i = 2 it is (3 % 4) + 1 = 4, the
        // last key.
        const std::int64_t pos = ((i * dir + idx + n) % n) + 1;
        const std::uint16_t c = key_ref(listbox_nth_item(static_cast<int>(pos), sorted));
        // Comes before the test below, so a child that is not moved still takes its turn in the
        // Link order. Its slot on the ring stays empty, as the angle depends on i alone.
        reorder_link(1, root, c);
        const object_row* child = find_object(c);
        if (!child || get_object_cluster(c).code != cluster_code::non_cluster || !is_placeable(c)) continue;
        const branch_radius r = branch_child_radius(code, c, x, y, child->x, child->y, dist, shape);
        // Each angle is worked out from i rather than by adding up a rounded step, so errors do
        // not build up round the ring. It is not folded: an anchor at 30 with i = 3 of n = 8,
        // clockwise, gives 30 - 135 = -105.
        const std::int64_t angle_i = angle_f + dir * mul_div(static_cast<int>(i), 360, static_cast<int>(n));
        const double rad = static_cast<double>(angle_i) * 0.0174532;
        place_cluster_object(c, round_to_int(x + r.radius * std::cos(rad)), round_to_int(y + r.radius * std::sin(rad) / r.div));
        set_symbol_angle(code, c, static_cast<std::int32_t>(angle_i));
    }
    return true;
}

// Where a column or row starts (a2, b2) and the spacing from one slot to the next (ha, hb), taken
// from the root's cluster record.
struct side_start {
    std::int64_t a2 = 0;
    std::int64_t b2 = 0;
    std::int64_t ha = 0;
    std::int64_t hb = 0;
};

// The edge line of a side layout from the mirrored anchor; none when the anchor is undrawn
// or the root's own code is not a side code.
std::optional<side_start> begin_side(std::uint16_t root, std::uint16_t first) {
    const branch_row* anchor = branch_of(first);
    if (!anchor) return std::nullopt;
    const std::optional<std::int64_t> edge = first_child_left_edge(first);
    if (!edge) return std::nullopt;
    // The side comes from the root's stored record, not from the code the layout was called with,
    // so the two must agree.
    const cluster_record rc = get_object_cluster(root);
    const std::optional<branch_edge_point> e = branch_edge(rc.code, root, *edge, anchor->b);
    if (!e) return std::nullopt;
    return side_start{e->a2, e->b2, rc.a, rc.b};
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Keys and angles

direction direction_angle(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    // Degrees grow from 0 at larger x to 90 at larger y, which branch_edge treats as the top. The
    // two equality cases come first to keep the division off zero; two equal points give 180.
    std::int64_t deg = 0;
    if (y2 == y1) {
        deg = x2 > x1 ? 0 : 180;
    } else if (x2 == x1) {
        deg = y2 > y1 ? 90 : 270;
    } else {
        // The arctangent covers only the right half, so points to the left get half a turn more:
        // (-100, -100) from the origin gives 45 + 180 = 225, and (100, -100) gives -45 + 360 =
        // 315. A point just below the axis on the right can round to 360, so the range is 0 to
        // 360.
        deg = round_to_int(std::atan(double(y2 - y1) / double(x2 - x1)) * 57.2958);
        if (x2 < x1) deg += 180;
        else if (y2 < y1) deg += 360;
    }
    // The fixed width of three digits makes text order match angle order and lets split_branch_key
    // cut the key at a known place.
    return {static_cast<std::int32_t>(deg), int_to_zero_padded(3, static_cast<int>(deg))};
}

// The first three characters are the angle and the rest is the ref: "04512" is angle 45, ref 12.
// Both parts must be used up to their last character, and a ref above 16 bits is refused instead
// of being cut down.
std::optional<branch_key> split_branch_key(const std::string& key) {
    if (key.size() < 4) return std::nullopt;
    int angle = 0;
    unsigned ref = 0;
    const char* s = key.data();
    const auto a = std::from_chars(s, s + 3, angle);
    const auto r = std::from_chars(s + 3, s + key.size(), ref);
    if (a.ec != std::errc{} || a.ptr != s + 3 || r.ec != std::errc{} || r.ptr != s + key.size() || ref > 0xFFFF)
        return std::nullopt;
    return branch_key{angle, static_cast<std::uint16_t>(ref)};
}

// Puts the distance from start_angle where the angle stood, so the smallest key belongs to the
// child nearest the start. A folded angle of 100 with a start of 90 and ref 7 gives "0107".
std::vector<std::string> branch_rekey(std::int32_t start_angle) {
    std::vector<std::string> keys;
    for (const branch_row& row : branch_) {
        const std::int32_t angle = split_branch_key(row.key).value_or(branch_key{}).angle;
        const std::int32_t d = std::abs(fold_angle(angle) - start_angle);
        keys.push_back(int_to_zero_padded(3, d) + std::to_string(row.ref));
    }
    return keys;
}

std::optional<std::uint16_t> first_branch_child(std::int32_t code, std::uint16_t moved) {
    if (is_ring_code(code)) {
        // On a ring the child just moved stays where it was dropped and the others arrange
        // themselves from it. Columns and rows ignore moved.
        if (moved != 0) return moved;
        const std::vector<std::string> keys = sort_strings(branch_rekey(cluster_start_angle()));
        if (keys.empty()) return std::nullopt;
        return key_ref(keys.front());
    }
    // The first row holding the extreme value, the extreme taken over ±32000 and all rows.
    const branch_row* best = nullptr;
    std::int32_t extreme = 0;
    // The first row is measured against the limit and later ones against the best so far; the
    // strict comparison keeps the earlier row on a tie.
    auto better = [&](std::int32_t v, bool larger) {
        if (!best) return larger ? v >= -32000 : v <= 32000;
        return larger ? v > extreme : v < extreme;
    };
    const bool column = code == cluster_code::branch_right || code == cluster_code::branch_left;
    const bool row_code = code == cluster_code::branch_bottom || code == cluster_code::branch_top;
    if (!column && !row_code) return std::nullopt;
    for (const branch_row& row : branch_) {
        // A column starts from its topmost child (largest b), a row from its leftmost (smallest
        // a).
        const std::int32_t v = column ? row.b : row.a;
        if (better(v, column)) {
            best = &row;
            extreme = v;
        }
    }
    if (!best) return std::nullopt;
    return best->ref;
}

// ---------------------------------------------------------------- [SECTION] Placing

branch_radius branch_child_radius(std::int32_t code, std::uint16_t ref, std::int32_t x, std::int32_t y,
                                  std::int32_t cx, std::int32_t cy, double dist, int shape) {
    // A child without Links of its own shares the anchor's radius. One that has Links, and any
    // child of a star, keeps its own distance from the root and only turns to its slot, with a
    // divisor of 1 because that distance is not stretched.
    if (code != cluster_code::branch_star && b_.find_first(by_from, ref) == link_table::npos) return {dist, shape};
    return {std::hypot(double(cx) - x, double(cy) - y), 1};
}

std::optional<std::int64_t> first_child_left_edge(std::uint16_t ref) {
    const branch_row* row = branch_of(ref);
    const std::optional<std::int32_t> w = drawn_width(ref);
    if (!row || !w) return std::nullopt;
    // Uses the position in branch_, not the Object's, so a mirrored anchor counts where it was
    // mirrored to. place_side_child adds the same half width back.
    return std::int64_t{row->a} - *w / 2;
}

// Keeps the column or row a least distance from the root: for branch_right with the root at x
// 1000, an edge of 1100 is pushed out to 1300, while 1500 stays.
std::optional<branch_edge_point> branch_edge(std::int32_t dir, std::uint16_t root, std::int64_t a, std::int64_t b) {
    const object_row* r = find_object(root);
    const std::int64_t rx = r ? r->x : 0;
    const std::int64_t ry = r ? r->y : 0;
    switch (dir) {
    case cluster_code::branch_right: return branch_edge_point{std::max(a, rx + 300), b};
    case cluster_code::branch_left: return branch_edge_point{std::min(a, rx - 300), b};
    case cluster_code::branch_bottom: return branch_edge_point{a, std::min(b, ry - 100)};
    case cluster_code::branch_top: return branch_edge_point{a, std::max(b, ry + 100)};
    default: return std::nullopt;
    }
}

bool place_side_child(int flag, int i, std::uint16_t ref, std::int64_t a2, std::int64_t b2, std::int64_t ha,
                      std::int64_t hb) {
    if (!is_placeable(ref)) return false;
    orient_symbol(flag, ref);
    // A child with a cluster of its own is turned but not moved, and still answers true so that
    // the callers reorder its Link.
    if (get_object_cluster(ref).code != cluster_code::non_cluster) return true;
    const std::optional<std::int32_t> w = drawn_width(ref);
    if (!w) return false;
    const std::int64_t slot = i - 1;
    // flag picks the axis: 0 steps down a column, 1 steps right along a row. For flag 0, slot 2,
    // b2 = 500 and hb = 80 the child goes to 340. Adding half the width lines up left edges rather
    // than centres.
    return place_cluster_object(ref, a2 + slot * ha * flag + *w / 2, b2 - slot * hb * (1 - flag));
}

bool place_branches_min_side(std::uint16_t root, std::uint16_t first, const std::vector<std::string>& sorted,
                             int flag) {
    const std::optional<side_start> s = begin_side(root, first);
    if (!s) return false;
    // Rising angles already run top to bottom on the left side and left to right below, so sorted
    // order is used as it is and the anchor supplies only the edge.
    for (std::size_t i = 1; i <= sorted.size(); ++i) {
        const std::uint16_t c = key_ref(sorted[i - 1]);
        if (place_side_child(flag, static_cast<int>(i), c, s->a2, s->b2, s->ha, s->hb)) reorder_link(1, root, c);
    }
    return true;
}

bool place_branches_max_side(std::uint16_t root, std::uint16_t first, const std::vector<std::string>& sorted,
                             int flag) {
    const std::optional<side_start> s = begin_side(root, first);
    if (!s) return false;
    // On the right side angles wrap through 0, so the keys are reversed and the walk starts at the
    // anchor: 20, 80, 290, 340 with the anchor at 80 becomes 80, 20, 340, 290, which is top to
    // bottom.
    const std::vector<std::string> rev(sorted.rbegin(), sorted.rend());
    // Finds the anchor by its key, which must still be the one sorted was built from; otherwise
    // nothing is placed.
    const auto at = std::find(rev.begin(), rev.end(), branch_of(first)->key);
    if (at == rev.end()) return false;
    const std::size_t idx = static_cast<std::size_t>(at - rev.begin());
    const std::size_t n = rev.size();
    for (std::size_t j = 0; j < n; ++j) {
        const std::uint16_t c = key_ref(rev[(j + idx) % n]);
        if (place_side_child(flag, static_cast<int>(j + 1), c, s->a2, s->b2, s->ha, s->hb)) reorder_link(1, root, c);
    }
    return true;
}

bool place_branches(std::int32_t code, std::uint16_t root, std::int32_t x, std::int32_t y, std::uint16_t first,
                    const std::vector<std::string>& sorted) {
    if (is_ring_code(code)) return place_ring(code, root, x, y, first, sorted);
    switch (code) {
    case cluster_code::branch_left:
        // Mirroring has to come first, because begin_side takes the starting edge from the
        // anchor's row in branch_.
        mirror_branch_x(1, first, x);
        return place_branches_min_side(root, first, sorted, 0);
    case cluster_code::branch_right:
        mirror_branch_x(-1, first, x);
        return place_branches_max_side(root, first, sorted, 0);
    case cluster_code::branch_bottom:
        mirror_branch_y(1, first, y);
        return place_branches_min_side(root, first, sorted, 1);
    case cluster_code::branch_top:
        mirror_branch_y(-1, first, y);
        return place_branches_max_side(root, first, sorted, 1);
    default:
        return false;
    }
}

// ---------------------------------------------------------------- [SECTION] The layouts

bool layout_branch_cluster(std::uint16_t root, std::int32_t code, std::uint16_t moved) {
    branch_.clear();
    const std::int32_t level = get_view_state().level;
    const object_row* r = find_object(root);
    if (!r) return false;
    const std::int32_t x = r->x;
    const std::int32_t y = r->y;
    for (auto h = b_.find_first(by_from, root); h != link_table::npos; h = b_.next_same(by_from, h)) {
        const link_row& l = b_[h];
        const object_row* c = find_object(l.ref2);
        // Leaves out Links marked as not followed, targets that no longer exist and children on
        // other levels; they take no slot.
        if ((l.bits & link_bits::not_followed) || !c || c->level != level) continue;
        // A child with ref 12 straight above the root gets the key "09012".
        branch_.push_back({l.ref2, c->x, c->y, direction_angle(x, y, c->x, c->y).text + std::to_string(l.ref2)});
    }
    // A root with no children to place counts as laid out.
    bool done = true;
    if (!branch_.empty()) {
        const std::optional<std::uint16_t> first = first_branch_child(code, moved);
        std::vector<std::string> keys;
        for (const branch_row& row : branch_) keys.push_back(row.key);
        const std::vector<std::string> sorted = sort_strings(keys);
        // The lookup turns down a moved ref that is not among the gathered children, and the order
        // of the tests keeps first from being read when it is empty.
        done = first && branch_of(*first) && place_branches(code, root, x, y, *first, sorted);
        // place_ring passes over the anchor when there are other children, so its symbol is turned
        // here, to the angle it had when the keys were made.
        if (done && is_placeable(*first)) {
            const branch_row* anchor = branch_of(*first);
            set_symbol_angle(code, *first, split_branch_key(anchor->key).value_or(branch_key{}).angle);
        }
    }
    // Every outcome repaints, so the view never shows a half-done or stale arrangement.
    mark_view_changed();
    return done;
}

// Moves nothing: the order of the Objects in j_ decides the order in which Links are handed to
// reorder_link.
void layout_branch_indent(std::uint16_t root) {
    const std::int32_t level = get_view_state().level;
    std::vector<std::uint16_t> on_level;
    for (const object_row& o : j_)
        if (o.level == level) on_level.push_back(o.ref);
    // Runs over refs gathered beforehand, so j_ is no longer being walked when the reordering
    // starts.
    for (std::uint16_t ref : on_level) reorder_link(1, root, ref);
}

}  // namespace mdr
