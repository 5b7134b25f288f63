// The per-user settings store: one file of keyword -> text rows, setting("Keyword","value"),
// under the user's config folder. Every value is a text; callers give it its meaning.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mdr {

// The folder of the settings file: $MDR_SETTINGS_DIR when set, else
// $XDG_CONFIG_HOME/mindara2003 (an absolute XDG_CONFIG_HOME only), else
// ~/.config/mindara2003. Empty when no home folder can be found.
std::string settings_folder();

// The settings file in settings_folder(); empty when there is no folder.
std::string settings_file_path();

// The stored text of keyword (compared exactly, byte by byte), or none when the file or
// the keyword is missing or the file cannot be read. Lines that do not read are skipped.
// Costs a stat of the file; the file is parsed again only after it changed.
std::optional<std::string> read_setting(std::string_view keyword);

// Stores keyword = value and replaces the file whole. The folder is created with mode 0700
// when missing. Raises numbered_error 7000 + errno when the folder cannot be made or an
// existing file cannot be read (so that a write never discards what it could not read), or
// the new file cannot be written, 7000 + EFBIG for a value over max_setting_value_size;
// then the stored settings stay as they were.
void write_setting(std::string_view keyword, std::string_view value);

// Removes keyword's value, so that it reads as never stored; raises as write_setting does.
// Nothing is written when the keyword has no value.
void remove_setting(std::string_view keyword);

// Files larger than this are not read: they cannot be settings written by the program.
constexpr std::size_t max_settings_file_size = 16u << 20;

// A stored value longer than this is not read (its line counts as damaged) and a longer one
// is not written (7000 + EFBIG): no setting of the program comes near it, and every read
// of a setting copies its value.
constexpr std::size_t max_setting_value_size = 1u << 20;

// The keywords of the settings file, as it is now, whose values were too long to read.
std::vector<std::string> overlong_settings();

// True when the settings file exists and holds more than max_settings_file_size bytes, so
// that every read misses and every write is refused until it is removed or shortened.
bool settings_file_too_large();

}  // namespace mdr
