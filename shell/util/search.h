// The boolean search expressions of the Find dialogs: one operator ("and", "or", "not") between
// two texts, tested as case-sensitive substrings of a text.
#pragma once

#include <string>
#include <string_view>

namespace mdr {

// Op 0: Left alone; 1: Left and Right; 2: Left or Right; 3: Left and not Right.
struct search_expression {
    int op = 0;
    std::string left;
    std::string right;
};

// Splits at the first " and " (lower case, one blank each side), else the first " or ", else
// the first " not "; without one of them the whole expression is Left with op 0. Only one
// operator is read: in "a or b and c" Left is "a or b", searched for as it stands.
search_expression parse_search_expression(std::string_view expr);

// Whether `text` passes `expr`; an op other than 0 to 3 never passes.
bool is_search_match(const search_expression& expr, std::string_view text);

}  // namespace mdr
