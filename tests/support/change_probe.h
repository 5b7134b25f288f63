// What a test reads of the change marks an action left before the refresh takes them: an
// int-like probe per kind of mark, set to 0 to drop the marks seen so far.
#pragma once

#include <algorithm>

#include "shell/state/change_marks.h"

namespace mdr::testing_support {

// The document's changed flag (1 set, 0 clear); set to 0 to clear it.
struct changed_flag_probe {
    operator int() const { return mindarafile_changed_.empty() ? 0 : 1; }
    changed_flag_probe& operator=(int set) {
        mindarafile_changed_.clear();
        if (set != 0) mindarafile_changed_.push_back({});
        return *this;
    }
};

// 1 while the whole view is marked for repainting, else 0.
struct view_redraw_probe {
    operator int() const { return pending_change_marks().whole_view ? 1 : 0; }
    view_redraw_probe& operator=(int) {
        (void)take_change_marks();
        return *this;
    }
};

// 1 while the toolbar is marked (by itself or by the changed flag), else 0.
struct toolbar_probe {
    operator int() const { return pending_change_marks().toolbar || pending_change_marks().document ? 1 : 0; }
    toolbar_probe& operator=(int) {
        (void)take_change_marks();
        return *this;
    }
};

// True when the status item is marked for counting again.
inline bool status_marked(int item) {
    const auto& items = pending_change_marks().status_items;
    return std::find(items.begin(), items.end(), item) != items.end();
}

}  // namespace mdr::testing_support
