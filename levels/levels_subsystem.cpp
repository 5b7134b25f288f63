/*
 * Registers the level services, the sequencer panel and the routine that recomputes the sequence;
 * a reset also empties the outline counters and scratch lines, so neither outlives it.
 */
#include "levels/levels_subsystem.h"

#include "levels/goto_level_dialog.h"
#include "levels/level_services.h"
#include "levels/outline_helpers.h"
#include "levels/outline_numbering.h"
#include "levels/sequencer_panel.h"
#include "levels/sequencing.h"
#include "levels/view_menu_checks.h"
#include "viewport/hooks.h"

namespace mdr {

void register_levels() {
    register_level_services();
    register_sequencer_panel();
    hooks::view.recompute_sequence = recompute_sequence;
}

void reset_levels() {
    reset_goto_level();
    numbering_.clear();
    temp_str_.clear();
}

}  // namespace mdr
