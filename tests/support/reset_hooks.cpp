// Every hook struct back to its defaults in one call.
#include "support/reset_hooks.h"

#include "viewport/slideshow_state.h"
#include "document/hooks.h"
#include "render/entity_hooks.h"
#include "files/hooks.h"
#include "files/web_requests.h"
#include "viewport/sequencer_flags.h"
#include "platform/clock.h"
#include "shell/hooks.h"
#include "viewport/hooks.h"
#include "viewport/printer.h"

namespace mdr::testing_support {

void reset_all_hooks() {
    hooks::shell = {};
    hooks::document = {};
    hooks::view = {};
    hooks::entities = {};
    hooks::files = {};
    set_clock({});
    set_slideshow_running(false);
    // The Sequencer boxes are module state that tests set directly.
    set_show_seqno(0);
    set_curr_lev_only(0);
    // So is what the printer and the web transfers hold until they are built.
    reset_printer();
    track_request_.clear();
}

}  // namespace mdr::testing_support
