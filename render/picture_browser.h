// The Picture Browser: a folder tree, the picture files of the chosen folder and a strip of
// their thumbnails, in which the user picks a picture file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/window_id.h"

namespace mdr {

struct picture_choice {
    std::string file;  // the chosen path; else the start folder, the copied file or ""
    bool ok = false;   // a file was chosen with Insert/OK
    // Chosen by dragging its picture out of the strip: the opener places it as a new Object
    // at once.
    bool dragged_out = false;
};

// Runs the browser modally over parent, starting in start_file's folder and listing the
// files whose extension matches ext (with its dot; ".*" for every picture kind, "" for the
// kind of the default picture file). Browsing never changes the process's current folder.
picture_choice browse_picture_file(window_id parent, const std::string& ext, const std::string& start_file);

// The last file chosen with OK; "hint.bmp" until then.
std::string get_default_picture_file();

void register_picture_browser();

// ---------------------------------------------------------------- [SECTION] The dialog's parts

constexpr int picture_browser_dialog_id = 10156;
namespace picture_browser_control {
constexpr int path = 10157;
constexpr int directory = 10160;
constexpr int file = 10161;
constexpr int extension = 10163;
constexpr int drive = 10165;
constexpr int paste = 10167;
constexpr int copy = 10168;
constexpr int strip = 10166;
}  // namespace picture_browser_control

// Items of the Directory list are this many pixels high.
constexpr int folder_item_height = 17;

// Lists stop at this many entries, so that a folder of 100,000 files stays usable; the user
// is told when a list was cut.
constexpr int max_listed_entries = 5000;

// The position of "*" + ext in the Extension list: 0 for "*.*", 1..12 for the picture masks
// (compared ignoring case); any other by the default picture file's extension, else 0.
int mask_position(std::string_view ext);

// The masks of the Extension list: "*.*", then the 12 picture masks.
std::vector<std::string> extension_masks();

// What the Directory list shows for a folder: the folders of its path from "/" down (as far
// as they are folders), then the subfolders of the last of them in list order.
struct folder_lists {
    std::vector<std::string> items;
    int cur_pos = 0;   // the position of the last folder of the path
    bool cut = false;  // more subfolders than max_listed_entries
};
folder_lists build_folder_lists(const std::string& folder);

// The folder item `index` of the Directory list stands for: for a folder of the path, the
// path cut after it; for a subfolder, the path + "/" + its name.
std::string pick_folder(const folder_lists& lists, int index);

// The picture files of folder matching mask (an entry of extension_masks()), names as they
// are, in list order. Entries that are no regular files, or cannot be read, are left out.
struct file_listing {
    std::vector<std::string> names;
    bool cut = false;  // more files than max_listed_entries
};
file_listing list_browser_files(const std::string& folder, std::string_view mask);

// name in folder, with one "/" between them.
std::string join_folder(std::string_view folder, std::string_view name);

// Puts the picture file on the clipboard: a metafile as its bytes, any other kind decoded
// and offered as a bitmap. False after the error box when the file cannot be read.
bool copy_picture_to_clipboard(const std::string& file);

}  // namespace mdr
