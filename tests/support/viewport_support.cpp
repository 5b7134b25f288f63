// The viewport's row of the test support: the view's state back to a fresh start, and the
// viewport's hooks and module state (the slideshow flag, the Sequencer boxes, the printer)
// back to their defaults.
#include "support/floor_support.h"
#include "viewport/hooks.h"
#include "viewport/printer.h"
#include "viewport/sequencer_flags.h"
#include "viewport/slideshow_state.h"
#include "viewport/viewport_subsystem.h"

namespace mdr::testing_support {

namespace {

void reset_viewport_hooks() {
    hooks::view = {};
    set_slideshow_running(false);
    // The Sequencer boxes are module state that tests set directly.
    set_show_seqno(0);
    set_curr_lev_only(0);
    reset_printer();
}

const bool added = add_floor_support({2, false, reset_viewport, reset_viewport_hooks, nullptr});

}  // namespace

}  // namespace mdr::testing_support
