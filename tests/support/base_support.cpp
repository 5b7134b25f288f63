// The base's row of the test support: the document and shell tables back to a fresh start,
// the base's hooks and the clock back to their defaults.
#include "document/document_subsystem.h"
#include "document/hooks.h"
#include "platform/clock.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "shell/shell_subsystem.h"
#include "support/floor_support.h"

namespace mdr::testing_support {

namespace {

void reset_base() {
    reset_document();
    reset_shell();
}

void reset_base_hooks() {
    hooks::shell = {};
    hooks::document = {};
    seams::user_output = {};
    set_clock({});
}

const bool added = add_floor_support({1, false, reset_base, reset_base_hooks, nullptr});

}  // namespace

}  // namespace mdr::testing_support
