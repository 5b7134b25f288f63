// Roman numerals from a units table and a tens table.
#include "levels/roman_numeral.h"

#include <array>
#include <string_view>

namespace mdr {

namespace {

constexpr std::array<std::string_view, 10> units = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
constexpr std::array<std::string_view, 11> tens = {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC", "C"};

}  // namespace

std::string roman_numeral(std::int32_t n) {
    if (n < 0 || n > 109) return std::to_string(n);
    std::string out(tens[n / 10]);
    out += units[n % 10];
    return out;
}

}  // namespace mdr
