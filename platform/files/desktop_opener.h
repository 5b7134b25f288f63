// Handing a file or an address to the desktop's opener, the program the user chose for its
// kind. Only the name travels: no shell or command string sees it.
#pragma once

#include <string>
#include <vector>

namespace mdr {

// Opens an address (a scheme such as "https:" or "mailto:" first) in the desktop's program
// for it; false when the desktop has none or the address does not read as one.
bool open_address_in_desktop(const std::string& address);

// Opens an existing local file or folder (a full name) in the desktop's program for its
// kind; false when the desktop has none.
bool open_file_in_desktop(const std::string& path);

// Tests: while on, the two routines open nothing, keep each name and succeed. Turning it on
// empties the record.
void record_desktop_opens(bool on);
const std::vector<std::string>& recorded_desktop_opens();

}  // namespace mdr
