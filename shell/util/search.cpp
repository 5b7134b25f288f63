// Reading and testing the Find dialogs' search expressions.
#include "shell/util/search.h"

#include <iterator>

#include "shell/util/strings.h"

namespace mdr {

search_expression parse_search_expression(std::string_view expr) {
    struct op_word {
        int op;
        std::string_view word;
    };
    // Tried in this order; the first word found anywhere wins over a later word found earlier.
    static constexpr op_word op_words[] = {{1, " and "}, {2, " or "}, {3, " not "}};
    static_assert(std::size(op_words) == 3);
    for (const op_word& w : op_words) {
        std::size_t at = expr.find(w.word);
        if (at != std::string_view::npos)
            return {w.op, std::string(expr.substr(0, at)),
                    std::string(expr.substr(at + w.word.size()))};
    }
    return {0, std::string(expr), {}};
}

bool is_search_match(const search_expression& expr, std::string_view text) {
    // An empty operand (as in "cat or " while it is being typed) drops out of the test: the
    // expression then tests its other operand alone, and with both empty every text passes.
    const bool has_left = !expr.left.empty();
    const bool has_right = !expr.right.empty();
    const bool left_found = has_left && find_substring(text, expr.left).has_value();
    const bool right_found = has_right && find_substring(text, expr.right).has_value();
    switch (expr.op) {
        case 0: return !has_left || left_found;
        case 1: return (!has_left || left_found) && (!has_right || right_found);
        case 2: return (!has_left && !has_right) || left_found || right_found;
        case 3: return (!has_left || left_found) && !right_found;
        default: return false;
    }
}

}  // namespace mdr
