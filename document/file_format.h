// The document file: the rows of the document tables as text, one row per line, and the
// packing of plotted points into file rows of up to 80 points.
#pragma once

#include <cstddef>
#include <string>

#include "platform/tables/text_rows.h"

namespace mdr {

// Most points one x_ row holds.
constexpr std::size_t points_per_packed_row = 80;

// No document comes near this size: 65,535 Objects with their texts, Links and pictures
// fit many times over, so a larger file is not a document.
constexpr std::size_t max_document_file_size = max_table_file_size;

// Adds the rows of the file at the end of their tables (which the caller has emptied).
// Raises numbered_error: a row_error number for the first faulty line, whose earlier rows
// stay added, 7000 + errno when the file cannot be read, not_regular_file_error,
// file_too_large_error, or read_cancelled when progress answered false. rows_read, when
// given, counts the rows added.
void read_document_file(const std::string& path, std::size_t* rows_read = nullptr,
                        const read_progress& progress = {});

// Replaces path whole with every row of every document table, in file order. Raises
// 7000 + errno, or 1112 for a short write; the old file then stays as it was.
void write_document_tables(const std::string& path, mode_t allowed = 07777);

// Replaces all xy_ rows by x_ rows: points of one kind, level and colour, in table order,
// 80 to a row, rows in the order of their first point.
void pack_points();

// Replaces all x_ rows by xy_ rows, in list order; an odd number left over is dropped.
void unpack_points();

}  // namespace mdr
