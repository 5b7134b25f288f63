// Device-independent bitmaps read and written by our own code, every length and count checked
// against the bytes given before it is used.
#include "platform/pictkit/bmp.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <optional>

namespace mdr::pictkit {

namespace {

// The compression codes read_header accepts. write_dib emits just two of them, bi_rgb and
// bi_bitfields.
constexpr std::uint32_t bi_rgb = 0, bi_rle8 = 1, bi_rle4 = 2, bi_bitfields = 3, bi_alphabitfields = 6;
// Pixels are held as 0xAARRGGBB, so OR-ing this in sets alpha to 255 and leaves the colour bits
// alone.
constexpr std::uint32_t opaque = 0xFF000000u;

[[noreturn]] void damaged() { raise_picture_error(damaged_picture_error); }

// Reads least significant byte first; a field reaching past the end of b raises the damaged error
// instead of being read.
std::uint32_t u16(std::span<const std::uint8_t> b, std::size_t at) {
    if (at + 2 > b.size()) damaged();
    return b[at] | (b[at + 1] << 8);
}
// The top byte is widened to unsigned before its shift, because a byte of 0x80 or more shifted by
// 24 as an int would reach the sign bit.
std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at) {
    if (at + 4 > b.size()) damaged();
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// One channel of a bit-field pixel scaled to 0..255; a missing mask gives none.
struct channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint64_t top = 0;  // the largest value under the mask

    explicit channel(std::uint32_t m) : mask(m) {
        if (m == 0) return;
        // Mask 0x7C00 gives shift 10 and top 31, so a field value of 16 becomes 16 * 255 / 31 =
        // 131, the fraction being dropped.
        shift = std::countr_zero(m);
        top = (std::uint64_t{m} >> shift);
    }
    std::uint32_t operator()(std::uint32_t v) const {
        // A zero mask leaves top at 0, so this return also keeps the division below from dividing
        // by zero.
        if (mask == 0) return 0;
        return static_cast<std::uint32_t>(((v & mask) >> shift) * 255 / top);
    }
};

// Once read_header returns one, width is positive, height is not zero and bits suits the
// compression. The decoders build their index arithmetic on that without checking again.
struct dib_header {
    std::int64_t width = 0;
    std::int64_t height = 0;  // negative for top-down rows
    std::uint32_t bits = 0;
    std::uint32_t compression = bi_rgb;
    std::uint32_t colours_used = 0;
    std::size_t header_size = 0;
    bool core = false;  // the 12-byte header, with 3-byte colour table entries
    std::array<std::uint32_t, 4> masks{};  // red, green, blue, alpha
    bool has_masks = false;
    // read_packed adds this to header_size to find the colour table; it stays 0 when the masks lie
    // inside the header.
    std::size_t masks_after_header = 0;  // bytes of masks that follow a 40-byte header
};

dib_header read_header(std::span<const std::uint8_t> b) {
    dib_header h;
    h.header_size = u32(b, 0);
    if (h.header_size == 12) {
        h.core = true;
        h.width = u16(b, 4);
        // The cast brings back the sign, so a 12-byte header can also ask for top-down rows.
        h.height = static_cast<std::int16_t>(u16(b, 6));
        h.bits = u16(b, 10);
    } else if (h.header_size >= 40 && h.header_size <= 124) {
        if (b.size() < h.header_size) damaged();
        h.width = static_cast<std::int32_t>(u32(b, 4));
        h.height = static_cast<std::int32_t>(u32(b, 8));
        h.bits = u16(b, 14);
        h.compression = u32(b, 16);
        h.colours_used = u32(b, 32);
        if (h.compression == bi_bitfields || h.compression == bi_alphabitfields) {
            h.has_masks = true;
            const std::size_t mask_count = h.compression == bi_alphabitfields ? 4 : 3;
            // Masks start at byte 40 either way. Three need a header of 52 bytes and four one of
            // 56 to lie inside it; a 40-byte header has them just after it, where they push the
            // colour table back. Sizes in between are refused.
            if (h.header_size >= 40 + 4 * mask_count) {
                for (std::size_t i = 0; i < mask_count; ++i) h.masks[i] = u32(b, 40 + 4 * i);
            } else if (h.header_size == 40) {
                h.masks_after_header = 4 * mask_count;
                for (std::size_t i = 0; i < mask_count; ++i) h.masks[i] = u32(b, 40 + 4 * i);
            } else {
                damaged();
            }
            // Plain bit fields count three masks, but a header of 56 bytes or more has room for a
            // fourth, for alpha. If it is zero, decode_rows makes the pixels opaque.
            if (h.compression == bi_bitfields && h.header_size >= 56) h.masks[3] = u32(b, 52);
        }
    } else {
        damaged();
    }
    if (h.width <= 0 || h.height == 0) damaged();
    // The size is checked here, before read_packed allocates the pixels, so a header alone cannot
    // ask for an oversized buffer.
    check_picture_size(h.width, std::llabs(h.height));
    switch (h.compression) {
    case bi_rgb:
        if (h.bits != 1 && h.bits != 4 && h.bits != 8 && h.bits != 16 && h.bits != 24 && h.bits != 32) damaged();
        break;
    case bi_rle8:
        // Run-length data must be bottom-up, since decode_rle counts its rows from the bottom of
        // the picture.
        if (h.bits != 8 || h.height < 0) damaged();
        break;
    case bi_rle4:
        if (h.bits != 4 || h.height < 0) damaged();
        break;
    case bi_bitfields:
    case bi_alphabitfields:
        if (h.bits != 16 && h.bits != 32) damaged();
        break;
    default:
        damaged();
    }
    // The bi_rgb case above lets 32 bits through, so the 12-byte header needs this separate test.
    if (h.core && h.bits > 24) damaged();
    return h;
}

// The colour table's entries actually present; a count the data cannot hold is refused.
std::vector<std::uint32_t> read_colours(const dib_header& h, std::span<const std::uint8_t> table, std::size_t count) {
    const std::size_t entry = h.core ? 3 : 4;
    // Dividing the table's size, rather than multiplying count, keeps a huge count from wrapping
    // round and passing.
    if (count > table.size() / entry) damaged();
    std::vector<std::uint32_t> colours(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* e = table.data() + i * entry;
        // Entries are stored blue, green, red. The fourth byte of a 4-byte entry is ignored and
        // alpha is set to 255.
        colours[i] = opaque | (e[2] << 16) | (e[1] << 8) | e[0];
    }
    return colours;
}

std::size_t colour_count(const dib_header& h) {
    // Above 8 bits the pixels hold their own colours, but a longer header may still name a table;
    // its length is needed to step over it when no row offset is given.
    if (h.bits > 8) return h.core ? 0 : h.colours_used;
    const std::size_t full = std::size_t{1} << h.bits;
    // A count of zero means the full table, 16 entries for 4 bits. The 12-byte header has no count
    // field, so it gets the full table too.
    return h.colours_used == 0 || h.core ? full : h.colours_used;
}

void decode_rows(const dib_header& h, std::span<const std::uint32_t> colours, std::span<const std::uint8_t> data,
                 picture& pic) {
    const std::size_t w = static_cast<std::size_t>(h.width);
    const std::size_t rows = static_cast<std::size_t>(pic.height);
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32
    // * 4 = 16 bytes. Two such rows need 16 + 15 = 31 bytes of data.
    const std::size_t stride = (w * h.bits + 31) / 32 * 4;
    // The last row need not carry its padding; some writers leave it off.
    if (data.size() < stride * (rows - 1) + (w * h.bits + 7) / 8) damaged();
    // Without masks, 16-bit pixels are read as 5 bits each of red, green and blue, with the top
    // bit unused.
    std::array<channel, 4> field{channel(0), channel(0), channel(0), channel(0)};
    if (h.has_masks)
        for (int i = 0; i < 4; ++i) field[i] = channel(h.masks[i]);
    else if (h.bits == 16)
        field = {channel(0x7C00), channel(0x03E0), channel(0x001F), channel(0)};
    bool any_alpha = false;
    // An index past the end of a short table gives opaque black instead of reading outside it.
    auto palette = [&](std::size_t i) { return i < colours.size() ? colours[i] : opaque; };
    for (std::size_t r = 0; r < rows; ++r) {
        const std::uint8_t* line = data.data() + r * stride;
        // The picture keeps its top row first, so the first stored row of a bottom-up bitmap goes
        // to the last row.
        const std::size_t y = h.height > 0 ? rows - 1 - r : r;
        std::uint32_t* out = pic.pixels.data() + y * w;
        for (std::size_t x = 0; x < w; ++x) {
            std::uint32_t v = 0;
            switch (h.bits) {
            // The leftmost pixel is in the highest bit: x = 0 shifts by 7 and x = 7 by 0.
            case 1: v = palette((line[x / 8] >> (7 - x % 8)) & 1); break;
            case 4: v = palette((line[x / 2] >> (x % 2 ? 0 : 4)) & 15); break;
            case 8: v = palette(line[x]); break;
            case 24: v = opaque | (line[3 * x + 2] << 16) | (line[3 * x + 1] << 8) | line[3 * x]; break;
            case 16:
            case 32: {
                const std::uint8_t* p = line + x * (h.bits / 8);
                const std::uint32_t raw = h.bits == 16
                    ? std::uint32_t(p[0] | (p[1] << 8))
                    : p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24);
                if (!h.has_masks && h.bits == 32) {
                    v = raw;
                    // Remembers whether a fourth byte was ever nonzero, which settles after the
                    // loop whether those bytes are alpha.
                    any_alpha = any_alpha || (raw >> 24) != 0;
                } else {
                    const std::uint32_t a = field[3].mask ? field[3](raw) : 255;
                    v = (a << 24) | (field[0](raw) << 16) | (field[1](raw) << 8) | field[2](raw);
                }
                break;
            }
            }
            out[x] = v;
        }
    }
    // A 32-bit bitmap without masks whose fourth bytes are all zero does not use them.
    if (!h.has_masks && h.bits == 32 && !any_alpha)
        for (std::uint32_t& p : pic.pixels) p |= opaque;
}

