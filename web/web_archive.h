// The web archive: the per-user folder where every file fetched from the web is stored and
// then opened from, its file names, the freshness rule, the listing and the clearing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mdr {

// The archive folder (setting "URLlog"), ending in "/".
std::string archive_folder();

// Creates the archive folder when missing; false, after "Cannot create directory %s", when
// it cannot be made.
bool ensure_archive_folder();

// The archive file of a document's address (without "http://"); none for an address whose
// parts could name a file outside the archive.
std::optional<std::string> archive_file_path(const std::string& url);

// The file of a server answer: the address's text after its first "=", lower-cased and
// written as hexadecimal codes, in the archive's "server" folder (made when missing), with
// ext. A code text too long for one file name is hashed, never cut. None without "=".
std::optional<std::string> server_archive_file_name(const std::string& url, const std::string& ext);

// The archive rule, "HTTP" position 7, when it is 1 to 7; none for 0 (always the web).
std::optional<int> archive_rule();

// Rule 1 serves any copy; rules 2 to 7 a copy whose age in days (today counts as 1, from the
// file's last write) is at most 1, 2, 5, 10, 30 or 50.
bool archive_copy_is_fresh(int rule, const std::string& file);

// One row of the archive list.
struct archive_entry {
    std::int32_t id = 0;     // the file's number in the listing, from 1
    std::string label;       // the file name with blanks turned back into "/"
    std::string age;         // days, today being 1, right-aligned in 5 characters
    std::string size;        // bytes, right-aligned in 7 characters
    std::string date;        // the last-write date as year/MM/DD
};

// The archive's files (every file with all set, else the ".mdr" ones), in the order the
// file system gives them; folders, the files of downloads in progress and ".bak" files are
// not listed, and matched counts every file matched, ".bak" ones included.
std::vector<archive_entry> list_archive_entries(bool all, int& matched);

// Deletes every file of the archive folder; its folders, "server" among them, stay.
void delete_all_archive_files();

// The day number (days since 1970-01-01) of a time in local time.
std::int64_t local_day_number(std::int64_t seconds_since_epoch);

}  // namespace mdr
