// The shared state of the open document file, and the reads over it.
#include "files/file_state.h"

#include <sys/stat.h>

#include "shell/ui/error_reporter.h"
#include "shell/util/file_utils.h"

namespace mdr {

ordered_table<current_file_row> currentmdr_;
ordered_table<seq_row> largest_fileseq_;
ordered_table<opened_file_row> openedmdr_;
ordered_table<seq_row> backwardmdr_;
ordered_table<seq_row> forwardmdr_;
ordered_table<recent_item_row> file4_;
ordered_table<file_name_row> file_errmsg_once_;

void clear_file_state() {
    currentmdr_.clear();
    largest_fileseq_.clear();
    openedmdr_.clear();
    backwardmdr_.clear();
    forwardmdr_.clear();
    file4_.clear();
    file_errmsg_once_.clear();
}

std::string file_key(std::string_view name) { return std::string(name); }

// A row with an empty name still counts as a current document, so a result alone does not prove
// that there is a file.
std::optional<current_file> current_file_name() {
    if (currentmdr_.empty()) return std::nullopt;
    const std::string& name = currentmdr_[currentmdr_.first()].name;
    return current_file{name, split_path_lower(name).path};
}

mode_t export_permissions() {
    const std::optional<current_file> current = current_file_name();
    struct stat st;
    // An empty or vanished name makes stat fail and ends here too, with nothing masked off.
    if (!current || ::stat(current->full_name.c_str(), &st) != 0) return 07777;
    // Only group and other bits can be cleared; owner and special bits always come back set. Mode
    // 0640 lacks 0037, which gives 07740.
    return static_cast<mode_t>(~(~st.st_mode & 0077)) & 07777;
}

// The pointer leads into openedmdr_, so copy what is needed before that row is erased. Padding
// rows carry number 0, so seq 0 can find a blank row.
const opened_file_row* find_opened_file(std::int32_t seq) {
    auto h = openedmdr_.find_first_if([seq](const opened_file_row& r) { return r.seq == seq; });
    return h == openedmdr_.npos ? nullptr : &openedmdr_[h];
}

void report_file_error_once(const std::string& name) {
    if (file_errmsg_once_.npos != file_errmsg_once_.find_first_if([&](const file_name_row& r) { return r.name == name; }))
        return;
    // Recorded before reporting, so a repeat call during the report stays quiet.
    file_errmsg_once_.push_back({name});
    report_error("Finding %s", name, 102);
}

}  // namespace mdr
