// The periodic ".bak" copy and the file lock.
#include "files/backup.h"
#include "shell/state/change_marks.h"

#include <iterator>

#include "document/para_codes.h"
#include "document/params.h"
#include "document/save_document.h"
#include "document/setting_positions.h"
#include "files/file_state.h"
#include "files/setting_positions.h"
#include "files/workflow.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/files/copy_file.h"
#include "platform/gui/message_box.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/settings/settings.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/file_utils.h"
#include "shell/util/strings.h"
#include "viewport/slideshow_state.h"

namespace mdr {

// Copies the saved document to a ".bak" file at intervals and guards a locked document against
// edits. One deadline row drives the copies: auto_backup_if_due compares it with backup_clock and,
// after a successful copy, moves it ahead by the interval from the settings. The lock is kept as a
// menu check mark, which stops both the copies and, through confirm_unlock_before_edit, the edits.
ordered_table<deadline_row> next_auto_save_;

std::function<std::int64_t()> backup_clock = steady_milliseconds;

namespace {

constexpr int interval_minutes[] = {1, 5, 10, 15, 30, 60};
static_assert(std::size(interval_minutes) == 6);

std::int64_t deadline() { return next_auto_save_.empty() ? 0 : next_auto_save_[next_auto_save_.first()].due_ms; }

}  // namespace

int backup_interval_minutes(int index) {
    if (index < 1 || index > static_cast<int>(std::size(interval_minutes))) return 0;
    return interval_minutes[static_cast<std::size_t>(index - 1)];
}

void set_backup_deadline(int minutes) {
    next_auto_save_.clear();
    // Multiplied in 64 bits: 60 minutes become 3600000 ms on top of the clock's present value.
    next_auto_save_.push_back({backup_clock() + std::int64_t{minutes} * 60000});
}

void schedule_auto_backup(int index) {
    if (int minutes = backup_interval_minutes(index); minutes > 0) set_backup_deadline(minutes);
}

std::string auto_backup_name(const std::string& file) {
    // Names keep their case, so plan.MDR is a document as much as plan.mdr.
    const std::size_t slash = file.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    // Also keeps the substr call below in range, since at least five characters are left after the
    // slash.
    if (file.size() - start <= 4) return {};  // ".mdr" alone names no document
    if (ascii_lower(std::string_view(file).substr(file.size() - 4)) != ".mdr") return {};
    return file.substr(0, file.size() - 3) + "bak";
}

bool auto_backup_if_due() {
    // The clock is tested first, so calls before the deadline read no settings. True here means
    // that nothing failed, not that a copy was made.
    if (backup_clock() < deadline()) return true;
    const int minutes = backup_interval_minutes(regi_get_int("Backup", backup_pref::interval));
    if (minutes == 0) return true;
    // Leaves the passed deadline alone, so the copy is made at the first call after the slideshow
    // ends or the lock is removed.
    if (is_slideshow_running() || is_file_locked()) return true;
    std::optional<current_file> current = current_file_name();
    if (!current) return true;
    const std::string backup = auto_backup_name(current->full_name);
    if (backup.empty() || !is_existing_file(current->full_name)) return true;
    try {
        // The copy replaces an old backup whole or not at all, and keeps the document's
        // permission bits, so a private document gets a private backup.
        copy_file(current->full_name, backup, max_text_file_size);
    } catch (const numbered_error& e) {
        report_error("Copying %s", backup, e.number());
        return false;
    }
    set_backup_deadline(minutes);
    return true;
}

bool is_file_locked() { return is_menu_checked(menu_tag::lock); }

bool confirm_unlock_before_edit() {
    if (is_slideshow_running()) return true;
    // Any value but 0 lets edits through without a question, even while the file is locked.
    if (regi_get_int("File", file_pref::warn_locked) != 0) return true;
    if (!is_file_locked()) return true;
    int answer = gui::message_box("Remove Lock?", "File is Locked", gui::box_icon::question,
                                  gui::box_buttons::yes_no_cancel);
    if (answer == gui::box_answer::yes) {
        set_menu_check(menu_tag::lock, 0);
        mark_toolbar_changed();
        set_para(para::file_locked, 0);
        mark_document_changed();
    }
    // Reached after Yes too: the lock is gone by then, and the user has to repeat the edit.
    return false;
}

}  // namespace mdr
