// Roman numerals of 0 to 109, and the decimal fallback outside that range.
#include <gtest/gtest.h>

#include "levels/roman_numeral.h"

namespace mdr {
namespace {

TEST(RomanNumeral, TableOfCases) {
    const struct {
        std::int32_t n;
        const char* text;
    } cases[] = {
        {0, ""},        {1, "I"},       {4, "IV"},     {9, "IX"},   {14, "XIV"},  {40, "XL"},
        {49, "XLIX"},   {90, "XC"},     {99, "XCIX"},  {100, "C"},  {104, "CIV"}, {109, "CIX"},
        {110, "110"},   {-3, "-3"},     {INT32_MAX, "2147483647"},  {INT32_MIN, "-2147483648"},
    };
    for (const auto& c : cases) EXPECT_EQ(roman_numeral(c.n), c.text) << c.n;
}

}  // namespace
}  // namespace mdr