// Run-length rows, bottom-up: pixels the runs leave untouched keep colour 0.
void decode_rle(const dib_header& h, std::span<const std::uint32_t> colours, std::span<const std::uint8_t> data,
                picture& pic) {
    const bool four = h.compression == bi_rle4;
    const std::int64_t w = pic.width, rows = pic.height;
    auto palette = [&](std::size_t i) { return i < colours.size() ? colours[i] : opaque; };
    // Filled beforehand because end-of-line, end-of-bitmap and move codes, or data that stops
    // early, can skip pixels.
    std::fill(pic.pixels.begin(), pic.pixels.end(), palette(0));
    std::int64_t x = 0, row = 0;
    auto put = [&](std::size_t index) {
        // Pixels outside the picture are dropped, but x still moves on, so a literal run wider
        // than the row keeps its place in the data.
        if (x < w && row < rows) pic.pixels[static_cast<std::size_t>((rows - 1 - row) * w + x)] = palette(index);
        ++x;
    };
    std::size_t at = 0;
    // Data that ends without an end-of-bitmap code is accepted and what was drawn is kept; only a
    // move or literal run cut short raises an error.
    while (at + 2 <= data.size() && row < rows) {
        const std::uint8_t count = data[at], value = data[at + 1];
        at += 2;
        if (count > 0) {
            // Only the part of a run inside the row is drawn. With w = 10, x = 8 and a count of 5,
            // n is 2 and the remaining 3 are added to x afterwards.
            const std::int64_t n = std::min<std::int64_t>(count, std::max<std::int64_t>(0, w - x));
            // In the 4-bit form one byte holds two colours used in turn, high half first: 0x12
            // with a count of 3 draws 1, 2, 1.
            for (std::int64_t i = 0; i < n; ++i) put(four ? (i % 2 ? value & 15 : value >> 4) : value);
            x += count - n;
            continue;
        }
        if (value == 0) {
            x = 0;
            ++row;
        } else if (value == 1) {
            return;
        } else if (value == 2) {
            if (at + 2 > data.size()) damaged();
            // A move goes right and up the picture by unsigned amounts, so it cannot go back; put
            // and the loop's test deal with a position outside.
            x += data[at];
            row += data[at + 1];
            at += 2;
        } else {
            // Literal pixels, padded to an even number of bytes. In the 4-bit form, 5 pixels take
            // (5 + 1) / 2 = 3 bytes and at moves on by 4.
            const std::size_t bytes = four ? (value + 1) / 2 : value;
            if (at + bytes > data.size()) damaged();
            for (std::size_t i = 0; i < value; ++i)
                put(four ? (i % 2 ? data[at + i / 2] & 15 : data[at + i / 2] >> 4) : data[at + i]);
            at += (bytes + 1) / 2 * 2;
        }
    }
}

