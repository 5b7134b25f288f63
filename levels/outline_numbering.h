// The prefixes of the sequence written as text: nothing, the sequence number, or an
// indentation and an outline number drawn from the Seq# Style pattern; and the heading
// forms of an entry's ID.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "levels/outline_helpers.h"
#include "platform/tables/ordered_table.h"

namespace mdr {

// The per-depth counters of the outline run in progress; one row while a run goes on.
// Counters hold depth + 1 counters, outermost first, so the innermost (the one that moves)
// is at the back and going one level deeper costs O(1). View state, never saved.
struct numbering_row {
    std::int32_t depth = -1;
    std::vector<std::int32_t> counters;
};
extern ordered_table<numbering_row> numbering_;

// Starts an outline run: numbering_ holds the single row (-1, no counters).
void start_numbering();

// Prefix modes of make_outline_prefix.
namespace prefix_mode {
constexpr int none = 0;
constexpr int outline = 1;    // indentation and outline number
constexpr int seq_no = 2;     // the sequence number
}  // namespace prefix_mode

// Indenting bases: the dialog's three, and the Indent stored in each entry.
namespace indent_basis {
constexpr int clusters = 0;
constexpr int links = 1;
constexpr int none = 2;
constexpr int stored = 3;
}  // namespace indent_basis

struct outline_mode {
    int mode = prefix_mode::none;
    int basis = indent_basis::none;
};
// The prefix mode and basis for the document's sequencing method and the Seq# box.
outline_mode get_outline_mode();

// The prefix of the entry numbered seq_no. Mode 1 climbs from ref (through climb, made once
// per run by make_climb_index) or takes indent, advances numbering_ and gives depth * spacing
// blanks (at most max_indent_blanks), the number in style, and a blank. None for an
// unknown mode or basis, or in mode 1 when no run was started; numbering_ is then untouched.
std::optional<std::string> make_outline_prefix(int mode, int basis, std::string_view style, std::uint16_t ref,
                                               std::int32_t indent, std::int32_t seq_no, std::int32_t spacing,
                                               climb_index& climb);

// make_outline_prefix's prefix appended to out, for a caller that builds a whole line in one
// buffer; false (out and numbering_ untouched) where make_outline_prefix gives none.
bool append_outline_prefix(std::string& out, int mode, int basis, std::string_view style, std::uint16_t ref,
                           std::int32_t indent, std::int32_t seq_no, std::int32_t spacing, climb_index& climb);

// The ID as a heading: 0 "[" ID "]", 1 upper case, 2 the ID, 3 "". None for any other kind.
std::optional<std::string> format_outline_id(int kind, std::string_view id);

// acc followed by the counters (outermost first) written by the code characters of style;
// other characters are copied. Stops when either runs out, or once the text reaches
// max_number_length bytes, so that no style or depth makes a prefix without bound.
std::string format_numbering_prefix(std::string_view style, std::span<const std::int32_t> counters,
                                    std::string acc);
// The same, written at the end of acc in place.
void append_numbering_prefix(std::string& acc, std::string_view style, std::span<const std::int32_t> counters);

// Counter n written by one code character of a Seq# Style; "" for a character that is not a code.
std::string numbering_prefix(char code, std::int32_t n);

// The counters (outermost first) of an entry at depth after one at prev_depth: one more at
// the same depth, a new 1 one level deeper (and for each level skipped), the outer counters
// going back out. Always depth + 1 counters; a negative depth counts as 0.
std::vector<std::int32_t> next_outline_counters(std::int32_t prev_depth, std::int32_t depth,
                                                std::vector<std::int32_t> prev_counters);

// Bounds that keep one prefix a line's size whatever the document holds.
constexpr std::int32_t max_outline_depth = 65535;
constexpr std::int64_t max_indent_blanks = 1000;
constexpr std::size_t max_number_length = 4096;

}  // namespace mdr
