// The picture kit: our bitmap reader and writer over every depth and compression, refusal of
// damaged and oversized pictures from their headers, the other formats through their coders,
// and the pixel steps with exact results.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/pictkit/bmp.h"
#include "platform/pictkit/pictkit.h"
#include "support/slurp.h"
#include "support/temp_folder.h"

namespace mdr::pictkit {
namespace {

using bytes = std::vector<std::uint8_t>;

// Appends the low 16 bits, lowest byte first, so 0x1234 becomes 34 12; higher bits of the argument
// are dropped.
void le16(bytes& b, std::uint32_t v) {
    for (int i = 0; i < 2; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}
// Bitmap headers hold signed heights, and callers pass them here as unsigned: -2 arrives as
// 0xFFFFFFFE and is stored as FE FF FF FF, its two's complement form.
void le32(bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}
void append(bytes& b, const bytes& more) { b.insert(b.end(), more.begin(), more.end()); }

// A packed DIB: a header of size header_size (40 to 124), extra bytes (masks, colour table),
// then the rows as given; bmp_file wraps it with the rows at rows_at, or 0 for no offset.
bytes dib(std::int32_t w, std::int32_t h, int bits, int compression, const bytes& extra, const bytes& rows,
          std::uint32_t colours_used = 0, std::uint32_t header_size = 40, const bytes& header_tail = {}) {
    bytes b;
    le32(b, header_size);
    le32(b, w);
    le32(b, h);
    le16(b, 1);
    le16(b, bits);
    le32(b, compression);
    // The image size counts only the rows given here. A caller that passes none and appends its
    // own afterwards leaves 0 in this field.
    le32(b, rows.size());
    le32(b, 2835);
    le32(b, 2835);
    le32(b, colours_used);
    le32(b, 0);
    append(b, header_tail);
    // The fields above fill exactly 40 bytes, so a tail starts at offset 40 and zeros fill the
    // header up to the size it claims. That keeps even the unknown size of 200 a whole header, so
    // what a reader can object to is the size itself and not missing bytes.
    b.resize(header_size, 0);
    // Whatever follows the header goes here, before the rows: the colour masks of compression 3,
    // or a colour table of four bytes an entry.
    append(b, extra);
    append(b, rows);
    return b;
}

bytes bmp_file(const bytes& packed, std::uint32_t rows_at) {
    bytes b{'B', 'M'};
    // The file header is 14 bytes: the two letters and three 32-bit fields. The file length
    // therefore adds 14 to the packed picture, and so does the row offset below, which counts from
    // the start of the file while rows_at counts from the start of the DIB.
    le32(b, 14 + packed.size());
    le32(b, 0);
    le32(b, rows_at ? 14 + rows_at : 0);  // zero: the rows follow the table
    append(b, packed);
    return b;
}

// Colour table entries blue, red, green, white (bytes B, G, R, 0).
const bytes palette4 = {255, 0, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 255, 255, 0};
// Pixels are 0xAARRGGBB. The names follow the order of palette4, so index 0 reads as blue and 3 as
// white, opaque although the table's fourth bytes are 0.
constexpr std::uint32_t blue = 0xFF0000FF, red = 0xFFFF0000, green = 0xFF00FF00, white = 0xFFFFFFFF;

// Pixels run left to right, top row first, whatever order the file stores. The count is not
// checked against w times h, so a wrong list shows only as a failed comparison.
picture pic(int w, int h, std::vector<std::uint32_t> px) { return picture{w, h, std::move(px)}; }

struct dib_case {
    const char* name;
    bytes packed;
    picture expected;
};

std::vector<dib_case> dib_cases() {
    bytes core;  // 12-byte header, 3-byte colour table entries
    le32(core, 12);
    le16(core, 1);
    le16(core, 1);
    le16(core, 1);
    le16(core, 8);
    bytes table(256 * 3, 0);  // always the full table, 3 bytes an entry: entry 1 blue
    table[3] = 255;
    append(core, table);
    // One pixel of index 1, then three bytes of padding, since rows are filled up to a multiple of
    // four bytes.
    append(core, {1, 0, 0, 0});
    // Five bits of red, six of green, five of blue. A full field must widen to 255 whatever its
    // size: the stored bytes E0 07 make 0x07E0, all six green bits, and read as 0xFF00FF00.
    bytes masks565;
    le32(masks565, 0xF800);
    le32(masks565, 0x07E0);
    le32(masks565, 0x001F);
    bytes v5_masks;  // red, green, blue, alpha masks inside a 124-byte header
    le32(v5_masks, 0x00FF0000);
    le32(v5_masks, 0x0000FF00);
    le32(v5_masks, 0x000000FF);
    le32(v5_masks, 0xFF000000);
    // In the 1-bit case the first stored row is 0x80, bits 1 0, so the bottom row is red, blue;
    // 0x40 makes the top row blue, red. At 32 bits without masks the fourth bytes count as alpha
    // once one of them is not zero: all zero gives opaque pixels, while 0x80 beside 0 keeps both
    // values. The delta 0, 2, 1, 1 moves one right and one up, so the single white pixel lands in
    // the middle of the top row. An RLE4 run of three with 0x12 alternates 1, 2, 1.
    return {
        // Rows are stored bottom row first unless the height is negative.
        {"1 bit", dib(2, 2, 1, 0, palette4, {0x80, 0, 0, 0, 0x40, 0, 0, 0}, 4), pic(2, 2, {blue, red, red, blue})},
        {"4 bits", dib(2, 2, 4, 0, palette4, {0x10, 0, 0, 0, 0x23, 0, 0, 0}, 4), pic(2, 2, {green, white, red, blue})},
        {"8 bits, index past the table is black",
         dib(3, 2, 8, 0, palette4, {3, 2, 9, 0, 0, 1, 2, 0}, 4), pic(3, 2, {blue, red, green, white, green, 0xFF000000})},
        {"16 bits 5-5-5", dib(2, 1, 16, 0, {}, {0x00, 0x7C, 0x1F, 0x00}), pic(2, 1, {red, blue})},
        {"16 bits with masks after the header", dib(2, 1, 16, 3, masks565, {0x00, 0xF8, 0xE0, 0x07}),
         pic(2, 1, {red, green})},
        {"24 bits top-down", dib(2, -2, 24, 0, {}, {255, 0, 0, 0, 0, 255, 0, 0, 0, 255, 0, 255, 255, 255, 0, 0}),
         pic(2, 2, {blue, red, green, white})},
        {"32 bits with unused fourth bytes", dib(1, 2, 32, 0, {}, {1, 2, 3, 0, 4, 5, 6, 0}),
         pic(1, 2, {0xFF060504, 0xFF030201})},
        {"32 bits with alpha", dib(2, 1, 32, 0, {}, {1, 2, 3, 0x80, 4, 5, 6, 0}), pic(2, 1, {0x80030201, 0x00060504})},
        {"32 bits with an alpha mask in a 124-byte header",
         dib(1, 1, 32, 3, {}, {0x33, 0x22, 0x11, 0x80}, 0, 124, v5_masks), pic(1, 1, {0x80112233})},
        // Bottom row: a run of three 1s; top row: 2, 0, 1 absolute (padded); then the end. The
        // fourth pixel of each row is never set and keeps colour 0.
        {"RLE8", dib(4, 2, 8, 1, palette4, {3, 1, 0, 0, 0, 3, 2, 0, 1, 0, 0, 1}, 4),
         pic(4, 2, {green, blue, red, blue, red, red, red, blue})},
        {"RLE8 delta", dib(3, 2, 8, 1, palette4, {0, 2, 1, 1, 1, 3, 0, 1}, 4),
         pic(3, 2, {blue, white, blue, blue, blue, blue})},
        {"RLE4 runs and absolute", dib(4, 1, 4, 2, palette4, {3, 0x12, 0, 1}, 4), pic(4, 1, {red, green, red, blue})},
        {"RLE4 absolute", dib(3, 1, 4, 2, palette4, {0, 3, 0x32, 0x10, 0, 1}, 4), pic(3, 1, {white, green, red})},
        {"12-byte header", core, pic(1, 1, {blue})},
    };
}

TEST(pictkit_bmp, reads_every_depth_and_compression_and_writes_them_back) {
    for (const dib_case& c : dib_cases()) {
        SCOPED_TRACE(c.name);
        const picture read = read_dib(c.packed);
        EXPECT_EQ(read, c.expected);
        // The writers are judged through the readers, which the line above has just checked
        // against known pixels. Whole values are compared, so alpha must survive as well, such as
        // the 0x00060504 of the alpha case.
        EXPECT_EQ(read_dib(write_dib(read)), read);
        EXPECT_EQ(read_bmp(write_bmp(read)), read);
    }
}

TEST(pictkit_bmp, file_header_offset_places_the_rows) {
    // A gap between the colour table and the rows, as some writers leave.
    bytes packed = dib(1, 1, 8, 0, palette4, {}, 4);
    // Four bytes of 9 form the gap and the real row follows, at 40 + 16 + 4 = 60, which is the
    // size less 4. A reader that ignored the offset would take index 9, past the table, and give
    // black where red is expected.
    append(packed, {9, 9, 9, 9, 1, 0, 0, 0});
    EXPECT_EQ(read_bmp(bmp_file(packed, packed.size() - 4)), pic(1, 1, {red}));
    // An offset of zero means the rows follow the table.
    const bytes plain = dib(1, 1, 8, 0, palette4, {3, 0, 0, 0}, 4);
    EXPECT_EQ(read_bmp(bmp_file(plain, 0)), pic(1, 1, {white}));
}

// Turns a refusal into its number so that it can be compared in one line; 0 means the call went
// through. Exceptions of other types are not caught and fail the test that made the call.
int error_of(auto&& call) {
    try {
        call();
    } catch (const numbered_error& e) {
        return e.number();
    }
    return 0;
}

TEST(pictkit_bmp, refuses_damaged_and_oversized_headers) {
    // Sixteen bytes are exactly two rows of two 24-bit pixels, each 6 bytes padded to 8. Cutting 5
    // off the 2 x 2 picture leaves its last row short.
    const bytes rows24 = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    bytes truncated = dib(2, 2, 24, 0, {}, rows24);
    truncated.resize(truncated.size() - 5);
    struct refusal {
        const char* name;
        bytes packed;
        int error;
    };
    // The oversized pictures carry these same 16 bytes, far too few for their claims, so getting
    // the size error and not the damage error shows that the size is judged first. 30,000 x 1 is
    // few pixels and tests the limit on a side; 16384 x 16384 has permitted sides and tests the
    // limit on their product.
    const refusal cases[] = {
        {"rows cut short", truncated, damaged_picture_error},
        {"header size unknown", dib(1, 1, 24, 0, {}, rows24, 0, 200), damaged_picture_error},
        {"width zero", dib(0, 1, 24, 0, {}, rows24), damaged_picture_error},
        {"depth 7", dib(1, 1, 7, 0, {}, rows24), damaged_picture_error},
        {"RLE8 at 24 bits", dib(1, 1, 24, 1, {}, rows24), damaged_picture_error},
        {"top-down RLE", dib(1, -1, 8, 1, palette4, {0, 1}, 4), damaged_picture_error},
        {"JPEG inside", dib(1, 1, 24, 4, {}, rows24), damaged_picture_error},
        {"colour table longer than the data", dib(1, 1, 8, 0, palette4, {0, 0, 0, 0}, 1'000'000),
         damaged_picture_error},
        {"RLE absolute run past the data", dib(4, 1, 8, 1, palette4, {0, 4, 1, 1}, 4), damaged_picture_error},
        {"30,000 pixels wide", dib(30000, 1, 24, 0, {}, rows24), picture_too_large_error},
        {"30,000 pixels high, top-down", dib(1, -30000, 24, 0, {}, rows24), picture_too_large_error},
        {"sides allowed, 268 Mpx", dib(16384, 16384, 1, 0, {}, rows24), picture_too_large_error},
        {"header cut short", bytes{40, 0, 0, 0, 1, 0}, damaged_picture_error},
    };
    for (const refusal& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(error_of([&] { read_dib(c.packed); }), c.error);
        // The file form, with a zero row offset, must end in the same error as the bare DIB, so
        // wrapping a picture does not change how it is refused.
        EXPECT_EQ(error_of([&] { read_bmp(bmp_file(c.packed, 0)); }), c.error);
    }
    const bytes good = dib(1, 1, 24, 0, {}, {1, 2, 3, 0});
    // The packed picture is 44 bytes and the file 58, while this offset points to byte 14 + 54 =
    // 68, past the end.
    EXPECT_EQ(error_of([&] { read_bmp(bmp_file(good, good.size() + 10)); }), damaged_picture_error);
    // The offset of 40 is the right one here, so the changed first letter is the only thing left
    // to refuse.
    bytes not_bm = bmp_file(good, 40);
    not_bm[0] = 'X';
    EXPECT_EQ(error_of([&] { read_bmp(not_bm); }), damaged_picture_error);
    EXPECT_EQ(error_of([&] { decode_picture(not_bm, bmp_format); }), damaged_picture_error);
}

TEST(pictkit, format_code_by_extension_of_the_name) {
    struct row {
        const char* name;
        int code;  // 0: the unsupported-format error
    };
    // Only what follows the last dot of the last path part counts, in either case: a dot in a
    // folder name, a name without a dot and a trailing dot give no format. An icon is refused by
    // name although decode_picture reads one when given ico_format.
    const row rows[] = {
        {"a.jpg", jpeg_format}, {"a.JPEG", jpeg_format},  {"a.Jfif", jpeg_format}, {"a.jpe", jpeg_format},
        {"a.png", png_format},  {"a.pcx", pcx_format},    {"/x/a.TIF", tiff_format}, {"a.tiff", tiff_format},
        {"a.bmp", bmp_format},  {"a.gif", gif_format},    {"a.emf", 0},              {"a.ico", 0},
        {"jpg", 0},             {"/x.png/picture", 0},    {"a.png.", 0},             {"a.jpgx", 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        if (r.code)
            EXPECT_EQ(format_code(r.name), r.code);
        else
            EXPECT_EQ(error_of([&] { format_code(r.name); }), unsupported_picture_format_error);
    }
}

// An 8 x 6 picture of a few flat colours, which every format keeps exactly but JPEG.
picture sample() {
    picture p{8, 6, {}};
    // Six opaque colours fit easily in a 256-entry table, so the GIF and PCX coders need not
    // approximate.
    const std::uint32_t colours[] = {red, green, blue, white, 0xFF202020, 0xFF804010};
    // Columns two pixels wide, moved on by one colour each row: row 0 is red, green, blue, white
    // and row 1 starts at green. A swapped row or channel therefore shows in the comparison.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) p.pixels.push_back(colours[(x / 2 + y) % 6]);
    return p;
}

TEST(pictkit, formats_round_trip_through_their_files) {
    testing_support::temp_folder folder("pictkit");
    const picture original = sample();
    for (const char* name : {"a.bmp", "a.PNG", "a.tif", "a.gif", "a.pcx"}) {
        SCOPED_TRACE(name);
        // The path is all that tells save_picture the format, hence the capitals in one of the
        // names.
        save_picture(original, folder.file(name));
        EXPECT_EQ(load_picture(folder.file(name)), original);
    }
    const back_panel_value colour[] = {{jpeg_quality_setting, 95}, {jpeg_colour_setting, 1}, {jpeg_progressive_setting, 0}};
    // The encoder is handed no settings and uses what was last set, which outlives a test. All
    // three are set here so that the result does not depend on the tests that ran before.
    back_panel_set(colour);
    // JPEG keeps a smooth picture close.
    picture smooth{16, 16, {}};
    // Red grows by 16 a column and green by 16 a row, up to 240, so neither spills into the next
    // channel; blue stays at 0x80.
    for (std::uint32_t y = 0; y < 16; ++y)
        for (std::uint32_t x = 0; x < 16; ++x) smooth.pixels.push_back(0xFF000080 | (x * 16) << 16 | (y * 16) << 8);
    save_picture(smooth, folder.file("a.jpg"));
    const picture jpeg = load_picture(folder.file("a.jpg"));
    // Asserted, not just expected, because the loop below uses the loaded picture's pixel count to
    // index the original.
    ASSERT_EQ(jpeg.width, 16);
    ASSERT_EQ(jpeg.height, 16);
    for (std::size_t i = 0; i < jpeg.pixels.size(); ++i)
        for (int c = 0; c < 3; ++c) {
            // Takes blue, green and red in turn; alpha is left out. Each may differ by up to 12 of
            // 255, room for JPEG's rounding at quality 95.
            const int a = (smooth.pixels[i] >> (8 * c)) & 0xFF, b = (jpeg.pixels[i] >> (8 * c)) & 0xFF;
            EXPECT_NEAR(a, b, 12) << "pixel " << i;
        }
}

// Looks for 0xFF followed by the marker byte at any position. Within a JPEG's compressed data 0xFF
// is followed by 0 or a restart marker, so a frame marker does not turn up there by chance.
bool has_marker(const bytes& b, std::uint8_t marker) {
    for (std::size_t i = 0; i + 1 < b.size(); ++i)
        if (b[i] == 0xFF && b[i + 1] == marker) return true;
    return false;
}

TEST(pictkit, back_panel_sets_jpeg_quality_colour_and_progressive) {
    const back_panel_value grey_progressive[] = {{jpeg_quality_setting, 100}, {jpeg_colour_setting, 0},
                                                 {jpeg_progressive_setting, 1}};
    back_panel_set(grey_progressive);
    const bytes best = encode_picture(sample(), jpeg_format);
    EXPECT_TRUE(has_marker(best, 0xC2));  // a progressive frame
    const picture grey = decode_picture(best, jpeg_format);
    // Equal red, green and blue in every pixel show that the colour was dropped, since the sample
    // has strong colours.
    for (std::uint32_t p : grey.pixels) EXPECT_TRUE(((p >> 16) & 0xFF) == (p & 0xFF) && ((p >> 8) & 0xFF) == (p & 0xFF));

    const back_panel_value worst[] = {{jpeg_quality_setting, 1}, {jpeg_progressive_setting, 0}};
    back_panel_set(worst);
    const bytes small = encode_picture(sample(), jpeg_format);
    EXPECT_FALSE(has_marker(small, 0xC2));
    EXPECT_LT(small.size(), best.size());

    // A bad value anywhere changes none of the settings.
    const back_panel_value bad[] = {{jpeg_quality_setting, 100}, {jpeg_colour_setting, 2}};
    // The valid quality comes before the invalid colour value on purpose: a setter that stored
    // values as it checked them would already have moved the quality to 100, and the next encoding
    // would no longer match the bytes made at quality 1.
    EXPECT_EQ(error_of([&] { back_panel_set(bad); }), picture_step_value_error);
    EXPECT_EQ(encode_picture(sample(), jpeg_format), small);
    // Quality is accepted at 1 and 100 above and refused one step beyond each end. Every pair is
    // sent alone, so no other value can be the cause.
    for (back_panel_value v : {back_panel_value{jpeg_quality_setting, 0}, back_panel_value{jpeg_quality_setting, 101},
                               back_panel_value{3, 1}})
        EXPECT_EQ(error_of([&] { back_panel_set(std::span(&v, 1)); }), picture_step_value_error);
}

// The CRC-32 that PNG chunks carry, one bit at a time. Subtracting the low bit from zero gives a
// mask of all ones or all zeros, so the polynomial is applied only when that bit is set. No bytes
// from the starting point on gives 0.
std::uint32_t crc32(const bytes& b, std::size_t from) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = from; i < b.size(); ++i) {
        crc ^= b[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// PNG numbers go highest byte first, the reverse of le32: 30000 is 00 00 75 30.
void be32(bytes& b, std::uint32_t v) {
    for (int i = 3; i >= 0; --i) b.push_back((v >> (8 * i)) & 0xFF);
}

TEST(pictkit, refuses_from_the_header_and_by_the_named_format) {
    // A PNG whose header claims 30,000 x 10 pixels and holds none.
    bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The length counts the data alone: two 4-byte sides and the five bytes after them make 13.
    // The checksum covers the type and the data but not the length, which is why the chunk is
    // built apart.
    be32(png, 13);
    bytes chunk = {'I', 'H', 'D', 'R'};
    be32(chunk, 30000);
    be32(chunk, 10);
    append(chunk, {8, 6, 0, 0, 0});
    append(png, chunk);
    // The checksum has to be right, or the picture could be refused as damaged before its size is
    // looked at.
    be32(png, crc32(chunk, 0));
    be32(png, 0);  // an empty data chunk, where the reader stops looking at the header
    append(png, {'I', 'D', 'A', 'T'});
    be32(png, crc32({'I', 'D', 'A', 'T'}, 0));
    EXPECT_EQ(error_of([&] { decode_picture(png, png_format); }), picture_too_large_error);

    const bytes real_png = encode_picture(sample(), png_format);
    // A sound PNG under another format's code is damaged, not quietly recognised: the caller's
    // code chooses the coder, not the content.
    EXPECT_EQ(error_of([&] { decode_picture(real_png, jpeg_format); }), damaged_picture_error);
    EXPECT_EQ(error_of([&] { decode_picture(real_png, pcx_format); }), damaged_picture_error);
    // Forty bytes hold the 8-byte signature, the whole 25-byte header chunk and 7 bytes of the
    // next, so the header passes and the cut is met after it.
    EXPECT_EQ(error_of([&] { decode_picture(bytes(real_png.begin(), real_png.begin() + 40), png_format); }),
              damaged_picture_error);
    EXPECT_EQ(error_of([&] { decode_picture(real_png, 9); }), unsupported_picture_format_error);

    // PCX windows over the limits, refused before the library reads a byte: over the
    // program's limits, and over the library's own, which it would take seconds to fill.
    struct pcx_case {
        int right, bottom;  // the window from (0, 0)
        int error;
    };
    // Right and bottom are the last pixels inside the window, so the sides are one larger: 29999
    // and 0 mean 30,000 x 1. 4096 x 4097 and 16384 x 6000 must pass the program's own limits to
    // reach the library's error.
    const pcx_case pcx_cases[] = {
        {29999, 0, picture_too_large_error},
        {4095, 4096, library_picture_too_large_error},
        {16383, 5999, library_picture_too_large_error},
    };
    for (const pcx_case& c : pcx_cases) {
        SCOPED_TRACE(testing::Message() << c.right << " x " << c.bottom);
        // A bare 128-byte header with no picture data. Left and top stay zero, and right and
        // bottom go in at bytes 8 to 11, low byte first.
        bytes pcx(128, 0);
        pcx[0] = 0x0A;
        pcx[8] = c.right & 0xFF;
        pcx[9] = c.right >> 8;
        pcx[10] = c.bottom & 0xFF;
        pcx[11] = c.bottom >> 8;
        EXPECT_EQ(error_of([&] { decode_picture(pcx, pcx_format); }), c.error);
    }
}

// A run may lower the pixel limit (a fuzz target's budget) and raise it again, never past
// the program's own.
TEST(pictkit, a_run_may_lower_the_pixel_limit) {
    // 86 bytes of RLE claiming 4101 x 9731 pixels, legal for the program.
    const bytes huge_rle = {0x42, 0x4d, 0x55, 0xf7, 0, 0, 0, 0, 0, 0, 0x46, 0, 0, 0, 0x28, 0, 0, 0, 0x05, 0x10,
                            0, 0, 0x03, 0x26, 0, 0, 0x01, 0, 0x08, 0, 0x01, 0, 0, 0, 0x10, 0, 0, 0, 0x13, 0x0b,
                            0, 0, 0x13, 0x0b, 0, 0, 0x04, 0xfb, 0, 0, 0, 0x10, 0, 0, 0xff, 0, 0, 0, 0, 0,
                            0xff, 0, 0, 0xff, 0, 0, 0xff, 0xff, 0xff, 0, 0x03, 0x05, 0, 0, 0, 0x03, 0, 0, 0, 0x27,
                            0, 0, 0x02, 0x03, 0, 0x01};
    ASSERT_EQ(huge_rle.size(), 86u);
    // Fails if an earlier test left the limit lowered, since the limit is shared by the whole run.
    EXPECT_EQ(picture_pixel_limit(), max_picture_pixels);
    EXPECT_NO_THROW(check_picture_size(4101, 9731));
    // 1,048,576 pixels, exactly 1024 x 1024, which must still pass, while 1025 x 1024 is over. The
    // 39,906,831 pixels claimed by the RLE file were allowed a moment ago and are now refused.
    set_picture_pixel_limit(1 << 20);
    EXPECT_EQ(error_of([&] { read_bmp(huge_rle); }), picture_too_large_error);
    EXPECT_EQ(error_of([&] { check_picture_size(1025, 1024); }), picture_too_large_error);
    EXPECT_NO_THROW(check_picture_size(1024, 1024));
    // Values outside the range are pulled to its nearest end and not refused: twice the maximum
    // gives the maximum, and 0 gives 1.
    set_picture_pixel_limit(max_picture_pixels * 2);
    EXPECT_EQ(picture_pixel_limit(), max_picture_pixels);
    set_picture_pixel_limit(0);
    EXPECT_EQ(picture_pixel_limit(), 1);
    // Puts the limit back for the tests that follow in the same process. The checks above are
    // expectations, so a failed one still reaches this line.
    set_picture_pixel_limit(max_picture_pixels);
}

TEST(pictkit, refuses_files_over_256_mib_before_reading_them) {
    testing_support::temp_folder folder("pictkit");
    const std::string big = folder.file("big.png");
    const int fd = ::open(big.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    // One byte over the limit. The length is set without writing data, and the file reads as
    // zeros, so a loader that went on to read it would report some other error than its size.
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(max_picture_file_bytes) + 1), 0);  // sparse
    ::close(fd);
    EXPECT_EQ(error_of([&] { load_picture(big); }), picture_file_too_large_error);
    // A failed open keeps the system's error number, added to the base, so a missing file can be
    // told from a file that was refused.
    EXPECT_EQ(error_of([&] { load_picture(folder.file("missing.png")); }), file_error_base + ENOENT);
}

TEST(pictkit, reads_icon_files_when_told) {
    // One 1 x 1 entry: a 32-bit DIB of twice the height, then its AND mask row.
    bytes ico = {0, 0, 1, 0, 1, 0, 1, 1, 0, 0, 1, 0, 32, 0};
    const bytes image = dib(1, 2, 32, 0, {}, {0x30, 0x20, 0x10, 0xFF, 0, 0, 0, 0});
    // With the 14 bytes above, the image's size and position complete the 6-byte file header and
    // the 16-byte entry, so the image starts at 22. Its stated height of 2 counts the colour row
    // and the mask row, yet the picture read is one pixel high.
    le32(ico, image.size());
    le32(ico, 22);
    append(ico, image);
    EXPECT_EQ(decode_picture(ico, ico_format), pic(1, 1, {0xFF102030}));
}

// ---------------------------------------------------------------------------------------------
// Pixel steps

TEST(pictkit_transform, brightness_contrast_and_grey_give_exact_pixels) {
    const picture p = pic(2, 1, {0xFF708090, 0x80F01000});
    struct row {
        const char* name;
        std::vector<transform_step> steps;
        std::vector<std::uint32_t> expected;
    };
    // Brightness 50 adds 128, clamped: 0x70 becomes 0xF0 and 0x80 becomes 0xFF. Contrast scales
    // the distance from 128 and doubles it for every 16: at 16, 0x70 goes from 16 below to 32
    // below, 0x60; at -48 the distance shrinks to an eighth, giving 0x7E. Grey weighs the channels
    // about 30, 59 and 11 percent, so 112, 128, 144 give 125. In the ordered case 0x70 is cut to 0
    // before 128 is added back, so it ends at 0x80. Alpha stays as it was.
    const row rows[] = {
        {"brighter by half", {{brightness_step, 50}}, {0xFFF0FFFF, 0x80FF9080}},
        {"darkest", {{brightness_step, -100}}, {0xFF000000, 0x80000000}},
        {"contrast doubled", {{contrast_step, 16}}, {0xFF6080A0, 0x80FF0000}},
        {"contrast halved", {{contrast_step, -16}}, {0xFF788088, 0x80B84840}},
        {"an eighth of the contrast", {{contrast_step, -48}}, {0xFF7E8082, 0x808E7270}},
        {"grey", {{grey_step, 100}}, {0xFF7D7D7D, 0x80515151}},
        {"in order, clamped between", {{brightness_step, -50}, {brightness_step, 50}}, {0xFF808090, 0x80F08080}},
        {"none", {}, {0xFF708090, 0x80F01000}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(transform(p, r.steps).pixels, r.expected);
    }
    EXPECT_EQ(p.pixels[0], 0xFF708090u) << "the first picture is kept";
}

TEST(pictkit_transform, shadow_lays_the_picture_over_its_faded_copy) {
    picture p{3, 3, {}};
    // Nine greys in steps of 28, from 0 to 224, all different, so a picture laid down at the wrong
    // offset cannot match.
    for (std::uint32_t i = 0; i < 9; ++i) p.pixels.push_back(0xFF000000 | (i * 0x1C1C1C));
    const picture shadow = transform(p, std::vector<transform_step>{{brightness_step, -50}, {grey_step, 100}});
    // The step holds a pointer to p, which must outlive the call. At -1, -1 the top picture loses
    // its first row and column and covers only the upper left 2 x 2; the last row and column show
    // the shadow, kept at 90 percent.
    transform_step over{overlay_step, 0, overlay{-1, -1, &p, 90, 0}};
    const picture out = transform(shadow, std::span(&over, 1));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            SCOPED_TRACE(::testing::Message() << x << "," << y);
            if (x < 2 && y < 2) {
                EXPECT_EQ(out.at(x, y), p.at(x + 1, y + 1));
            } else {
                // The shadow fades toward white: 255 - (255 - c) * 90 %.
                const int c = shadow.at(x, y) & 0xFF;
                // Adding 50 before dividing rounds to the nearest: a black shadow pixel gives 255
                // - 23000 / 100 = 25, and the corner's 96 gives 112.
                const std::uint32_t faded = static_cast<std::uint32_t>(255 - ((255 - c) * 90 + 50) / 100);
                EXPECT_EQ(out.at(x, y), 0xFF000000 | faded * 0x010101);
            }
        }

    // Softness blurs the shadow: a lone bright pixel spreads over its neighbours.
    const picture empty{0, 0, {}};
    // An empty picture covers nothing and 100 percent fades nothing, which leaves the blur alone.
    // The middle 0x5A is 90, and spread over three samples it gives 30, 0x1E, in each pixel, the
    // two at the ends included.
    transform_step soft{overlay_step, 0, overlay{0, 0, &empty, 100, 1}};
    EXPECT_EQ(transform(pic(3, 1, {0xFF000000, 0xFF5A5A5A, 0xFF000000}), std::span(&soft, 1)).pixels,
              (std::vector<std::uint32_t>(3, 0xFF1E1E1E)));
}

TEST(pictkit_transform, refuses_unknown_steps_and_values_out_of_range) {
    const picture p = pic(1, 1, {white});
    // Brightness and contrast are tried one step beyond each end; -100 and -48 are accepted above.
    // The last list starts with a valid step, so a bad value must be found wherever it stands.
    const std::vector<transform_step> bad[] = {
        {{brightness_step, 101}}, {{brightness_step, -101}}, {{contrast_step, 49}}, {{contrast_step, -49}},
        {{grey_step, -1}},        {{3, 0}},                  {{overlay_step, 0, overlay{}}},
        {{brightness_step, 10}, {overlay_step, 0, overlay{0, 0, &p, 101, 0}}},
    };
    for (const auto& steps : bad) EXPECT_EQ(error_of([&] { transform(p, steps); }), picture_step_value_error);
}

}  // namespace
}  // namespace mdr::pictkit