// Decodes the DIB whose header starts bytes; pixels is where the rows begin when the file
// header names it, else they follow the colour table.
picture read_packed(std::span<const std::uint8_t> bytes, std::optional<std::size_t> pixels_at) {
    const dib_header h = read_header(bytes);
    const std::size_t table_at = h.header_size + h.masks_after_header;
    if (table_at > bytes.size()) damaged();
    const std::size_t count = colour_count(h);
    const std::size_t entry = h.core ? 3 : 4;
    std::size_t rows_at = 0;
    std::span<const std::uint8_t> table;
    if (pixels_at) {
        // Rows may not start inside the header or its masks; this also keeps the subtraction below
        // from wrapping.
        if (*pixels_at < table_at || *pixels_at > bytes.size()) damaged();
        rows_at = *pixels_at;
        table = bytes.subspan(table_at, rows_at - table_at);
    } else {
        // With no offset to go by, the rows' place depends on the whole table, so a table that
        // does not fit is refused here, not shortened.
        if (count > (bytes.size() - table_at) / entry) damaged();
        rows_at = table_at + count * entry;
        table = bytes.subspan(table_at, count * entry);
    }
    // Only a palette bitmap needs its table; a short one leaves the missing colours black.
    const std::vector<std::uint32_t> colours =
        h.bits <= 8 ? read_colours(h, table, std::min(count, std::min<std::size_t>(256, table.size() / entry)))
                    : std::vector<std::uint32_t>{};
    picture pic;
    pic.width = static_cast<int>(h.width);
    pic.height = static_cast<int>(std::llabs(h.height));
    pic.pixels.assign(static_cast<std::size_t>(pic.width) * pic.height, 0);
    const std::span<const std::uint8_t> data = bytes.subspan(rows_at);
    if (h.compression == bi_rle4 || h.compression == bi_rle8)
        decode_rle(h, colours, data, pic);
    else
        decode_rows(h, colours, data, pic);
    return pic;
}

