// File > Information: the document's properties, a summary of its file (dates, size, CRC-32,
// counts, pictures), the listing of its parameters that format.txt describes, and two free
// pages, in dialog #10656 with the tab control "TabInfo".
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/gui/window_id.h"

namespace mdr {

constexpr int file_info_dialog_id = 10656;

namespace info_ctl {
constexpr int title = 10660;
constexpr int version = 10662;
constexpr int author = 10664;
constexpr int copyright = 10666;
constexpr int keywords = 10668;
constexpr int contact = 10670;
constexpr int category = 10672;
constexpr int summary = 10658;
constexpr int parameters = 10676;
constexpr int references = 10673;
constexpr int comments = 10674;
constexpr int tabs = 10675;
constexpr int print = 10677;
constexpr int source = 10657;
}  // namespace info_ctl

// The menu command: the dialog over frame for the current document's file; "Cannot find file
// %s" and no dialog when the file is not on disk.
bool open_file_information(int tag, int key_state);

// "Format = Mindara2003 Rel 1.0" for 20310; "Format = Mindara98 or 99" for 0.
std::string format_version_line(std::int32_t format);

// A local time as "2004-03-05  07:08:09".
std::string format_file_time(std::time_t t);

// The CRC-32 (reflected polynomial 0xEDB88320, start and result inverted) of the bytes,
// continued from crc (0 for a new one).
std::uint32_t crc32_update(std::uint32_t crc, std::span<const std::uint8_t> bytes);

// The CRC-32 of the whole file read in blocks; 0 when it cannot be opened.
std::uint32_t file_checksum(const std::string& path);

// The Summary page of the file full_name: name, format, creation time (where the file system
// keeps one, else "unknown"), last write, byte size, checksum, entity counts and the linked
// pictures. None when the file cannot be examined.
std::optional<std::string> file_summary(const std::string& full_name);

// The Parameters page: format.txt's entries from its first "Para 1 " filled with the
// document's values; "" without format.txt or that entry.
std::string build_parameter_listing();
// The same from the text of a format file.
std::string parameter_listing_of(std::string_view format_text);

}  // namespace mdr
