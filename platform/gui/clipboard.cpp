// The clipboard's private block, text and pictures through the toolkit's clipboard. Bitmaps
// are packed here by our own code; the toolkit only decodes images other programs offer.
#include "platform/gui/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QStringList>

#include <cstring>
#include <initializer_list>

namespace mdr::gui {

namespace {

// The order in these lists is the order of preference: first_offered takes the first entry that is
// on offer, whatever order the other program listed its types in.
constexpr std::initializer_list<const char*> bmp_types = {"image/bmp", "image/x-bmp", "image/x-ms-bmp"};
constexpr std::initializer_list<const char*> emf_types = {"image/emf", "image/x-emf", "application/x-emf"};
constexpr std::initializer_list<const char*> wmf_types = {"image/wmf", "image/x-wmf", "application/x-wmf",
                                                          "windows/metafile"};
constexpr std::initializer_list<const char*> text_types = {"text/plain;charset=utf-8", "text/plain", "UTF8_STRING"};

// The data belongs to the clipboard and can be replaced when its content changes, so each routine
// asks for it afresh and none stores the pointer.
const QMimeData* offered() {
    if (!clipboard_usable()) return nullptr;
    return QGuiApplication::clipboard()->mimeData();
}

// Empty data counts as none, just as data over the cap does, so a caller that gets a block has at
// least one byte.
std::optional<std::vector<std::uint8_t>> bytes_of(const QByteArray& a) {
    if (a.isEmpty() || static_cast<std::size_t>(a.size()) > max_clipboard_bytes) return std::nullopt;
    return std::vector<std::uint8_t>(a.begin(), a.end());
}

// Accepts a null m, so callers can pass offered() straight in. The result points at a string
// literal from the list and so stays valid after the call.
const char* first_offered(const QMimeData* m, std::initializer_list<const char*> types) {
    if (!m) return nullptr;
    for (const char* t : types)
        if (m->hasFormat(QString::fromLatin1(t))) return t;
    return nullptr;
}

std::optional<std::vector<std::uint8_t>> first_of(std::initializer_list<const char*> types) {
    const QMimeData* m = offered();
    const char* t = first_offered(m, types);
    // This covers a missing clipboard too: first_offered gives null for a null m, so m is not used
    // below in that case.
    if (!t) return std::nullopt;
    return bytes_of(m->data(QString::fromLatin1(t)));
}

// Image types other than the metafiles, which the toolkit cannot decode.
bool is_bitmap_type(const QString& f) {
    if (!f.startsWith(QLatin1String("image/"))) return false;
    // Names such as "image/emf" pass the prefix test above, so they have to be taken out by name;
    // otherwise a metafile would be reported as a bitmap.
    for (const char* t : emf_types)
        if (f == QLatin1String(t)) return false;
    for (const char* t : wmf_types)
        if (f == QLatin1String(t)) return false;
    return true;
}

// Turns a decoded picture into a packed DIB. An empty result means the picture was null or too
// large, and clipboard_dib then tries its next source.
std::vector<std::uint8_t> pack_image(QImage image) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) return {};
    // The sides are widened before they are multiplied, since the product of two ints can
    // overflow: 65536 by 65536 is already beyond a 32-bit int.
    if (static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()) > max_clipboard_pixels) return {};
    // In this format each pixel is one 32-bit word, 0xAARRGGBB. pack_dib32 writes it low byte
    // first, which gives the blue, green, red order of a DIB.
    image = image.convertToFormat(QImage::Format_ARGB32);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()));
    // Going through constScanLine row by row keeps the copy independent of the image's own row
    // stride; in pixels, row y starts at y * width with no gaps.
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width()),
                    image.constScanLine(y), static_cast<std::size_t>(image.width()) * 4);
    return pack_dib32(image.width(), image.height(), pixels);
}

}  // namespace

// The instance is tested first because the toolkit's clipboard may be asked for only once the
// application object exists.
bool clipboard_usable() { return QGuiApplication::instance() != nullptr && QGuiApplication::clipboard() != nullptr; }

