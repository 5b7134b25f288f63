// The program's entry point: starts the GUI layer, reads the arguments and hands over to
// the frame.
#include <cstdio>
#include <string>
#include <vector>

#include "document/read_ahead.h"
#include "frame/command_line.h"
#include "frame/desktop_registration.h"
#include "frame/frame.h"
#include "frame/single_instance.h"
#include "platform/gui/windows.h"
#include "platform/heap_policy.h"

int main(int argc, char** argv) {
    mdr::keep_freed_heap();
    // The document is read while the toolkit starts. The toolkit's options are still in the
    // list here: a name they hide reads a file the open then does not take.
    mdr::read_start_document_ahead(mdr::read_start_arguments(std::vector<std::string>(argv + 1, argv + argc)));
    // The layer takes its own options out of the list first.
    mdr::gui::start_application(argc, argv);
    const mdr::start_arguments start = mdr::read_start_arguments(std::vector<std::string>(argv + 1, argv + argc));
    for (const std::string& name : start.ignored)
        std::fprintf(stderr, "mindara2003: one document at a time; %s is not opened\n", name.c_str());
    mdr::set_hand_over_document(start.hand_over_document);
    // The desktop learns of the program at its first start from where it now stands.
    if (start.command_line != "/u") {
        const std::optional<std::string> self = mdr::running_program();
        if (!self || !mdr::register_desktop_integration(*self))
            std::fprintf(stderr, "mindara2003: the desktop does not know the program: its entry could not be written\n");
    }
    const int code = mdr::program_goal(start.command_line);
    // A start that handed its document over, or uninstalled, opened nothing.
    mdr::drop_read_ahead();
    mdr::wait_for_desktop_databases();
    return code;
}
