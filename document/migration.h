// The format number check made on every document just read, and the conversions that
// bring a document of an older format to the current form in memory.
#pragma once

#include <cstdint>
#include <string>

namespace mdr {

// Format numbers kept in the document parameter of the file format.
namespace file_format_number {
constexpr std::int32_t current = 20310;          // what this program writes
constexpr std::int32_t newest_accepted = 20399;  // above: written by a newer program
constexpr std::int32_t oldest_current = 20210;   // below: converted on opening
}  // namespace file_format_number

enum class version_check {
    current,    // nothing to do
    converted,  // converted in memory: the document differs from its file (open it as changed)
    refused,    // a newer format, told to the user; nothing changed, do not keep it open
};

// Checks the format number `version` of the document just read from file_name and, for
// an older format, converts the document tables (telling the user first, except for a
// file named untitled.mdr, the new-document template). A newer format shows an error box
// and changes nothing.
version_check check_file_version(std::int32_t version, const std::string& file_name);

// Tells the user that file_name will be converted, then converts; sets parameter 350 to
// the current format.
void migrate_document(std::int32_t version, const std::string& file_name);

// The conversions in their fixed order, without the message: each step reads what the
// step before has left. Ends by setting parameter 350 to the current format.
void convert_old_records(std::int32_t version);

// ---------------------------------------------------------------- [SECTION] Conversions

// Each rewrites the document tables in place and cannot fail; an empty table stays empty.
// A rewrite of every row keeps the table order; a moved row goes to the end of its table
// in the order met. All are O(rows).

// Below 20110: convert_records_before_20010, then the picture files, arrow bits and
// lower-level parameters.
void convert_records_before_20110(std::int32_t version);
// Below 20010: marks the document changed, then the link styles and shape curvatures.
void convert_records_before_20010(std::int32_t version);

// Link style 6 into bit 0x1000 (style 0), curve forms 5 and 6 into bit 0x2000 without
// 0x4000; the upper half of the bits is dropped.
void convert_link_styles();
// Curvature of kind-23 and kind-9 shapes raised by parameters 218 and 219.
void convert_shape_curvatures();
// The picture file name of a Shape 169 Object moves from its contents into its
// attachment of kind 2.
void convert_picture_file_objects();
// Link bits 6 and 10 (the arrowheads) into bits 17, 18 and 21, 22.
void convert_link_arrow_bits();
// Parameter 65 (lower levels) into 366.
void convert_lower_level_parameters();
// c_ rows into cluster attachments (kind 10); Object styles cut to 15 bits.
void convert_cluster_codes();
// Link bits 7, 13, 14 into bits 13 to 15; label positions from the 10-wide grid onto the
// 25-wide one.
void convert_link_bits_and_label_positions();
// Shapes of kind 23 become kind 9, moved to the end of s_.
void convert_shape_kinds();
// Parameters 66 into 67, 23 into 80 - 10 x 23, and 80 set to 1 when it has no row.
void convert_parameters();

// An old label position (1 to 100 on a 10 x 10 grid, 0 = none) on the 25-wide grid:
// 1 -> 78, 100 -> 494. Other values follow the same formula.
std::int32_t regrid_label_position(std::int32_t h);

// The note shown before converting file_name.
std::string conversion_note_text(const std::string& file_name);

}  // namespace mdr
