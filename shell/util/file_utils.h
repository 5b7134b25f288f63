// Small file services: existence, splitting a name from its folder, and whole-file text
// reads and writes. Names are Linux paths: "/" separates folders and case is kept.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace mdr {

// True when name is not empty and names something that exists and is not a folder. Any
// error of the test counts as absent.
bool is_existing_file(const std::string& name);

// True when name is an existing file that this program must not replace: no write bit is
// set for anyone (which holds for root too), or this user may not write it. Saving renames
// a new file over the old one, which the folder's rights alone would allow.
bool is_read_only_file(const std::string& name);

// The rule every save keeps: a read-only file (is_read_only_file) is told to the user
// ("File %s has the Read-only attribute checked, ...") and answers true; nothing may then
// be written to it. False, silently, for any other name.
bool refuse_read_only_file(const std::string& name);

// The same rule for a target that a save could not replace: a read-only file, or a name in
// an existing folder that takes no new file (no write bit for anyone, or refused to this
// user), since every save renames a new file into the folder.
bool refuse_unwritable_target(const std::string& name);

struct path_parts {
    std::string path;  // up to and including the last "/"; empty when there is none
    std::string name;  // the rest
};

// Splits a full name at its last "/". Both parts keep their case (Linux names are
// case-sensitive), and a name of any length is accepted.
path_parts split_path_lower(std::string_view full_name);

// Text files read whole are capped, since a name can come from a document.
constexpr std::size_t max_text_file_size = std::size_t{1} << 30;

// The whole file as one text, then pending window events are processed. Raises
// numbered_error 7000 + errno when it cannot be read.
std::string read_text_file(const std::string& file_name);

// Replaces the file whole with text (through a temporary file beside it), then processes
// pending window events. The file keeps its mode (a new one 0666 less the umask), less the
// permission bits allowed lacks. Raises numbered_error 7000 + errno when it cannot be
// written; the file then stays as it was.
void write_text_file(const std::string& file_name, std::string_view text, mode_t allowed = 07777);

}  // namespace mdr
