// The one lookup of the text windows' command tables.
#include "textwin/text_commands.h"

#include <algorithm>

#include "files/backup.h"

namespace mdr {

// A table holds a few dozen rows: a scan per command given costs nothing worth an index.
int run_text_command(std::span<const text_command_row> rows, window_id win, int tag, void (*locked_box)()) {
    const auto row = std::find_if(rows.begin(), rows.end(), [tag](const text_command_row& r) { return r.tag == tag; });
    if (row == rows.end()) return 1;
    if (row->locked && is_file_locked()) {
        locked_box();
        return 0;
    }
    return row->run(win, tag);
}

}  // namespace mdr
