// The open document: eleven tables of rows, declared together, saved together, in the
// order of the file. Field widths, packed sub-fields and keys are fixed here; the getters
// and setters that keep the invariants live beside them in document/.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/tables/compact_text.h"
#include "platform/tables/ordered_table.h"
#include "platform/tables/text_rows.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Rows
// The texts a document has one of per Object or Link are compact_text, kept in 16 bytes.

// b_: a Link from Object ref1 to Object ref2; the pair is its key.
struct link_row {
    std::uint16_t ref1 = 0;
    std::uint16_t ref2 = 0;
    std::uint32_t bits = 0;             // arrowheads, line options, curvature
    std::uint32_t shape_style = 0;      // link form * 256 + variant
    std::uint32_t label_pos_color = 0;  // label position * 65536 + palette colour
    std::uint32_t end_pos = 0;          // ref2's end position * 256 + ref1's
    compact_text label;
    MDR_ROW_FIELDS(ref1, ref2, bits, shape_style, label_pos_color, end_pos, label)
};

// j_: an Object; one row per ref.
struct object_row {
    std::uint16_t ref = 0;
    compact_text id;
    std::int32_t level = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t color = 0;   // palette index
    std::int32_t action = 0;  // action code; 0 hypertext and 42 rich text decide the contents' form
    std::int32_t shape = 0;   // shape code 160..188, or an icon number from 201
    std::int32_t size = 0;
    std::uint32_t style = 0;
    std::uint32_t geometry = 0;  // text window placement: left, top, right, bottom bytes, pixels / 8
    std::int32_t extra = 0;      // passed through unchanged
    compact_text contents;
    MDR_ROW_FIELDS(ref, id, level, x, y, color, action, shape, size, style, geometry, extra, contents)
};

// s_: a Shape; ref 0 is a temporary drawing aid.
struct shape_row {
    std::uint16_t ref = 0;
    std::int32_t kind = 0;
    std::int32_t level = 0;
    std::uint16_t curve_fill = 0;  // curvature * 256 + fill palette colour
    std::int32_t style = 0;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    MDR_ROW_FIELDS(ref, kind, level, curve_fill, style, left, top, right, bottom)
};

// p_: a numeric document parameter.
struct num_param_row {
    std::int32_t code = 0;
    std::int32_t value = 0;
    MDR_ROW_FIELDS(code, value)
};

// q_: a string document parameter.
struct str_param_row {
    std::int32_t code = 0;
    std::string text;
    MDR_ROW_FIELDS(code, text)
};

// f_: the cached display value of Object ref; drop_text_: the cached plain text of its
// contents (never saved).
struct ref_text_row {
    std::uint16_t ref = 0;
    std::string text;
    MDR_ROW_FIELDS(ref, text)
};

// x_: up to 80 points of one kind, level and colour, as the file holds them.
struct packed_points_row {
    std::int32_t kind = 0;
    std::int32_t level = 0;
    std::int32_t colour = 0;
    std::int32_t zero = 0;
    int_list coords;  // x1, y1, x2, y2, ...
    MDR_ROW_FIELDS(kind, level, colour, zero, coords)
};

// xy_: one plotted point; colour is an RGB value, not a palette index.
struct point_row {
    std::int32_t kind = 0;
    std::int32_t level = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t colour = 0;
    MDR_ROW_FIELDS(kind, level, x, y, colour)
};

// bin_: a binary attachment, keyed by (key, kind).
struct attachment_row {
    std::uint32_t key = 0;
    std::int32_t kind = 0;
    std::string name;
    std::int32_t a = 0;
    std::int32_t b = 0;
    binary data;
    MDR_ROW_FIELDS(key, kind, name, a, b, data)
};

// c_: the cluster code of an Object in files older than format 20210.
struct old_cluster_row {
    std::uint16_t ref = 0;
    std::int32_t code = 0;
    MDR_ROW_FIELDS(ref, code)
};

// ---------------------------------------------------------------- [SECTION] Keys

