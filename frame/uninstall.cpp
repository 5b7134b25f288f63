// The uninstall question and the removal.
#include "frame/uninstall.h"

#include <unistd.h>

#include "files/paths.h"
#include "frame/desktop_registration.h"
#include "platform/gui/message_box.h"
#include "platform/gui/windows.h"
#include "platform/registry/settings_file.h"
#include "web/web_subsystem.h"

namespace mdr {

void uninstall_program(window_id frame) {
    const int answer = gui::message_box("Uninstall Mindara Zizi Zadiruvez?", "Mindara2003", gui::box_icon::question,
                                        gui::box_buttons::yes_no, frame, gui::box_answer::no);
    if (answer == gui::box_answer::yes) {
        // The program's own folders first, when nothing is left in them, so that the folders
        // the registration made around them can go too.
        if (const std::string settings = settings_file_path(); !settings.empty()) {
            ::unlink(settings.c_str());
            ::rmdir(settings.substr(0, settings.rfind('/')).c_str());
        }
        if (const std::optional<std::string> data = user_data_folder())
            ::rmdir((*data + std::string(web_archive_folder)).c_str());
        remove_desktop_integration();
        gui::process_pending_events();
    }
    gui::destroy_window(frame);
}

}  // namespace mdr
