// What the handlers of one event changed: they mark it here, and one refresh after the event
// (registered by the frame with the GUI layer) repaints, marks the document changed and
// updates the toolbar, the status items and the menu states once.
#pragma once

#include <cstdint>
#include <vector>

#include "shell/rect.h"

namespace mdr {

struct marked_area {
    rect area;  // document units
    int margin = 0;
};

struct change_marks {
    bool whole_view = false;         // repaint the view (and the Overview) entirely
    std::vector<marked_area> areas;  // else these parts of it
    std::vector<std::uint16_t> objects;  // Objects drawn anew: where they were and wherever they now reach
    bool document = false;           // the document counts as changed (the toolbar follows)
    bool toolbar = false;            // the toolbar's buttons follow the document's state
    std::vector<int> status_items;   // status window items to count again, in order, once each
    bool menu_states = false;        // the main menu's gray states and checks
};

void mark_view_changed();
void mark_area_changed(const rect& area, int margin = 0);
// The Object's drawing changed in a way that may change its size (its ID, say).
void mark_object_changed(std::uint16_t ref);
void mark_document_changed();
void mark_toolbar_changed();
void mark_status_changed(int item);
void mark_menu_states_changed();

// The marks so far, leaving none. O(1) but for the lists it hands over.
change_marks take_change_marks();
// True when nothing is marked.
bool no_change_marked();

}  // namespace mdr
