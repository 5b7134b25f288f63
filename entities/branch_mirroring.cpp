// Branch mirroring, Link order and Symbol orientation for the cluster layouts. None of
// them records an undo step or marks the document changed: the layouts do.
#include "entities/branch_mirroring.h"

#include "document/entities.h"
#include "document/object_shapes.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/record_bits.h"
#include "document/records.h"

namespace mdr {

namespace {

std::uint64_t branch_ref_key(const branch_row& r) { return r.ref; }

// The kind-2 attachment of a Symbol: its turn in degrees, as text.
constexpr std::int32_t symbol_turn_kind = attach::picture_file;

// Two mirrors in a row give the row back; the wide sum keeps 2 × axis − v from wrapping.
std::int32_t mirrored(std::int32_t v, std::int32_t axis) {
    return static_cast<std::int32_t>(2 * std::int64_t{axis} - v);
}

void mirror_branch(int sign, std::uint16_t ref, std::int32_t axis, std::int32_t branch_row::*value) {
    for (auto h = branch_.find_first(0, ref); h != branch_.npos; h = branch_.next_same(0, h)) {
        if ((std::int64_t{branch_[h].*value} - axis) * sign <= 0) continue;
        branch_row row = branch_.take(h);
        row.*value = mirrored(row.*value, axis);
        branch_.push_back(std::move(row));
        return;
    }
}

bool turns_symbols(std::int32_t code) {
    return code == cluster_code::branch_elliptical || code == cluster_code::branch_circular ||
           code == cluster_code::branch_star || code == cluster_code::tree_circular ||
           code == cluster_code::tree_elliptical;
}

}  // namespace

ordered_table<branch_row, 1> branch_({branch_ref_key});

void mirror_branch_x(int sign, std::uint16_t ref, std::int32_t axis) { mirror_branch(sign, ref, axis, &branch_row::a); }
void mirror_branch_y(int sign, std::uint16_t ref, std::int32_t axis) { mirror_branch(sign, ref, axis, &branch_row::b); }

void reorder_link(int mode, std::uint16_t ref1, std::uint16_t ref2) {
    if (mode != 0 && mode != 1) return;
    const auto h = b_.find_first(by_key, link_key(ref1, ref2));
    if (h == link_table::npos) return;
    link_row row = b_.take(h);
    mode == 1 ? b_.push_back(std::move(row)) : b_.push_front(std::move(row));
}

void set_symbol_angle(std::int32_t code, std::uint16_t ref, std::int32_t angle) {
    if (get_para(para::still_symbols) == 1 || !turns_symbols(code)) return;
    const object_row* o = find_object(ref);
    if (!o || o->shape != object_shape::symbol || (o->style & object_style::alt_shape) != 0) return;
    // The remainder takes the sign of the dividend, as the stored texts always have.
    const std::int64_t turn = (3600 - std::int64_t{angle}) % 360;
    bin_.erase_key(by_key, attachment_key(ref, symbol_turn_kind));
    bin_.push_back(attachment_row{ref, symbol_turn_kind, std::to_string(turn), 0, 0, {}});
}

void orient_symbol(int dir, std::uint16_t ref) {
    // Code 2 always turns, so only the parameter and the Object decide.
    if (dir == 0) set_symbol_angle(cluster_code::branch_circular, ref, 0);
    if (dir == 1) set_symbol_angle(cluster_code::branch_circular, ref, 270);
}

std::int32_t fold_angle(std::int32_t value) { return value < 330 ? value : 360 - value; }

}  // namespace mdr
