// Roman numerals for the outline numbers of the sequence.
#pragma once

#include <cstdint>
#include <string>

namespace mdr {

// The upper-case Roman numeral of n for 1 to 109 (subtractive 4, 9, 40, 90; 100 is "C");
// 0 gives "". Any other n has no numeral here and is written in decimal, so a caller never
// gets an empty or wrong-looking number for it.
std::string roman_numeral(std::int32_t n);

}  // namespace mdr
