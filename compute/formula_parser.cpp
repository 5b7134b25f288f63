// The formula tokenizer and the recursive-descent parser over its tokens.
#include "compute/formula_parser.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace mdr {

namespace {

// Takes the byte as unsigned, as the helpers below do, so that UTF-8 bytes from 0x80 compare as
// large values and not as negative ones. Control characters outside this list become tokens of one
// byte.
bool is_separator(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == 0x1A;
}

bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

// Bytes from 0x80 are the letters of the user's UTF-8 text: an ID written in any script
// stays one name.
bool is_letter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80; }

bool is_hex_digit(unsigned char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Gives back p unchanged when no digit stands there, also at the end of the text; callers compare
// the two positions to learn whether there were digits.
std::size_t skip_digits(std::string_view s, std::size_t p) {
    while (p < s.size() && is_digit(static_cast<unsigned char>(s[p]))) ++p;
    return p;
}

// The end of the number token starting at the digit at i.
std::size_t number_end(std::string_view s, std::size_t i) {
    const std::size_t n = s.size();
    // A radix prefix counts only with a digit of its radix after it: "0x1F" is one token, while
    // "0xg" falls through to the decimal rule and ends after "0", leaving "xg" as a name.
    if (s[i] == '0' && i + 1 < n) {
        const char radix = s[i + 1];
        if (radix == 'x' || radix == 'X' || radix == 'o' || radix == 'O') {
            std::size_t p = i + 2;
            const bool hex = radix == 'x' || radix == 'X';
            while (p < n && (hex ? is_hex_digit(static_cast<unsigned char>(s[p])) : (s[p] >= '0' && s[p] <= '7'))) ++p;
            if (p > i + 2) return p;
        }
    }
    std::size_t p = skip_digits(s, i);
    const auto digit_at = [&](std::size_t q) { return q < n && is_digit(static_cast<unsigned char>(s[q])); };
    // A point or an exponent letter joins the number only when digits follow, so "2e-3" is one
    // token, "1." gives "1" and ".", and "2e+3" splits into "2", "e", "+" and "3".
    const bool real_follows = p < n && (s[p] == '.' || s[p] == 'e' || s[p] == 'E') &&
                              (digit_at(p + 1) || (p + 1 < n && s[p + 1] == '-' && digit_at(p + 2)));
    if (!real_follows) return p;
    if (s[p] == '.' && digit_at(p + 1)) p = skip_digits(s, p + 1);
    // Checked again after the fraction, since the test above saw only the first mark: "1.5e3" is
    // taken whole, "1.5e" ends after "1.5".
    if (p < n && (s[p] == 'e' || s[p] == 'E')) {
        if (digit_at(p + 1))
            p = skip_digits(s, p + 1);
        else if (p + 1 < n && s[p + 1] == '-' && digit_at(p + 2))
            p = skip_digits(s, p + 2);
    }
    return p;
}

// Folds ASCII capitals of token only; lower must already be in lower case, or nothing matches.
bool equals_folded(std::string_view token, std::string_view lower) {
    if (token.size() != lower.size()) return false;
    for (std::size_t i = 0; i < token.size(); ++i) {
        char c = token[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lower[i]) return false;
    }
    return true;
}

struct keyword {
    std::string_view text;
    functor kind;
};

// Functions of one argument in parentheses.
constexpr keyword unary_functions[] = {
    {"not", functor::not_},   {"abs", functor::abs},  {"int", functor::int_},   {"round", functor::round},
    {"sqrt", functor::sqrt},  {"sign", functor::sign3}, {"fact", functor::fact}, {"ln", functor::ln},
    {"log", functor::log},    {"exp", functor::exp},  {"sin", functor::sin},    {"cos", functor::cos},
    {"tan", functor::tan},    {"arctan", functor::arctan}, {"random", functor::random},
};

// Functions over the input Links: a name, "(" and one more token of any text.
constexpr keyword link_functions[] = {
    {"max", functor::max},     {"min", functor::min},     {"sum", functor::sum},   {"wtsum", functor::wtsum},
    {"sumwt", functor::sumwt}, {"count", functor::count}, {"ave", functor::ave},   {"var", functor::variance},
    {"and", functor::and1},    {"or", functor::or1},      {"inv", functor::inv},
};

// The loosest level. Comparisons and logic rank equally with plus and minus and group from the
// left: "2>1+1" is (2>1)+1, which gives 2, and "1|0&0" is (1|0)&0, which gives 0.
constexpr keyword expression_operators[] = {
    {"+", functor::plus},     {"-", functor::minus}, {">", functor::greater}, {"<", functor::smaller},
    {"&", functor::and_},     {"|", functor::or_},   {"=", functor::equal},   {"#", functor::notequal},
};

// "/" is the real quotient, "div" the integer one. They group from the left: "7 div 2*3" is 3*3 =
// 9.
constexpr keyword term_operators[] = {
    {"*", functor::mult}, {"/", functor::div}, {"div", functor::div2}, {"mod", functor::mod},
};

// The tightest operator level, grouping from the left as well: "2^3^2" is (2^3)^2 = 64.
constexpr keyword power_operators[] = {{"^", functor::potens}};

term_node make_node(functor kind, std::int32_t left = -1, std::int32_t right = -1) {
    term_node n;
    n.kind = kind;
    n.left = left;
    n.right = right;
    return n;
}

// Compares exactly, case included, so "Sin" is no function and ends up as a name. The pointer
// refers into a static table and stays valid.
template <std::size_t N>
const keyword* find_keyword(const keyword (&table)[N], std::string_view token) {
    for (const keyword& k : table)
        if (k.text == token) return &k;
    return nullptr;
}

// A failed alternative gives back its tokens and the nodes it made; a formula nested too
// deep stops the whole parse at once, so no alternative is tried again below it.
class parser {
public:
    // Keeps references to both arguments, which must outlive the parser; the nodes go straight
    // into the caller's term.
    parser(const std::vector<std::string>& tokens, formula_term& term) : tokens_(tokens), nodes_(term.nodes) {}

    std::optional<std::int32_t> expression() {
        // Levels call each other from loosest to tightest: expression, term, power, primary;
        // parentheses lead back to expression. A chain can still return its left operand after its
        // right one went too deep, so the flag is tested before the result is believed.
        std::optional<std::int32_t> e = chain(expression_operators, &parser::term);
        return too_deep ? std::nullopt : e;
    }

    std::size_t pos = 0;
    bool too_deep = false;

private:
    // A point to return to. Tokens and nodes must go back together: evaluate_term takes the last
    // node as the result, so nodes of an abandoned attempt may not stay at the end.
    struct mark {
        std::size_t pos;
        std::size_t nodes;
    };
    mark save() const { return {pos, nodes_.size()}; }
    void restore(const mark& m) {
        pos = m.pos;
        nodes_.resize(m.nodes);
    }
    // Operands are added before their operator, so child indices are smaller than the parent's and
    // one forward pass evaluates the term. "1+2*3" gives 1, 2, 3, *(1,2), +(0,3). Indices are used
    // because growth of the vector would invalidate pointers.
    std::int32_t add(term_node n) {
        nodes_.push_back(std::move(n));
        return static_cast<std::int32_t>(nodes_.size() - 1);
    }
    bool at(std::size_t p, std::string_view text) const { return p < tokens_.size() && tokens_[p] == text; }

    std::optional<std::int32_t> term() { return chain(term_operators, &parser::power); }
    std::optional<std::int32_t> power() { return chain(power_operators, &parser::primary); }

    // One level: a chain of the lower level joined by the level's operators, built left to
    // right; an operator without an operand after it is left over.
    template <std::size_t N>
    std::optional<std::int32_t> chain(const keyword (&operators)[N], std::optional<std::int32_t> (parser::*lower)()) {
        std::optional<std::int32_t> left = (this->*lower)();
        while (left && !too_deep) {
            const keyword* op = pos < tokens_.size() ? find_keyword(operators, tokens_[pos]) : nullptr;
            if (!op) break;
            // Saved before the operator is consumed: in "1+" the position returns to "+", and
            // parse_expression reports one token used of two.
            const mark m = save();
            ++pos;
            const std::optional<std::int32_t> right = (this->*lower)();
            if (!right) {
                restore(m);
                break;
            }
            left = add(make_node(op->kind, *left, *right));
        }
        return left;
    }

    // An expression in parentheses starting at pos; none (nothing used) when it does not close.
    std::optional<std::int32_t> parenthesized() {
        if (!at(pos, "(")) return std::nullopt;
        // Counts open parentheses, those of function arguments included, and so bounds the
        // recursion. Neighbours do not add up: "(1)+(2)" reaches depth 1. The count is not lowered
        // here because too_deep ends the parse.
        if (++depth_ > formula_nesting_limit) {
            too_deep = true;
            return std::nullopt;
        }
        const mark m = save();
        ++pos;
        std::optional<std::int32_t> inner = expression();
        --depth_;
        if (too_deep) return std::nullopt;
        if (inner && at(pos, ")")) {
            ++pos;
            return inner;
        }
        restore(m);
        return std::nullopt;
    }

    // Tries the special forms first and otherwise takes one token as a number or a name. That
    // fallback accepts any token, so in "(1+2" the unclosed "(" becomes a name and the rest is
    // left over.
    std::optional<std::int32_t> primary() {
        if (pos >= tokens_.size()) return std::nullopt;
        const std::string& first = tokens_[pos];
        const mark start = save();
        if (first == "(") {
            if (std::optional<std::int32_t> inner = parenthesized()) return inner;
            if (too_deep) return std::nullopt;
        } else if (const keyword* f = find_keyword(unary_functions, first)) {
            ++pos;
            if (std::optional<std::int32_t> arg = parenthesized()) return add(make_node(f->kind, *arg));
            if (too_deep) return std::nullopt;
            restore(start);
        } else if (const keyword* g = find_keyword(link_functions, first); g && at(pos + 1, "(")) {
            // The token after "(" stands for the closing parenthesis, whatever it is.
            if (pos + 2 >= tokens_.size()) return std::nullopt;
            // The node has no operands and keeps no text of the third token; its value comes from
            // the input Links of the current Object.
            pos += 3;
            return add(make_node(g->kind));
        } else if (first == "-" && pos + 1 < tokens_.size()) {
            double x = 0;
            // The sign binds to the number before any operator sees it, so "-2^2" is (-2)^2 = 4.
            // In "1-2" the chain has already taken "-" as its operator; in "1--2" the second one
            // arrives here and the result is 3.
            if (read_formula_number(tokens_[pos + 1], x)) {
                pos += 2;
                term_node n = make_node(functor::real);
                n.value = 0 - x;
                return add(std::move(n));
            }
        }
        ++pos;
        term_node n;
        double x = 0;
        if (read_formula_number(first, x)) {
            n.kind = functor::real;
            n.value = x;
        } else {
            n.kind = functor::var;
            n.name = first;
        }
        return add(std::move(n));
    }

    const std::vector<std::string>& tokens_;
    std::vector<term_node>& nodes_;
    int depth_ = 0;
};

}  // namespace

