// Cluster layout: dispatch by code, the tree walks and the Link ordering before them. The
// walks keep their own stacks (a 65,535-deep chain must not exhaust the machine stack) and
// visit children in Link-table order, each child's subtree before its next sibling.
#include "entities/cluster_layout.h"
#include "shell/state/change_marks.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/points.h"
#include "document/record_bits.h"
#include "document/record_utils.h"
#include "document/records.h"
#include "entities/branch_layout.h"
#include "entities/branch_mirroring.h"
#include "entities/entity_bounds.h"
#include "levels/sequencing.h"
#include "shell/hooks.h"
#include "shell/state/state_tables.h"
#include "shell/util/lists.h"
#include "shell/util/numeric.h"
#include "shell/util/strings.h"
#include "viewport/drawn_rects.h"
#include "viewport/view_state.h"

namespace mdr {

ordered_table<tree_pos_row> tree_pos_;

namespace {

// ellipse_or_circle_: the ring codes and their shapes (1 circle, 2 half-height ellipse).
struct ring_shape_row {
    std::int32_t code;
    int shape;
};
constexpr ring_shape_row ellipse_or_circle_[] = {
    {1, 2},
    {2, 1},
    {13, 1},
    {14, 2},
    {7, 1},
};

// The start angles of the circular layouts, by parameter 211.
constexpr std::int32_t start_angles[] = {180, 90, 0, 270};

// One layout (or one re-layout of all) marks the document changed once, at its end, when
// anything moved; nested layouts leave that to the outermost.
int layout_depth = 0;
bool layout_moved = false;

struct layout_scope {
    layout_scope() {
        if (layout_depth++ == 0) layout_moved = false;
    }
    ~layout_scope() {
        if (--layout_depth == 0 && layout_moved) mark_document_changed();
    }
    layout_scope(const layout_scope&) = delete;
    layout_scope& operator=(const layout_scope&) = delete;
};

std::int32_t cluster_code_of(std::uint16_t ref) { return get_object_cluster(ref).code; }

void start_walk(std::uint16_t root, double a, double b) {
    traversed_.clear();
    traversed_.push_back({root});
    tree_pos_.clear();
    tree_pos_.push_back({a, b});
}

// True when the child is met for the first time (and marks it met).
bool first_visit(std::uint16_t ref) {
    if (traversed_.find(by_key, ref)) return false;
    traversed_.push_back({ref});
    return true;
}

tree_pos_row cursor() { return tree_pos_.empty() ? tree_pos_row{} : tree_pos_[tree_pos_.first()]; }

// One node of a walk under way: the next of its Links to look at and what its children get.
// The next Link of the walk: the next one from the node on top of the stack, dropping the
// nodes whose Links are all walked; none when the walk is over. Frames keep `next`.
template <class Frame>
const link_row* next_walk_link(std::vector<Frame>& stack) {
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next == link_table::npos) {
            stack.pop_back();
            continue;
        }
        const link_row& link = b_[f.next];
        f.next = b_.next_same(by_from, f.next);
        return &link;
    }
    return nullptr;
}

struct walk_frame {
    std::uint16_t node = 0;
    link_table::handle next = link_table::npos;
    std::uint16_t first = 0;
    std::int64_t line = 0;  // the children's edge line (X) or row (Y)
    double h = 0;           // the spacings the children pass on
    double v = 0;
};

// A frame for node's children, or none when node has no outgoing Link.
std::optional<walk_frame> open_node(std::uint16_t node, std::int64_t line, double h, double v) {
    const std::optional<std::uint16_t> first = first_child(node);
    if (!first) return std::nullopt;
    return walk_frame{node, b_.find_first(by_from, node), *first, line, h, v};
}

// ---------------------------------------------------------------- [SECTION] Horizontal and vertical trees

