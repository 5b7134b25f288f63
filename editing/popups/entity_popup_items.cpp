// The own items of the Shape, Link, point, background, marked-Objects and polygon-point
// popups.
//
// [SECTION] Shapes   [SECTION] Links   [SECTION] Points and background   [SECTION] Polygons
#include "editing/popups/entity_popup_items.h"
#include "shell/state/change_marks.h"
#include "shell/state/undo_queue.h"

#include <algorithm>
#include <string>
#include <vector>

#include "document/entities.h"
#include "document/entity_codes.h"
#include "document/geometry_records.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/points.h"
#include "document/record_utils.h"
#include "document/undo_records.h"
#include "editing/arrange/arrangement_commands.h"
#include "editing/attribute_changes.h"
#include "editing/create/text_box.h"
#include "editing/drag/release_snapshots.h"
#include "editing/marking/hit_test.h"
#include "editing/marking/popup_targets.h"
#include "editing/undo/undo.h"
#include "entities/link_properties_dialog.h"
#include "entities/link_services.h"
#include "entities/object_services.h"
#include "entities/point_dialogs.h"
#include "entities/shape_properties_dialog.h"
#include "levels/sequencing.h"
#include "platform/gui/clipboard_text.h"
#include "platform/gui/cursors.h"
#include "platform/gui/windows.h"
#include "render/toolbox_tools.h"
#include "shell/commands/menu_tags.h"
#include "shell/hooks.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "viewport/invalidation.h"
#include "viewport/level_navigation.h"
#include "viewport/palette.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

// Carries out the items of the entity popups. do_entity_popup_item sorts an item by its tag range
// into shape_item, link_item or point_item and handles the remaining ones itself. The handlers
// look the entity up again, because it may have gone since the menu opened, and mark it alone
// where the command works on the marks. Changes to a Link's label or direction, a Shape's order
// and a polygon's corners run inside an undo step. Polygon edits work on a copy of the point
// record that store_points puts back.
constexpr int point_margin = 20;
// Added to both coordinates, so that a new corner does not lie on top of the one it was copied
// from.
constexpr int poly_point_offset = 30;

std::optional<window_id> frame_window() { return only_window(main_inst_); }

// ---------------------------------------------------------------- [SECTION] Shapes

void shape_item(int item, std::uint16_t ref) {
    const std::optional<shape_row> s = get_shape(ref);
    // Ref 0 is the Shape still being drawn or the marked region, so no item applies to it.
    if (!s || ref == 0) return;
    // Recolouring and reordering below act on whatever is marked, so the marks have to be narrowed
    // to this Shape first.
    select_only_shape(ref);
    switch (item) {
        case menu_tag::shape_properties: open_shape_properties(frame_window().value_or(no_window)); return;
        case menu_tag::recolour_shape:
            colour_marked(get_current_color().index);
            mark_document_changed();
            return;
        // The view goes to the middle of the rectangle: left 100 and right 300 give x 200.
        case menu_tag::locate_shape: go_to_level((s->left + s->right) / 2, (s->top + s->bottom) / 2, s->level); return;
        case menu_tag::shape_in_front:
        case menu_tag::shape_behind: {
            undo_step step("Front/Back");
            reorder_marked(item == menu_tag::shape_behind, false);
            step.close();
            mark_area_changed({s->left, s->top, s->right, s->bottom}, 4);
            return;
        }
        default: return;
    }
}

// ---------------------------------------------------------------- [SECTION] Links

int bit(std::uint32_t bits, int n) { return (bits >> n) & 1u; }

// True when the level of either end or the whole file is locked. An end whose Object is missing
// has no level and is passed over. The loop stops at the first locked end, so warn leads to one
// level check that reports a lock, not two.
bool link_end_locked(const link_row& l, bool warn) {
    for (std::uint16_t ref : {l.ref1, l.ref2})
        if (const std::optional<std::int32_t> level = get_object_level(ref))
            if (hooks::shell.check_level_lock(*level, warn)) return true;
    return hooks::shell.is_file_locked();
}

void set_label(const link_row& l, const std::string& label, const char* step) {
    undo_step change(step);
    // The whole row is copied, so everything but the label stays as it was.
    link_row changed = l;
    changed.label = label;
    replace_link(l.ref1, l.ref2, changed);
}

