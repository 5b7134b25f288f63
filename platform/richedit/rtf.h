// The rich text of the text windows as a plain model, and its RTF reader and writer of our own.
// Pure standard C++: the widget shows the model, pictkit decodes the pictures.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mdr::richedit {

enum class rtf_alignment { left, center, right };
enum class rtf_picture_format { png, jpeg };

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

// A stretch of text of one formatting, or one picture (its raw PNG or JPEG bytes).
struct rtf_run {
    bool is_picture = false;
    std::string text;  // UTF-8; tab and line feed (a line break inside the paragraph) included
    bool bold = false, italic = false, underline = false, strike = false;
    int font = 0;    // index into the font table
    int size = 24;   // half-points
    int colour = 0;  // index into the colour table; 0 is the automatic colour
    rtf_picture_format format = rtf_picture_format::png;
    std::string picture;                         // raw bytes
    int width = 0, height = 0;                   // \picw \pich
    int width_goal = 0, height_goal = 0;         // twips
    bool operator==(const rtf_run&) const = default;
};

struct rtf_paragraph {
    rtf_alignment alignment = rtf_alignment::left;
    int left_indent = 0, right_indent = 0, first_indent = 0;  // twips, as written
    bool bullet = false;
    std::vector<rtf_run> runs;
    bool operator==(const rtf_paragraph&) const = default;
};

struct rtf_document {
    std::vector<rtf_font> fonts;
    std::vector<rtf_colour> colours;
    std::vector<rtf_paragraph> paragraphs;
    bool operator==(const rtf_document&) const = default;
};

struct rtf_result {
    rtf_document document;
    std::vector<std::string> warnings;  // each cap the input reached; what came before it is kept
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
// character as \uN?, and only the control words that change the formatting.
std::string write_rtf(const rtf_document& document);

// The document's text: paragraphs joined by "\n", runs' line feeds kept, pictures left out.
std::string rtf_plain_text(const rtf_document& document);

// UTF-8 text as RTF text: \ { } escaped, non-ASCII as \uN?, tab as \tab, line feed as \line.
// Bytes that are not UTF-8 are read as Windows-1252.
std::string rtf_escape(std::string_view utf8);

}  // namespace mdr::richedit
