// Upper and lower case of UTF-8 text by the Unicode table, and of other bytes by ASCII alone.
#include <gtest/gtest.h>

#include "platform/gui/text_case.h"

namespace mdr::gui {
namespace {

TEST(TextCase, UpperCasesWithoutBreakingBytes) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"Plan", "PLAN"},
        {"", ""},
        {"a1-b_c", "A1-B_C"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89"},  // UTF-8 e-acute
        {"stra\xC3\x9F" "e", "STRASSE"},
        {"\xE9t\xE9", "\xE9T\xE9"},  // Windows-1252 bytes stay as they are
        {std::string("a\0b", 3), std::string("A\0B", 3)},
    };
    for (const auto& c : cases) EXPECT_EQ(to_upper_text(c.in), c.out) << c.in;
}

TEST(TextCase, LowerCasesCharactersNotBytes) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"PLAN 1-B", "plan 1-b"},
        {"\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9"},  // UTF-8 E-acute
        {"\xD0\x9C\xD0\x98\xD0\xA0", "\xD0\xBC\xD0\xB8\xD1\x80"},  // Cyrillic, two bytes each
        {"\xC9T\xC9", "\xC9t\xC9"},  // Windows-1252 bytes stay as they are
    };
    for (const auto& c : cases) EXPECT_EQ(to_lower_text(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace mdr::gui
