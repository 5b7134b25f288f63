// The releases that end the drags of Links: a new Link dragged out of an Object (or a click
// on it), a Link's bend, its control handles and its ends, and its label. Each change is one
// undo step; the view has already erased the drag's feedback.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>

#include "document/entities.h"
#include "document/entity_codes.h"
#include "document/records.h"
#include "editing/arrange/fitting_commands.h"
#include "editing/clipboard/delete_marked.h"
#include "editing/create/create_object.h"
#include "editing/create/cross_links.h"
#include "editing/create/text_box.h"
#include "editing/drag/drag_geometry.h"
#include "editing/drag/finish_entity_drags.h"
#include "editing/drag/release_snapshots.h"
#include "editing/marking/click_marking.h"
#include "editing/marking/hit_test.h"
#include "editing/undo/undo.h"
#include "entities/object_services.h"
#include "levels/sequencing.h"
#include "shell/commands/menu_tags.h"
#include "shell/hooks.h"
#include "shell/state/change_marks.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "shell/util/numeric.h"
#include "viewport/invalidation.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

using wide = std::int64_t;

constexpr int new_link_margin = 50;
constexpr int bend_margin = 150;
constexpr int control_margin = 20;
constexpr std::uint32_t curvature_bits = 0xE080;
constexpr wide label_click_area = 10;
constexpr wide label_cell = 25;  // document units per label cell
constexpr std::int32_t default_label_cell = 263;

void unmark_link(std::uint16_t ref1, std::uint16_t ref2) { marked_link_.erase_key(by_key, link_key(ref1, ref2)); }

// ---------------------------------------------------------------- [SECTION] Rule 40: a new Link

std::optional<bool> release_new_link(const drag_row d) {
    end_drag();
    const double scale = object_pixel_scale(d.ref);
    const wide length = std::llabs(round_to_int((wide{d.cur1} - d.cur3) * scale)) + std::llabs(round_to_int((wide{d.cur2} - d.cur4) * scale));
    if (!quick_click_action(d.mark, static_cast<int>(std::min<wide>(length, std::numeric_limits<int>::max())), d.ref))
        return std::nullopt;
    mark_area_changed(drag_cur_rect(d), new_link_margin);
    if (hooks::shell.is_file_locked()) return std::nullopt;

    const std::size_t objects_before = j_.size();
    const bool change_was_open = is_change_open();
    const std::optional<std::uint16_t> target = object_at_drop_point(d.cur3, d.cur4, 0);
    if (!target) return std::nullopt;
    if (j_.size() > objects_before && !change_was_open && is_change_open()) {
        // The new Object is its own step, before the Link's, so that undoing the Link
        // leaves it and undoing it never strands the Link.
        clear_marks();
        mark_object(*target);
        record_undo_entry("Create Object");
        clear_marks();
        textbox_object_recorded();
    }
    const bool linked_before = find_link(d.ref, *target) != nullptr;
    marked_obj_.clear();
    marked_obj_.push_back({d.ref});
    marked_obj_.push_back({*target});
    connect_as_picked(menu_tag::connect_a_b);
    if (d.aux == link_form::bezier || d.aux == link_form::organic) {
        // Only a Link this drag made is offered with its control handles.
        if (!linked_before && find_link(d.ref, *target)) {
            marked_link_.clear();
            mark_link(d.ref, *target);
        }
    }
    return true;
}

// ---------------------------------------------------------------- [SECTION] Rules 41-43: bend and control handles

// Puts the changed Link row back at the end of b_ as one "Change Link" step.
void rewrite_link(link_table::handle h, link_row changed) {
    undo_step step("Change Link");
    snapshot_link_before(changed.ref1, changed.ref2);
    b_.erase(h);
    b_.push_back(std::move(changed));
}

std::optional<bool> release_link_bend(const drag_row d) {
    end_drag();
    unmark_link(d.ref, d.ref2);
    const auto h = b_.find_first(by_key, link_key(d.ref, d.ref2));
    if (h == link_table::npos) return std::nullopt;
    link_row changed = b_[h];
    if (d.aux == 0) {
        changed.shape_style %= 256;
    } else {
        // Until the mouse moves the row holds no form drawn: the Link stays as it is.
        if (d.aux < 0 || d.aux > 15 || (d.cur1 != link_form::curve1 && d.cur1 != link_form::curve2)) return std::nullopt;
        std::uint32_t bits = changed.bits & ~curvature_bits;
        if (d.aux & 1) bits |= 0x80;
        if (d.aux & 2) bits |= 0x2000;
        if (d.aux & 4) bits |= 0x4000;
        if (d.aux & 8) bits |= 0x8000;
        changed.bits = bits;
        changed.shape_style = static_cast<std::uint32_t>(d.cur1) * 256 + changed.shape_style % 256;
    }
    rewrite_link(h, std::move(changed));
    mark_document_changed();
    mark_area_changed(drag_start_rect(d), bend_margin);
    return true;
}

std::optional<bool> release_link_control(const drag_row d) {
    end_drag();
    const std::uint32_t key = link_key(d.ref, d.ref2);
    const std::optional<control_points> before = stored_control_offsets(key, attach::link_curve);
    if (!before) return std::nullopt;
    const auto h = bin_.find_first(by_key, attachment_key(key, attach::link_curve));
    const rect area = control_drag_area(d, *before);

    undo_step step("Change Link");
    const bool owner_snapshotted = is_link_marked(d.ref, d.ref2);
    if (!owner_snapshotted) before_.push_back(copy_placed<record_table::bin>(bin_, h));
    attachment_row row = bin_.take(h);
    store_control_offset(row.data, d);
    const auto now = bin_.push_back(std::move(row));
    if (!owner_snapshotted) after_.push_back(copy_placed<record_table::bin>(bin_, now));
    step.close();
    mark_document_changed();
    mark_area_changed(area, control_margin);
    return true;
}

