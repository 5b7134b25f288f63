// Reading and writing the corners of a point list in place.
#include "editing/point_lists.h"

#include <algorithm>

namespace mdr {

namespace {

// Lets a callback change the points held in a record's byte data. Values are 32-bit, lowest byte
// first, and for_each_point decodes a point, passes it on and writes it back to the same bytes.
std::int32_t load(const binary& d, std::size_t at) {
    return static_cast<std::int32_t>(std::uint32_t{d[at]} | std::uint32_t{d[at + 1]} << 8 |
                                     std::uint32_t{d[at + 2]} << 16 | std::uint32_t{d[at + 3]} << 24);
}

void store(binary& d, std::size_t at, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (std::size_t k = 0; k < 4; ++k) d[at + k] = static_cast<std::uint8_t>(u >> (8 * k));
}

}  // namespace

void for_each_point(attachment_row& row, const std::function<void(std::int32_t&, std::int32_t&)>& change) {
    // The smaller of the stated count and the whole points present: count 5 with 24 bytes gives 3,
    // a negative count 0.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(row.a, 0)), row.data.size() / 8);
    for (std::size_t i = 0; i < n; ++i) {
        std::int32_t y = load(row.data, 8 * i);
        std::int32_t x = load(row.data, 8 * i + 4);
        change(x, y);
        store(row.data, 8 * i, y);
        store(row.data, 8 * i + 4, x);
    }
}

}  // namespace mdr
