// The picture kit's own picture: a width, a height and 32-bit pixels, with the picture kit's
// error numbers and limits, shared by the bitmap code and the other formats.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mdr::pictkit {

// Pixels are 0xAARRGGBB, the top row first, width * height of them.
struct picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    bool operator==(const picture&) const = default;
};

// Pictures come from files, documents and the clipboard, none of them trusted: these are
// refused from their headers, before anything is decoded.
constexpr std::size_t max_picture_file_bytes = std::size_t{256} << 20;
constexpr int max_picture_side = 16384;
constexpr std::int64_t max_picture_pixels = 100'000'000;
// The image library (PCX) decodes far more slowly than our readers and the toolkit's, about
// a second for this many pixels: a PCX window over it is refused from the header.
constexpr std::int64_t max_library_picture_pixels = std::int64_t{4096} * 4096;

// The pixel limit check_picture_size applies: max_picture_pixels unless the run lowered it.
std::int64_t picture_pixel_limit();

// Sets the pixel limit for the rest of the run, kept between 1 and max_picture_pixels: a fuzz
// target gives itself a budget, so that a legal but huge picture cannot outlast its time.
void set_picture_pixel_limit(std::int64_t pixels);

// The picture kit's error numbers; each is raised as a numbered_error with its text.
constexpr int unsupported_picture_format_error = 1130;
constexpr int picture_file_too_large_error = 1131;
constexpr int picture_too_large_error = 1132;
constexpr int damaged_picture_error = 1133;
constexpr int picture_not_written_error = 1134;
constexpr int picture_step_value_error = 1135;
constexpr int library_picture_too_large_error = 1136;

// Raises numbered_error(number) with the kit's text for that number.
[[noreturn]] void raise_picture_error(int number);

// Raises picture_too_large_error for a size over the limits, damaged_picture_error for an
// empty or negative one.
void check_picture_size(std::int64_t width, std::int64_t height);

}  // namespace mdr::pictkit