void put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
}
void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = (v >> (8 * i)) & 0xFF;
}

}  // namespace

picture read_dib(std::span<const std::uint8_t> bytes) { return read_packed(bytes, std::nullopt); }

picture read_bmp(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 14 || bytes[0] != 'B' || bytes[1] != 'M') damaged();
    // The offset counts from the start of the file, while read_packed counts from the DIB, hence
    // the 14 taken off below.
    const std::uint32_t offset = u32(bytes, 10);
    const std::span<const std::uint8_t> dib = bytes.subspan(14);
    // Some writers leave the offset zero; the rows then follow the colour table.
    if (offset == 0) return read_dib(dib);
    if (offset < 14) damaged();
    return read_packed(dib, offset - 14);
}

std::vector<std::uint8_t> write_dib(const picture& pic) {
    if (pic.width <= 0 || pic.height <= 0 || pic.pixels.size() != std::size_t(pic.width) * pic.height) damaged();
    check_picture_size(pic.width, pic.height);
    const bool all_opaque =
        std::all_of(pic.pixels.begin(), pic.pixels.end(), [](std::uint32_t p) { return (p >> 24) == 0xFF; });
    const std::size_t w = pic.width, rows = pic.height;
    const std::uint32_t bits = all_opaque ? 24 : 32;
    const std::size_t header = all_opaque ? 40 : 124;
    const std::size_t stride = (w * bits + 31) / 32 * 4;
    // Starting from zeros leaves the row padding and the header fields not set below at zero.
    std::vector<std::uint8_t> b(header + stride * rows, 0);
    put32(b, 0, header);
    put32(b, 4, pic.width);
    put32(b, 8, pic.height);
    put16(b, 12, 1);
    put16(b, 14, bits);
    put32(b, 16, all_opaque ? bi_rgb : bi_bitfields);
    put32(b, 20, stride * rows);
    put32(b, 24, 2835);  // 72 dots per inch
    put32(b, 28, 2835);
    if (!all_opaque) {
        put32(b, 40, 0x00FF0000);
        put32(b, 44, 0x0000FF00);
        put32(b, 48, 0x000000FF);
        put32(b, 52, 0xFF000000);
        put32(b, 56, 0x73524742);  // the sRGB colour space
    }
    for (std::size_t r = 0; r < rows; ++r) {
        std::uint8_t* line = b.data() + header + r * stride;
        // Rows are written bottom-up, matching the positive height in the header.
        const std::uint32_t* in = pic.pixels.data() + (rows - 1 - r) * w;
        for (std::size_t x = 0; x < w; ++x) {
            const std::uint32_t p = in[x];
            if (bits == 24) {
                line[3 * x] = p & 0xFF;
                line[3 * x + 1] = (p >> 8) & 0xFF;
                line[3 * x + 2] = (p >> 16) & 0xFF;
            } else {
                for (int i = 0; i < 4; ++i) line[4 * x + i] = (p >> (8 * i)) & 0xFF;
            }
        }
    }
    return b;
}

std::vector<std::uint8_t> write_bmp(const picture& pic) {
    std::vector<std::uint8_t> dib = write_dib(pic);
    std::vector<std::uint8_t> b(14, 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, static_cast<std::uint32_t>(14 + dib.size()));
    // The DIB's first field is its own header size, so the rows start at 14 + 40 = 54 or 14 + 124
    // = 138.
    put32(b, 10, 14 + u32(dib, 0));
    b.insert(b.end(), dib.begin(), dib.end());
    return b;
}

}  // namespace mdr::pictkit
