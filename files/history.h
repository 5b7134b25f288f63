// The memory of the document workflow: File Back and File Forward over the files opened
// before, and the four recent-file items of the File menu, kept across runs in the
// settings "File1" to "File4".
#pragma once

#include <string>

#include "files/file_state.h"

namespace mdr {

// dir 0 Back, 1 Forward; anything else does nothing. Back with an empty history shows
// "No previous file opened" titled "File Back". Cancel at the save question changes
// nothing. False only when the switch to the file fails.
bool go_back_or_forward(int dir);

// 1 when the Back (Forward) history has an entry, else 0.
int can_go_back();
int can_go_forward();

// At start: the opened-files list from "File1".."File4" (numbers 4 down to 1), the first
// of them current, then the items rebuilt. An empty name or one of a folder gives no row
// (a "File1" of that kind leaves the current file's name empty).
void load_recent_files();

// At close: the names of the four newest rows to "File1".."File4", "" for missing rows.
// The rows written are taken off the list. False when a setting could not be stored.
bool save_recent_files();

// The file a recent-file item stands for; "" when it stands for none.
std::string get_recent_file(int tag);

// Rebuilds the four items from the newest rows of the opened-files list, leaving out the
// blank template and taking rows whose file is gone off the list (their item stays until
// the next rebuild).
void update_recent_file_menu();

// The item's text becomes prefix + the display name of name; it then shows row seq.
void set_recent_file_item(const std::string& prefix, int tag, const std::string& name, int seq);

// Puts row back at the front of the opened-files list when its key is not empty and its
// file exists.
void add_opened_file_if_present(const opened_file_row& row);

// Appends four empty rows (number 0, no key, no name) to the opened-files list.
void pad_opened_files();

}  // namespace mdr
