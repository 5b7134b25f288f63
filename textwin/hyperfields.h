// Hyperfields as characters of a text: the field format, the actions a field can be given,
// reading a field's hidden part, listing the fields of a text, and stripping them. These
// routines work on strings alone; the editor windows that show fields use them.
//
// A field is chr(11), the visible text, chr(14), the hidden part (two code digits and an
// extension), chr(15), within one line; neither part holds chr(11), chr(14), chr(15) or
// "\n". A marker that opens no such field (in a text written outside the program) is stray:
// it is kept where texts are kept, and it never makes or ends a field.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/action_codes.h"
#include "platform/gui/hyperfield_text.h"

namespace mdr {

namespace field_char {
constexpr char open = gui::field_open;
constexpr char separator = gui::field_separator;
constexpr char close = gui::field_close;
}  // namespace field_char

// Codes with a meaning of their own in fields.
namespace field_code {
constexpr int spell_mark = 57;
constexpr int cloze = 58;
}  // namespace field_code

// The actions offered for a field, in the order of the Edit Hyperlink dialog's list; a
// name ending in "*" expects an extension.
struct field_action_row {
    int position;
    int code;
    std::string_view name;
};
inline constexpr std::size_t field_action_count = 17;
extern const field_action_row action_[field_action_count];

// The first action_ row of code; none for a code the table lacks.
std::optional<field_action_row> find_field_action(int code);

// Whether text can be a field's visible text or extension: no marker, no line break.
bool fits_in_field(std::string_view text);

struct field_code_parts {
    int code = action_code::no_action;
    std::string extension;
};

// An empty hidden part is "No Action"; two leading characters that read as an integer are
// the code and the rest the extension; anything else (one character included) is an
// Activate ID of the whole hidden part.
field_code_parts parse_field_code(std::string_view hidden);

// The Object action table's name of code; a code that table lacks gives its action_ name,
// else the name at the Object table's list position 0, and "" while that table has no rows.
std::string field_listing_action_name(int code);

// Where the field listing writes: a line of the Analyzer's editor (mode 1) or an item of
// the cloze answers' list box (mode 2).
using field_sink = std::function<void(const std::string& text)>;

namespace field_listing {
constexpr int lines = 1;
constexpr int cloze_answers = 2;
}  // namespace field_listing

// Mode 1: "visible[name: extension]\n" with the Object action table's name; mode 2: the
// extension of a cloze field; anything else adds nothing.
void emit_field_line(int mode, const field_sink& target, std::string_view visible, int code,
                     std::string_view extension);

// One emit_field_line per field of text, in text order. A chr(15) before the next chr(11)
// ends nothing but is passed over. Linear in the text's length.
void list_hypertext_fields(const field_sink& target, int mode, std::string_view text);

// Text with every field replaced by its visible text; stray markers stay as they are.
// One pass from the start, so it always ends. Stray markers that a removed field stood
// between may pair up afterwards: a later call finds them as a field.
std::string remove_all_fields(std::string_view text);

// The text a reader of plain text gets: every field replaced by its visible text, CR LF
// line ends as "\n", and every other control character but tab and "\n" (NUL, a lone CR,
// stray markers) as one blank, as the editor shows them. Bytes from 128 up stay as they
// are, valid UTF-8 or not.
std::string hypertext_to_plain_text(std::string_view text);

// The byte offset in text of the character that hypertext_to_plain_text(text) has at
// plain_offset: where a find in the plain text lands in the text itself. Offsets at or past
// the plain text's end give text's length. Linear in the text's length.
std::size_t plain_to_text_offset(std::string_view text, std::size_t plain_offset);

// The items of a field's choices popup: "[name]" and then the pieces of the extension split
// at ";", in order; at most max_field_choices pieces, a popup being no place for more.
inline constexpr std::size_t max_field_choices = 500;
std::vector<std::string> field_choice_items(int code, std::string_view extension);

// Registers hypertext_to_plain_text as the plain text of Object contents.
void register_hyperfields();

}  // namespace mdr
