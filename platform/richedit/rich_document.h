// Inside platform/richedit only: the RTF model shown as a toolkit text document, and a stretch
// of such a document read back into the model.
#pragma once

#include <string_view>

#include "platform/richedit/rtf.h"

class QTextBlock;
class QTextBlockFormat;
class QTextDocument;
class QTextListFormat;

namespace mdr::richedit::detail {

// Pixels an inch that indents and picture sizes are shown at.
struct show_scale {
    double dpi = 96.0;
};

// Appends the model to an empty document that has no layout yet. Pictures become resources
// of `resources` (the document that will show them; doc itself when it is shown). Table
// rows become a table; a paragraph the document needs beside a table that the model does not
// have is marked, and reads back as nothing while it stays empty.
void build_document(QTextDocument& doc, const rtf_document& model, show_scale scale, QTextDocument& resources);

// The stretch [from, to) of the document as the model (to -1: the end). A stretch that takes
// a paragraph break along ends with the (empty) paragraph after it, so pasting it breaks the line.
// The model's fonts and colours start as `tables` has them (the text that was read: the
// groups it carries name them by index), and its default font and header are those of `tables`.
rtf_document document_model(const QTextDocument& doc, int from, int to, show_scale scale,
                            const rtf_document& tables = {});

// Cuts the model so that it holds at most `room` characters as a document counts them
// (a paragraph break and a picture one each, a character outside the BMP two).
void truncate_model(rtf_document& model, long long room);

// Characters of UTF-8 text as a document counts them.
long long shown_length(std::string_view utf8);

// A paragraph's alignment and indents (twips) as the model holds them; no runs.
rtf_paragraph paragraph_properties(const QTextBlock& b, show_scale scale);

// A paragraph's format: its indents kept in twips and shown in pixels, a bullet hanging left
// of the text.
QTextBlockFormat paragraph_format(int left, int right, int first, rtf_alignment a, bool bullet, show_scale scale);
// The list a bulleted paragraph belongs to.
QTextListFormat bullet_list_format();

// Twips shown as pixels, and back.
double twips_to_pixels(int twips, show_scale scale);
int pixels_to_twips(double pixels, show_scale scale);

// The user properties that keep what the toolkit would round or drop.
namespace property {
constexpr int left_twips = 0x100000 + 10;  // QTextFormat::UserProperty + 10
constexpr int right_twips = left_twips + 1;
constexpr int first_twips = left_twips + 2;
constexpr int charset = left_twips + 3;
constexpr int picture_bytes = left_twips + 4;
constexpr int picture_jpeg = left_twips + 5;
constexpr int picture_width = left_twips + 6;
constexpr int picture_height = left_twips + 7;
constexpr int picture_width_goal = left_twips + 8;
constexpr int picture_height_goal = left_twips + 9;
constexpr int carried = left_twips + 10;         // the group as read (rtf_run::carried)
constexpr int carried_shown = left_twips + 11;   // a carried picture or object, not a hidden group
constexpr int field_head = left_twips + 12;      // the field's head, on each character of its result
constexpr int field_serial = left_twips + 13;    // tells one field from the next with the same head
constexpr int row_definitions = left_twips + 14; // a table's row definitions, one a row
constexpr int placeholder = left_twips + 15;     // a paragraph the model does not have
constexpr int picture_scale_x = left_twips + 16;
constexpr int picture_scale_y = left_twips + 17;
// A paragraph shown in several (gui::detail::insert_shown_text).
constexpr int continues = left_twips + 18;
}  // namespace property

// The pictures decoded are at most this wide or high, and this many pixels in all; larger
// ones show as a grey placeholder and keep their bytes.
inline constexpr int max_picture_side = 16384;
inline constexpr long long max_picture_pixels = 100'000'000;

}  // namespace mdr::richedit::detail
