// A synthetic document of a chosen size, for measuring the file format.
#pragma once

#include <cstdint>

namespace mdr::bench {

// Fills the (emptied) document tables with n Objects (n <= 65535), n Links, n/10 Shapes,
// n points, the file name of each Picture(file*) Object (a picture the program folder holds)
// and a few attachments; IDs, labels and contents vary in length and hold
// characters that the file escapes. The points are packed, ready to write.
void generate_document(std::uint32_t n);

}  // namespace mdr::bench