// Dir 1 grows right (bottom), 2 left (top). Horizontal: each depth shares an edge line h
// further out, siblings stack v apart below the last Object placed before them. Vertical:
// rows v apart, siblings h apart to the right of the last placed.
void layout_tree_straight(bool horizontal, int dir, std::uint16_t root, std::int64_t start, double h, double v) {
    const int sign = dir == 1 ? 1 : -1;
    // Horizontal lines go out by +h (right), vertical rows by −v (down) for dir 1.
    auto child_line = [&](std::int64_t line, double hh, double vv) {
        return horizontal ? line + sign * round_to_int(hh) : line - sign * round_to_int(vv);
    };
    auto spacings = [&](std::uint16_t node, double hh, double vv) {
        if (cluster_code_of(node) != cluster_code::collapsed) return std::pair{hh, vv};
        return horizontal ? std::pair{0.0, 2.0} : std::pair{2.0, 0.0};
    };
    std::vector<walk_frame> stack;
    auto open = [&](std::uint16_t node, std::int64_t line, double hh, double vv) {
        const auto [h2, v2] = spacings(node, hh, vv);
        if (auto f = open_node(node, child_line(line, hh, vv), h2, v2)) stack.push_back(*f);
    };
    open(root, start, h, v);
    while (const link_row* link = next_walk_link(stack)) {
        const std::uint16_t c = link->ref2;
        if (!first_visit(c)) continue;
        const bool placeable = is_placeable(c);
        if (placeable) orient_symbol(horizontal ? 0 : 1, c);
        if (link->bits & link_bits::not_followed) continue;
        const walk_frame here = stack.back();
        if (c != here.first) advance_tree_cursor(horizontal ? 0 : here.h, horizontal ? -here.v : 0);
        const tree_pos_row at = cursor();
        const bool placed = horizontal ? place_tree_child(sign * 2, c, here.line, round_to_int(at.b))
                                       : place_tree_child(2, c, round_to_int(at.a), here.line);
        if (placed) open(c, here.line, here.h, here.v);
    }
}

bool layout_horizontal_tree(std::uint16_t root, std::int32_t code) {
    order_tree_links(1);
    const object_row* r = find_object(root);
    const std::optional<std::int32_t> w = r ? drawn_width(root) : std::nullopt;
    if (r && w) {
        const std::int64_t x0 = r->x + (code == cluster_code::tree_right ? -(*w / 2) : *w / 2);
        const cluster_record spacing = get_object_cluster(root);
        start_walk(root, x0, r->y);
        layout_tree_straight(true, code == cluster_code::tree_right ? 1 : 2, root, x0, spacing.a, spacing.b);
    }
    mark_view_changed();
    return true;
}

// Centres each row under its parents, row by row away from the root, until a row holds no
// Object. A row step of 0 centres the root's own row once and stops.
void centre_tree_rows(std::uint16_t root, std::int32_t code) {
    const object_row* r = find_object(root);
    if (!r) return;
    const std::int64_t y = r->y;
    const cluster_record spacing = get_object_cluster(root);
    const std::int64_t step = code == cluster_code::tree_bottom ? -std::int64_t{spacing.b} : spacing.b;
    order_tree_links(0);
    const objects_by_y rows = bucket_objects_by_y();
    for (std::int64_t i = 1; i <= 1000; ++i) {
        const std::int64_t row_y = y + step * i;
        centre_tree_row(row_y, step, rows);
        centre_tree_row(row_y, step, rows);
        if (step == 0 || row_y < INT32_MIN || row_y > INT32_MAX || !rows.contains(static_cast<std::int32_t>(row_y)))
            break;
    }
}

bool layout_vertical_tree(std::uint16_t root, std::int32_t code) {
    order_tree_links(0);
    if (const object_row* r = find_object(root)) {
        const cluster_record spacing = get_object_cluster(root);
        start_walk(root, r->x, r->y);
        layout_tree_straight(false, code == cluster_code::tree_bottom ? 1 : 2, root, r->y, spacing.a, spacing.b);
        centre_tree_rows(root, code);
    }
    mark_view_changed();
    return true;
}

// ---------------------------------------------------------------- [SECTION] Circular trees

