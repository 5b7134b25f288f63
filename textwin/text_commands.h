// The text windows' menu commands as rows of their windows' tables, in the shape of the
// frame's command rows, with the window the command is given to as the handler's context.
#pragma once

#include <span>

#include "platform/gui/window_id.h"

namespace mdr {

// Carries out the command given by tag on the text window win: 0 when done (the frame does
// nothing more), 1 when it is passed on to the frame's rules.
using text_command_handler = int (*)(window_id win, int tag);

// One command of a text window: its tag, its handler, and whether a locked document refuses
// it. Each tag has one row in each window kind's table.
struct text_command_row {
    int tag;
    text_command_handler run;
    bool locked = false;  // refused while the document is locked
};

// Runs the row of rows for tag on win: 1 when there is none (the frame's rules take the
// command); a locked row in a locked document shows locked_box and answers 0.
int run_text_command(std::span<const text_command_row> rows, window_id win, int tag, void (*locked_box)());

// A handler that runs a routine on the window and completes the command.
template <auto run>
int on_window(window_id win, int) {
    (void)run(win);
    return 0;
}

// A handler whose routine answers as a handler does: 0 done, 1 passed on.
template <int (*run)(window_id)>
int answering(window_id win, int) {
    return run(win);
}

}  // namespace mdr