void link_set_as_default(const link_row& l) {
    const std::uint32_t bits = l.bits;
    // label_pos_color packs two values: 131077 is 2 * 65536 + 5, so the colour is 5 and the 2 goes
    // into the defaults below.
    select_toolbar_color(static_cast<std::int32_t>(l.label_pos_color % 65536));
    set_current_tool(toolbox_group::line_width, bit(bits, 12));
    // The width is stored as a parameter as well as set in the toolbox, so both hold the same bit.
    set_para(para::line_width_tool, bit(bits, 12));
    const arrowhead_kinds heads = get_link_end_positions(bits);
    // shape_style and end_pos each hold two numbers, split by 256, and the masks cut two-bit
    // fields out of bits: 0x20 & 0x30, shifted right by 4, gives 2.
    set_link_defaults(l.label, {bit(bits, 3), bit(bits, 11), bit(bits, 8), static_cast<int>(l.label_pos_color / 65536),
                                static_cast<int>(l.shape_style / 256), static_cast<int>(l.shape_style % 256), heads.tail,
                                heads.head, static_cast<int>((bits & 0x30) >> 4), static_cast<int>(bits & 3),
                                get_link_curvature(bits), static_cast<int>(l.end_pos % 256),
                                static_cast<int>(l.end_pos / 256), bit(bits, 9)});
}

}  // namespace

void edit_link_label(std::uint16_t ref1, std::uint16_t ref2) {
    // Checked before the marks are cleared, so a Link that is gone leaves the present marks alone.
    if (!get_link(ref1, ref2)) return;
    // Marked without a repaint: the box covers the label at once.
    clear_marks();
    mark_link(ref1, ref2);
    if (const std::optional<window_id> frame = frame_window()) open_textbox(*frame, textbox_mode::link_label, ref1, ref2);
}

namespace {

void link_item(int item, std::uint16_t ref1, std::uint16_t ref2) {
    // This is a copy of the row, so it keeps the old values after the table has been changed.
    const std::optional<link_row> l = get_link(ref1, ref2);
    if (!l) return;
    switch (item) {
        case menu_tag::link_properties:
            select_only_link(ref1, ref2);
            open_link_properties(frame_window().value_or(no_window));
            return;
        case menu_tag::change_link_label: edit_link_label(ref1, ref2); return;
        case menu_tag::cut_label:
            select_only_link(ref1, ref2);
            // The lock is tested after the marking, so a refused cut still leaves this Link as the
            // one marked.
            if (link_end_locked(*l, true)) return;
            set_label(*l, "", "Cut Label");
            // l still has the label from before set_label emptied it in the table.
            gui::set_clipboard_text(l->label);
            marked_link_.clear();
            return;
        case menu_tag::copy_label:
            select_only_link(ref1, ref2);
            gui::set_clipboard_text(l->label);
            return;
        case menu_tag::paste_label: {
            select_only_link(ref1, ref2);
            const std::optional<std::string> text = gui::clipboard_text();
            // An absent text is tested first, so without one no lock warning appears.
            if (!text || link_end_locked(*l, true)) return;
            set_label(*l, *text, "Paste Label");
            return;
        }
        case menu_tag::recolour_link:
            select_only_link(ref1, ref2);
            colour_marked(get_current_color().index);
            return;
        case menu_tag::link_set_as_default: link_set_as_default(*l); return;
        // No marking here: reverse_link marks the Link itself once its own checks have passed.
        case menu_tag::reverse_link: reverse_link(ref1, ref2); return;
        case menu_tag::follow_link:
            select_only_link(ref1, ref2);
            // Goes to the Object at the end of the Link, on that Object's level; nothing moves
            // when it is missing.
            if (const std::optional<object_position> p = get_object_position(ref2)) go_to_level(p->x, p->y, p->level);
            return;
        case menu_tag::activate_label:
            select_only_link(ref1, ref2);
            // The label is read as an Object id; a label that matches no Object does nothing more
            // than mark the Link.
            if (const object_row* o = find_object_by_id(l->label)) object_action_descriptor(o->ref);
            return;
        default: return;
    }
}

// ---------------------------------------------------------------- [SECTION] Points and background

// The context keeps a point as 16-bit values; document coordinates come back unchanged.
std::int32_t low_signed(std::int32_t v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xFFFF)); }

