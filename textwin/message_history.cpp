// The ticker's message history, written to a file and shown in a read-only text window.
#include "textwin/message_history.h"

#include <optional>
#include <string>

#include "chrome/ticker.h"
#include "platform/gui/text_editor.h"
#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"
#include "textwin/hypertext_window.h"

namespace mdr {

bool show_message_history() {
    const std::optional<std::string> file = write_message_history();
    if (!file || !open_hypertext_window(0, *file, text_kind::text_file, true)) return true;
    gui::process_pending_events();
    for (const text_window_row& r : wind_inst_)
        if (r.kind == text_kind::text_file) {
            gui::editor_caret_to_end(r.win);
            break;
        }
    return true;
}

}  // namespace mdr
