// Changing the corners of a polygon or polyline Shape in place, in its point list (bin_
// kind 27: A points, each a little-endian 32-bit Y followed by X).
#pragma once

#include <cstdint>
#include <functional>

#include "document/records.h"

namespace mdr {

// Calls change with each point's X and Y and writes what it leaves back. The count comes
// from the row but never reaches past its data: a list read from a file may be short.
void for_each_point(attachment_row& row, const std::function<void(std::int32_t& x, std::int32_t& y)>& change);

}  // namespace mdr
