// The picture kit over our bitmap code, the toolkit's image readers and writers, and the
// image library for PCX and GIF writing, a module loaded the first time one of those is asked.
#include "platform/pictkit/pictkit.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <mutex>

#include "platform/error.h"
#include "platform/files/atomic_file.h"
#include "platform/files/program_modules.h"
#include "platform/files/whole_file.h"
#include "platform/pictkit/bmp.h"
#include "platform/pictkit/picture_library.h"

namespace mdr::pictkit {

// ---------------------------------------------------------------------------------------------
// [SECTION] Errors and limits

namespace {

// One row of the table that raise_picture_error searches by number.
struct error_text {
    int number;
    const char* text;
};
// number, text shown by the error reporter
constexpr error_text picture_errors[] = {
    {unsupported_picture_format_error,
     "The picture format of this file is not supported: use .bmp, .jpg, .png, .gif, .tif or .pcx"},
    {picture_file_too_large_error, "The picture file is larger than 256 MB, more than this program reads"},
    {picture_too_large_error,
     "The picture is larger than 16,384 pixels a side or 100 million pixels, more than this program reads"},
    {damaged_picture_error, "The picture is damaged or is not of the kind its name says"},
    {picture_not_written_error, "The picture could not be written in this format"},
    {picture_step_value_error, "A picture adjustment has an unknown step or a value out of its range"},
    {library_picture_too_large_error,
     "The PCX picture is larger than 16,777,216 pixels (4,096 x 4,096), more than this program reads in that format"},
};

// Shared by the whole program: check_picture_size reads it for each format, and the image library
// is handed the same value. set_picture_pixel_limit keeps it between 1 and max_picture_pixels.
std::int64_t pixel_limit = max_picture_pixels;

}  // namespace

// Both ways out throw, so callers may end on this call without returning a value. A number missing
// from the table is still raised, just without a text.
void raise_picture_error(int number) {
    for (const error_text& e : picture_errors)
        if (e.number == number) throw numbered_error(number, e.text);
    throw numbered_error(number);
}

// The sides are tested before they are multiplied, so the product is formed only from sides within
// the limit. Both tests matter: 16,384 by 16,384 is 268,435,456 pixels, well over 100 million.
void check_picture_size(std::int64_t width, std::int64_t height) {
    if (width <= 0 || height <= 0) raise_picture_error(damaged_picture_error);
    if (width > max_picture_side || height > max_picture_side || width * height > pixel_limit)
        raise_picture_error(picture_too_large_error);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Format codes and start-up

int format_code(std::string_view file_name) {
    // Only the last path component is searched for a dot, so a name like /a.b/picture has no
    // extension and is refused.
    const std::size_t slash = file_name.rfind('/');
    const std::string_view base = slash == std::string_view::npos ? file_name : file_name.substr(slash + 1);
    const std::size_t dot = base.rfind('.');
    if (dot == std::string_view::npos) raise_picture_error(unsupported_picture_format_error);
    std::string ext(base.substr(dot + 1));
    // Changes just the letters a to z, so the result does not depend on the locale.
    for (char& c : ext)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    struct row {
        const char* ext;
        int code;
    };
    // extension, format code
    static constexpr row codes[] = {
        {"JPG", jpeg_format}, {"JPEG", jpeg_format}, {"JFIF", jpeg_format}, {"JPE", jpeg_format},
        {"PNG", png_format},  {"PCX", pcx_format},   {"TIF", tiff_format},  {"TIFF", tiff_format},
        {"BMP", bmp_format},  {"GIF", gif_format},
    };
    for (const row& r : codes)
        if (ext == r.ext) return r.code;
    raise_picture_error(unsupported_picture_format_error);
}

// Both decode_picture and encode_picture call this first, so the limit is set before the toolkit
// handles a picture; later calls do nothing.
void driver_reset() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Pictures up to the kit's own pixel limit, as 32-bit pixels, with room to convert.
        QImageReader::setAllocationLimit(1024);
    });
}

namespace {

// The image library's calls, loaded and started the first time; nullptr when the module
// cannot be loaded.
const picture_library_calls* image_library() {
    // The static is initialised once, even with several threads asking. A failed load is
    // remembered as nullptr too, so it is not tried again while the program runs.
    static const picture_library_calls* const calls = [] {
        auto entry = reinterpret_cast<decltype(&mdr_picture_library_calls)>(
            module_entry("mdr_picture_library.so", "mdr_picture_library_calls"));
        const picture_library_calls* c = entry ? entry() : nullptr;
        // start receives the limit in force at loading time; later changes reach the library
        // through set_picture_pixel_limit.
        if (c) c->start(max_picture_side, pixel_limit);
        return c;
    }();
    return calls;
}

// The image library, or unsupported_picture_format_error for the formats only it handles.
const picture_library_calls& image_library_or_raise() {
    const picture_library_calls* calls = image_library();
    if (!calls) raise_picture_error(unsupported_picture_format_error);
    return *calls;
}

}  // namespace

