// Two guards around the current document file: the periodic ".bak" copy of the saved file
// beside it, and the file lock (the check mark of Edit > Lock) with the question that
// offers to remove it before an edit.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/tables/ordered_table.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Periodic backup

// The one backup deadline, in milliseconds of backup_clock; 0 (the start value) is due at
// once. Exactly one row.
struct deadline_row {
    std::int64_t due_ms = 0;
};
extern ordered_table<deadline_row> next_auto_save_;

// The backup's clock: steady_milliseconds (platform/clock) unless a test sets another.
extern std::function<std::int64_t()> backup_clock;

// Minutes between backups for the setting "Backup" position 2: 0 none, 1..6 give 1, 5,
// 10, 15, 30 and 60. A value outside 0..6 means no backup.
int backup_interval_minutes(int index);

// Index 0 (or out of range) leaves the deadline as it is; otherwise it becomes one interval
// from now.
void schedule_auto_backup(int index);

// Puts the deadline minutes from now (a document switch passes 1).
void set_backup_deadline(int minutes);

// file without its ".mdr" extension (any letter case), then "bak": plan.mdr -> plan.bak.
// Empty for a name without that extension: such a file gets no backup.
std::string auto_backup_name(const std::string& file);

// Copies the saved current document file to its ".bak" name when the deadline has passed,
// backups are on, no slideshow runs, the file is not locked, and the file exists; the
// deadline then moves one interval ahead. The copy replaces the old one whole or not at
// all. False after reporting "Copying %s" (7000 + the system's code) when the copy fails;
// the deadline then stays passed so the next trigger tries again.
bool auto_backup_if_due();

// ---------------------------------------------------------------- [SECTION] File lock

// True while Edit > Lock carries its check mark.
bool is_file_locked();

// True when an edit may go on. For a locked file, while the setting "File" position 3 is 0,
// asks "Remove Lock?": Yes unlocks (check mark, parameter 87, changed flag) but still
// refuses this edit; No and Cancel refuse it.
bool confirm_unlock_before_edit();

}  // namespace mdr
