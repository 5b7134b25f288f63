// The Open from Web dialog: a URL opened from the web or from the web archive, the archive
// as a sortable list, Stop, Delete, Delete All and the Internet settings.
#pragma once

#include <string>

#include "platform/gui/window_id.h"

namespace mdr {

namespace openweb_ctl {
constexpr int dialog_id = 10121;
constexpr int url = 10123;
constexpr int on_web = 10125;
constexpr int archive = 10126;
constexpr int list_all = 10128;
constexpr int list = 10130;
constexpr int stop = 10127;
constexpr int delete_file = 10131;
constexpr int delete_all = 10133;
constexpr int proxy = 10124;
constexpr int help = 10134;
constexpr int collapse = 10129;
constexpr int total = 10132;
}  // namespace openweb_ctl

// Archive sorting is refused above this many files.
constexpr int max_sorted_archive_files = 500;

// The menu command: opens the modeless dialog, or nothing while it is open.
void open_from_web(window_id parent);

// The Open action: url (leading "http://"s removed) from the web (on_web) or the archive.
// False, after "URL cannot be empty", for an empty url.
bool open_selected_archive_entry(const std::string& url, bool on_web);

// Forgets the remembered radio choice and the column widths (tests).
void reset_open_from_web();

// Lists the archive again in the open Open from Web dialog, if one is open: a download has
// put a file there.
void refresh_open_from_web();

}  // namespace mdr
