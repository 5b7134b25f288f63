// The features' row of the test support: the Levels', files', drawing's and entities' state
// back to a fresh start, and the hooks the features hold for the floors above (the Object
// actions, the file services' windows, the web transfers) back to their defaults.
#include "entities/entities_subsystem.h"
#include "files/files_subsystem.h"
#include "files/hooks.h"
#include "files/web_hooks.h"
#include "levels/levels_subsystem.h"
#include "render/object_action_hooks.h"
#include "render/render_subsystem.h"
#include "support/floor_support.h"

namespace mdr::testing_support {

namespace {

void reset_features() {
    reset_levels();
    reset_files();
    reset_render();
    reset_entities();
}

void reset_features_hooks() {
    hooks::object_actions = {};
    hooks::files = {};
    hooks::web = {};
}

const bool added = add_floor_support({3, false, reset_features, reset_features_hooks, nullptr});

}  // namespace

}  // namespace mdr::testing_support
