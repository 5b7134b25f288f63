// The Size mapping, the shape and action list positions, the cluster list with its spacing
// transitions, the Style bits of the Object Properties check boxes and the conversion of
// contents between actions.
#include "entities/object_property_rules.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "document/action_table.h"
#include "document/object_shapes.h"
#include "document/record_bits.h"
#include "document/rich_text.h"
#include "entities/object_services.h"
#include "files/file_state.h"
#include "files/paths.h"
#include "platform/error.h"
#include "platform/gui/message_box.h"
#include "render/current_icon.h"
#include "shell/hooks.h"
#include "shell/ui/error_reporter.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Size list

namespace {
// position, name: the named sizes ahead of the plain numbers
const char* const named_sizes_[5] = {"Small 5", "Normal 15", "Large 25", "V large 35", "E large 45"};
}  // namespace

// Positions 0 to 4 show a name, position 5 shows "0" and position 505 shows "500", the last item
// of the list. The position is not checked against the list's end, so callers stay within
// size_list_count.
std::string size_list_item(int position) {
    if (position >= 0 && position < 5) return named_sizes_[position];
    return std::to_string(position - 5);
}

// Two positions can mean the same size: position 1 ("Normal 15") and position 20 ("15") both give
// 15. position_of_size therefore cannot restore which of the two was picked.
int size_of_position(int position) { return position < 5 ? position * 10 + 5 : position - 5; }

// The named sizes are tested first, so 15 gives position 1 and not 20, and 25 gives (25 - 5) / 10
// = 2. A size such as 55 ends in 5 as well but lies above 45, so it falls through to the plain
// numbers at position 60.
std::optional<int> position_of_size(int size) {
    if (size >= 5 && size <= 45 && size % 10 == 5) return (size - 5) / 10;
    if (size < 0 || size > 500) return std::nullopt;
    return size + 5;
}

// ---------------------------------------------------------------- [SECTION] Shape and action lists

std::optional<int> get_shape_list_index(int shape) {
    // A code above the last polygon is an icon number and has no row of its own. The lookup
    // therefore goes on with the icon tool's code, and the number itself survives only as the
    // current icon. Even a call that just asks for a position has this side effect.
    if (shape > object_shape::last_polygon) {
        set_current_icon(shape);
        shape = object_shape::icon_tool;
    }
    for (const shape_list_row& r : shape_)
        if (r.code == shape) return r.position;
    return std::nullopt;
}

std::optional<int> get_action_code_by_position(int position) {
    // Only a position that yields a row has a code; a missing row is passed on as none, so it
    // cannot be mistaken for an action.
    const std::optional<action_row> row = get_action_at(position);
    if (!row) return std::nullopt;
    return row->code;
}

// ---------------------------------------------------------------- [SECTION] Clusters

// position, code, name, Horz/Radius, Vert/Angle, Rotate: in list order
const cluster_shape_row cluster_shape_[16] = {
    {0, 0, "Non-cluster", false, false, false},
    {1, 11, "Tree - Right", true, true, false},
    {2, 12, "Tree - Left", true, true, false},
    {3, 15, "Tree - Bottom", true, true, false},
    {4, 16, "Tree - Top", true, true, false},
    {5, 14, "Tree - Elliptical", true, true, true},
    {6, 13, "Tree - Circular", true, true, true},
    {7, 3, "Branch - Right", false, true, false},
    {8, 4, "Branch - Left", false, true, false},
    {9, 5, "Branch - Bottom", true, false, false},
    {10, 6, "Branch - Top", true, false, false},
    {11, 1, "Branch - Elliptical", false, false, false},
    {12, 2, "Branch - Circular", false, false, true},
    {13, 7, "Branch - Star", false, false, true},
    {14, 8, "Branch - Indent", false, false, false},
    {15, 9, "Collapsed", false, false, false},
};

// Codes do not follow the list order: code 11 stands at position 1 and code 1 at position 11. Code
// and position must therefore be converted here and never used for each other. Code 10 has no row
// and gives none.
std::optional<int> cluster_position(int code) {
    for (const cluster_shape_row& r : cluster_shape_)
        if (r.code == code) return r.position;
    return std::nullopt;
}

namespace {

bool among(int code, std::initializer_list<int> codes) { return std::find(codes.begin(), codes.end(), code) != codes.end(); }

}  // namespace

