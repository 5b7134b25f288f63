// The sequence as lines: bare entry texts, or an outline of prefixed headings with the
// Objects' texts, gathered in temp_str_.
#include "levels/outline_text.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "document/derived.h"
#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/sequence_table.h"
#include "levels/outline_helpers.h"
#include "levels/outline_numbering.h"
#include "levels/setting_positions.h"
#include "shell/settings/settings.h"

namespace mdr {

namespace {

// The heading form a document without the parameter gets, also taken for a value that
// names no form, so that a stray value never costs the outline its lines.
constexpr int default_id_form = 0;

std::vector<std::string> texts_in_order() {
    std::vector<std::string> lines;
    lines.reserve(obj_seq_.size());
    for (const sequence_row& e : obj_seq_) lines.push_back(e.text);
    std::reverse(lines.begin(), lines.end());
    return lines;
}

std::vector<std::string> take_temp_str() {
    std::vector<std::string> lines;
    lines.reserve(temp_str_.size());
    while (!temp_str_.empty()) lines.push_back(temp_str_.take(temp_str_.first()).text);
    return lines;
}

// Adds the entry's lines; line holds the prefix and is the scratch buffer the heading is
// written into, so that each kept line is allocated once, at its size, with no temporary
// strings allocated and freed between two kept lines to leave holes in a long outline's heap.
void emit_entry(int mode, std::string& line, std::string_view text, std::string& object_text, int id_form) {
    if (mode == 9) {
        line += text;
        add_temp_str(line);
        return;
    }
    std::optional<std::string> heading = format_outline_id(id_form, text);
    if (!heading) heading = format_outline_id(default_id_form, text);
    line += *heading;
    add_temp_str(line);
    if (mode == 1) {
        object_text.erase(object_text.find_last_not_of('\n') + 1);
        if (!object_text.empty()) object_text += '\n';
    }
    add_temp_str(std::move(object_text));
}

}  // namespace

bool emit_outline_entry(int mode, const std::string& prefix, const std::string& text, const std::string& object_text,
                        int id_form) {
    if (mode != 1 && mode != 5 && mode != 9) return false;
    std::string line = prefix;
    std::string body = object_text;
    emit_entry(mode, line, text, body, id_form);
    return true;
}

std::optional<std::string> get_outline_object_text(int mode, std::uint16_t ref) {
    return mode == 5 ? get_object_contents(ref) : get_plain_text(ref);
}

namespace {

// For the entries 1 to the newest number, by number and then in table order: want(entry)
// gives what the entry's lines need, none leaving the entry out before it takes a number;
// then emit(entry, line, wanted) with line holding the entry's outline prefix. An entry
// without a prefix is left out. Sorting the entries once keeps a run O(E log E) whatever
// numbers the rows carry.
template <class Want, class Emit>
void walk_outline(Want&& want, Emit&& emit) {
    start_numbering();
    if (obj_seq_.empty()) return;
    const std::int32_t last = obj_seq_[obj_seq_.first()].position;
    const std::string style = get_string_para(para::sequence_style);
    const int spacing = regi_get_int("Text", text_pref::indent_spacing);
    const outline_mode how = get_outline_mode();
    std::vector<const sequence_row*> entries;
    entries.reserve(obj_seq_.size());
    for (const sequence_row& e : obj_seq_)
        if (e.position >= 1 && e.position <= last) entries.push_back(&e);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const sequence_row* a, const sequence_row* b) { return a->position < b->position; });
    climb_index climb = make_climb_index();
    std::string line;
    for (const sequence_row* e : entries) {
        auto wanted = want(*e);
        if (!wanted) continue;
        line.clear();
        if (!append_outline_prefix(line, how.mode, how.basis, style, e->ref, e->n, e->position, spacing, climb)) continue;
        emit(*e, line, *wanted);
    }
}

}  // namespace

std::vector<std::string> get_sequence_text(int mode) {
    if (mode == 0) return texts_in_order();
    if (mode != 1 && mode != 5 && mode != 9) return {};
    temp_str_.clear();
    const int id_form = get_para(para::outline_id_form);
    // An entry whose Object is gone is left out; the others still make their lines.
    walk_outline(
        [&](const sequence_row& e) -> std::optional<std::string> {
            if (mode != 9) return get_outline_object_text(mode, e.ref);
            return find_object(e.ref) ? std::optional<std::string>(std::string()) : std::nullopt;
        },
        [&](const sequence_row& e, std::string& line, std::string& object_text) {
            emit_entry(mode, line, e.text, object_text, id_form);
        });
    return take_temp_str();
}

std::vector<outline_heading> get_sequence_headings() {
    std::vector<outline_heading> out;
    const int id_form = get_para(para::outline_id_form);
    walk_outline([](const sequence_row& e) { return find_object(e.ref) != nullptr ? std::optional<bool>(true) : std::nullopt; },
                 [&](const sequence_row& e, std::string& line, bool) {
                     std::optional<std::string> heading = format_outline_id(id_form, e.text);
                     if (!heading) heading = format_outline_id(default_id_form, e.text);
                     out.push_back({e.ref, line + *heading});
                 });
    return out;
}

}  // namespace mdr
