/*
 * Calls the registration routine of each of five editing modules, and separately empties the
 * distribution and text box state.
 */
#include "editing/editing_subsystem.h"

#include "editing/arrange/distribution.h"
#include "editing/create/connect_marked.h"
#include "editing/create/create_object.h"
#include "editing/create/objects_from_words.h"
#include "editing/create/text_box.h"
#include "editing/display_checks.h"
#include "editing/marking/hit_test.h"
#include "editing/marking/mouse_over.h"

namespace mdr {

void register_editing() {
    register_mouse_over();
    register_hit_test();
    register_create_object();
    register_objects_from_words();
    register_display_checks();
}

// Clears stored state only; nothing registered above is undone or registered again.
void reset_editing() {
    distr_.clear();
    textbox_timer_.clear();
    textbox_keypressed_.clear();
    textbox_made_object_.clear();
}

}  // namespace mdr
