// The rows of Find Links, their filter, and where the view goes for a listed Link.
#include "entities/link_search.h"

#include <algorithm>
#include <cmath>

#include "document/entities.h"
#include "entities/link_services.h"
#include "shell/util/search.h"
#include "shell/util/strings.h"

namespace mdr {

namespace {

// Widths in characters of the right-aligned number columns. Refs are 16-bit, at most 65535, so
// five characters hold any of them whole.
constexpr int colour_width = 2;
constexpr int level_width = 4;
constexpr int length_width = 7;
constexpr int ref_width = 5;

// Positions come from the file unchecked: the distance is taken in doubles, so that no
// int32 pair can overflow; it is at most about 6.1e9 and fits an int64.
std::int64_t rounded_distance(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const double dx = static_cast<double>(x1) - x2;
    const double dy = static_cast<double>(y1) - y2;
    // Adding 0.5 before the floor rounds to the nearest unit: offsets (2, 2) give 2.83, then 3.33,
    // hence 3.
    return static_cast<std::int64_t>(std::floor(std::sqrt(dx * dx + dy * dy) + 0.5));
}

// The colour is the low 16 bits of the packed field: 196615 (3 * 65536 + 7) gives 7.
std::uint32_t colour_of(const link_row& link) { return link.label_pos_color % 65536; }

// Reads back a cell padded by right_align, so blanks are skipped at the front only; a blank after
// the digits, a sign or an empty cell gives none.
std::optional<std::uint16_t> parse_ref(std::string_view cell) {
    while (!cell.empty() && cell.front() == ' ') cell.remove_prefix(1);
    // The five-character limit keeps v at 99999 or less, so the sum below cannot overflow; 65536
    // to 99999 are refused after the loop.
    if (cell.empty() || cell.size() > 5) return std::nullopt;
    std::uint32_t v = 0;
    for (char c : cell) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + static_cast<std::uint32_t>(c - '0');
    }
    if (v > 0xFFFF) return std::nullopt;
    return static_cast<std::uint16_t>(v);
}

}  // namespace

// Only the first level is padded: levels 3 and 12 give "   3 x 12", and 3 on both ends gives "
// 3".
std::string link_level_text(std::int32_t level1, std::int32_t level2) {
    std::string text = right_align(level_width, std::to_string(level1));
    if (level1 != level2) text += " x " + std::to_string(level2);
    return text;
}

std::string link_length_text(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    return right_align(length_width, std::to_string(rounded_distance(x1, y1, x2, y2)));
}

std::optional<link_list_row> make_link_list_row(const link_row& link) {
    const object_row* from = find_object(link.ref1);
    const object_row* to = find_object(link.ref2);
    if (!from || !to) return std::nullopt;
    // shape_style holds the form code times 256 plus the style code: 2049 splits into form 8
    // (Double) and style 1 (Dash). A code absent from its table, such as style 6, drops the whole
    // row.
    std::optional<std::string> form = get_link_attribute_name(1, static_cast<int>(link.shape_style / 256));
    std::optional<std::string> style = get_link_attribute_name(2, static_cast<int>(link.shape_style % 256));
    if (!form || !style) return std::nullopt;
    link_list_row row;
    row.ref1 = link.ref1;
    row.ref2 = link.ref2;
    // The order is fixed by the header's column numbers: link_refs_of reads the refs back from
    // positions 8 and 9.
    row.columns = {from->id,
                   to->id,
                   link.label,
                   right_align(colour_width, std::to_string(colour_of(link))),
                   std::move(*form),
                   std::move(*style),
                   link_level_text(from->level, to->level),
                   link_length_text(from->x, from->y, to->x, to->y),
                   right_align(ref_width, std::to_string(link.ref1)),
                   right_align(ref_width, std::to_string(link.ref2))};
    return row;
}

