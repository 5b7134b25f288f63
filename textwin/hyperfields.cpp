// The hyperfield format on strings: the field actions, hidden parts, the field listing and
// the plain text of a hypertext.
#include "textwin/hyperfields.h"

#include <utility>

#include "document/action_table.h"
#include "shell/hooks.h"

namespace mdr {

//  position  code  name
const field_action_row action_[field_action_count] = {
    {0, 15, "Activate ID*"},
    {1, 7, "Clone fr File*"},
    {2, 58, "Cloze Action"},
    {3, 31, "DDE Execute*"},
    {4, 29, "DDE Open File*"},
    {5, 32, "DDE Request*"},
    {6, 25, "Gosub Lev ID*"},
    {7, 11, "Goto Lev ID*"},
    {8, 12, "No Action"},
    {9, 6, "Open Mindarafile*"},
    {10, 46, "Open 2nd Mindarafile*"},
    {11, 19, "Open Checklist*"},
    {12, 39, "Open File*"},
    {13, 37, "Open Helpfile*"},
    {14, 49, "Open URL*"},
    {15, 24, "Play File*"},
    {16, 57, "Spell Error"},
};

std::optional<field_action_row> find_field_action(int code) {
    for (const field_action_row& row : action_)
        if (row.code == code) return row;
    return std::nullopt;
}

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_marker_or_line_end(char c) {
    return c == field_char::open || c == field_char::separator || c == field_char::close || c == '\n';
}

// The end of a run of characters a field part may hold, starting at from.
std::size_t part_end(std::string_view text, std::size_t from) {
    while (from < text.size() && !is_marker_or_line_end(text[from])) ++from;
    return from;
}

// A well-formed field opening at text[at] (a chr(11)).
struct field_span {
    std::size_t visible_begin;
    std::size_t separator;  // the chr(14)
    std::size_t close;      // the chr(15)
};

std::optional<field_span> field_at(std::string_view text, std::size_t at) {
    const std::size_t sep = part_end(text, at + 1);
    if (sep >= text.size() || text[sep] != field_char::separator) return std::nullopt;
    const std::size_t close = part_end(text, sep + 1);
    if (close >= text.size() || text[close] != field_char::close) return std::nullopt;
    return field_span{at + 1, sep, close};
}

// Calls on_text(run) for the text between fields and on_field(visible) for each field, in
// order; a stray marker is part of the text between fields. Each character is looked at
// a bounded number of times: a failed field_at stops at the first marker or line end,
// and the scan goes on from the next character.
template <class OnText, class OnField>
void walk_fields(std::string_view text, OnText&& on_text, OnField&& on_field) {
    std::size_t run = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t at = text.find(field_char::open, i);
        if (at == std::string_view::npos) break;
        if (const std::optional<field_span> f = field_at(text, at)) {
            on_text(text.substr(run, at - run));
            on_field(text.substr(f->visible_begin, f->separator - f->visible_begin));
            run = i = f->close + 1;
        } else {
            i = at + 1;
        }
    }
    on_text(text.substr(run));
}

}  // namespace

bool fits_in_field(std::string_view text) {
    return text.find_first_of(std::string_view("\x0b\x0e\x0f\n\r", 5)) == std::string_view::npos;
}

field_code_parts parse_field_code(std::string_view hidden) {
    if (hidden.empty()) return {action_code::no_action, {}};
    if (hidden.size() >= 2 && is_digit(hidden[0]) && is_digit(hidden[1]))
        return {(hidden[0] - '0') * 10 + (hidden[1] - '0'), std::string(hidden.substr(2))};
    return {action_code::activate_id_named, std::string(hidden)};
}

std::string field_listing_action_name(int code) {
    if (std::optional<action_row> row = find_action_by_code(code)) return std::string(row->name);
    // Cloze and spell marks are no Object actions; their own names say more than position 0's.
    if (std::optional<field_action_row> row = find_field_action(code)) return std::string(row->name);
    return std::string(get_action_by_code(code).name);
}

