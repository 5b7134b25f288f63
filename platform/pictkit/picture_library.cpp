// The image library module: PCX reading and PCX and GIF writing through GraphicsMagick++.
#include "platform/pictkit/picture_library.h"

#include <Magick++.h>

namespace mdr::pictkit {

namespace {

// The limits go in after InitializeMagick, which sets up the library's own resource limits first.
void start(int max_side, std::int64_t pixel_limit) {
    Magick::InitializeMagick(nullptr);
    MagickLib::SetMagickResourceLimit(MagickLib::WidthResource, max_side);
    MagickLib::SetMagickResourceLimit(MagickLib::HeightResource, max_side);
    MagickLib::SetMagickResourceLimit(MagickLib::PixelsResource, pixel_limit);
}

void set_pixel_limit(std::int64_t pixel_limit) {
    MagickLib::SetMagickResourceLimit(MagickLib::PixelsResource, pixel_limit);
}

// Only Magick::Exception becomes false here; an error of another type raised by check_size passes
// on to the caller. The contents of out count only when the result is true.
bool read_pcx(std::span<const std::uint8_t> bytes, void (*check_size)(std::int64_t, std::int64_t), picture& out) {
    try {
        const Magick::Blob blob(bytes.data(), bytes.size());
        Magick::Image image;
        image.quiet(true);
        image.magick("PCX");
        // Pinging reads the size without decoding the pixels, so an oversized picture is refused
        // before the costly read.
        image.ping(blob);
        check_size(image.columns(), image.rows());
        image.read(blob, Magick::Geometry(), "PCX");
        if (image.magick() != "PCX") return false;
        // The decoded size is checked again because the int casts and the buffer size below depend
        // on it.
        check_size(image.columns(), image.rows());
        out.width = static_cast<int>(image.columns());
        out.height = static_cast<int>(image.rows());
        // The export below fills raw memory at four bytes a pixel, so the vector must have its
        // full size first.
        out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
        // Bytes B, G, R, A are the little-endian form of 0xAARRGGBB.
        image.write(0, 0, out.width, out.height, "BGRA", Magick::CharPixel, out.pixels.data());
        return true;
    } catch (const Magick::Exception&) {
        return false;
    }
}

// The format is set by name, as a blob has no file extension to choose the encoder. Since out is
// assigned only after encoding, a library failure leaves it unchanged.
bool write(const picture& pic, const char* format, std::vector<std::uint8_t>& out) {
    try {
        Magick::Image image(pic.width, pic.height, "BGRA", Magick::CharPixel, pic.pixels.data());
        image.quiet(true);
        image.magick(format);
        Magick::Blob blob;
        image.write(&blob);
        const auto* data = static_cast<const std::uint8_t*>(blob.data());
        out.assign(data, data + blob.length());
        return true;
    } catch (const Magick::Exception&) {
        return false;
    }
}

// The entries are matched by position and must keep the member order of picture_library_calls.
constexpr picture_library_calls calls{start, set_pixel_limit, read_pcx, write};

}  // namespace

}  // namespace mdr::pictkit

const mdr::pictkit::picture_library_calls* mdr_picture_library_calls() { return &mdr::pictkit::calls; }
