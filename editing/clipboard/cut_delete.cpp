// Cut, Delete and Clear. Every row is found through its table's index, so a Delete costs
// time in proportion to what it removes (the sequence rows are swept once).
#include "editing/clipboard/cut_delete.h"
#include "shell/state/change_marks.h"

#include <unordered_set>
#include <vector>

#include "document/entities.h"
#include "document/entity_codes.h"
#include "document/records.h"
#include "document/sequence_table.h"
#include "document/slot_fonts.h"
#include "editing/arrange/arrangement_commands.h"
#include "editing/clipboard/private_clipboard.h"
#include "editing/create/shape_drawing.h"
#include "editing/display_checks.h"
#include "editing/marking/mouse_over.h"
#include "editing/undo/undo.h"
#include "entities/cluster_layout.h"
#include "levels/view_menu_checks.h"
#include "shell/commands/menu_state.h"
#include "shell/hooks.h"
#include "shell/state/link_marking.h"
#include "shell/state/state_tables.h"
#include "shell/state/status_item_codes.h"

namespace mdr {

namespace {

// Every row of the key into before_, each remembering where it stood.
template <std::size_t TableNo, class Table>
void take_key(Table& t, std::size_t index, std::uint64_t key) {
    for (auto h = t.find_first(index, key); h != Table::npos;) {
        const auto next = t.next_same(index, h);
        before_.push_back(take_placed<TableNo>(t, h));
        h = next;
    }
}

void take_attachments(std::uint32_t key, std::initializer_list<std::int32_t> kinds) {
    for (std::int32_t kind : kinds) take_key<record_table::bin>(bin_, by_key, attachment_key(key, kind));
}

bool level_locked(std::int32_t level) { return hooks::shell.check_level_lock(level, false); }

std::vector<shape_row> regions() {
    std::vector<shape_row> out;
    for (auto h = s_.find_first(by_key, 0); h != shape_table::npos; h = s_.next_same(by_key, h))
        if (s_[h].kind == shape_kind::mark_region) out.push_back(s_[h]);
    return out;
}

// A marked Object on a locked level, or a marked Link with an end on one, or a locked file
// with anything to delete.
bool refused_by_lock(bool region) {
    if ((region || !marked_obj_.empty() || !marked_shape_.empty() || !marked_link_.empty()) &&
        hooks::shell.is_file_locked())
        return true;
    for (const marked_ref_row& m : marked_obj_)
        if (const object_row* o = j_.find(by_key, m.ref); o && level_locked(o->level)) return true;
    for (const marked_link_row& m : marked_link_)
        for (std::uint16_t end : {m.ref1, m.ref2})
            if (const object_row* o = j_.find(by_key, end); o && level_locked(o->level)) return true;
    return false;
}

void take_objects(std::unordered_set<std::uint16_t>& gone) {
    while (!marked_obj_.empty()) {
        const std::uint16_t ref = marked_obj_.take(marked_obj_.first()).ref;
        const auto h = j_.find_first(by_key, ref);
        if (h == object_table::npos || level_locked(j_[h].level)) continue;
        toggle_blink_.erase_key(by_key, ref);
        mark_links_of_object(ref);
        reset_mouse_over_state();
        record_row o = take_placed<record_table::j>(j_, h);
        gone.insert(ref);
        take_attachments(ref, {attach::picture, attach::picture_file, attach::cluster});
        // A later Object of this number must not show this one's cached texts.
        take_key<record_table::f>(f_, by_key, ref);
        take_key<record_table::drop_text>(drop_text_, by_key, ref);
        before_.push_back(std::move(o));
    }
}

void take_region_points(const std::vector<shape_row>& marked_regions) {
    s_.erase_if([](const shape_row& s) { return s.ref == 0 && s.kind == shape_kind::mark_region; });
    for (const shape_row& r : marked_regions) remove_points_in_rect(true, r.level, {r.left, r.top, r.right, r.bottom});
}

void take_shapes() {
    while (!marked_shape_.empty()) {
        const std::uint16_t ref = marked_shape_.take(marked_shape_.first()).ref;
        if (ref == 0) continue;
        const auto h = s_.find_first(by_key, ref);
        if (h == shape_table::npos || level_locked(s_[h].level)) continue;
        // The members of a group share the number and go together.
        take_key<record_table::s>(s_, by_key, ref);
        take_attachments(ref, {attach::bezier, attach::polygon});
    }
}

void take_links() {
    while (!marked_link_.empty()) {
        const marked_link_row m = marked_link_.take(marked_link_.first());
        const auto h = b_.find_first(by_key, link_key(m.ref1, m.ref2));
        if (h == link_table::npos) continue;
        before_.push_back(take_placed<record_table::b>(b_, h));
        take_attachments(link_key(m.ref1, m.ref2), {attach::link_curve});
    }
}

}  // namespace

void take_marked_entities() {
    std::unordered_set<std::uint16_t> gone;
    take_objects(gone);
    take_shapes();
    take_links();
    if (!gone.empty()) obj_seq_.erase_if([&](const sequence_row& r) { return gone.count(r.ref) != 0; });
}

bool delete_marked_records(std::int32_t kind, const std::string& name) {
    const std::vector<shape_row> marked_regions = regions();
    if (marked_obj_.empty() && marked_shape_.empty() && marked_link_.empty() && marked_regions.empty()) return false;
    if (refused_by_lock(!marked_regions.empty())) {
        locked_level_warning();
        return false;
    }
    // The marked areas are repainted while their rows still tell where they were.
    mark_marked_changed();
    suspend_repeat();
    begin_new_entry();
    take_region_points(marked_regions);
    take_marked_entities();
    clear_marks();
    const bool any = !before_.empty();
    if (any) push_loaded_entry(kind, name);
    update_level_range();
    mark_toolbar_changed();
    if (any) {
        if (only_window(view_inst_)) relayout_clusters(0);
        mark_view_changed();
    }
    mark_formulas_changed();
    mark_status_changed(status_item::counts);
    resume_repeat();
    return any;
}

bool delete_marked() { return delete_marked_records(undo_kind::delete_marked, "Delete"); }

bool cut_marked() {
    // What the clipboard did not take is not taken from the document either.
    if (!copy_to_clipboard()) return false;
    return delete_marked_records(undo_kind::cut, "Cut");
}

void clear_document() {
    clear_marks();
    begin_new_entry();
    toggle_blink_.clear();
    list_to_before(all_placed_records());
    clear_document_tables();
    push_loaded_entry(undo_kind::clear, "Clear");
    rebuild_slot_fonts();
    sync_display_checks();
    mark_toolbar_changed();
}

}  // namespace mdr