bool put_clipboard_data(const std::string& type, std::span<const std::uint8_t> bytes) {
    if (!clipboard_usable()) return false;
    auto* data = new QMimeData;
    data->setData(QString::fromStdString(type),
                  QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    QGuiApplication::clipboard()->setMimeData(data);  // the clipboard owns it now
    return true;
}

bool put_private_clipboard_block(std::span<const std::uint8_t> block) {
    return put_clipboard_data(private_clipboard_type, block);
}

bool clipboard_has_private_block() {
    const QMimeData* m = offered();
    return m && m->hasFormat(QString::fromLatin1(private_clipboard_type));
}

bool clipboard_has_text() {
    const QMimeData* m = offered();
    // The same two ways in as clipboard_text_bytes. A true here still does not promise text: that
    // routine gives none when the data is empty or over the cap.
    return m && (m->hasText() || first_offered(m, text_types));
}

bool clipboard_has_image() {
    const QMimeData* m = offered();
    if (!m) return false;
    if (m->hasImage()) return true;
    for (const QString& f : m->formats())
        if (is_bitmap_type(f)) return true;
    return false;
}

bool clipboard_has_emf() { return first_offered(offered(), emf_types) != nullptr; }
bool clipboard_has_wmf() { return first_offered(offered(), wmf_types) != nullptr; }

// Answers all kinds from one pass over the format names, without fetching any data. Each flag is
// or-ed with its earlier value, so a later format cannot clear it: "text/plain" followed by
// "image/emf" sets text and metafile, and leaves image alone.
clipboard_offer offered_clipboard_kinds() {
    clipboard_offer o;
    const QMimeData* m = offered();
    if (!m) return o;
    const auto one_of = [](const QString& f, std::initializer_list<const char*> types) {
        for (const char* t : types)
            if (f == QLatin1String(t)) return true;
        return false;
    };
    for (const QString& f : m->formats()) {
        // The prefix test also takes in charsets that text_types does not list, such as
        // "text/plain;charset=utf-16".
        o.text = o.text || one_of(f, text_types) || f.startsWith(QLatin1String("text/plain"));
        // Qt lists its own image data under this name, which lacks the "image/" prefix that
        // is_bitmap_type asks for.
        o.image = o.image || f == QLatin1String("application/x-qt-image") || is_bitmap_type(f);
        o.metafile = o.metafile || one_of(f, emf_types) || one_of(f, wmf_types);
        o.private_block = o.private_block || f == QLatin1String(private_clipboard_type);
    }
    return o;
}

std::optional<std::vector<std::uint8_t>> clipboard_private_block() {
    const QMimeData* m = offered();
    if (!m || !m->hasFormat(QString::fromLatin1(private_clipboard_type))) return std::nullopt;
    return bytes_of(m->data(QString::fromLatin1(private_clipboard_type)));
}

std::optional<std::string> clipboard_text_bytes() {
    const QMimeData* m = offered();
    if (!m) return std::nullopt;
    QByteArray bytes;
    if (const char* t = first_offered(m, text_types))
        bytes = m->data(QString::fromLatin1(t));
    else if (m->hasText())
        bytes = m->text().toUtf8();
    if (static_cast<std::size_t>(bytes.size()) > max_clipboard_bytes) return std::nullopt;
    std::string text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // The text ends at its first NUL, as a C string would: "ab", NUL, "cd" gives "ab". Text that
    // starts with a NUL becomes empty and counts as none.
    if (const auto nul = text.find('\0'); nul != std::string::npos) text.erase(nul);
    if (text.empty()) return std::nullopt;
    return text;
}

std::optional<std::vector<std::uint8_t>> clipboard_dib() {
    const QMimeData* m = offered();
    if (!m) return std::nullopt;
    // A BMP comes first because its bytes can be passed on undecoded, keeping their own depth and
    // palette; the other sources are all repacked at 32 bits.
    if (const char* t = first_offered(m, bmp_types)) {
        // A BMP file is its file header and a packed DIB.
        const QByteArray file = m->data(QString::fromLatin1(t));
        constexpr qsizetype file_header = 14;
        // The size must exceed the header, so the part cut out is not empty. Data without the "BM"
        // mark is handed on whole, as a DIB that has no file header.
        if (file.size() > file_header && file.startsWith("BM")) return bytes_of(file.mid(file_header));
        return bytes_of(file);
    }
    // Formats are tried in the order offered and the first that decodes wins; one that is empty,
    // too large or undecodable is passed over, not treated as a failure.
    for (const QString& f : m->formats()) {
        if (!is_bitmap_type(f)) continue;
        const QByteArray encoded = m->data(f);
        if (encoded.isEmpty() || static_cast<std::size_t>(encoded.size()) > max_clipboard_bytes) continue;
        std::vector<std::uint8_t> dib = pack_image(QImage::fromData(encoded));
        if (!dib.empty()) return dib;
    }
    // The last resort is the picture as the toolkit itself hands it over, when no listed format
    // could be decoded.
    if (m->hasImage()) {
        std::vector<std::uint8_t> dib = pack_image(qvariant_cast<QImage>(m->imageData()));
        if (!dib.empty()) return dib;
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> clipboard_emf() { return first_of(emf_types); }
std::optional<std::vector<std::uint8_t>> clipboard_wmf() { return first_of(wmf_types); }

// Takes pixels with the top row first and no gaps between rows. An empty result means a side is
// not positive, the picture is over the cap, or pixels is too short; surplus pixels are ignored.
std::vector<std::uint8_t> pack_dib32(std::int32_t width, std::int32_t height, std::span<const std::uint32_t> pixels) {
    if (width <= 0 || height <= 0) return {};
    const std::size_t w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    if (w * h > max_clipboard_pixels || pixels.size() < w * h) return {};
    constexpr std::size_t header = 40;
    // The zero fill also sets the header fields not written below, among them the compression
    // field, where 0 means uncompressed.
    std::vector<std::uint8_t> dib(header + w * h * 4, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        // Shifting the bytes out fixes the order as low byte first on any machine: 0x01020304 is
        // stored as 04 03 02 01.
        for (int i = 0; i < 4; ++i) dib[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    put32(0, header);
    put32(4, static_cast<std::uint32_t>(width));
    put32(8, static_cast<std::uint32_t>(height));  // positive: bottom row first
    dib[12] = 1;                                     // planes
    dib[14] = 32;                                    // bits per pixel
    put32(20, static_cast<std::uint32_t>(w * h * 4));
    // Rows are flipped here. In a 2 by 2 picture, the top right pixel (x 1, y 0) goes to 40 + ((2
    // - 1 - 0) * 2 + 1) * 4 = 52, the last four of 56 bytes, and the bottom left one to 40. Rows
    // of 4-byte pixels need no padding to meet the DIB's 4-byte row alignment.
    for (std::size_t y = 0; y < h; ++y)
        for (std::size_t x = 0; x < w; ++x) put32(header + ((h - 1 - y) * w + x) * 4, pixels[y * w + x]);
    return dib;
}

}  // namespace mdr::gui
