// The program's entry point: starts the GUI layer and hands over to the frame.
#include <string>

#include "platform/gui/windows.h"
#include "shell/error_reporter.h"
#include "frame/frame.h"

int main(int argc, char** argv) {
    mdr::gui::start_application(argc, argv);
    mdr::register_message_hooks();
    // What followed the program's name, as one text (the frame tests it for switches).
    // After "--" comes a document's name alone: quoted, it can never read as a switch
    // ("/u" would uninstall), and the quotes are taken off again when the name is opened.
    std::string command_line;
    const bool name_only = argc > 1 && std::string(argv[1]) == "--";
    for (int i = name_only ? 2 : 1; i < argc; ++i) {
        if (i > (name_only ? 2 : 1)) command_line += ' ';
        command_line += argv[i];
    }
    if (name_only && !command_line.empty()) command_line = '"' + command_line + '"';
    return mdr::program_goal(command_line);
}
