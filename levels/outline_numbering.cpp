// Outline prefixes: which form each sequencing method gets, the per-depth counters, and the
// Seq# Style codes that write them.
#include "levels/outline_numbering.h"

#include <algorithm>
#include <utility>

#include "document/para_codes.h"
#include "document/params.h"
#include "levels/roman_numeral.h"
#include "levels/sequencing.h"
#include "platform/gui/text_case.h"
#include "shell/util/strings.h"
#include "viewport/sequencer_flags.h"

namespace mdr {

ordered_table<numbering_row> numbering_;

namespace {

// The degree sign in UTF-8, as document strings hold it.
constexpr std::string_view degree_sign = "\xC2\xB0";

// No depth is negative or deeper than a document has Objects, whatever the basis gave.
std::int32_t bounded_depth(std::int32_t depth) { return std::clamp(depth, 0, max_outline_depth); }

// Stops at INT32_MAX, because a signed increment past it would be undefined.
void bump(std::int32_t& counter) {
    if (counter < INT32_MAX) ++counter;
}

// The single byte (n + offset) mod 256; 0 writes nothing.
std::string letter(std::int32_t n, std::int32_t offset) {
    // The sum is taken in 64 bits so it cannot overflow, and the added 256 lifts a negative
    // remainder into 0..255. With offset 64, 1 gives 65, "A"; 27 gives 91, "[", as there is no
    // carry into a second letter; 192 gives 256, which wraps to 0 and so to an empty string.
    const auto code = static_cast<unsigned char>(((static_cast<std::int64_t>(n) + offset) % 256 + 256) % 256);
    return code == 0 ? std::string() : std::string(1, static_cast<char>(code));
}

bool closes_code(char c) { return c == ')' || c == '>' || c == '}'; }
bool continues_utf8(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

// The depth of -1 makes the first entry count as deeper than its predecessor, so its counters all
// start at 1: a first entry at depth 0 gets {1}, one at depth 2 gets {1, 1, 1}.
void start_numbering() {
    numbering_.clear();
    numbering_.push_back({-1, {}});
}

outline_mode get_outline_mode() {
    const std::int32_t method = get_para(para::sequence_method);
    // These defaults stay for a method that no branch below names: an outline indented by the
    // Indent stored in each entry.
    int basis = indent_basis::stored;
    bool numbered = false;
    if (method == sequence_method::smart) {
        // Any basis but the two climbing ones numbers plainly, a negative one too, so that
        // a stray parameter value never leaves the outline without prefixes.
        const std::int32_t b = get_para(para::indent_basis);
        numbered = b != indent_basis::clusters && b != indent_basis::links;
        basis = numbered ? indent_basis::none : b;
    } else if (method == sequence_method::alphabetic || method == sequence_method::directional ||
               method == sequence_method::historical || method == sequence_method::no_seq) {
        basis = indent_basis::none;
        numbered = true;
    }
    // With on at 0 the mode is none in both cases; with on at 1 it is seq_no when numbered,
    // otherwise outline.
    const int on = get_show_seqno().on;
    return {numbered ? 2 * on : on, basis};
}

std::optional<std::string> make_outline_prefix(int mode, int basis, std::string_view style, std::uint16_t ref,
                                               std::int32_t indent, std::int32_t seq_no, std::int32_t spacing,
                                               climb_index& climb) {
    std::string prefix;
    if (!append_outline_prefix(prefix, mode, basis, style, ref, indent, seq_no, spacing, climb)) return std::nullopt;
    return prefix;
}

bool append_outline_prefix(std::string& out, int mode, int basis, std::string_view style, std::uint16_t ref,
                           std::int32_t indent, std::int32_t seq_no, std::int32_t spacing, climb_index& climb) {
    if (mode == prefix_mode::none) return true;
    if (mode == prefix_mode::seq_no) {
        out += std::to_string(seq_no);
        out += ' ';
        return true;
    }
    if (mode != prefix_mode::outline) return false;
    const std::optional<std::int32_t> climbed = climb_parent_links(climb, basis, ref, indent);
    // Both refusals come before the row is taken and before out is written, which is what lets a
    // false result leave the two untouched.
    if (!climbed || numbering_.empty()) return false;
    const std::int32_t depth = bounded_depth(*climbed);
    // The row leaves the table here and its successor goes in at the end, so the run keeps a
    // single row. Moving the counters through next_outline_counters reuses their storage from
    // entry to entry.
    numbering_row prev = numbering_.take(numbering_.first());
    std::vector<std::int32_t> counters = next_outline_counters(prev.depth, depth, std::move(prev.counters));
    // The product is 64-bit because depth can reach 65535. Depth 3 with spacing 4 gives 12 blanks,
    // and a negative spacing gives none.
    out.append(static_cast<std::size_t>(
                   std::clamp<std::int64_t>(static_cast<std::int64_t>(depth) * spacing, 0, max_indent_blanks)),
               ' ');
    append_numbering_prefix(out, style, counters);
    out += ' ';
    numbering_.push_back({depth, std::move(counters)});
    return true;
}

std::optional<std::string> format_outline_id(int kind, std::string_view id) {
    switch (kind) {
        case 0: return concat3("[", id, "]");
        case 1: return gui::to_upper_text(id);
        case 2: return std::string(id);
        case 3: return std::string();
        default: return std::nullopt;
    }
}

std::string format_numbering_prefix(std::string_view style, std::span<const std::int32_t> counters,
                                    std::string acc) {
    append_numbering_prefix(acc, style, counters);
    return acc;
}

void append_numbering_prefix(std::string& acc, std::string_view style, std::span<const std::int32_t> counters) {
    // Measured from the text already in acc, so the indentation does not use up the number's
    // allowance.
    const std::size_t cap = acc.size() + max_number_length;
    std::size_t s = 0;
    std::size_t c = 0;
    while (s < style.size() && c < counters.size()) {
        // Continuation bytes pass the cap so that a UTF-8 character is not cut in half.
        if (acc.size() >= cap && !continues_utf8(style[s])) break;
        const char ch = style[s++];
        switch (ch) {
            case '1': case 'A': case 'a': case 'I': case 'i': case '~': case 'o': case '*':
                acc += numbering_prefix(ch, counters[c++]);
                // The closing mark is taken together with its code, since the loop ends once the
                // counters run out. For {2, 3}, "1)a)" gives "2)c)", while "1.a." gives "2.c"
                // without the last dot. A "~" uses up its counter and writes nothing for it.
                if (s < style.size() && closes_code(style[s])) acc += style[s++];
                break;
            default: acc += ch;
        }
    }
}

std::string numbering_prefix(char code, std::int32_t n) {
    switch (code) {
        case '1': return std::to_string(n);
        case 'A': return letter(n, 64);
        case 'a': return letter(n, 96);
        case 'I': return n <= 100 ? roman_numeral(n) : std::to_string(n);
        case 'i': return ascii_lower(n <= 100 ? roman_numeral(n) : std::to_string(n));
        case 'o': return std::string(degree_sign);
        case '*': return "*";
        default: return std::string();  // "~" and characters that are no code
    }
}

std::vector<std::int32_t> next_outline_counters(std::int32_t prev_depth, std::int32_t depth,
                                                std::vector<std::int32_t> prev_counters) {
    depth = bounded_depth(depth);
    const auto length = static_cast<std::size_t>(depth) + 1;
    // Going deeper keeps the outer counters and starts each new one at 1: {2} from depth 0 to
    // depth 2 becomes {2, 1, 1}.
    if (depth > prev_depth && prev_counters.size() < length) {
        prev_counters.resize(length, 1);
    } else {
        // At the same depth or further out, the deeper counters are cut off and the last one left
        // moves on: {1, 2} stays at depth 1 as {1, 3}, and {1, 2, 4} going back to depth 0 becomes
        // {2}. The length is at least 1, so back() has an element.
        prev_counters.resize(length, 0);
        bump(prev_counters.back());
    }
    return prev_counters;
}

}  // namespace mdr
