// The uninstall question and the removal.
#include "frame/uninstall.h"

#include <unistd.h>

#include "frame/desktop_registration.h"
#include "platform/gui/message_box.h"
#include "platform/gui/windows.h"
#include "platform/registry/settings_file.h"

namespace mdr {

void uninstall_program(window_id frame) {
    const int answer = gui::message_box("Uninstall Mindara Zizi Zadiruvez?", "Mindara2003", gui::box_icon::question,
                                        gui::box_buttons::yes_no, frame, gui::box_answer::no);
    if (answer == gui::box_answer::yes) {
        remove_desktop_integration();
        if (const std::string settings = settings_file_path(); !settings.empty()) ::unlink(settings.c_str());
        gui::process_pending_events();
    }
    gui::destroy_window(frame);
}

}  // namespace mdr
