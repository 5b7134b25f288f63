// The status window's items by name: the ids its item table, the level tabs and every
// caller of set_status_item use.
#pragma once

namespace mdr {

// The status window's item ids, as set_status_item takes them, and the two splitters,
// which take no value.
namespace status_item {
constexpr int description = 1;
constexpr int counts = 2;  // Objects:Links, counted again after every change of the contents
constexpr int zoom_out = 3;
constexpr int zoom_in = 4;
constexpr int scale = 5;
constexpr int level = 8;
constexpr int ticker = 10;
constexpr int level_tabs = 11;
constexpr int level_up = 12;
constexpr int level_down = 13;
constexpr int ratio_splitter = 20;
constexpr int tabs_splitter = 21;
}  // namespace status_item

}  // namespace mdr
