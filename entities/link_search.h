// The rows of Find Links: the ten column texts of each Link of the document, the filter
// that narrows them, and where the view goes for a listed Link.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/records.h"

namespace mdr {

// From, To, Link Label, Color, Shape, Style, Level, Length, Ref1, Ref2.
constexpr std::size_t link_list_columns = 10;
constexpr std::size_t link_ref1_column = 8;
constexpr std::size_t link_ref2_column = 9;

struct link_list_row {
    std::uint16_t ref1 = 0;
    std::uint16_t ref2 = 0;
    std::array<std::string, link_list_columns> columns;
};

// Level1 right-aligned in 4 characters; on two levels followed by " x " and Level2.
std::string link_level_text(std::int32_t level1, std::int32_t level2);

// The distance between two Object positions, rounded (halves up), right-aligned in 7
// characters; a longer number keeps its last 7 digits.
std::string link_length_text(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);

// The row of one Link; none when an Object at its ends, its line form or its line style is
// unknown.
std::optional<link_list_row> make_link_list_row(const link_row& link);

// The text a filter searches: the columns joined by blanks in the order From, To, Label,
// Shape, Style, Level (padded), then colour, length, Ref1 and Ref2 unpadded, with the ASCII
// letters lowered.
std::string link_match_text(const link_list_row& row);

// The rows of every Link of the document but the Sequencer's temporary ones, in link table
// order, that pass the filter (one "and", "or" or "not" between two texts, letter case
// ignored). O(Links).
std::vector<link_list_row> make_link_rows(std::string_view filter);

// Every row make_link_rows("") gives with the text its filter searches (link_match_text),
// made once, so that a new filter only reads them.
struct link_row_table {
    std::vector<link_list_row> rows;
    std::vector<std::string> match_texts;
};
link_row_table make_link_row_table();
// The positions in table.rows of the rows that pass the filter, in order. O(rows).
std::vector<std::uint32_t> filter_link_rows(const link_row_table& table, std::string_view filter);

// Ref1 and Ref2 read back from the nine sub-texts of a listed row (leading blanks allowed);
// none when there are not nine or either is not a number from 0 to 65535.
struct link_refs {
    std::uint16_t ref1 = 0;
    std::uint16_t ref2 = 0;
    friend bool operator==(const link_refs&, const link_refs&) = default;
};
std::optional<link_refs> link_refs_of(const std::vector<std::string>& sub_texts);

// Where the view goes for the Link: the lower of the two Objects' levels and the midpoint of
// their positions (truncated toward zero); none when either Object is gone.
struct link_view_target {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t level = 0;
    friend bool operator==(const link_view_target&, const link_view_target&) = default;
};
std::optional<link_view_target> link_target(link_refs refs);

}  // namespace mdr