void point_item(int item, std::int32_t x, std::int32_t y) {
    if (item == menu_tag::point_properties) {
        if (const std::optional<window_id> frame = frame_window()) open_point_properties(*frame, x, y);
        return;
    }
    const int level = get_view_state().level;
    // Recolouring and deleting both start by taking the point out. Recolouring then adds it again
    // with its old kind and the current colour; any other item that gets here leaves it deleted.
    const std::optional<point_kind_colour> removed = remove_point_at(level, x, y);
    if (!removed) return;
    if (item == menu_tag::recolour_point) add_point(level, x, y, removed->kind, get_current_color().value);
    // The rectangle has no size of its own, so the margin is what gives the repaint its extent.
    mark_area_changed({x, y, x, y}, point_margin);
    mark_document_changed();
}

void center_at_cursor() {
    const std::optional<window_id> view = only_window(view_inst_);
    if (!view) return;
    const gui::screen_point at = gui::cursor_position_in(*view);
    // Without a mapping from the window to the document the view stays put; otherwise the level is
    // kept and just the position changes.
    if (const std::optional<gui::point> doc = view_device_to_document({at.x, at.y}))
        go_to_level(doc->x, doc->y, get_view_state().level);
}

void create_parent_or_child(int item) {
    // One request at a time: while one is waiting, a second pick is dropped.
    if (!create_obj_later_.empty()) return;
    if (const std::optional<window_id> view = only_window(view_inst_)) {
        gui::set_window_cursor(*view, gui::cursor_code::insert);
        gui::capture_mouse(*view);
        gui::set_focus(*view);
    }
    // The item number is written into the text, which is how the waiting request tells parent from
    // child. It is queued even when there is no view window.
    create_obj_later_.push_back({"Create Parent or Child:" + std::to_string(item)});
}

// ---------------------------------------------------------------- [SECTION] Polygons

// The point list of a polygon Shape: its kind-27 record, when its count is at least one
// and its data holds that many points.
std::optional<attachment_row> decodable_points(std::uint16_t ref) {
    const auto h = bin_.find_first(by_key, attachment_key(ref, attach::polygon));
    if (h == attachment_table::npos || !get_shape(ref)) return std::nullopt;
    const attachment_row& row = bin_[h];
    // Three points need 24 bytes; longer data is accepted, shorter is refused. The row is returned
    // by value, so callers can edit it without touching the table.
    if (row.a < 1 || row.data.size() < static_cast<std::size_t>(row.a) * 8) return std::nullopt;
    return row;
}

// Writes an edited point list back, or returns false with nothing changed when the Shape is gone
// or its level is locked. The order matters: the snapshot has to hold the old points, so it
// precedes set_binary_record, and the bounds are worked out from the new ones, so they follow it.
bool store_points(std::uint16_t ref, attachment_row row) {
    const std::optional<shape_row> s = get_shape(ref);
    if (!s || hooks::shell.check_level_lock(s->level, true)) return false;
    undo_step step("Change Shape");
    snapshot_shape_before(ref);
    set_binary_record(std::move(row));
    update_shape_bounds(ref);
    step.close();
    mark_document_changed();
    mark_view_changed();
    return true;
}

}  // namespace

