// What the editing tests on a view clear between cases: every hook, the drag, the
// document and state tables, the painter's caches and the view state.
#pragma once

#include "chrome/view_state.h"
#include "document/records.h"
#include "editing/drag_state.h"
#include "entities/link_services.h"
#include "entities/object_services.h"
#include "shell/state_tables.h"
#include "support/reset_hooks.h"

namespace mdr {

inline void reset_view_and_caches() {
    testing_support::reset_all_hooks();
    clear_drag_state();
    clear_document_tables();
    clear_state_tables();
    objrect_.clear();
    label_pt_.clear();
    reset_view_state();
}

}  // namespace mdr
