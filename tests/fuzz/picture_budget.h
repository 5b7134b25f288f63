// The pixel budget of the fuzz targets that decode pictures: far below the program's own
// limit, so that a legal but huge picture (an 86-byte RLE file may claim 40 million pixels)
// is refused at once rather than outlasting the run's time limit.
#pragma once

#include "platform/pictkit/picture.h"

namespace mdr::fuzz {

constexpr std::int64_t picture_pixel_budget = std::int64_t{1} << 20;

inline void set_picture_budget() { pictkit::set_picture_pixel_limit(picture_pixel_budget); }

}  // namespace mdr::fuzz
