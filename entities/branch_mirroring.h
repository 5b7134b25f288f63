// What the cluster layouts use while they place Objects: mirroring a branch's working rows
// about an axis, moving a Link to the front or end of the Link table, and turning a Symbol
// Object towards the direction of its branch.
#pragma once

#include <cstdint>
#include <string>

#include "document/entity_codes.h"
#include "platform/tables/ordered_table.h"

namespace mdr {

// branch_: the branch layout's working rows (never saved); a and b are the row's
// horizontal and vertical values, key is the layout's. Index 0: ref.
struct branch_row {
    std::uint16_t ref = 0;
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::string key;
    friend bool operator==(const branch_row&, const branch_row&) = default;
};
extern ordered_table<branch_row, 1> branch_;

// The first branch_ row of ref whose a (b) lies strictly on the sign side of axis is
// replaced by its mirror image 2 × axis − a (b), put at the end of the table; one row per
// call. Nothing when no row qualifies.
void mirror_branch_x(int sign, std::uint16_t ref, std::int32_t axis);
void mirror_branch_y(int sign, std::uint16_t ref, std::int32_t axis);

// Mode 1 puts the first Link row (ref1, ref2) at the end of the Link table, mode 0 at its
// front; any other mode, or no such Link, changes nothing.
void reorder_link(int mode, std::uint16_t ref1, std::uint16_t ref2);

// Turns Symbol Object ref to face angle degrees (its kind-2 attachment holds the turn as
// text, (3600 − angle) mod 360) when code is one of the turning cluster codes, parameter
// 434 does not stop it, and the Object is a Symbol without its alternative shape.
void set_symbol_angle(std::int32_t code, std::uint16_t ref, std::int32_t angle);

// Dir 0 turns Symbol ref to angle 0 (horizontal trees), dir 1 to 270 (vertical trees).
void orient_symbol(int dir, std::uint16_t ref);

// value below 330 as it is, else 360 − value.
std::int32_t fold_angle(std::int32_t value);

}  // namespace mdr
