// Undo and Redo of the loaded entry. Each record is found through its table's index, so a
// step costs time in proportion to its records, not to the document.
#include "editing/undo/undo_replay.h"

#include <vector>

#include "document/entities.h"
#include "document/para_codes.h"
#include "document/records.h"
#include "document/slot_fonts.h"
#include "editing/arrange/arrangement_commands.h"
#include "editing/display_checks.h"
#include "editing/undo/undo.h"
#include "editing/undo/undo_commands.h"
#include "entities/cluster_layout.h"
#include "levels/view_menu_checks.h"
#include "shell/hooks.h"
#include "shell/state/state_tables.h"
#include "shell/ui/dialog_geometry.h"

namespace mdr {

namespace {

// The view command that lays out every cluster again and refreshes the smart sequence.

// Fonts are built from parameters, which Undo and Redo of Clear bring back or take away
// wholesale.
void rebuild_from_parameters() { rebuild_slot_fonts(); }

// What the document put back does not show by itself: the View menu's checks follow the
// parameters any step may have changed, and some named steps need more.
void refresh_after_step(const last_do_row& step) {
    sync_display_checks();
    // Rows put back on other levels move the used range, which no parameter step records;
    // a document that has never stored its range is left without one. A step that put the
    // range parameters back itself leaves them unchanged here, so the status is told anyway.
    if (p_.find(by_key, code_key(para::highest_level))) {
        update_level_range();
        hooks::shell.refresh_level_status();
    }
    if (step.kind != undo_kind::named_step) return;
    if ((step.name == "Move Object" || step.name == "Clusters") && only_window(view_inst_)) relayout_clusters(0);
    if (step.name == "Change Para") refresh_modeless_dialogs();
}

// The rows go back where they stood, so an undone step leaves the tables in their old
// order, not only with their old rows.
void put_all(const ordered_table<record_row>& t, bool unplaced_at_back) {
    std::vector<const record_row*> records;
    records.reserve(t.size());
    for (const record_row& r : t) records.push_back(&r);
    put_records_in_place(records, unplaced_at_back);
}
void put_all_front(const ordered_table<record_row>& t) { put_all(t, false); }
void put_all_back(const ordered_table<record_row>& t) { put_all(t, true); }
void remove_all(const ordered_table<record_row>& t) {
    for (const record_row& r : t) remove_equal_rows(r.record);
}

void move_front_entry(ordered_table<undo_entry_row>& from, ordered_table<undo_entry_row>& to) {
    to.push_front(from.take(from.first()));
}

}  // namespace

void undo_loaded_entry() {
    load_newest_entry();
    if (!last_do_.empty()) {
        const last_do_row step = last_do_[last_do_.first()];
        switch (step.kind) {
            case undo_kind::delete_marked:
            case undo_kind::cut:
            case undo_kind::clear:
                put_all_front(before_);
                break;
            case undo_kind::paste:
                remove_all(after_);
                break;
            case undo_kind::named_step:
                for (const record_row& r : after_) {
                    retract_record(r.record);
                    remove_equal_rows(r.record);
                }
                put_all_front(before_);
                break;
        }
        if (step.kind == undo_kind::clear) rebuild_from_parameters();
        refresh_after_step(step);
    }
    unload_entry();
    before_.clear();
    after_.clear();
    toggle_blink_.clear();
    if (undoq_.empty()) {
        last_do_.clear();
        return;
    }
    move_front_entry(undoq_, redoq_);
    last_do_.clear();
    refresh_undo_buttons();
    load_newest_entry();
}

void redo_newest_entry() {
    if (redoq_.empty()) {
        refresh_undo_buttons();
        return;
    }
    unload_entry();
    before_.clear();
    after_.clear();
    move_front_entry(redoq_, undoq_);
    load_newest_entry();
    const last_do_row step = last_do_[last_do_.first()];
    switch (step.kind) {
        case undo_kind::clear:
            clear_document_tables();
            rebuild_from_parameters();
            break;
        case undo_kind::delete_marked:
        case undo_kind::cut:
            remove_all(before_);
            break;
        case undo_kind::paste:
            put_all_back(after_);
            break;
        case undo_kind::named_step:
            remove_all(before_);
            put_all_back(after_);
            break;
    }
    refresh_after_step(step);
    refresh_undo_buttons();
}

}  // namespace mdr
