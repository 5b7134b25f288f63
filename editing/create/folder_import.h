// A folder of the file system as a "Tree - Bottom" cluster of Objects: one Object per entry,
// linked from its folder's Object, that opens the entry's full path. The import only lists
// folders: it never opens a file and never walks through a symbolic link.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace mdr {

// The icon or shape of an entry by its extension, dot included, lower-cased by the caller.
std::int32_t shape_for_extension(std::string_view extension);

// The extension of a file name from its last dot, ASCII letters lower-cased; "" without one.
std::string lowercase_extension(std::string_view name);

struct folder_import_count {
    std::size_t made = 0;      // Objects made
    std::size_t left_out = 0;  // entries listed but not made: no room or no Object possible
};

// Makes the Objects for the entries of folder below parent and, depth first in name order,
// for those of its subfolders, at most room of them. Names starting with "." are skipped;
// a folder that cannot be listed keeps its Object, childless. Leaves no undo step of its own.
folder_import_count import_folder_entries(const std::string& folder, std::uint16_t parent, std::size_t room);

// Asks whether to build the tree of folder below root and builds it on Yes (one undo step:
// the tree and the root's new name). Nothing for a path that is no folder; otherwise Refresh
// is posted, Yes or No, so that every cluster is laid out again.
void import_folder_tree(const std::string& folder, std::uint16_t root);

// The start-up folder ("" none) becomes a tree below Object 1, or below a new Object named
// after the folder. Always succeeds.
bool import_start_folder(const std::string& folder);

}  // namespace mdr
