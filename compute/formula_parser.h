// Formula text cut into tokens and parsed into a term: three operator levels over
// primaries (numbers, names, functions), each chain read left to right.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mdr {

// The kinds of a term node, in their declared order. The last eleven take no argument and
// read the Object's input Links.
enum class functor : std::uint8_t {
    var, real, plus, minus, mult, div, div2, mod, sqrt, fact, ln, log, exp, potens, abs, int_, round,
    greater, smaller, random, and_, or_, not_, equal, notequal, cos, sin, tan, arctan, sign3,
    max, min, sum, wtsum, sumwt, count, ave, variance, and1, or1, inv,
};

struct term_node {
    functor kind = functor::real;
    std::int32_t left = -1;   // node index of the first operand, -1 none
    std::int32_t right = -1;  // node index of the second operand, -1 none
    double value = 0;         // real
    std::string name;         // var
};

// A parsed formula, flat: every node comes after its operands, so one pass in index order
// evaluates the whole tree (left operand first) without recursion; the root is the last node.
struct formula_term {
    std::vector<term_node> nodes;
};

// Opening parentheses and function calls nest at most this deep; deeper formulas are refused.
constexpr int formula_nesting_limit = 256;

// Cuts the line into tokens: names, numbers and single other characters, separators
// skipped. Never fails; a blank line gives none.
std::vector<std::string> tokenize_formula(std::string_view line);

// True when the token reads completely as a real: a decimal number, or nan or inf in any
// letter case; value gets it (a number beyond the real range gives infinity or 0).
bool read_formula_number(std::string_view token, double& value);

struct parsed_formula {
    formula_term term;
    std::size_t used = 0;  // tokens read; the rest is left over for the caller to judge
};

enum class parse_failure : std::uint8_t { none, no_expression, too_deep };

// Reads one expression from the front of tokens. None when there is no token, when it
// starts with an input-Link function name and "(" and nothing after, or when it nests
// deeper than formula_nesting_limit (failure then says which).
std::optional<parsed_formula> parse_expression(const std::vector<std::string>& tokens,
                                               parse_failure* failure = nullptr);

}  // namespace mdr
