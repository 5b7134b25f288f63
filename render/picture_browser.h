// The Picture Browser: a folder tree, the picture files of the chosen folder and a strip of
// their thumbnails, in which the user picks a picture file.
#pragma once

#include <string>

#include "platform/gui/window_id.h"

namespace mdr {

struct picture_choice {
    std::string file;  // the chosen path; else the start folder, the copied file or ""
    bool ok = false;   // a file was chosen with Insert/OK
};

// Runs the browser modally over parent, starting in start_file's folder and listing the
// files whose extension matches ext (with its dot; ".*" or "" for every picture kind).
picture_choice browse_picture_file(window_id parent, const std::string& ext, const std::string& start_file);

// The last file chosen with OK; "hint.bmp" until then.
std::string get_default_picture_file();

void register_picture_browser();

}  // namespace mdr