struct ring_frame {
    std::uint16_t node = 0;
    link_table::handle next = link_table::npos;
    std::uint16_t first = 0;
    double r = 0;     // the radius of node's children
    double d = 0;     // the ring step node's children pass on
    double step = 0;  // the angle step node's children pass on
    double inc = 0;   // the angle between node's children
    int depth = 1;
};

// Children of the root on the ring of radius a, theirs on 2a, and so on, every ring about
// the root; a collapsed node keeps its subtree on the next ring, almost without spread.
void layout_tree_circular(std::uint16_t root, std::int32_t cx, std::int32_t cy, double a, double step, int shape) {
    std::vector<ring_frame> stack;
    auto open = [&](std::uint16_t node, double r, double d, double st, int depth) {
        const std::optional<std::uint16_t> first = first_child(node);
        if (!first) return;
        const bool collapsed = cluster_code_of(node) == cluster_code::collapsed;
        const double st2 = collapsed ? 2.0 : st;
        const double d2 = collapsed ? 0.0 : d;
        stack.push_back({node, b_.find_first(by_from, node), *first, r, d2, st2, 0.8 * st2 / depth, depth});
    };
    open(root, a, a, step, 1);
    while (const link_row* link = next_walk_link(stack)) {
        const std::uint16_t c = link->ref2;
        if (!first_visit(c) || (link->bits & link_bits::not_followed)) continue;
        const ring_frame here = stack.back();
        if (c != here.first) advance_tree_cursor(0, here.inc);
        const double angle = cursor().b;
        const std::int32_t whole = static_cast<std::int32_t>(round_to_int(angle));
        const double rad = angle * 0.0174532;
        const std::int64_t x = round_to_int(cx + circular_x_offset(whole, c) + here.r * std::cos(rad));
        const std::int64_t y = round_to_int(cy + here.r * std::sin(rad) / shape);
        if (!place_cluster_object(c, x, y)) continue;
        set_symbol_angle(cluster_code::tree_circular, c, whole);
        open(c, here.r + here.d, here.d, here.step, here.depth + 1);
    }
}

bool layout_circular_tree(std::uint16_t root, std::int32_t code) {
    if (const object_row* r = find_object(root)) {
        const std::int32_t x = r->x;
        const std::int32_t y = r->y;
        order_circular_links(x, y);
        const cluster_record spacing = get_object_cluster(root);
        const double tenth = spacing.b * 0.1;
        const double step = get_para(para::sequence_anticlockwise) == 1 ? tenth : -tenth;
        start_walk(root, spacing.a, cluster_start_angle());
        layout_tree_circular(root, x, y, spacing.a, step, ellipse_or_circle(code).value_or(1));
    }
    mark_view_changed();
    return true;
}

// Sorts the keys and moves the Links they name to the end of the table in that order.
void order_links_by_keys(std::vector<std::string>& keys, std::size_t width) {
    update_links_by_keys(1, width, sort_strings(keys));
}

