// Sending commands to the frame recorded in main_inst_.
#include "shell/command_bus.h"

#include "document/para_codes.h"
#include "document/params.h"
#include "platform/gui/windows.h"
#include "shell/menu_tags.h"
#include "shell/state_tables.h"

namespace mdr {

namespace {
gui::event menu_event(int tag) {
    gui::event e;
    e.kind = gui::event_kind::menu;
    e.tag = tag;
    return e;
}
}  // namespace

bool send_menu_cmd(int tag) {
    std::optional<window_id> frame = only_window(main_inst_);
    if (!frame) return false;
    gui::send_event(*frame, menu_event(tag));
    return true;
}

void recompute_if_auto() {
    if (get_para(para::manual_recompute) == 0) send_menu_cmd(menu_tag::recompute);
}

bool post_menu_cmd(int tag) {
    std::optional<window_id> frame = only_window(main_inst_);
    if (!frame) return false;
    gui::post_event(*frame, menu_event(tag));
    return true;
}

}  // namespace mdr
