// Splitting a hypertext into shown text and fields, and the position arithmetic of a line.
#include "platform/gui/hyperfield_text.h"

#include <algorithm>

namespace mdr::gui {

namespace {

bool is_control(unsigned char b) { return (b < 0x20 && b != '\t') || b == 0x7F; }

bool is_marker(char c) { return c == field_open || c == field_separator || c == field_close; }

void add_text(std::vector<hyper_piece>& pieces, std::string_view bytes) {
    if (bytes.empty()) return;
    if (!pieces.empty() && pieces.back().what == hyper_piece::kind::text)
        pieces.back().visible.append(bytes);
    else
        pieces.push_back({hyper_piece::kind::text, std::string(bytes), {}, false});
}

// Text between line ends and fields: ordinary bytes, with control bytes apart.
void add_shown(std::vector<hyper_piece>& pieces, std::string_view bytes) {
    std::size_t from = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (!is_control(static_cast<unsigned char>(bytes[i]))) continue;
        add_text(pieces, bytes.substr(from, i - from));
        pieces.push_back({hyper_piece::kind::control, std::string(1, bytes[i]), {}, false});
        from = i + 1;
    }
    add_text(pieces, bytes.substr(from));
}

// The field starting at line[at] (a chr(11)): its length, or 0 when it breaks the format.
// Visible text and hidden part hold no marker; the line holds no line break.
std::size_t field_length(std::string_view line, std::size_t at) {
    std::size_t sep = at + 1;
    while (sep < line.size() && !is_marker(line[sep])) ++sep;
    if (sep >= line.size() || line[sep] != field_separator) return 0;
    std::size_t close = sep + 1;
    while (close < line.size() && !is_marker(line[close])) ++close;
    if (close >= line.size() || line[close] != field_close) return 0;
    return close - at + 1;
}

}  // namespace

std::optional<std::vector<hyper_piece>> split_hypertext(std::string_view text, bool fields, marker_rule rule) {
    std::vector<hyper_piece> pieces;
    std::size_t line_start = 0;
    while (line_start <= text.size()) {
        std::size_t nl = text.find('\n', line_start);
        std::size_t line_end = nl == std::string_view::npos ? text.size() : nl;
        bool cr = nl != std::string_view::npos && line_end > line_start && text[line_end - 1] == '\r';
        std::string_view line = text.substr(line_start, line_end - line_start - (cr ? 1 : 0));
        std::size_t from = 0, i = 0;
        while (fields && i < line.size()) {
            if (!is_marker(line[i])) {
                ++i;
                continue;
            }
            std::size_t n = line[i] == field_open ? field_length(line, i) : 0;
            if (n == 0 && rule == marker_rule::strict) return std::nullopt;
            add_shown(pieces, line.substr(from, i - from));
            if (n == 0) {
                pieces.push_back({hyper_piece::kind::control, std::string(1, line[i]), {}, false});
                from = i = i + 1;
                continue;
            }
            std::string_view field = line.substr(i + 1, n - 2);
            std::size_t sep = field.find(field_separator);
            pieces.push_back({hyper_piece::kind::field, std::string(field.substr(0, sep)),
                              std::string(field.substr(sep + 1)), false});
            from = i = i + n;
        }
        add_shown(pieces, line.substr(from));
        if (nl == std::string_view::npos) break;
        pieces.push_back({hyper_piece::kind::line_end, {}, {}, cr});
        line_start = nl + 1;
    }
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
        if (shown <= 0) return stored;  // the gap in front of this run
        if (!r.is_field()) {
            if (shown < r.visible_bytes) return stored + shown;
        } else if (shown < r.visible_bytes) {
            return stored + 1 + shown;  // inside the field: after its chr(11)
        }
        shown -= r.visible_bytes;
        stored += r.visible_bytes + (r.is_field() ? 3 + r.hidden_bytes : 0);
    }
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
            if (stored - 1 < r.visible_bytes) return shown + stored - 1;
            int whole = r.visible_bytes + 3 + r.hidden_bytes;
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
