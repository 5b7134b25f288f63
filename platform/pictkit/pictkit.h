// The picture kit: picture files read, written and adjusted by the format of their names.
// BMP files go through our own bitmap code; PNG, JPEG, GIF, ICO and TIFF through the
// toolkit's readers; PCX, and GIF writing, through the image library, always told the
// format and fed from memory.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pictkit/picture.h"

namespace mdr::pictkit {

// Format codes, from the upper-cased extension.
constexpr int bmp_format = 1;
constexpr int tiff_format = 2;
constexpr int pcx_format = 3;
constexpr int jpeg_format = 4;
constexpr int png_format = 5;
constexpr int gif_format = 6;
// Icon files have no code of their own; they are read by naming this one.
constexpr int ico_format = 7;

// The format code of a file name's extension; raises unsupported_picture_format_error for
// any other extension.
int format_code(std::string_view file_name);

// Prepares the kit once per run; every call below makes it first, so calling it is optional.
void driver_reset();

// Reads the picture file by its name's format, or by the code given. Raises
// picture_file_too_large_error over 256 MiB, 7000 + errno when the file cannot be read, and
// as decode_picture does.
picture load_picture(const std::string& file);
picture load_picture(const std::string& file, int code);

// Decodes the bytes as the format given (never another); raises picture_too_large_error
// from the header over the size limits, damaged_picture_error when they do not decode,
// unsupported_picture_format_error for an unknown code.
picture decode_picture(std::span<const std::uint8_t> bytes, int code);

// Writes the picture in its name's format, replacing the file whole or not at all. Raises
// picture_not_written_error when the format cannot encode it, and as the atomic save does.
// The file gets none of the permission bits allowed lacks.
void save_picture(const picture& pic, const std::string& file, mode_t allowed = 07777);
// The bytes save_picture writes for the format given (not ICO).
std::vector<std::uint8_t> encode_picture(const picture& pic, int code);

// The settings of the back panel that saving JPEG files follows.
constexpr int jpeg_quality_setting = 2;      // 1..100
constexpr int jpeg_colour_setting = 4;       // 0 grey, 1 colour
constexpr int jpeg_progressive_setting = 5;  // 0 or 1
struct back_panel_value {
    int setting = 0;
    int value = 0;
};
// Raises picture_step_value_error for an unknown setting or a value out of its range, and
// then changes none.
void back_panel_set(std::span<const back_panel_value> settings);

// Transform steps, applied in order.
constexpr int brightness_step = 1;  // -100..100: a share of full scale added to each channel
constexpr int contrast_step = 2;    // -48..48: distance from mid-grey times 2^(value / 16)
constexpr int grey_step = 4;        // 0..100: how far each colour moves to its grey
constexpr int overlay_step = 11;    // the shadow: see overlay below
struct overlay {
    int dx = 0, dy = 0;            // where the picture goes over the current one
    const picture* top = nullptr;  // the picture laid on top
    int opacity = 100;             // 0..100: how strongly the current picture shows against white
    int softness = 0;              // 0..32: the radius of the box blur of the current picture
};
struct transform_step {
    int step = 0;
    int value = 0;
    overlay over{};  // for overlay_step
};

// A new picture: pic with the steps applied. Overlay blurs the current picture, fades it
// toward white by its opacity, and lays top over it at (dx, dy): with the current picture a
// darkened copy of top, that is top with a shadow shifted by (-dx, -dy). Raises
// picture_step_value_error for an unknown step or a value out of range.
picture transform(const picture& pic, std::span<const transform_step> steps);

}  // namespace mdr::pictkit