std::string link_number(const link_row& l) {
    return std::to_string(std::int64_t{l.ref2} * 65536 + l.ref1);
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Shared steps

std::optional<std::int32_t> drawn_width(std::uint16_t ref) {
    const std::optional<window_id> view = only_window(view_inst_);
    if (!view) return std::nullopt;
    const object_rect_row* row = get_cached_object_rect(*view, ref);
    if (!row) return std::nullopt;
    return static_cast<std::int32_t>(std::int64_t{row->r.right} - row->r.left);
}

bool is_placeable(std::uint16_t ref) {
    const object_row* o = find_object(ref);
    return o && !hooks::shell.check_level_lock(o->level, false);
}

bool place_cluster_object(std::uint16_t ref, std::int64_t x, std::int64_t y) {
    const object_row* o = find_object(ref);
    if (!o || hooks::shell.check_level_lock(o->level, false)) return false;
    const std::int32_t old_x = o->x;
    const std::int32_t old_y = o->y;
    set_object_position(ref, x, y);
    const object_row* now = find_object(ref);
    if (now->x != old_x || now->y != old_y) layout_moved = true;
    return true;
}

std::int32_t cluster_start_angle() {
    const std::int32_t side = get_para(para::sequence_start_side);
    return start_angles[side >= 0 && side <= 3 ? side : 0];
}

std::optional<int> ellipse_or_circle(std::int32_t code) {
    for (const ring_shape_row& row : ellipse_or_circle_)
        if (row.code == code) return row.shape;
    return std::nullopt;
}

tree_pos_row advance_tree_cursor(double dx, double dy) {
    const tree_pos_row now = cursor();
    tree_pos_.clear();
    tree_pos_.push_back({now.a + dx, now.b + dy});
    return {now.a + dx, now.b + dy};
}

std::optional<std::uint16_t> first_child(std::uint16_t ref) {
    const auto h = b_.find_first(by_from, ref);
    if (h == link_table::npos) return std::nullopt;
    return b_[h].ref2;
}

bool place_tree_child(int div, std::uint16_t ref, std::int64_t x, std::int64_t y) {
    const std::optional<std::int32_t> w = drawn_width(ref);
    if (!w || div == 0) return false;
    return place_cluster_object(ref, x + *w / div, y);
}

std::int32_t circular_x_offset(std::int32_t angle, std::uint16_t ref) {
    if (angle != 0) return 0;
    const attachment_row* turn = bin_.find(by_key, attachment_key(ref, attach::picture_file));
    if (!turn || turn->name != "0") return 0;
    const std::optional<rect> r = get_object_rect(ref);
    return r ? static_cast<std::int32_t>((std::int64_t{r->right} - r->left) / 2) : 0;
}

// ---------------------------------------------------------------- [SECTION] Link order

void update_links_by_keys(int mode, std::size_t width, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        if (key.size() <= width) continue;
        std::int64_t n = 0;
        const char* begin = key.data() + width;
        const char* end = key.data() + key.size();
        const auto [ptr, ec] = std::from_chars(begin, end, n);
        if (ec != std::errc{} || ptr != end || n < 0 || n > 0xFFFFFFFFLL) continue;
        reorder_link(mode, static_cast<std::uint16_t>(n % 65536), static_cast<std::uint16_t>(n / 65536));
    }
}

void order_tree_links(int flag) {
    const std::int32_t level = get_view_state().level;
    std::vector<std::string> keys;
    for (const link_row& l : b_) {
        const object_row* target = find_object(l.ref2);
        if (!target || target->level != level) continue;
        // Positions beyond the document's range are held at its edge, so the first number
        // keeps its 7 digits and the link number its place after them.
        const std::int64_t v = std::clamp<std::int64_t>(flag == 1 ? target->y : -std::int64_t{target->x}, -4999999, 4999999);
        keys.push_back(int_to_zero_padded(7, static_cast<int>(5000000 - v)) + " " + link_number(l));
    }
    order_links_by_keys(keys, 8);
}

void order_circular_links(std::int32_t cx, std::int32_t cy) {
    const std::int32_t level = get_view_state().level;
    const bool anti = get_para(para::sequence_anticlockwise) == 1;
    const std::int32_t start = cluster_start_angle();
    std::vector<std::string> keys;
    for (const link_row& l : b_) {
        const object_row* target = find_object(l.ref2);
        if (!target || target->level != level) continue;
        const std::int32_t angle = direction_angle(cx, cy, target->x, target->y).deg;
        std::int32_t d = anti ? angle - start : start - angle;
        if (d < 0) d += 360;
        keys.push_back(std::to_string(d + 5000) + " " + link_number(l));
    }
    order_links_by_keys(keys, 5);
}

// ---------------------------------------------------------------- [SECTION] Row centring

objects_by_y bucket_objects_by_y() {
    objects_by_y rows;
    rows.reserve(j_.size());
    for (const object_row& o : j_) rows[o.y].push_back(o.ref);
    return rows;
}

namespace {
constexpr std::int64_t max_row_shift = std::int64_t{1} << 40;
}

std::int64_t next_row_position(std::optional<std::int64_t> prev_right, std::int64_t half, std::int64_t x1) {
    return prev_right ? std::max(x1, *prev_right + half + 20) : x1;
}