// ---------------------------------------------------------------- [SECTION] Rules 44, 45: Link ends

// Moves the Link old1 -> old2 to new1 -> new2 with end_pos, as one "Relocate link" step.
// None, with nothing changed, when the current level is locked (no end position can be
// read there), the Link is gone, or another row already holds the new pair.
std::optional<bool> relocate_link(const drag_row& d, std::uint16_t new1, std::uint16_t new2, std::uint16_t cursor_ref,
                                  bool first_end) {
    const std::uint16_t old1 = d.ref, old2 = d.ref2;
    const auto h = b_.find_first(by_key, link_key(old1, old2));
    if (h == link_table::npos) return std::nullopt;
    if (link_key(new1, new2) != link_key(old1, old2) && find_link(new1, new2)) return std::nullopt;
    if (hooks::shell.check_level_lock(get_view_state().level, true)) return std::nullopt;
    const std::optional<int> code = end_position_under_cursor(cursor_ref, 0);
    if (!code) return std::nullopt;

    mark_link(new1, new2);
    undo_step step("Relocate link");
    snapshot_link_before(old1, old2);
    link_row moved = b_.take(h);
    moved.ref1 = new1;
    moved.ref2 = new2;
    const std::uint32_t c = static_cast<std::uint32_t>(*code) & 0xFF;
    moved.end_pos = first_end ? (moved.end_pos / 256) * 256 + c : c * 256 + moved.end_pos % 256;
    b_.push_back(std::move(moved));
    mark_document_changed();
    refresh_smart_sequence();
    const int margin = link_invalidate_margin(link_key(old1, old2));
    mark_area_changed(drag_start_rect(d), margin);
    mark_area_changed(drag_cur_rect(d), margin);
    move_binary_key(link_key(old1, old2), link_key(new1, new2));
    return true;
}

std::optional<bool> release_first_end(const drag_row d) {
    end_drag();
    const std::optional<std::uint16_t> target = object_at_drop_point(d.cur1, d.cur2, d.ref);
    if (!target) return std::nullopt;
    if (check_duplicate_link(d.ref, *target, d.ref2) || *target == d.ref2) return std::nullopt;
    return relocate_link(d, *target, d.ref2, d.ref, true);
}

std::optional<bool> release_second_end(const drag_row d) {
    end_drag();
    if (d.cur1 != d.start1 || d.cur2 != d.start2) return std::nullopt;
    const std::optional<std::uint16_t> target = object_at_drop_point(d.cur3, d.cur4, d.ref2);
    if (!target) return std::nullopt;
    if (check_duplicate_link(d.ref2, d.ref, *target) || *target == d.ref) return std::nullopt;
    return relocate_link(d, d.ref, *target, d.ref2, false);
}

// ---------------------------------------------------------------- [SECTION] Rule 46: the label

// A label drag goes on when the file is unlocked and the drag covers an area above 10 or the
// button was held past the click window. A quick click on a label that names an Object offers
// that Object's action instead.
bool label_drag_allowed(time_mark mark, wide area, std::uint16_t ref1, std::uint16_t ref2) {
    if (!hooks::shell.is_file_locked() && (area > label_click_area || time_mark_passed(mark))) return true;
    if (const link_row* link = find_link(ref1, ref2); link && !link->label.empty())
        if (const object_row* named = find_object_by_id(link->label)) object_action_descriptor(named->ref);
    return false;
}

std::optional<bool> release_label_move(const drag_row d, const mouse_input& release) {
    end_drag();
    const wide dx0 = wide{release.x} - d.anchor_x, dy0 = wide{release.y} - d.anchor_y;
    const wide area = std::llabs(dx0) > 0 && std::llabs(dy0) > std::numeric_limits<wide>::max() / std::llabs(dx0)
                          ? std::numeric_limits<wide>::max()
                          : std::llabs(dx0 * dy0);
    if (!label_drag_allowed(d.mark, area, d.ref, d.ref2)) return std::nullopt;
    const auto h = b_.find_first(by_key, link_key(d.ref, d.ref2));
    if (h == link_table::npos) return std::nullopt;

    clear_marks();
    mark_link(d.ref, d.ref2);
    undo_step step("Move Label");
    link_row moved = b_.take(h);
    std::int32_t pos = static_cast<std::int32_t>(moved.label_pos_color / 65536);
    if (pos == 0) pos = default_label_cell;
    const std::uint32_t colour = moved.label_pos_color % 65536;
    const std::int32_t new_pos = step_label_position(pos, saturate_int(dx0 / label_cell), saturate_int(dy0 / label_cell));
    moved.label_pos_color = static_cast<std::uint32_t>(new_pos) * 65536 + colour;
    b_.push_back(std::move(moved));
    step.close();
    clear_marks();
    mark_view_changed();
    mark_document_changed();
    return true;
}

}  // namespace

std::optional<bool> finish_link_drags(const mouse_input& release) {
    const drag_row* d = current_drag();
    if (!d || release.button != mouse_button::left) return std::nullopt;
    const bool no_keys = release.keys == 0;
    if (d->mode == drag_mode::link) {
        if (d->ref2 == 0) return release_new_link(*d);
        if (!no_keys) return std::nullopt;
        if (d->sub == 21) return release_link_bend(*d);
        if (d->sub == 23 || d->sub == 24) return release_link_control(*d);
        if (d->cur3 == d->start3 && d->cur4 == d->start4) return release_first_end(*d);
        return release_second_end(*d);
    }
    if (d->mode == drag_mode::link_label && d->sub == 14 && no_keys) return release_label_move(*d, release);
    return std::nullopt;
}

}  // namespace mdr
