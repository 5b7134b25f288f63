// One Object from a line of text (and the long or empty lines above it), linked from its
// parent; the action new Objects take for their text window.
#include "editing/create/objects_from_words.h"

#include <algorithm>
#include <cstdint>

#include "document/entities.h"
#include "document/hooks.h"
#include "editing/create/create_object.h"
#include "editing/create/link_creation.h"
#include "editing/undo/undo.h"
#include "entities/object_services.h"
#include "platform/gui/windows.h"
#include "shell/hooks.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "viewport/drawn_rects.h"

namespace mdr {

namespace {

constexpr std::int64_t child_gap_x = 250;    // right of the parent's drawn rectangle
constexpr std::int64_t line_step_y = 100;    // lower per text line
constexpr std::int32_t mouse_offset_x = 15;
constexpr std::int32_t mouse_offset_y = -250;

bool continues_sequence(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The mouse in document units, none without a view.
std::optional<view_point> mouse_in_document() {
    const std::optional<window_id> view = only_window(view_inst_);
    if (!view) return std::nullopt;
    const gui::screen_point at = gui::cursor_position_in(*view);
    return hooks::document.view_device_to_document({at.x, at.y});
}

// Where the parent shows: its drawn rectangle, else (not drawn yet) its own point.
std::optional<rect> parent_rect(std::uint16_t parent) {
    const object_row* o = find_object(parent);
    if (!o) return std::nullopt;
    if (std::optional<rect> r = get_object_rect(parent)) return r;
    return rect{o->x, o->y, o->x, o->y};
}

// The gathered contents are kept as pieces, newest last, so that many long lines cost
// their length once rather than being copied again for every line taken in.
std::string join_newest_first(const std::vector<std::string>& pieces, const std::string& pending) {
    std::string out;
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) out += *it;
    return out + pending;
}

// The Object just made, with its Link when there is one, becomes one undo step.
void record_new_object(std::uint16_t ref, std::uint16_t parent, bool linked) {
    clear_marks();
    mark_object(ref);
    if (linked) mark_link(parent, ref);
    record_undo_entry("Create Object");
    clear_marks();
}

}  // namespace

std::size_t utf8_char_count(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !continues_sequence(c); }));
}

std::size_t utf8_prefix_bytes(std::string_view text, std::size_t n) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (continues_sequence(text[i])) continue;
        if (chars == n) return i;
        ++chars;
    }
    return text.size();
}

std::optional<std::vector<std::string>> create_objects_from_words(std::uint16_t parent, const std::string& chunk_in,
                                                                  const std::vector<std::string>& lines, int step,
                                                                  const std::string& pending) {
    std::string chunk = chunk_in;
    std::vector<std::string> taken;  // contents gathered in front of pending, newest last
    std::size_t next = 0;            // lines[next..] are not taken in
    auto rest = [&] { return std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(next), lines.end()); };
    for (;;) {
        if (chunk.empty() && taken.empty() && pending.empty()) return rest();
        if (parent == 0) {
            const std::optional<view_point> at = mouse_in_document();
            if (!at) return std::nullopt;
            const std::optional<std::uint16_t> ref =
                create_object_at(chunk, clamp_coordinate(std::int64_t{at->x} + mouse_offset_x),
                                 clamp_coordinate(std::int64_t{at->y} + mouse_offset_y), join_newest_first(taken, pending), 0);
            if (!ref) return std::nullopt;
            record_new_object(*ref, 0, false);
            return rest();
        }
        if (chunk.empty() && next < lines.size()) {
            taken.push_back("\n");
            chunk = lines[next++];
            continue;
        }
        if (next < lines.size() && utf8_char_count(chunk) >= body_line_chars) {
            taken.push_back("\n");
            taken.push_back(std::move(chunk));
            chunk = lines[next++];
            continue;
        }
        break;
    }
    // A block with no heading above it (its top line empty) still keeps its text: it becomes
    // an Object with an empty ID.
    const std::optional<rect> r = parent_rect(parent);
    if (!r) return std::nullopt;
    const std::size_t cut = utf8_prefix_bytes(chunk, id_chars);
    const std::optional<std::uint16_t> ref =
        create_object_at(chunk.substr(0, cut), clamp_coordinate(std::int64_t{r->right} + child_gap_x),
                         clamp_coordinate(std::int64_t{r->bottom} - line_step_y * step),
                         chunk.substr(cut) + join_newest_first(taken, pending), 0);
    if (!ref) return std::nullopt;
    // The new Object shows before its Link is drawn to it.
    gui::process_paint_events();
    const bool linked = create_link(parent, *ref, 0);
    record_new_object(*ref, parent, linked);
    return rest();
}

void register_objects_from_words() {
    hooks::shell.create_objects_from_words = [](std::uint16_t parent, const std::string& text,
                                                const std::vector<std::string>& lines, int index) {
        return create_objects_from_words(parent, text, lines, index);
    };
}

}  // namespace mdr
