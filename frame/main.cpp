// The program's entry point: starts the GUI layer and hands over to the frame.
#include <string>

#include "platform/gui/windows.h"
#include "shell/error_reporter.h"
#include "frame/frame.h"

int main(int argc, char** argv) {
    mdr::gui::start_application(argc, argv);
    mdr::register_message_hooks();
    // What followed the program's name, as one text (the frame tests it for switches).
    std::string command_line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) command_line += ' ';
        command_line += argv[i];
    }
    return mdr::program_goal(command_line);
}
