// The way in for the commands given outside the main menu, answered by the frame.
#include "shell/command_bus.h"

#include "document/para_codes.h"
#include "document/params.h"
#include "shell/hooks.h"
#include "shell/menu_tags.h"

namespace mdr {

void give_command(int tag) { hooks::shell.run_frame_command(tag, false); }

void give_command_later(int tag) { hooks::shell.run_frame_command(tag, true); }

void recompute_if_auto() {
    if (get_para(para::manual_recompute) == 0) give_command(menu_tag::recompute);
}

}  // namespace mdr