// The rules are tried in order; the first that applies decides. A horizontal tree or
// branch keeps its steps, one turned on its side swaps them, and a cluster new to a
// family gets that family's usual steps.
cluster_spacing new_cluster_spacing(int o, int n, cluster_spacing s) {
    // Each test names a family of codes whose clusters spread the same way. Codes such as 0, 1, 2,
    // 7, 8 and 9 belong to no family here and are decided by the later rules.
    const auto tree_side = [](int c) { return among(c, {11, 12}); };
    const auto tree_round = [](int c) { return among(c, {13, 14}); };
    const auto tree_down = [](int c) { return among(c, {15, 16}); };
    const auto branch_side = [](int c) { return among(c, {3, 4}); };
    const auto branch_down = [](int c) { return among(c, {5, 6}); };
    const cluster_spacing kept = s;
    // Turning a cluster on its side exchanges the two steps: {300, 100} becomes {100, 300}.
    const cluster_spacing swapped{s.b, s.a};
    using std::max;

    // This has to come first. Otherwise code 9 staying 9 with {50, 50} would reach the last rule
    // and come out as {100, 100}, although nothing was changed.
    if (n == o) return kept;
    if ((tree_side(o) && tree_side(n)) || (tree_round(o) && tree_round(n))) return kept;
    if (tree_side(o) && tree_down(n)) return swapped;
    if ((tree_side(o) && tree_round(n)) || (tree_round(o) && tree_side(n))) return kept;
    if ((tree_down(o) && tree_round(n)) || (tree_round(o) && tree_down(n))) return swapped;
    if ((branch_side(o) && branch_side(n)) || (branch_down(o) && branch_down(n))) return kept;
    if ((branch_side(o) && branch_down(n)) || (branch_down(o) && branch_side(n))) return swapped;
    // Changes from one of these branch families to the other have returned above, so here the
    // cluster is new to them and its old steps are dropped: 11 to 3 with {500, 200} gives {300,
    // 100}.
    if (branch_side(n)) return {300, 100};
    if (branch_down(n)) return {100, 300};
    // Going from a branch to a tree, the usual steps are only a lower limit and larger ones
    // survive: 3 to 11 with {50, 250} gives {300, 250}. The next three lines do the same, two of
    // them exchanging the steps first, so 5 to 11 with {120, 400} gives {400, 120}.
    if (branch_side(o) && tree_side(n)) return {max(s.a, 300), max(s.b, 100)};
    if (branch_down(o) && tree_side(n)) return {max(s.b, 300), max(s.a, 100)};
    if (branch_side(o) && tree_down(n)) return {max(s.b, 100), max(s.a, 300)};
    if (branch_down(o) && tree_down(n)) return {max(s.a, 100), max(s.b, 300)};
    // Only the vertical step can survive here: 0 to 13 with {0, 150} gives {300, 150}.
    if (tree_round(n) || tree_side(n)) return {300, max(s.b, 100)};
    if (tree_down(n)) return {100, 300};
    // The new code is in none of the families. Both steps stay, raised to at least 100: 11 to 0
    // with {300, 50} gives {300, 100}.
    return {max(s.a, 100), max(s.b, 100)};
}

// ---------------------------------------------------------------- [SECTION] Style

namespace {
constexpr unsigned id_offset_shift = 16;
}

// Three Style bits are stored the other way round from their check boxes: id_hidden,
// id_not_centred and no_protrude. A Style of 0 thus gives exactly the defaults of style_choices,
// with those three boxes on and the rest off.
style_choices style_to_choices(std::uint32_t s) {
    namespace st = object_style;
    style_choices c;
    c.read_only = s & st::read_only;
    c.word_wrap = s & st::word_wrap;
    c.hide_links = s & st::hide_links;
    c.display_id = !(s & st::id_hidden);
    c.drop_text = s & st::drop_text;
    c.center_id = !(s & st::id_not_centred);
    c.alt_font = s & st::alt_font;
    c.alt_shape = s & st::alt_shape;
    c.protrude = !(s & st::no_protrude);
    c.transparent = s & st::transparent;
    c.rotated = s & st::rotated;
    // Masking before the shift keeps higher Style bits out of the offset.
    c.id_offset = static_cast<int>((s & st::place_mask) >> id_offset_shift);
    return c;
}

