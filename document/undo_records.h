// A document record held as a value: one row of any of the eleven document tables, knowing
// its table; putting it back into that table, taking out the rows equal to it, and listing
// every record of the document.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <variant>
#include <vector>

#include "document/records.h"

namespace mdr {

// The alternative's index is the table's place in file order; f_ and drop_text_ share a
// row type, so a record is always made through the index, never by type alone.
using document_record = std::variant<link_row, object_row, shape_row, num_param_row, str_param_row, ref_text_row,
                                     packed_points_row, point_row, attachment_row, old_cluster_row, ref_text_row>;

namespace record_table {
constexpr std::size_t b = 0, j = 1, s = 2, p = 3, q = 4, f = 5, x = 6, xy = 7, bin = 8, c = 9, drop_text = 10;
}  // namespace record_table

template <std::size_t Table, class Row>
document_record make_record(Row row) {
    return document_record(std::in_place_index<Table>, std::move(row));
}

bool records_equal(const document_record& a, const document_record& b);

// A record with the order stamp its row had in its table, so that Undo and Redo put it
// back exactly there; no_place for a record that never stood in a table.
constexpr std::int64_t no_place = std::numeric_limits<std::int64_t>::min();
struct record_row {
    document_record record;
    std::int64_t place = no_place;
};

// The row at h as a record that remembers its place: copied, or taken out of the table.
template <std::size_t Table, class T>
record_row copy_placed(const T& table, typename T::handle h) {
    return {make_record<Table>(table[h]), table.order_of(h)};
}
template <std::size_t Table, class T>
record_row take_placed(T& table, typename T::handle h) {
    const std::int64_t place = table.order_of(h);
    return {make_record<Table>(table.take(h)), place};
}

// Puts the records back into their tables: each placed one where it stood, among the rows
// that are there now; the others at the front (back), one after another as today's Undo
// (Redo) always did. O(rows of the tables touched + records log records).
void put_records_in_place(const std::vector<const record_row*>& records, bool unplaced_at_back);

// Adds the record to its table: at the front (Undo) or at the back (Redo). O(1).
void put_record_front(const document_record& record);
void put_record_back(const document_record& record);

// Removes every row of the record's table equal to it in every field. Found through the
// table's index: O(rows with the record's key). x_, which holds rows only while a file is
// read or written, is scanned.
void remove_equal_rows(const document_record& record);

// Removes every Object row with the record's Ref when it is an Object record; nothing else.
void retract_record(const document_record& record);

// Every row of the eleven tables, in file order and table order. O(N), copies each row.
std::vector<document_record> all_document_records();
// The same with each row's place, for a step that takes the whole document.
std::vector<record_row> all_placed_records();

}  // namespace mdr
