// The commands of the View, Zoom, Object, Palette, Rovo, Option and Tools menus that have
// handlers of their own, as rows of the command table (menu_command_rows).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace mdr {

// The Object style bit a Set/Clear item switches; 0 for any other tag.
std::int32_t style_bit_of(int tag);

// "untitled.rtf" in the per-user data folder, written (replacing what it held) with the empty
// rich text; none, reported, when it cannot be written.
std::optional<std::string> richtext_scratch_file();

}  // namespace mdr