void emit_field_line(int mode, const field_sink& target, std::string_view visible, int code,
                     std::string_view extension) {
    if (mode == field_listing::lines) {
        std::string line(visible);
        line += '[';
        line += field_listing_action_name(code);
        line += ": ";
        line += extension;
        line += "]\n";
        target(line);
    } else if (mode == field_listing::cloze_answers && code == field_code::cloze) {
        target(std::string(extension));
    }
}

// The scan of the listing, on offsets into text rather than copies of its rest. The next
// chr(11) is looked up again only once the scan has passed it, so a text of many chr(15)
// and few chr(11) is still read once.
void list_hypertext_fields(const field_sink& target, int mode, std::string_view text) {
    std::size_t start = 0;
    std::size_t next_open = text.find(field_char::open);
    while (start < text.size()) {
        if (next_open != std::string_view::npos && next_open < start) next_open = text.find(field_char::open, start);
        if (next_open == std::string_view::npos) return;
        const std::size_t close = text.find(field_char::close, start);
        if (close == std::string_view::npos) return;
        const std::size_t rest = close + 1;
        if (close > next_open) {
            const std::string_view field = text.substr(next_open + 1, close - next_open - 1);
            const std::size_t k = field.find(field_char::separator);
            if (k != std::string_view::npos) {
                const field_code_parts parts = parse_field_code(field.substr(k + 1));
                emit_field_line(mode, target, field.substr(0, k), parts.code, parts.extension);
            }
        }
        start = rest;
    }
}

std::string remove_all_fields(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    walk_fields(
        text, [&out](std::string_view run) { out.append(run); },
        [&out](std::string_view visible) { out.append(visible); });
    return out;
}

// As the editor would: the fields removed first, then the line handling over the
// whole text, so a CR before a field and the "\n" after it still make one line end.
std::string hypertext_to_plain_text(std::string_view text) {
    const std::string removed = remove_all_fields(text);
    std::string out;
    out.reserve(removed.size());
    for (std::size_t i = 0; i < removed.size(); ++i) {
        const char c = removed[i];
        const auto u = static_cast<unsigned char>(c);
        if (c == '\r' && i + 1 < removed.size() && removed[i + 1] == '\n') continue;
        if ((u < 0x20 && c != '\t' && c != '\n') || u == 0x7F)
            out.push_back(' ');
        else
            out.push_back(c);
    }
    return out;
}

std::size_t plain_to_text_offset(std::string_view text, std::size_t plain_offset) {
    // The plain text drops the "\r" of each "\r\n" of the fields-removed text: count past them.
    const std::string removed = remove_all_fields(text);
    std::size_t target = 0;
    for (std::size_t plain = 0; target < removed.size() && plain < plain_offset; ++target)
        if (!(removed[target] == '\r' && target + 1 < removed.size() && removed[target + 1] == '\n')) ++plain;
    // The walk hands out views into text, in the order their bytes make up the removed text.
    std::size_t seen = 0;
    std::optional<std::size_t> found;
    auto piece = [&](std::string_view part) {
        if (!found && target < seen + part.size()) found = static_cast<std::size_t>(part.data() - text.data()) + (target - seen);
        seen += part.size();
    };
    walk_fields(text, piece, piece);
    return found.value_or(text.size());
}

std::vector<std::string> field_choice_items(int code, std::string_view extension) {
    std::vector<std::string> items;
    items.push_back("[" + field_listing_action_name(code) + "]");
    std::size_t from = 0;
    while (items.size() <= max_field_choices) {
        const std::size_t semi = extension.find(';', from);
        items.emplace_back(extension.substr(from, semi == std::string_view::npos ? semi : semi - from));
        if (semi == std::string_view::npos) break;
        from = semi + 1;
    }
    return items;
}

void register_hyperfields() {
    hooks::shell.hypertext_to_plain_text = [](const std::string& contents) { return hypertext_to_plain_text(contents); };
}

}  // namespace mdr
