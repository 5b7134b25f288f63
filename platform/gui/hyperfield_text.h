// The hypertext format as the text editor reads and writes it, without the toolkit: a field
// is chr(11), its visible text, chr(14), its hidden part, chr(15), within one line. The
// editor shows only visible text; these routines split a text into what is shown and what
// is kept aside, and map positions that count every byte to positions in the shown text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mdr::gui {

constexpr char field_open = '\x0b';
constexpr char field_separator = '\x0e';
constexpr char field_close = '\x0f';

// One piece of a text: ordinary text (no control characters but tab), a field, a control
// byte the editor shows as a blank (NUL and the like, or a marker outside a field when the
// text is taken as it stands), or the end of a line ("\n", or "\r\n" when cr is set).
// The pieces view the text they were split from, which must outlive them.
struct hyper_piece {
    enum class kind { text, field, control, line_end };
    kind what = kind::text;
    std::string_view visible;  // text: the bytes; field: its visible text; control: the one byte
    std::string_view hidden;   // field: the hidden part (code and extension)
    bool cr = false;      // line_end: the line ended with "\r\n"
    friend bool operator==(const hyper_piece&, const hyper_piece&) = default;
};

// Splits text into pieces. With fields false the markers are control bytes like any other.
// Strict: a text that breaks the format (a chr(11) inside a field, a chr(14) not after a
// chr(11), a chr(15) not after a chr(14), a line break inside a field, a field left open)
// gives none. Lenient: such markers become control pieces, so nothing of the text is lost.
enum class marker_rule { strict, lenient };
std::optional<std::vector<hyper_piece>> split_hypertext(std::string_view text, bool fields, marker_rule rule);

// The same pieces handed to each(piece) in order, without a list to hold them. False when
// the strict rule finds the format broken, after the pieces in front of the fault.
template <class Each>
bool for_each_hyper_piece(std::string_view text, bool fields, marker_rule rule, Each&& each);

// The pieces written back as bytes; split_hypertext's lenient reading joins back to its input.
std::string join_hypertext(const std::vector<hyper_piece>& pieces);

// What a line holds, in order: runs of shown bytes, each either plain or the visible text
// of one field with the length of its hidden part. The bytes of a field's markers and
// hidden part come on top of its visible bytes: 3 + hidden_bytes.
struct line_run {
    int visible_bytes = 0;
    int hidden_bytes = -1;  // -1: not a field
    bool is_field() const { return hidden_bytes >= 0; }
};

// A gap between shown bytes of a line (0 .. all shown bytes) as a byte offset that counts
// markers and hidden parts: the gap in front of a field is its chr(11), the gap behind it
// lies after its chr(15), a gap inside it lies after the chr(11).
int stored_offset(const std::vector<line_run>& runs, int shown_offset);

// The other way: a byte offset of the stored line (clamped to it) as a gap between shown
// bytes. The chr(11) and the gap after it give the gap in front of the field; its chr(14),
// hidden part and chr(15) the gap behind its visible text.
int shown_offset(const std::vector<line_run>& runs, int stored_offset);

// All bytes of the line as stored.
int stored_length(const std::vector<line_run>& runs);

// ---------------------------------------------------------------- for_each_hyper_piece

// A control byte of the format: below a blank but tab, and DEL; the markers are among them.
inline bool is_hyper_control(unsigned char b) { return (b < 0x20 && b != '\t') || b == 0x7F; }
inline bool is_field_marker(char c) { return c == field_open || c == field_separator || c == field_close; }
// The field starting at line[at] (a chr(11)): its length, or 0 when it breaks the format.
// Visible text and hidden part hold no marker; the line holds no line break.
std::size_t field_length(std::string_view line, std::size_t at);

template <class Each>
bool for_each_hyper_piece(std::string_view text, bool fields, marker_rule rule, Each&& each) {
    const auto give_text = [&](std::string_view bytes) {
        if (!bytes.empty()) each(hyper_piece{hyper_piece::kind::text, bytes, {}, false});
    };
    std::size_t line_start = 0;
    while (line_start <= text.size()) {
        const std::size_t nl = text.find('\n', line_start);
        const std::size_t line_end = nl == std::string_view::npos ? text.size() : nl;
        const bool cr = nl != std::string_view::npos && line_end > line_start && text[line_end - 1] == '\r';
        const std::string_view line = text.substr(line_start, line_end - line_start - (cr ? 1 : 0));
        // One pass: the markers are control bytes too.
        std::size_t from = 0;
        for (std::size_t i = 0; i < line.size();) {
            if (!is_hyper_control(static_cast<unsigned char>(line[i]))) {
                ++i;
                continue;
            }
            give_text(line.substr(from, i - from));
            std::size_t n = 0;
            if (fields && is_field_marker(line[i])) {
                n = line[i] == field_open ? field_length(line, i) : 0;
                if (n == 0 && rule == marker_rule::strict) return false;
            }
            if (n == 0) {
                each(hyper_piece{hyper_piece::kind::control, line.substr(i, 1), {}, false});
                from = i = i + 1;
                continue;
            }
            const std::string_view field = line.substr(i + 1, n - 2);
            const std::size_t sep = field.find(field_separator);
            each(hyper_piece{hyper_piece::kind::field, field.substr(0, sep), field.substr(sep + 1), false});
            from = i = i + n;
        }
        give_text(line.substr(from));
        if (nl == std::string_view::npos) break;
        each(hyper_piece{hyper_piece::kind::line_end, {}, {}, cr});
        line_start = nl + 1;
    }
    return true;
}

}  // namespace mdr::gui