void reverse_link(std::uint16_t ref1, std::uint16_t ref2) {
    const std::optional<link_row> l = get_link(ref1, ref2);
    // A Link from an Object to itself has no other direction, and an existing Link the other way
    // would end up with the same pair of refs as the reversed one.
    if (!l || ref1 == ref2 || find_link(ref2, ref1)) return;
    if (link_end_locked(*l, true)) return;
    select_only_link(ref1, ref2);
    undo_step step("Reverse Link");
    // The mark is stored under the old pair of refs, which stops naming a Link once the row is
    // replaced; it is set again below under the new pair.
    marked_link_.erase_key(by_key, link_key(ref1, ref2));
    link_row reversed = *l;
    reversed.ref1 = ref2;
    reversed.ref2 = ref1;
    const std::uint32_t e = l->end_pos;
    // The two low bytes change places with the ends they belong to and the upper bits stay: 0x0102
    // becomes 0x0201.
    reversed.end_pos = (e & ~0xFFFFu) | ((e & 0xFFu) << 8) | ((e >> 8) & 0xFFu);
    // Called with the refs in their old order, before the row is replaced.
    reverse_link_binary(static_cast<int>(l->shape_style / 256), ref1, ref2);
    replace_link(ref1, ref2, reversed);
    mark_link(ref2, ref1);
    step.close();
    // The sequence is computed again because the Link now runs the other way.
    compute_sequence(document_sequence_method);
    mark_view_changed();
}

// Inserts a corner after corner k, counted from 1, and returns false when k is out of range or the
// points cannot be decoded or stored.
bool add_poly_point(std::uint16_t ref, int k) {
    std::optional<attachment_row> row = decodable_points(ref);
    if (!row || k < 1 || k > row->a) return false;
    // Y then X per point; the new point sits 30 along both axes from point k.
    const std::size_t at = static_cast<std::size_t>(k) * 8;
    // For k = 2, at is 16, so bytes 8 to 15 are copied and the new corner goes in at 16 as the
    // third.
    binary point(row->data.begin() + (at - 8), row->data.begin() + at);
    // A corner at x 100, y 50 gives a new one at x 130, y 80.
    for (std::size_t part = 0; part < 8; part += 4)
        write_le32(point, part, read_le32(point, part) + poly_point_offset);
    // Bytes beyond the counted points are cut off, so that data and count agree after the
    // insertion.
    row->data.resize(static_cast<std::size_t>(row->a) * 8);
    row->data.insert(row->data.begin() + static_cast<std::ptrdiff_t>(at), point.begin(), point.end());
    row->a += 1;
    return store_points(ref, std::move(*row));
}

bool remove_poly_point(std::uint16_t ref, int k) {
    std::optional<attachment_row> row = decodable_points(ref);
    // A list of two points is not shortened, so at least two remain after a removal.
    if (!row || k < 1 || k > row->a || row->a <= 2) return false;
    row->data.resize(static_cast<std::size_t>(row->a) * 8);
    // For k = 3 this is byte 16, and bytes 16 to 23 go.
    const auto from = row->data.begin() + static_cast<std::ptrdiff_t>((k - 1) * 8);
    row->data.erase(from, from + 8);
    row->a -= 1;
    return store_points(ref, std::move(*row));
}

// True means the item belongs here, not that it changed anything: a vanished entity, a lock or a
// refused corner edit still gives true. False lets the caller try other handlers.
bool do_entity_popup_item(int item, std::int32_t int1, std::int32_t int2) {
    const auto ref1 = static_cast<std::uint16_t>(int1), ref2 = static_cast<std::uint16_t>(int2);
    // The range tests rely on the tags of one kind being numbered in one run, from the first named
    // to the last.
    if (item >= menu_tag::shape_properties && item <= menu_tag::shape_behind) {
        shape_item(item, ref1);
        return true;
    }
    if (item >= menu_tag::link_properties && item <= menu_tag::activate_label) {
        link_item(item, ref1, ref2);
        return true;
    }
    if (item >= menu_tag::point_properties && item <= menu_tag::delete_point) {
        point_item(item, low_signed(int1), low_signed(int2));
        return true;
    }
    switch (item) {
        case menu_tag::recolour_background:
            if (hooks::shell.is_file_locked()) return true;
            set_para(para::background_colour, get_current_color().index);
            mark_view_changed();
            mark_document_changed();
            return true;
        case menu_tag::center_at_cursor: center_at_cursor(); return true;
        case menu_tag::create_parent:
        case menu_tag::create_child: create_parent_or_child(item); return true;
        // int2 is the corner number here, not a ref, so it is passed on at full width.
        case menu_tag::add_poly_point: add_poly_point(ref1, int2); return true;
        case menu_tag::remove_poly_point: remove_poly_point(ref1, int2); return true;
        default: return false;
    }
}

}  // namespace mdr