void centre_tree_row(std::int64_t row_y, std::int64_t step, const objects_by_y& rows) {
    if (row_y < INT32_MIN || row_y > INT32_MAX) return;
    const auto row = rows.find(static_cast<std::int32_t>(row_y));
    if (row == rows.end()) return;
    struct pair_found {
        std::int64_t order;
        std::uint16_t child;
        std::int64_t offset;
    };
    std::vector<pair_found> pairs;
    for (std::uint16_t c : row->second) {
        const object_row* child = find_object(c);
        if (!child || child->y != row_y || !is_placeable(c)) continue;
        for (auto h = b_.find_first(by_to, c); h != link_table::npos; h = b_.next_same(by_to, h)) {
            const link_row& l = b_[h];
            if (l.bits & link_bits::not_followed) continue;
            const object_row* parent = find_object(l.ref1);
            if (!parent || parent->y != row_y - step) continue;
            pairs.push_back({b_.order_of(h), c, std::int64_t{child->x} - parent->x});
        }
    }
    if (pairs.empty()) return;
    // The pairs in Link-table order, as a walk of the table would meet them.
    std::sort(pairs.begin(), pairs.end(), [](const pair_found& a, const pair_found& b) { return a.order < b.order; });
    double sum = 0;
    for (const pair_found& p : pairs) sum += static_cast<double>(p.offset);
    std::int64_t shift = round_to_int(sum / static_cast<double>(pairs.size()));
    std::optional<std::int64_t> prev_right;
    for (const pair_found& p : pairs) {
        const object_row* child = find_object(p.child);
        const std::int64_t x1 = child->x - shift;
        const std::int64_t half = drawn_width(p.child).value_or(0) / 2;
        const std::int64_t new_x = next_row_position(prev_right, half, x1);
        place_cluster_object(p.child, new_x, child->y);
        prev_right = new_x + half;
        // Each push adds itself to the shift of the children after it, so a long row that
        // packs doubles the shift per child; held at a bound far past any position, it packs
        // the same way without overflowing.
        shift = std::clamp<std::int64_t>(shift + (new_x - x1), -max_row_shift, max_row_shift);
    }
}

// ---------------------------------------------------------------- [SECTION] Dispatch

bool layout_cluster_tree(std::uint16_t root, std::int32_t code, std::uint16_t moved) {
    const layout_scope scope;
    switch (code) {
    case cluster_code::non_cluster:
    case cluster_code::collapsed:
        return true;
    case cluster_code::branch_indent:
        layout_branch_indent(root);
        mark_view_changed();
        return true;
    case cluster_code::tree_right:
    case cluster_code::tree_left:
        return layout_horizontal_tree(root, code);
    case cluster_code::tree_bottom:
    case cluster_code::tree_top:
        return layout_vertical_tree(root, code);
    case cluster_code::tree_circular:
    case cluster_code::tree_elliptical:
        return layout_circular_tree(root, code);
    default:
        return layout_branch_cluster(root, code, moved);
    }
}

void relayout_all_clusters() {
    const layout_scope scope;
    // The table as it stands now: each layout re-adds the rows it moves at the end.
    std::vector<std::uint16_t> roots;
    for (const object_row& o : j_)
        if (get_object_cluster(o.ref).code != cluster_code::non_cluster) roots.push_back(o.ref);
    for (std::uint16_t ref : roots)
        if (find_object(ref)) layout_cluster_tree(ref, get_object_cluster(ref).code, 0);
}

void relayout_clusters(std::int32_t ref) {
    if (ref == 0) {
        relayout_all_clusters();
    } else if (ref > 0 && ref <= 0xFFFF && find_object(static_cast<std::uint16_t>(ref))) {
        const auto root = static_cast<std::uint16_t>(ref);
        layout_cluster_tree(root, get_object_cluster(root).code, 0);
    }
    refresh_smart_sequence();
}

void register_cluster_layouts() {
    hooks::shell.layout_cluster_tree = [](std::uint16_t root, int code, std::uint16_t moved) {
        layout_cluster_tree(root, code, moved);
    };
}

}  // namespace mdr