// A Link's key, and the key of its attachments: ref1 in the low 16 bits, ref2 above.
constexpr std::uint32_t link_key(std::uint16_t ref1, std::uint16_t ref2) {
    return std::uint32_t{ref1} | (std::uint32_t{ref2} << 16);
}
constexpr std::uint64_t attachment_key(std::uint32_t key, std::int32_t kind) {
    return (std::uint64_t{key} << 32) | static_cast<std::uint32_t>(kind);
}

// Attachment kinds.
namespace attach {
constexpr std::int32_t picture = 1;        // key Object ref: embedded picture
constexpr std::int32_t picture_file = 2;   // key Object ref: name of a picture file
constexpr std::int32_t cluster = 10;       // key Object ref: cluster code and spacings
constexpr std::int32_t link_curve = 25;    // key link_key: curve control values
constexpr std::int32_t bezier = 26;        // key Shape ref: Bezier control values
constexpr std::int32_t polygon = 27;       // key Shape ref: corner points, Y before X
}  // namespace attach

// ---------------------------------------------------------------- [SECTION] Tables

// Every table with a key has index 0 on it.
constexpr std::size_t by_key = 0;

// key: link_key(ref1, ref2); index 1, by_from: ref1; index 2, by_to: ref2, so that the
// Links of one Object are found by either end, in table order, without a scan
using link_table = ordered_table<link_row, 3>;
constexpr std::size_t by_from = 1;
constexpr std::size_t by_to = 2;
// key: ref; index 1, by_id: key_index::text_key(id), so that the Objects of one ID are
// found in table order without a scan (compare the ID: two IDs may share a key)
using object_table = ordered_table<object_row, 2>;
constexpr std::size_t by_id = 1;
using shape_table = ordered_table<shape_row, 1>;          // key: ref
using num_param_table = ordered_table<num_param_row, 1>;  // key: code
using str_param_table = ordered_table<str_param_row, 1>;  // key: code
using ref_text_table = ordered_table<ref_text_row, 1>;    // key: ref
using packed_points_table = ordered_table<packed_points_row>;
// key: point_place_key(level, x, y), so that a point is found (and undone) without a scan
using point_table = ordered_table<point_row, 1>;
// key: attachment_key(key, kind); index 1, by_owner: the key alone (all kinds of one owner)
using attachment_table = ordered_table<attachment_row, 2>;
constexpr std::size_t by_owner = 1;
using old_cluster_table = ordered_table<old_cluster_row, 1>;  // key: ref

extern link_table b_;
extern object_table j_;
extern shape_table s_;
extern num_param_table p_;
extern str_param_table q_;
extern ref_text_table f_;
extern packed_points_table x_;
extern point_table xy_;
extern attachment_table bin_;
extern old_cluster_table c_;
extern ref_text_table drop_text_;

// Key of a point's place; points of one place share it, whatever their kind and colour.
constexpr std::uint64_t point_place_key(std::int32_t level, std::int32_t x, std::int32_t y) {
    return (std::uint64_t{static_cast<std::uint16_t>(level)} << 48) |
           (std::uint64_t{static_cast<std::uint32_t>(x) & 0xFFFFFFu} << 24) | (static_cast<std::uint32_t>(y) & 0xFFFFFFu);
}

// Key of a signed code as an index key.
constexpr std::uint64_t code_key(std::int32_t code) { return static_cast<std::uint32_t>(code); }

// Empties all eleven tables and the reference counters.
void clear_document_tables();

// The eleven tables in file order, for the reader and the writer.
table_set document_table_set();

// Eleven tables apart from the document's, keyed alike: a read on another thread fills them
// while the open document stays untouched, and swap_document_tables trades them in.
class document_tables {
public:
    document_tables();
    ~document_tables();
    document_tables(const document_tables&) = delete;
    document_tables& operator=(const document_tables&) = delete;

    // The tables in file order, as document_table_set gives the document's.
    table_set text_set() const;

private:
    friend void swap_document_tables(document_tables& other);
    struct parts;
    std::unique_ptr<parts> p_;
};

// Trades the rows of all eleven tables with other's, on the thread that owns the document;
// the reference counters start again. O(1).
void swap_document_tables(document_tables& other);

}  // namespace mdr
