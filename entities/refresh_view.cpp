// The Refresh command, run by its menu item and by the jobs that change what the clusters
// lay out (a folder import, Promote, the Object defaults).
#include "entities/refresh_view.h"

#include "entities/cluster_layout.h"
#include "platform/gui/windows.h"
#include "shell/state/change_marks.h"
#include "shell/state/state_tables.h"

namespace mdr {

void refresh_view() {
    gui::process_paint_events();
    if (only_window(view_inst_)) relayout_clusters(0);
    mark_view_changed();
}

}  // namespace mdr
