// The marks of what one event changed, kept until the refresh after the event takes them.
#include "shell/change_marks.h"

#include <algorithm>
#include <utility>

namespace mdr {

namespace {

// Marks from separate calls add up here until take_change_marks empties the set.
change_marks marks_;

}  // namespace

void mark_view_changed() {
    marks_.whole_view = true;
    // A whole repaint covers the parts, so both lists are dropped, and later parts are ignored
    // while whole_view stays set.
    marks_.areas.clear();
    marks_.objects.clear();
}

void mark_area_changed(const rect& area, int margin) {
    if (!marks_.whole_view) marks_.areas.push_back({area, margin});
}

void mark_object_changed(std::uint16_t ref) {
    if (!marks_.whole_view && std::find(marks_.objects.begin(), marks_.objects.end(), ref) == marks_.objects.end())
        marks_.objects.push_back(ref);
}

void mark_document_changed() { marks_.document = true; }

void mark_toolbar_changed() { marks_.toolbar = true; }

void mark_status_changed(int item) {
    // The search keeps first-marked order: 3, 1, 3 leaves 3, 1.
    if (std::find(marks_.status_items.begin(), marks_.status_items.end(), item) == marks_.status_items.end())
        marks_.status_items.push_back(item);
}

void mark_menu_states_changed() { marks_.menu_states = true; }

// The exchange hands over the old marks and leaves default ones, so no mark is taken twice.
change_marks take_change_marks() { return std::exchange(marks_, change_marks{}); }

bool no_change_marked() {
    return !marks_.whole_view && marks_.areas.empty() && marks_.objects.empty() && !marks_.document && !marks_.toolbar &&
           marks_.status_items.empty() && !marks_.menu_states;
}

}  // namespace mdr
