// Reading and writing the corners of a point list in place.
#include "editing/drag/point_lists.h"

#include <algorithm>

#include "document/geometry_records.h"

namespace mdr {

void for_each_point(attachment_row& row, const std::function<void(std::int32_t&, std::int32_t&)>& change) {
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(row.a, 0)), row.data.size() / 8);
    for (std::size_t i = 0; i < n; ++i) {
        std::int32_t y = read_le32(row.data, 8 * i);
        std::int32_t x = read_le32(row.data, 8 * i + 4);
        change(x, y);
        write_le32(row.data, 8 * i, y);
        write_le32(row.data, 8 * i + 4, x);
    }
}

}  // namespace mdr