std::int64_t picture_pixel_limit() { return pixel_limit; }

void set_picture_pixel_limit(std::int64_t pixels) {
    // The new limit is stored before image_library is called, because that call may load the
    // module and start it with this very value.
    pixel_limit = std::clamp<std::int64_t>(pixels, 1, max_picture_pixels);
    // Without the module there is nothing to tell; the limit still holds for the other formats.
    if (const picture_library_calls* calls = image_library()) calls->set_pixel_limit(pixel_limit);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Reading

namespace {

// Format_ARGB32 holds a pixel as 0xAARRGGBB in 32 bits, the same layout as picture, so rows can be
// copied as they are.
picture picture_of_image(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    if (argb.isNull()) raise_picture_error(damaged_picture_error);
    picture pic;
    pic.width = argb.width();
    pic.height = argb.height();
    pic.pixels.resize(static_cast<std::size_t>(pic.width) * pic.height);
    // Copied row by row through constScanLine, so the copy does not rely on how the image spaces
    // its rows.
    for (int y = 0; y < pic.height; ++y)
        std::memcpy(pic.pixels.data() + static_cast<std::size_t>(y) * pic.width, argb.constScanLine(y),
                    static_cast<std::size_t>(pic.width) * 4);
    return pic;
}

// The reverse of picture_of_image. The size must already be checked against pixels, as
// encode_picture does, since the copy reads width times height of them.
QImage image_of_picture(const picture& pic) {
    QImage image(pic.width, pic.height, QImage::Format_ARGB32);
    if (image.isNull()) raise_picture_error(picture_not_written_error);
    for (int y = 0; y < pic.height; ++y)
        std::memcpy(image.scanLine(y), pic.pixels.data() + static_cast<std::size_t>(y) * pic.width,
                    static_cast<std::size_t>(pic.width) * 4);
    return image;
}

// A nullptr tells decode_picture that the toolkit does not handle the code. The icon format can be
// read by its code only: format_code has no extension for it and encode_picture refuses it.
const char* toolkit_format(int code) {
    switch (code) {
    case tiff_format: return "tiff";
    case jpeg_format: return "jpeg";
    case png_format: return "png";
    case gif_format: return "gif";
    case ico_format: return "ico";
    default: return nullptr;
    }
}

picture decode_with_toolkit(std::span<const std::uint8_t> bytes, const char* format) {
    // fromRawData does not copy, so bytes must outlive the reader; they do, as decoding ends
    // before this function returns.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // With both kinds of detection off, the data must really be of the format asked for; a PNG
    // named .jpg is refused, not quietly read.
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    // The size is taken before the pixels are decoded, so an oversized picture is refused before
    // memory is spent on it.
    const QSize size = reader.size();
    if (!size.isValid()) raise_picture_error(damaged_picture_error);
    check_picture_size(size.width(), size.height());
    QImage image;
    if (!reader.read(&image)) raise_picture_error(damaged_picture_error);
    // Checked again because the decoded image, not the size announced earlier, decides how much
    // picture_of_image allocates.
    check_picture_size(image.width(), image.height());
    return picture_of_image(image);
}

// The header's window gives the size before the image library sees the bytes.
void check_pcx_header(std::span<const std::uint8_t> b) {
    if (b.size() < 128 || b[0] != 0x0A) raise_picture_error(damaged_picture_error);
    auto u16 = [&](std::size_t at) { return static_cast<std::int64_t>(b[at] | (b[at + 1] << 8)); };
    // The window's edges are inclusive, so 0 to 639 is 640 pixels wide. A reversed window gives
    // zero or less, which check_picture_size reports as damaged.
    const std::int64_t width = u16(8) - u16(4) + 1, height = u16(10) - u16(6) + 1;
    check_picture_size(width, height);
    // The library has its own, lower limit with its own message, tested after the general one.
    if (width * height > max_library_picture_pixels) raise_picture_error(library_picture_too_large_error);
}

picture decode_with_library(std::span<const std::uint8_t> bytes) {
    check_pcx_header(bytes);
    picture pic;
    // check_picture_size is handed over so the library can apply the kit's own size rules to what
    // it finds.
    if (!image_library_or_raise().read_pcx(bytes, check_picture_size, pic)) raise_picture_error(damaged_picture_error);
    return pic;
}

}  // namespace

picture decode_picture(std::span<const std::uint8_t> bytes, int code) {
    driver_reset();
    // load_picture already limits the file it reads; this covers callers that bring bytes of their
    // own.
    if (bytes.size() > max_picture_file_bytes) raise_picture_error(picture_file_too_large_error);
    if (code == bmp_format) return read_bmp(bytes);
    if (code == pcx_format) return decode_with_library(bytes);
    if (const char* format = toolkit_format(code)) return decode_with_toolkit(bytes, format);
    raise_picture_error(unsupported_picture_format_error);
}

picture load_picture(const std::string& file) { return load_picture(file, format_code(file)); }

picture load_picture(const std::string& file, int code) {
    std::string bytes;
    try {
        bytes = read_whole_file(file, max_picture_file_bytes);
    } catch (const numbered_error& e) {
        // Only the file-too-large error is turned into the kit's own number; other file errors go
        // on unchanged.
        if (e.number() == file_error_base + EFBIG) raise_picture_error(picture_file_too_large_error);
        throw;
    }
    return decode_picture(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), code);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Writing

namespace {

struct back_panel {
    int jpeg_quality = 75;
    bool jpeg_colour = true;
    bool jpeg_progressive = false;
};
// Shared by later JPEG writes until changed; back_panel_set replaces it and encode_with_toolkit
// reads it.
back_panel panel;

std::vector<std::uint8_t> encode_with_toolkit(const picture& pic, int code) {
    QImage image = image_of_picture(pic);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, toolkit_format(code));
    if (code == jpeg_format) {
        // Both target formats lack an alpha channel, so transparency is not kept in a JPEG.
        image = image.convertToFormat(panel.jpeg_colour ? QImage::Format_RGB32 : QImage::Format_Grayscale8);
        writer.setQuality(panel.jpeg_quality);
        writer.setProgressiveScanWrite(panel.jpeg_progressive);
    }
    if (!writer.write(image)) raise_picture_error(picture_not_written_error);
    return std::vector<std::uint8_t>(out.begin(), out.end());
}

std::vector<std::uint8_t> encode_with_library(const picture& pic, const char* format) {
    std::vector<std::uint8_t> out;
    // The library fills out, and a failure raises an error before a partly filled buffer can be
    // returned.
    if (!image_library_or_raise().write(pic, format, out)) raise_picture_error(picture_not_written_error);
    return out;
}

}  // namespace

