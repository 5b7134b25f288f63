// The rich text of the text windows as a plain model, and its RTF reader and writer of our own.
// Pure standard C++: the widget shows the model, pictkit decodes the pictures. What the model
// cannot show (pictures of other formats, bookmarks, footnotes, objects, the style sheet ...)
// it keeps as the groups that were read, written back as they came.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mdr::richedit {

enum class rtf_alignment { left, center, right };
// PNG and JPEG pictures are the model's own; the others are kept as read (rtf_run::carried).
enum class rtf_picture_format { png, jpeg, emf, wmf, dib, other };
enum class rtf_script { normal, super, sub };

struct rtf_font {
    std::string name;  // UTF-8
    int charset = 0;
    bool operator==(const rtf_font&) const = default;
};

// An entry of the colour table; `automatic` is the empty entry (\cf0 of most writers).
struct rtf_colour {
    bool automatic = false;
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const rtf_colour&) const = default;
};

// A stretch of text of one formatting, or one picture (its raw bytes), or one group kept as read.
struct rtf_run {
    bool is_picture = false;
    std::string text;  // UTF-8; tab and line feed (a line break inside the paragraph) included
    bool bold = false, italic = false, underline = false, strike = false;
    rtf_script script = rtf_script::normal;
    int font = 0;    // index into the font table
    int size = 24;   // half-points
    int colour = 0;  // index into the colour table; 0 is the automatic colour
    int field = -1;  // index into the document's fields: the run is part of that field's result
    rtf_picture_format format = rtf_picture_format::png;
    std::string picture;                         // raw bytes
    int width = 0, height = 0;                   // \picw \pich
    int width_goal = 0, height_goal = 0;         // twips
    int scale_x = 100, scale_y = 100;            // \picscalex \picscaley, per cent
    // A group the model does not show, as it was read, written back in its place: with
    // is_picture a picture of another format (shown from `picture` where it can be), else
    // anything else (a bookmark, a footnote, an object, a field without a result), shown as nothing.
    std::string carried;
    bool operator==(const rtf_run&) const = default;
};

// A paragraph, or in a table (in_table) a paragraph of a cell: the last one of its cell ends
// with cell_end, and the last cell of its row also with row_end and the row's definition
// (\trowd and the words after it up to the cell text, as read).
struct rtf_paragraph {
    rtf_alignment alignment = rtf_alignment::left;
    int left_indent = 0, right_indent = 0, first_indent = 0;  // twips, as written
    bool bullet = false;
    bool in_table = false, cell_end = false, row_end = false;
    std::string row_definition;
    std::vector<rtf_run> runs;
    bool operator==(const rtf_paragraph&) const = default;
};

struct rtf_document {
    std::vector<rtf_font> fonts;
    std::vector<rtf_colour> colours;
    std::vector<rtf_paragraph> paragraphs;
    int default_font = 0;  // the font \plain gives (\deff), an index into fonts
    // The header's other groups as read (style sheet, list tables, information ...), written
    // after the font and colour tables. Their font numbers, like those of every carried group,
    // are read as indexes into fonts, which the writer numbers by.
    std::string preamble;
    // Each field as read up to its result: its words and its {\*\fldinst ...} group.
    std::vector<std::string> fields;
    bool operator==(const rtf_document&) const = default;
};

struct rtf_result {
    rtf_document document;
    // Each cap the input reached (what came before it is kept) and each thing read that the
    // model keeps only in part: writing the document back drops what they name.
    std::vector<std::string> warnings;
    // A cap or a broken input ended the reading: what came after the point named is missing.
    bool cut = false;
};

// The limits on RTF from outside: files, the clipboard and Contents are untrusted.
inline constexpr int rtf_max_nesting = 256;
inline constexpr std::size_t rtf_max_groups = 2'000'000;
inline constexpr std::size_t rtf_max_characters = 9'437'183;
inline constexpr std::size_t rtf_max_picture_bytes = 32u << 20;
inline constexpr int rtf_max_uc = 16;

// Reads RTF; text without "{\rtf" is read as plain text, one paragraph a line. Linear in the
// input, never recursive, and never faults: a cap ends the reading with a warning.
rtf_result read_rtf(std::string_view input);

// Writes what read_rtf reads back to the same document: Windows-1252 header, every non-ASCII
// character as \uN?, and only the control words that change the formatting; carried groups,
// field heads and row definitions as they are.
std::string write_rtf(const rtf_document& document);

// The document's text: paragraphs joined by "\n", runs' line feeds kept, pictures left out.
std::string rtf_plain_text(const rtf_document& document);

// UTF-8 text as RTF text: \ { } escaped, non-ASCII as \uN?, tab as \tab, line feed as \line.
// Bytes that are not UTF-8 are read as Windows-1252.
std::string rtf_escape(std::string_view utf8);

}  // namespace mdr::richedit
