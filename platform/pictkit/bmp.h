// Our own reader and writer of device-independent bitmaps: BMP files and packed DIBs (a
// bitmap header, its masks and colour table, then the rows), as documents and the clipboard
// hold them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/pictkit/picture.h"

namespace mdr::pictkit {

// Reads a BMP file (file header, then a packed DIB at the offset it names). Headers of 12
// bytes and of 40 to 124 bytes; 1, 4, 8, 16, 24 and 32 bits; RLE4, RLE8 and bit fields;
// bottom-up and top-down rows. Raises damaged_picture_error for anything truncated,
// inconsistent or unknown, picture_too_large_error for a header over the size limits.
picture read_bmp(std::span<const std::uint8_t> bytes);

// Reads a packed DIB, as read_bmp does.
picture read_dib(std::span<const std::uint8_t> bytes);

// A packed DIB of the picture: 24-bit rows under a 40-byte header when every pixel is
// opaque, else 32-bit rows with an alpha mask under a 124-byte header. Raises
// damaged_picture_error for an empty picture.
std::vector<std::uint8_t> write_dib(const picture& pic);

// A BMP file: a file header and write_dib's bytes.
std::vector<std::uint8_t> write_bmp(const picture& pic);

}  // namespace mdr::pictkit
