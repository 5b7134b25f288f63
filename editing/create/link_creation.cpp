// Link creation: refusals, structure warnings, the new row and the label editing after it.
#include "editing/create/link_creation.h"
#include "shell/state/change_marks.h"

#include <algorithm>
#include <array>

#include "document/entities.h"
#include "document/entity_codes.h"
#include "document/hooks.h"
#include "document/points.h"
#include "document/record_utils.h"
#include "document/save_document.h"
#include "editing/clipboard/delete_marked.h"
#include "editing/create/cross_links.h"
#include "editing/popups/entity_popup_items.h"
#include "editing/setting_positions.h"
#include "levels/level_services.h"
#include "levels/sequencing.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/state/link_marking.h"
#include "shell/state/state_tables.h"
#include "viewport/drawn_rects.h"
#include "viewport/invalidation.h"
#include "viewport/palette.h"
#include "viewport/view_geometry.h"

namespace mdr {

namespace {

constexpr int object_margin = 10;
constexpr int span_margin = 100;

// Cluster codes whose layouts a Link between two of their members would disturb.
constexpr std::array<std::uint16_t, 8> branch_codes{1, 2, 3, 4, 5, 6, 7, 8};
constexpr std::array<std::uint16_t, 5> tree_codes{12, 11, 13, 14, 9};

template <std::size_t N>
bool has_code(std::uint16_t ref, const std::array<std::uint16_t, N>& codes) {
    const std::uint16_t c = get_object_cluster(ref).code;
    return std::find(codes.begin(), codes.end(), c) != codes.end();
}

// Some Object with a Link into ref has a branch cluster code. O(Links into ref).
bool has_branch_parent(std::uint16_t ref) {
    for (auto h = b_.find_first(by_to, ref); h != link_table::npos; h = b_.next_same(by_to, h))
        if (has_code(b_[h].ref1, branch_codes)) return true;
    return false;
}

bool is_traversed(std::uint16_t ref) { return traversed_.find(by_key, ref) != nullptr; }

// The Objects with a Link into ref1 and those with a Link into ref2, each looked at once:
// a tree-coded parent of ref1 and another tree-coded parent of ref2. One shared parent is
// looked at only for ref1, so two children of one tree are not taken for two trees.
bool links_two_trees(std::uint16_t ref1, std::uint16_t ref2) {
    traversed_.clear();
    for (auto h1 = b_.find_first(by_to, ref1); h1 != link_table::npos; h1 = b_.next_same(by_to, h1)) {
        const std::uint16_t a1 = b_[h1].ref1;
        if (is_traversed(a1)) continue;
        traversed_.push_back({a1});
        if (!has_code(a1, tree_codes)) continue;
        for (auto h2 = b_.find_first(by_to, ref2); h2 != link_table::npos; h2 = b_.next_same(by_to, h2)) {
            const std::uint16_t a2 = b_[h2].ref1;
            if (is_traversed(a2)) continue;
            traversed_.push_back({a2});
            if (has_code(a2, tree_codes)) return true;
        }
    }
    return false;
}

void warn_about_structure(std::uint16_t ref1, std::uint16_t ref2) {
    if (has_branch_parent(ref1) && has_branch_parent(ref2))
        seams::user_output.error_box("Do not create a link between nodes in a Branch", "Warning");
    if (links_two_trees(ref1, ref2)) seams::user_output.error_box("Do not create a link between nodes in a Tree", "Warning");
    traversed_.clear();
    if (regi_get_int("Pref", pref::warn_closed_loop) == 1 && has_link_path(ref2, ref1, {}))
        seams::user_output.error_box("Closed loop created", "Warning");
}

void invalidate_new_link(std::uint16_t ref1, std::uint16_t ref2) {
    const std::optional<rect> r1 = get_object_rect(ref1);
    const std::optional<rect> r2 = get_object_rect(ref2);
    if (r1) mark_area_changed(*r1, object_margin);
    if (r2) mark_area_changed(*r2, object_margin);
    if (r1 && r2) mark_area_changed({r1->left, r1->top, r2->right, r2->bottom}, span_margin);
}

}  // namespace

std::optional<link_row> new_link_row(std::uint16_t ref1, std::uint16_t ref2, const link_defaults& d, int line_width,
                                     int colour) {
    if (d.list.size() != link_defaults_count) return std::nullopt;
    // D1..D14 as 64-bit numbers: the defaults come from settings and parameters, so the
    // sums may overflow 32 bits; the fields keep their low 32 bits.
    auto D = [&](int i) { return std::int64_t{d.list[static_cast<std::size_t>(i - 1)]}; };
    const std::int64_t w = line_width;
    const std::int64_t bits = D(10) + 8 * D(1) + 16 * D(9) + 128 * (D(11) & 1) + 256 * D(3) + 512 * D(14) +
                              2048 * D(2) + 4096 * w + 4096 * (D(11) & 2) + 4096 * (D(11) & 4) + 131072 * D(7) +
                              2097152 * D(8);
    link_row row;
    row.ref1 = ref1;
    row.ref2 = ref2;
    row.bits = static_cast<std::uint32_t>(bits);
    row.shape_style = static_cast<std::uint32_t>(256 * D(5) + D(6));
    row.label_pos_color = static_cast<std::uint32_t>(65536 * D(4) + colour);
    // No Link ref1 -> ref2 exists yet, so the end at Ref2 is the default's, not one under the cursor.
    row.end_pos = static_cast<std::uint32_t>(256 * D(13) + D(12));
    row.label = d.label;
    return row;
}

bool add_link_from_defaults(std::uint16_t ref1, std::uint16_t ref2, const link_defaults& d) {
    const std::optional<std::int32_t> level1 = get_object_level(ref1);
    const std::optional<std::int32_t> level2 = get_object_level(ref2);
    // A Link to an Object that is not there would be drawn from nowhere and saved broken.
    if (!level1 || !level2) return false;
    if (check_level_lock(*level1, true)) return false;
    if (check_level_lock(*level2, true)) return false;
    if (check_duplicate_link(0, ref1, ref2)) return false;
    if (ref1 == ref2) return false;
    warn_about_structure(ref1, ref2);

    std::optional<link_row> row =
        new_link_row(ref1, ref2, d, hooks::document.current_tool(toolbox_group::line_width), get_new_entity_color());
    if (!row) return false;
    // The Sequencer's Link holds the pair's key; it goes only now, so a refused Link leaves it.
    remove_temporary_link(ref1, ref2);
    mark_document_changed();
    b_.push_back(std::move(*row));
    ask_cross_link_levels(*level2 - *level1);
    refresh_smart_sequence();
    invalidate_new_link(ref1, ref2);
    return true;
}

void edit_new_link_label(std::uint16_t ref1, std::uint16_t ref2, int mode) {
    if (mode != 2 || regi_get_int("Menu", menu_pref::label_new_link) != 1 || !textbox_inst_.empty()) return;
    gui::process_pending_events();
    popup_menu_inst_.clear();
    // Repeat opens the label again, as after the Link popup's item.
    remember_command(menu_tag::change_link_label, {menu_tag::link_popup, ref1, ref2, {}});
    edit_link_label(ref1, ref2);
}

bool create_link(std::uint16_t ref1, std::uint16_t ref2, int mode) {
    if (!add_link_from_defaults(ref1, ref2, get_link_defaults())) return false;
    edit_new_link_label(ref1, ref2, mode);
    return true;
}

}  // namespace mdr
