// The state of the open document file that the path services and the file history share:
// the current file, the opened-files list, the Back/Forward stacks, the recent-file items
// and the names whose "cannot be found" report was already shown. Only the tables and the
// few reads these services need live here; the document workflow (opening, switching,
// the save question) builds on them.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/tables/ordered_table.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Tables

// The current document: at most one row.
struct current_file_row {
    std::int32_t seq = 0;
    std::string name;
};

// One row per file opened since start, newest first; at most one row per key.
struct opened_file_row {
    std::int32_t seq = 0;
    std::string key;   // what lookups compare: see file_key
    std::string name;  // as it was passed when the row was added
};

struct seq_row {
    std::int32_t seq = 0;
};

// Which opened-files row a recent-file item (menu tag 11086..11089) shows.
struct recent_item_row {
    std::int32_t tag = 0;
    std::int32_t seq = 0;
};

struct file_name_row {
    std::string name;
};

extern ordered_table<current_file_row> currentmdr_;
extern ordered_table<seq_row> largest_fileseq_;  // 0 or 1 row: the highest number handed out
extern ordered_table<opened_file_row> openedmdr_;
extern ordered_table<seq_row> backwardmdr_;  // Back history, newest first
extern ordered_table<seq_row> forwardmdr_;   // Forward history, newest first
extern ordered_table<recent_item_row> file4_;
extern ordered_table<file_name_row> file_errmsg_once_;

// Empties every table above.
void clear_file_state();

// ---------------------------------------------------------------- [SECTION] Reads

// The lookup key of a file name. Linux names are case-sensitive, so two names that differ
// only in letter case are two files: the key is the name as it stands.
std::string file_key(std::string_view name);

struct current_file {
    std::string full_name;
    std::string folder;  // up to and including the last "/"; empty for a bare name
};

// The current document's name and folder; none when no document is current.
std::optional<current_file> current_file_name();

// The permission bits an export of the current document may carry: the document file's own
// bits for its group and others, so the exports of a private document stay private; every
// bit when no document file is there to read.
mode_t export_permissions();

// The opened-files row with that sequence number, or null.
const opened_file_row* find_opened_file(std::int32_t seq);

// Shows "Finding %s" (error number 102) for name unless it was shown for that name since
// the list was last emptied (the document workflow empties it at each document switch).
void report_file_error_once(const std::string& name);

}  // namespace mdr