std::vector<std::uint8_t> encode_picture(const picture& pic, int code) {
    driver_reset();
    // The writers copy width times height pixels, so a picture whose buffer does not match its
    // size is stopped here for all formats.
    if (pic.width <= 0 || pic.height <= 0 || pic.pixels.size() != std::size_t(pic.width) * pic.height)
        raise_picture_error(picture_not_written_error);
    switch (code) {
    case bmp_format: return write_bmp(pic);
    case pcx_format: return encode_with_library(pic, "PCX");
    case gif_format: return encode_with_library(pic, "GIF");
    case tiff_format:
    case jpeg_format:
    case png_format: return encode_with_toolkit(pic, code);
    default: raise_picture_error(unsupported_picture_format_error);
    }
}

void save_picture(const picture& pic, const std::string& file, mode_t allowed) {
    // Encoding comes first, so an unknown extension or a failed encoding throws before atomic_file
    // is given the name. The commit comes last, after the bytes are written.
    const std::vector<std::uint8_t> bytes = encode_picture(pic, format_code(file));
    atomic_file out(file);
    out.write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    out.commit_within(allowed);
}

void back_panel_set(std::span<const back_panel_value> settings) {
    // Changes go into a copy that replaces panel only after the whole list has passed, so one bad
    // value leaves the old settings in force. If a setting appears twice, the later value wins.
    back_panel next = panel;
    for (const back_panel_value& s : settings) {
        // The two on/off settings take exactly 0 or 1; a 2 falls through to the error, as does an
        // unknown setting or a quality outside 1 to 100.
        const bool flag = s.value == 0 || s.value == 1;
        if (s.setting == jpeg_quality_setting && s.value >= 1 && s.value <= 100)
            next.jpeg_quality = s.value;
        else if (s.setting == jpeg_colour_setting && flag)
            next.jpeg_colour = s.value == 1;
        else if (s.setting == jpeg_progressive_setting && flag)
            next.jpeg_progressive = s.value == 1;
        else
            raise_picture_error(picture_step_value_error);
    }
    panel = next;
}

}  // namespace mdr::pictkit