// Splits into numbers, names and single bytes. A name may hold digits but not begin with one: "x2"
// is one token, "2x" is two. Only separators are dropped, and an empty or blank line gives no
// tokens.
std::vector<std::string> tokenize_formula(std::string_view line) {
    std::vector<std::string> tokens;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (true) {
        while (i < n && is_separator(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= n) break;
        const unsigned char c = static_cast<unsigned char>(line[i]);
        std::size_t end = i + 1;
        if (is_digit(c)) {
            end = number_end(line, i);
        } else if (is_letter(c)) {
            while (end < n && (is_letter(static_cast<unsigned char>(line[end])) || is_digit(static_cast<unsigned char>(line[end]))))
                ++end;
        }
        tokens.emplace_back(line.substr(i, end - i));
        i = end;
    }
    return tokens;
}

// Accepts the whole token or nothing. "nan" and "inf" in any case are numbers, so no Object with
// such an ID can be named in a formula; evaluate_term later replaces the value by 0 with a
// message.
bool read_formula_number(std::string_view token, double& value) {
    if (equals_folded(token, "nan")) {
        value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (equals_folded(token, "inf")) {
        value = std::numeric_limits<double>::infinity();
        return true;
    }
    std::size_t p = skip_digits(token, 0);
    const std::size_t int_digits = p;
    std::size_t frac_digits = 0;
    if (p < token.size() && token[p] == '.') {
        frac_digits = skip_digits(token, p + 1) - (p + 1);
        if (frac_digits == 0) return false;
        p += 1 + frac_digits;
    }
    // A digit before the point is required, so ".5" is refused here although from_chars would read
    // it.
    if (int_digits == 0) return false;
    bool negative_exponent = false;
    if (p < token.size() && (token[p] == 'e' || token[p] == 'E')) {
        ++p;
        if (p < token.size() && (token[p] == '-' || token[p] == '+')) negative_exponent = token[p++] == '-';
        const std::size_t e = skip_digits(token, p);
        if (e == p) return false;
        p = e;
    }
    if (p != token.size()) return false;
    // On a range error from_chars leaves value untouched, so it is set by hand: "1e999" becomes
    // infinity, "1e-999" becomes 0.
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (ec == std::errc::result_out_of_range)
        value = negative_exponent ? 0.0 : std::numeric_limits<double>::infinity();
    else if (ec != std::errc{} || end != token.data() + token.size())
        return false;
    return true;
}

// Succeeds even when tokens are left over; the caller must compare used with the token count.
// failure may be null, and is otherwise written on success too. An empty token list gives
// no_expression.
std::optional<parsed_formula> parse_expression(const std::vector<std::string>& tokens, parse_failure* failure) {
    parsed_formula out;
    parser p(tokens, out.term);
    std::optional<std::int32_t> root = p.expression();
    // too_deep is asked first, because root is empty in that case as well and would pass for a
    // missing expression.
    if (failure) *failure = p.too_deep ? parse_failure::too_deep : root ? parse_failure::none : parse_failure::no_expression;
    if (!root) return std::nullopt;
    out.used = p.pos;
    return out;
}

}  // namespace mdr
