// A 4-ary tree of Objects joined by Links, in our format and in a general diagram editor's,
// so that opening and saving the same tree can be timed against that editor's converter.
#pragma once

#include <cstdint>
#include <string>

namespace mdr::bench {

// Fills the (emptied) document tables with n Objects (n <= 65535) labelled "Object i" on a
// grid, each but the first linked from its parent; the points are packed, ready to write.
void generate_tree(std::uint32_t n);

// Writes the same tree as an uncompressed diagram of labelled boxes and connected lines;
// false when the file cannot be written.
bool write_tree_diagram(std::uint32_t n, const std::string& path);

}  // namespace mdr::bench