namespace {

// link_match_text written into text, whose buffer a pass over every Link reuses.
void write_match_text(const link_list_row& row, std::string& text) {
    const auto& c = row.columns;
    // Returns a view into the row's own cell, so the row must outlive the parts; a cell of blanks
    // only becomes an empty view.
    const auto unpadded = [](const std::string& cell) {
        const std::size_t first = cell.find_first_not_of(' ');
        return first == std::string::npos ? std::string_view() : std::string_view(cell).substr(first);
    };
    const std::string_view parts[] = {c[0], c[1], c[2], c[4], c[5], c[6],
                                      unpadded(c[3]), unpadded(c[7]), unpadded(c[8]), unpadded(c[9])};
    // Starts at one byte per part, which covers the blanks between them, so the appends below need
    // no regrowth.
    std::size_t size = std::size(parts);
    for (std::string_view part : parts) size += part.size();
    text.clear();
    text.reserve(size);
    for (std::size_t k = 0; k < std::size(parts); ++k) {
        if (k > 0) text += ' ';
        text += parts[k];
    }
    for (char& ch : text)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
}

}  // namespace

std::string link_match_text(const link_list_row& row) {
    std::string text;
    write_match_text(row, text);
    return text;
}

link_row_table make_link_row_table() {
    link_row_table table;
    table.rows.reserve(b_.size());
    table.match_texts.reserve(b_.size());
    for (const link_row& link : b_) {
        if (is_temporary_link(link)) continue;
        std::optional<link_list_row> row = make_link_list_row(link);
        // A Link is skipped before either vector grows, which keeps rows[i] and match_texts[i]
        // about the same Link.
        if (!row) continue;
        table.match_texts.emplace_back();
        // The text has to be written before the row is moved into the table, since the move takes
        // its column strings.
        write_match_text(*row, table.match_texts.back());
        table.rows.push_back(std::move(*row));
    }
    return table;
}

std::vector<std::uint32_t> filter_link_rows(const link_row_table& table, std::string_view filter) {
    // The filter is lowered because the match texts are; both sides must be folded alike for
    // letter case to be ignored.
    const search_expression expr = parse_search_expression(ascii_lower(filter));
    std::vector<std::uint32_t> out;
    out.reserve(table.rows.size());
    for (std::uint32_t i = 0; i < table.rows.size(); ++i)
        if (is_search_match(expr, table.match_texts[i])) out.push_back(i);
    return out;
}

std::vector<link_list_row> make_link_rows(std::string_view filter) {
    link_row_table table = make_link_row_table();
    std::vector<link_list_row> rows;
    // Each position occurs once in the filter's result, so no row is moved out twice; the table is
    // local and dropped afterwards.
    for (const std::uint32_t i : filter_link_rows(table, filter)) rows.push_back(std::move(table.rows[i]));
    return rows;
}

std::optional<link_refs> link_refs_of(const std::vector<std::string>& sub_texts) {
    // The sub-texts leave out the first column, From, so each column sits one place lower: Ref1 at
    // 7 and Ref2 at 8. The size check makes both reads valid.
    if (sub_texts.size() != link_list_columns - 1) return std::nullopt;
    const std::optional<std::uint16_t> ref1 = parse_ref(sub_texts[link_ref1_column - 1]);
    const std::optional<std::uint16_t> ref2 = parse_ref(sub_texts[link_ref2_column - 1]);
    if (!ref1 || !ref2) return std::nullopt;
    return link_refs{*ref1, *ref2};
}

// Looks the Objects up afresh by ref, so a listed row whose Object has since gone gives none. The
// midpoint of two int32 values fits an int32 again, so the narrowing loses nothing.
std::optional<link_view_target> link_target(link_refs refs) {
    const object_row* a = find_object(refs.ref1);
    const object_row* b = find_object(refs.ref2);
    if (!a || !b) return std::nullopt;
    // Sums taken 64 bits wide; C++ division truncates toward zero.
    return link_view_target{static_cast<std::int32_t>((std::int64_t{a->x} + b->x) / 2),
                            static_cast<std::int32_t>((std::int64_t{a->y} + b->y) / 2), std::min(a->level, b->level)};
}

}  // namespace mdr
