// The compressed binary form in which embedded pictures are stored: a runs stage under a
// dictionary-code stage with code widths of 9 to 14 bits, behind a small header, and the
// expander that reads it back (also the older header, and short values kept raw).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/tables/text_rows.h"

namespace mdr {

// Numbers the expander raises. Stored data comes from documents, so all three mean
// "corrupt compressed data"; the number tells which check failed.
namespace compressed_error {
constexpr int bad_header = 1081;    // first byte neither 0x58 nor 0; older form too long or
                                    // nothing left after its padding
constexpr int bad_method = 1082;    // older form: method above 2 or width above 14
constexpr int corrupt = 1083;       // everything else: bad length, method or width, a stream
                                    // that ends early or yields more than its length, an
                                    // undefined code, a string over 200 bytes
}  // namespace compressed_error

// Largest expanded length either side accepts (the expander refuses longer claims before
// allocating anything).
constexpr std::size_t max_expanded_length = std::size_t{256} << 20;

// Values shorter than this are stored raw, without a header.
constexpr std::size_t raw_length_limit = 24;

// The stored form of data. Shorter than 24 bytes: data itself. Otherwise the header and
// the coded stream, or the header and data itself when coding does not make it shorter.
// A coded result under 24 bytes is padded with zeros to 24 bytes (the expander stops at the
// length in the header). Raises compressed_error::corrupt for data longer than
// max_expanded_length, which the expander would refuse. O(N).
binary compress_binary(std::span<const std::uint8_t> data);

// The data a stored value holds. Raises numbered_error with a compressed_error number when
// the value is not a well-formed stored value; never reads outside it, and allocates at
// most the (capped) length in its header. O(N).
binary expand_binary(std::span<const std::uint8_t> stored);

// The runs stage alone: a run of 3 to 256 equal bytes b becomes 0xA9, run - 1, b; any run
// of 0xA9 becomes 0xA9, run - 1 followed by 0xA9 unless the run is one byte; other bytes
// stay. Longer runs are cut at 256.
binary pack_runs(std::span<const std::uint8_t> data);

}  // namespace mdr
