// The two checks around creating a Link: refusing a second real Link between the same two
// Objects, and offering to show enough lower levels to see a Link that crosses levels.
#pragma once

#include <cstdint>

namespace mdr {

// True, after telling the user, when the Link ref1 -> ref2 already exists as a real Link and
// except is neither end; callers take true as a refusal. A temporary link of the Sequencer,
// and the Link ref2 -> ref1, do not count.
bool check_duplicate_link(std::uint16_t except, std::uint16_t ref1, std::uint16_t ref2);

// level_difference: Ref2's level minus Ref1's. Asks to show that many lower levels when
// the view shows fewer; the answer is not part of any undo step.
void ask_cross_link_levels(std::int32_t level_difference);

}  // namespace mdr
