/*
 * Connects the entity code to the program's start-up, reset and settings save. Registration fills
 * a shell hook and registers the cluster layouts, reset empties shared tables such as the tree
 * cursor, and saving derives one stored flag from the Object defaults.
 */
#include "entities/entities_subsystem.h"

#include "entities/branch_mirroring.h"
#include "entities/cluster_layout.h"
#include "entities/link_services.h"
#include "entities/object_property_rules.h"
#include "entities/object_services.h"
#include "entities/shape_services.h"
#include "shell/hooks.h"
#include "shell/settings/setting_positions.h"
#include "shell/settings/settings.h"
#include "viewport/drawn_rects.h"

namespace mdr {

void register_entities() {
    hooks::shell.set_default_object_action = set_default_object_action;
    register_cluster_layouts();
}

void reset_entities() {
    reset_link_defaults();
    branch_.clear();
    tree_pos_.clear();
    label_pt_.clear();
    objrect_.clear();
    obj_defaults_.clear();
    line_para_.clear();
}

bool save_entities_settings(window_id) {
    // Stores 1 only for the rich text action; every other action is stored as 0.
    regi_set_int("Text", text_pref::window_type, object_defaults().action == action_code::open_rich_text ? 1 : 0);
    return true;
}

}  // namespace mdr
