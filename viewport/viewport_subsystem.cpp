/*
 * Hands the view's state and mapping to their register functions, and on reset puts the view
 * state, histories, printer and drag state back in turn.
 */
#include "viewport/viewport_subsystem.h"

#include "viewport/drag_state.h"
#include "viewport/invalidation.h"
#include "viewport/level_navigation.h"
#include "viewport/printer.h"
#include "viewport/view_mapping.h"
#include "viewport/view_state.h"

namespace mdr {

void register_viewport() {
    register_view_state();
    register_view_mapping();
}

void reset_viewport() {
    reset_view_state();
    clear_zoom_history();
    lev_rect_.clear();
    clear_level_history();
    reset_printer();
    clear_drag_state();
}

}  // namespace mdr
