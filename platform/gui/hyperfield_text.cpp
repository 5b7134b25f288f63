// Splitting a hypertext into shown text and fields, and the position arithmetic of a line.
#include "platform/gui/hyperfield_text.h"

namespace mdr::gui {

// Splits hypertext into pieces, joins pieces back, and converts offsets between a line's shown
// text and its stored form. A stored field takes its visible and hidden bytes plus three marker
// bytes, which is the 3 in the arithmetic below. The offset functions walk the runs in order,
// using up the given offset run by run while adding to the other count.
std::size_t field_length(std::string_view line, std::size_t at) {
    std::size_t sep = at + 1;
    while (sep < line.size() && !is_field_marker(line[sep])) ++sep;
    // The scan stops at any marker, so one out of order gives 0, as does a line that ends early.
    if (sep >= line.size() || line[sep] != field_separator) return 0;
    std::size_t close = sep + 1;
    while (close < line.size() && !is_field_marker(line[close])) ++close;
    if (close >= line.size() || line[close] != field_close) return 0;
    return close - at + 1;
}

std::optional<std::vector<hyper_piece>> split_hypertext(std::string_view text, bool fields, marker_rule rule) {
    std::vector<hyper_piece> pieces;
    // When the walk fails, the pieces gathered so far are discarded.
    if (!for_each_hyper_piece(text, fields, rule, [&](const hyper_piece& p) { pieces.push_back(p); })) return std::nullopt;
    return pieces;
}

std::string join_hypertext(const std::vector<hyper_piece>& pieces) {
    std::string out;
    for (const hyper_piece& p : pieces) {
        switch (p.what) {
            case hyper_piece::kind::text:
            case hyper_piece::kind::control: out += p.visible; break;
            case hyper_piece::kind::field:
                out += field_open;
                out += p.visible;
                out += field_separator;
                out += p.hidden;
                out += field_close;
                break;
            case hyper_piece::kind::line_end: out += p.cr ? "\r\n" : "\n"; break;
        }
    }
    return out;
}

int stored_offset(const std::vector<line_run>& runs, int shown) {
    int stored = 0;
    for (const line_run& r : runs) {
        // With 3 text bytes, then a field of 4 visible and 2 hidden, shown 3 gives stored 3,
        // before the opening marker; shown 5 gives 3 + 1 + 2 = 6.
        if (shown <= 0) return stored;  // the gap in front of this run
        if (!r.is_field()) {
            if (shown < r.visible_bytes) return stored + shown;
        } else if (shown < r.visible_bytes) {
            return stored + 1 + shown;  // inside the field: after its chr(11)
        }
        shown -= r.visible_bytes;
        stored += r.visible_bytes + (r.is_field() ? 3 + r.hidden_bytes : 0);
    }
    // An offset past the end yields the whole stored length.
    return stored;
}

int shown_offset(const std::vector<line_run>& runs, int stored) {
    int shown = 0;
    for (const line_run& r : runs) {
        if (stored <= 0) return shown;
        if (!r.is_field()) {
            if (stored < r.visible_bytes) return shown + stored;
            stored -= r.visible_bytes;
        } else {
            // stored counts from this field's chr(11): 0 and 1 are the gap in front.
            if (stored <= 1) return shown;
            // Undoes stored_offset: in the same line, stored 6 leaves 3 here, giving 3 + 3 - 1 =
            // 5.
            if (stored - 1 < r.visible_bytes) return shown + stored - 1;
            int whole = r.visible_bytes + 3 + r.hidden_bytes;
            // Offsets from the separator up to the closing marker all map to the end of the
            // visible part.
            if (stored < whole) return shown + r.visible_bytes;
            stored -= whole;
        }
        shown += r.visible_bytes;
    }
    return shown;
}

int stored_length(const std::vector<line_run>& runs) {
    int n = 0;
    for (const line_run& r : runs) n += r.visible_bytes + (r.is_field() ? 3 + r.hidden_bytes : 0);
    return n;
}

}  // namespace mdr::gui
