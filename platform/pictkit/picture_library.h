// The picture kit's calls into the image library (PCX reading, PCX and GIF writing), built
// as a module of their own and loaded on first use (platform/files/program_modules.h).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/pictkit/picture.h"

namespace mdr::pictkit {

struct picture_library_calls {
    // Starts the library once, within the kit's side and pixel limits.
    void (*start)(int max_side, std::int64_t pixel_limit);
    void (*set_pixel_limit)(std::int64_t pixel_limit);
    // Reads PCX bytes into out, calling check_size with the size the header gives before
    // decoding and with the decoded size after (it raises when the size is refused); false
    // when the library finds the bytes damaged or not PCX.
    bool (*read_pcx)(std::span<const std::uint8_t> bytes, void (*check_size)(std::int64_t, std::int64_t),
                     picture& out);
    // Writes pic in the library's format ("PCX", "GIF") to out; false when it cannot.
    bool (*write)(const picture& pic, const char* format, std::vector<std::uint8_t>& out);
};

}  // namespace mdr::pictkit

// The module's one entry point, looked up by this name.
extern "C" const mdr::pictkit::picture_library_calls* mdr_picture_library_calls();