// Starts from the old Style and touches only the bits listed, which is how the others survive. The
// list and its negations must match style_to_choices; a box added to one function but not the
// other would be lost or reset on OK.
std::uint32_t pack_style(std::uint32_t s, const style_choices& c) {
    namespace st = object_style;
    const auto put = [&s](std::uint32_t bit, bool on) { s = on ? (s | bit) : (s & ~bit); };
    put(st::read_only, c.read_only);
    put(st::word_wrap, c.word_wrap);
    put(st::hide_links, c.hide_links);
    put(st::id_hidden, !c.display_id);
    put(st::drop_text, c.drop_text);
    put(st::id_not_centred, !c.center_id);
    put(st::alt_font, c.alt_font);
    put(st::alt_shape, c.alt_shape);
    put(st::no_protrude, !c.protrude);
    put(st::transparent, c.transparent);
    put(st::rotated, c.rotated);
    // The old offset is cleared first, since or-ing 2 onto an old 5 would give 7. The second mask
    // stops an offset that is too large from spilling into neighbouring bits.
    s = (s & ~st::place_mask) | ((static_cast<std::uint32_t>(c.id_offset) << id_offset_shift) & st::place_mask);
    return s;
}

// ---------------------------------------------------------------- [SECTION] Contents

namespace {

// A relative name lies beside the document; without a document folder it has no place,
// and the process's current folder is never used instead.
std::optional<std::string> text_file_path(const std::string& name) {
    if (!name.empty() && name.front() == '/') return name;
    const std::optional<current_file> cur = current_file_name();
    if (!cur || cur->folder.empty()) {
        // The failure is reported here, so the caller only has to stop.
        report_error("Saving %s", name, file_error_base + ENOENT);
        return std::nullopt;
    }
    // No separator is added, so the folder must already end in a slash.
    return cur->folder + name;
}

// The first count characters; a UTF-8 sequence is never cut in two.
std::string leading_characters(const std::string& text, std::size_t count) {
    // Each round of the loop takes one lead byte and then its continuation bytes (10xxxxxx), so 20
    // two-byte characters yield 40 bytes. A shorter text is returned whole.
    std::size_t end = 0;
    for (std::size_t n = 0; end < text.size() && n < count; ++n) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return text.substr(0, end);
}

// Only Yes goes on; No and Cancel both count as a refusal. Line breaks become spaces so that the
// quoted contents stay on one line.
bool ask_contents_changed(const std::string& old_contents) {
    std::string text = leading_characters(old_contents, 20) + "... to be changed?";
    std::replace(text.begin(), text.end(), '\n', ' ');
    return gui::message_box(text, "Contents Changed", gui::box_icon::question, gui::box_buttons::yes_no_cancel) ==
           gui::box_answer::yes;
}

}  // namespace

// The cases are tried in order. Changes that convert the text itself come first; only when none of
// them applies do the typed extension and the old contents compete.
std::optional<contents_change> convert_object_contents(int old_action, int new_action, std::uint16_t ref,
                                                       const std::string& old_contents, const std::string& extension) {
    using namespace action_code;
    if (old_action == open_hypertext && new_action == open_text_file) {
        const std::optional<std::string> path = text_file_path(extension);
        if (!path) return std::nullopt;
        std::string text = old_contents;
        std::error_code ignored;
        if (std::filesystem::exists(*path, ignored)) {
            const std::optional<std::string> present = load_text_file(*path);
            if (!present) return std::nullopt;
            // The file's own text stays in front and the Object's is appended with nothing
            // between: "A" in the file and "B" in the Object give "AB".
            text = *present + old_contents;
        }
        // The contents keep the name as typed, so a relative name stays relative; only the pending
        // write carries the full path.
        return contents_change{extension, text_file_write{*path, std::move(text)}};
    }
    const bool from_plain = old_action == open_hypertext || old_action == toggle_droptext;
    // Empty contents stay empty instead of being turned into RTF.
    if (new_action == open_rich_text && from_plain && old_contents.empty()) return contents_change{""};
    if (new_action == open_rich_text && from_plain)
        return contents_change{plain_text_to_rtf(old_contents)};
    // The plain text comes from the shell by ref; old_contents, which the other cases work from,
    // is not used here.
    if (old_action == open_rich_text && (new_action == open_hypertext || new_action == toggle_droptext))
        return contents_change{hooks::shell.get_rich_object_text(ref)};
    if (extension.empty()) return contents_change{old_contents};
    // One or two bare line breaks count as empty, so they are replaced without a question.
    if (old_contents.empty() || old_contents == "\n" || old_contents == "\n\n") return contents_change{extension};
    if (extension == old_contents) return contents_change{old_contents};
    // Reached only when real contents would be lost to a different extension. A refusal gives
    // none, which stops the whole change.
    if (!ask_contents_changed(old_contents)) return std::nullopt;
    return contents_change{extension};
}

}  // namespace mdr
