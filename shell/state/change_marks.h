// What the handlers of one event changed: they mark it here, and one refresh after the event
// (registered by the frame with the GUI layer) repaints, follows the changed flag and
// updates the toolbar, the status items and the menu states once. Only that refresh and the
// owners of the refreshes call the refresh routines; everything else marks.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "shell/state/state_tables.h"
#include "shell/util/rect.h"

namespace mdr {

struct marked_area {
    rect area;  // document units
    int margin = 0;
};

struct marked_shape_area {
    std::uint16_t ref = 0;
    rect area;  // where the Shape stood when it was marked
};

struct change_marks {
    bool whole_view = false;         // repaint the view (and the Overview) entirely
    std::vector<marked_area> areas;  // else these parts of it
    std::vector<std::uint16_t> objects;  // Objects drawn anew: where they were and wherever they now reach
    // The marked entities of a moment: Objects and Links where they were drawn, Shapes where
    // they stood.
    std::vector<std::uint16_t> drawn_objects;
    std::vector<marked_shape_area> shapes;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> links;
    bool document = false;           // the document was marked changed (the backup and the toolbar follow)
    bool toolbar = false;            // the toolbar's buttons follow the document's state
    std::vector<int> status_items;   // status window items to count again, in order, once each
    bool menu_states = false;        // the main menu's gray states and checks
    // Jobs for after the event, run before the refreshes, whose owners rank above those who
    // mark them: the automatic recompute after an edit of formula inputs, and Fit Window once
    // the opened document has its window state.
    bool formulas = false;
    bool fit_window = false;
};

void mark_view_changed();
void mark_area_changed(const rect& area, int margin = 0);
// The Object's drawing changed in a way that may change its size (its ID, say).
void mark_object_changed(std::uint16_t ref);
// Holds a row while the open document has changes that are not saved. The flag is state:
// it changes at once, so a handler that reads it after marking sees the new value; only
// what follows it (the toolbar's Save button, the periodic backup) waits for the refresh.
extern flag_table mindarafile_changed_;
// The marked entities (marked_obj_, marked_shape_, marked_link_) as they are now, so that
// marking them before clear_marks still repaints them.
void mark_marked_changed();
// Sets the changed flag now; the backup and the toolbar follow after the event.
void mark_document_changed();
// Clears the changed flag now (the document was opened or saved); the toolbar follows.
void clear_document_changed();
void mark_toolbar_changed();
void mark_status_changed(int item);
void mark_menu_states_changed();
// An edit changed what formulas may read: the document recomputes after the event unless
// recomputation is manual.
void mark_formulas_changed();
// An opened document asks to fit the view to the window ("fit on open"), after the event.
void mark_fit_window();

// The view's marks so far (whole view, areas, Objects), leaving the others: for a paint
// that must happen before the event ends.
change_marks take_view_marks();
// Everything the refresh can bring in line: the whole view, the toolbar, the counted and
// the shown status items, the menu states (a document was opened).
void mark_all_changed();

// The jobs marked for after the event (formulas, fit_window), leaving the refreshes' marks.
// An opened document drops those of the one before.
change_marks take_job_marks();
// The marks so far, leaving none. O(1) but for the lists it hands over.
change_marks take_change_marks();
// The marks so far, left in place (for a look that refreshes nothing).
const change_marks& pending_change_marks();
// True when nothing is marked.
bool no_change_marked();

}  // namespace mdr
