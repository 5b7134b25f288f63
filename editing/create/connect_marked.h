// The Link menu's connect commands: the marked Objects joined by Links in one of eight
// patterns, some through a small junction Object, each command one undo step.
#pragma once

#include <cstdint>

namespace mdr {

// The patterns, in the order of the Link menu (variant = tag - 11182).
namespace connect_variant {
constexpr std::int32_t a_b = 0;       // M1 -> M2; exactly two marked
constexpr std::int32_t multi = 1;     // M1 -> Mk
constexpr std::int32_t reverse = 2;   // Mk -> M1
constexpr std::int32_t chain = 3;     // Mk -> Mk+1
constexpr std::int32_t loop = 4;      // M1 -> M2 and M2 -> M1, drawn as Curve 1; exactly two
constexpr std::int32_t compound = 5;  // M1 -> X -> M2; exactly two
constexpr std::int32_t join = 6;      // M1..Mn-1 -> X -> Mn
constexpr std::int32_t split = 7;     // M1 -> X -> M2..Mn
}  // namespace connect_variant

// Links the marked Objects (in marking order) by variant. A junction Object X is recorded
// as "Create Object" before the Links; the Links the command made form one step "Create
// Link", and a pair the checks refuse is left unlinked, never recorded. A variant that
// does not fit the number of marked Objects is refused with a message and changes nothing.
// Afterwards nothing is marked, and the link and Object defaults are as before.
// O(Objects) for Join and Split, which take the others in document order.
void connect_marked_objects(std::int32_t variant, int count);

}  // namespace mdr
