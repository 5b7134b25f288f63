// The metafile player: header frames, the metafile's window or frame stretched over the target
// rectangle, the drawing records (fills, lines, text, bitmaps, paths), and bad input that is
// skipped or ends the picture without a fault.
#include "platform/metafile/metafile_player.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace mdr::metafile {
namespace {

using bytes = std::vector<std::uint8_t>;
using gui::colour;
using gui::rgb;

// Each constant fills one channel only, so a player that mixed up the red and blue bytes would
// turn one of these into the other and fail an exact comparison.
constexpr colour red = rgb(255, 0, 0);
constexpr colour green = rgb(0, 255, 0);
constexpr colour blue = rgb(0, 0, 255);

// Low byte first. The shift binds tighter than the mask, and a negative value keeps its two's
// complement bits: -20 becomes EC FF.
void put16(bytes& b, int v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>(v >> 8 & 0xFF));
}
// Takes 64 bits so that values past the int range, such as 0x9AC6CDD7 or 0xFFFFFFFF, arrive
// unchanged; only the low 32 bits are written, low byte first.
void put32(bytes& b, std::int64_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i) & 0xFF));
}

// A packed bitmap, 24 bits a pixel, rows bottom first as stored; `rows` top first.
bytes packed_dib(const std::vector<std::vector<colour>>& rows) {
    bytes b;
    // The first row sets the width, so there must be at least one row and all rows must be equally
    // long.
    const int w = static_cast<int>(rows[0].size()), h = static_cast<int>(rows.size());
    // Header size, width, height, one plane, 24 bits. The positive height is what declares the
    // rows to be stored bottom first.
    put32(b, 40); put32(b, w); put32(b, h); put16(b, 1); put16(b, 24);
    // Six zero fields bring the 16 bytes so far up to the 40 the header claims; bad-input cases
    // rely on the width sitting at bytes 4 to 7.
    put32(b, 0); put32(b, 0); put32(b, 0); put32(b, 0); put32(b, 0); put32(b, 0);
    for (int y = h - 1; y >= 0; --y) {
        int n = 0;
        for (const colour c : rows[y]) {
            // Pixels are stored blue, green, red.
            b.push_back(static_cast<std::uint8_t>(gui::blue_of(c)));
            b.push_back(static_cast<std::uint8_t>(gui::green_of(c)));
            b.push_back(static_cast<std::uint8_t>(gui::red_of(c)));
            n += 3;
        }
        // A row must end on a multiple of four bytes: two pixels take 6 bytes and get 2 zeros.
        for (; n % 4; ++n) b.push_back(0);
    }
    return b;
}

// Writes WMF records: each a function and its 16-bit parameters, as the record stores them.
struct wmf_writer {
    bytes body;
    // The size of the object table, written to the header. Records that create an object name no
    // slot; it takes the lowest free one, so the first object made is 0 and the second 1.
    int objects = 8;
    void record(int function, const std::vector<int>& words, const bytes& tail = {}) {
        // WMF counts sizes in 16-bit words: two for the size itself, one for the function, then
        // parameters and tail. A rectangle with its four parameters gives 3 + 4 = 7.
        const std::size_t size_words = 3 + words.size() + (tail.size() + 1) / 2;
        put32(body, static_cast<std::int64_t>(size_words));
        put16(body, function);
        for (const int w : words) put16(body, w);
        body.insert(body.end(), tail.begin(), tail.end());
        // The size above was rounded up to whole words, so an odd tail needs this byte to keep the
        // next record where the size says it starts.
        if (tail.size() % 2) body.push_back(0);
    }
    // With a placeable header of bounding box (l, t, r, b) in `inch` units per inch.
    bytes finish(bool placeable, int l = 0, int t = 0, int r = 0, int bt = 0, int inch = 1440) const {
        // Works on a copy and leaves the body alone, so the same writer can be finished again or
        // measured afterwards.
        bytes out;
        if (placeable) {
            put32(out, 0x9AC6CDD7); put16(out, 0);
            put16(out, l); put16(out, t); put16(out, r); put16(out, bt);
            // Units per inch, a reserved field and a checksum left at zero; the placeable part is
            // 22 bytes long.
            put16(out, inch); put32(out, 0); put16(out, 0);
        }
        put16(out, 1); put16(out, 9); put16(out, 0x300);
        // The whole size in words: the 18-byte header, the records and the 6-byte end record. The
        // placeable part is not counted.
        put32(out, static_cast<std::int64_t>((18 + body.size() + 6) / 2));
        put16(out, objects); put32(out, 0); put16(out, 0);
        out.insert(out.end(), body.begin(), body.end());
        put32(out, 3); put16(out, 0);  // end
        return out;
    }
    // Conveniences for the records the tests use; rectangles as (left, top, right, bottom).
    void solid_brush(colour c) { record(0x02FC, {0, int(c & 0xFFFF), int(c >> 16), 0}); }
    // The width is the x of a point whose y is unused, and the colour is split into low and high
    // word. Style 5 is the null pen, which draws no outline.
    void pen(int style, int width, colour c) { record(0x02FA, {style, width, 0, int(c & 0xFFFF), int(c >> 16)}); }
    void select(int i) { record(0x012D, {i}); }
    // WMF stores these parameters in reverse order: bottom, right, top, left.
    void rectangle(int l, int t, int r, int b) { record(0x041B, {b, r, t, l}); }
};

// Writes EMF records after a header whose frame is (0, 0, fw, fh) hundredths of a millimetre
// on a reference device of one pixel a millimetre.
struct emf_writer {
    bytes body;
    // The handle count for the header. Unlike WMF, creating records name their slot; slot 0
    // belongs to the metafile itself, so the tests start at 1.
    int handles = 8;
    void record(std::uint32_t type, const std::vector<std::int64_t>& fields, const bytes& tail = {}) {
        put32(body, type);
        // EMF counts sizes in bytes: 8 for type and size, 4 a field, and the tail rounded up to a
        // multiple of four. A text record of 17 fields and 4 bytes of text gives 8 + 68 + 4 = 80.
        put32(body, static_cast<std::int64_t>(8 + fields.size() * 4 + (tail.size() + 3) / 4 * 4));
        for (const auto f : fields) put32(body, f);
        body.insert(body.end(), tail.begin(), tail.end());
        while (body.size() % 4) body.push_back(0);
    }
    bytes finish(int fw, int fh, int bounds_right = 0, int bounds_bottom = 0) const {
        bytes out;
        // Record type 1 and its size. The fields up to the device sizes must add up to exactly
        // these 88 bytes, which later tests use as the offset of the first record.
        put32(out, 1); put32(out, 88);
        put32(out, 0); put32(out, 0); put32(out, bounds_right); put32(out, bounds_bottom);
        put32(out, 0); put32(out, 0); put32(out, fw); put32(out, fh);
        put32(out, 0x464D4520); put32(out, 0x10000);
        put32(out, static_cast<std::int64_t>(88 + body.size() + 20)); put32(out, 0);
        put16(out, handles); put16(out, 0);
        put32(out, 0); put32(out, 0); put32(out, 0);
        // Device size in pixels, then in millimetres. Equal numbers make one unit one millimetre,
        // so a frame of 2000 x 1000 hundredths spans 20 x 10 units.
        put32(out, 1000); put32(out, 1000); put32(out, 1000); put32(out, 1000);
        out.insert(out.end(), body.begin(), body.end());
        // The end record closes with its own size repeated, so that it can be found from the back
        // of the file.
        put32(out, 14); put32(out, 20); put32(out, 0); put32(out, 16); put32(out, 20);
        return out;
    }
    void solid_brush(int index, colour c) { record(39, {index, 0, c, 0}); }
    // Takes 64 bits because stock objects are named with the top bit set, as in 0x80000000 | 4,
    // which would not fit a positive int.
    void select(std::int64_t index) { record(37, {index}); }
    void rectangle(int l, int t, int r, int b) { record(43, {l, t, r, b}); }
};


// Right and bottom are exclusive. The count means "drawn on" only because the tests start from a
// white image.
int non_white_in(const gui::draw_context& dc, int l, int t, int r, int b) {
    int n = 0;
    for (int y = t; y < b; ++y)
        for (int x = l; x < r; ++x) n += dc.device_pixel(x, y) != gui::white;
    return n;
}

// ---------------------------------------------------------------- WMF

TEST(metafile_wmf, placeable_header_gives_the_frame_in_hundredths_of_a_millimetre) {
    wmf_writer w;
    const auto info = wmf_info(w.finish(true, 100, 50, 1100, 550, 1000));
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->placeable);
    EXPECT_EQ(info->bounds, (rect{100, 50, 1100, 550}));
    EXPECT_EQ(info->units_per_inch, 1000);
    // 1000 units at 1000 per inch are one inch, 2540 hundredths of a millimetre; the 500 units of
    // height give half of that.
    EXPECT_EQ(info->width, 2540);
    EXPECT_EQ(info->height, 1270);
}

TEST(metafile_wmf, without_placeable_header_the_first_window_is_the_frame) {
    wmf_writer w;
    // The y parameter comes before x here and in the extent.
    w.record(0x020B, {-20, 10});   // window origin (10, -20)
    w.record(0x020C, {300, 400});  // extent 400 x 300
    // A second extent must not replace the first in the reported frame.
    w.record(0x020C, {1, 1});
    const auto info = wmf_info(w.finish(false));
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->placeable);
    EXPECT_EQ(info->bounds, (rect{10, -20, 410, 280}));
    // Without units per inch there is nothing to convert by, so width and height stay in window
    // units.
    EXPECT_EQ(info->width, 400);
    EXPECT_EQ(info->height, 300);
}

TEST(metafile_wmf, the_window_fills_the_target_rectangle) {
    wmf_writer w;
    // Without an outline the filled area is exact, which the pixel count at the end depends on.
    w.pen(5, 0, 0);  // null pen
    w.select(0);
    w.solid_brush(red);
    w.select(1);
    w.rectangle(0, 0, 500, 250);  // the top left quarter of a 1000 x 500 window
    auto dc = gui::draw_context::for_image(120, 70);
    // 1000 x 500 units land on 100 x 50 pixels, a tenth of the size, moved by (10, 10). The
    // rectangle therefore covers x 10 to 59 and y 10 to 34.
    ASSERT_TRUE(play_wmf(w.finish(true, 0, 0, 1000, 500), dc, {10, 10, 110, 60}));
    EXPECT_EQ(dc.device_pixel(10, 10), red);
    EXPECT_EQ(dc.device_pixel(59, 34), red);
    EXPECT_EQ(dc.device_pixel(61, 36), gui::white);
    EXPECT_EQ(dc.device_pixel(9, 9), gui::white);
    // The exact count shows that nothing spilled outside the quarter, which the four sampled
    // pixels alone would not.
    EXPECT_EQ(non_white_in(dc, 0, 0, 120, 70), 50 * 25);
}

TEST(metafile_wmf, records_draw_lines_text_and_keep_the_context_state) {
    wmf_writer w;
    w.record(0x020B, {0, 0});
    w.record(0x020C, {100, 100});
    w.pen(0, 0, blue);
    w.select(0);
    w.record(0x0214, {80, 0});    // move to (0, 80)
    w.record(0x0213, {80, 100});  // line to (100, 80)
    w.record(0x0102, {1});        // transparent
    w.record(0x0209, {0, 0});     // black text
    // The length is the only leading parameter; the text follows, and y and x come after it as
    // low-byte-first words.
    w.record(0x0521, {2}, bytes{'H', 'i', 10, 0, 10, 0});  // at (10, 10)
    auto dc = gui::draw_context::for_image(100, 100);
    // A pen unlike the one the metafile selects, so that the comparison of states fails if the
    // player leaves its own behind.
    dc.set_pen({3, gui::pen_style::dash, green});
    const gui::draw_state before = dc.state();
    ASSERT_TRUE(play_wmf(w.finish(false), dc, {0, 0, 100, 100}));
    EXPECT_EQ(dc.device_pixel(50, 80), blue);
    // The glyph shapes depend on the font, so only some ink near the text position is asked for.
    EXPECT_GT(non_white_in(dc, 10, 10, 40, 40), 5);
    EXPECT_EQ(dc.state(), before);
}

TEST(metafile_wmf, a_stretched_bitmap_keeps_its_colours_in_place) {
    wmf_writer w;
    // Each source pixel becomes 10 units, or 20 device pixels. Sampling at 5 and 35 keeps clear of
    // the seam at 20, where scaling might blend colours.
    w.record(0x020C, {20, 20});
    const bytes dib = packed_dib({{red, green}, {blue, gui::black}});
    // rop, usage, source h, w, y, x, dest h, w, y, x
    w.record(0x0F43, {0x0020, 0x00CC, 0, 2, 2, 0, 0, 20, 20, 0, 0}, dib);
    auto dc = gui::draw_context::for_image(40, 40);
    ASSERT_TRUE(play_wmf(w.finish(false), dc, {0, 0, 40, 40}));
    EXPECT_EQ(dc.device_pixel(5, 5), red);
    EXPECT_EQ(dc.device_pixel(35, 5), green);
    EXPECT_EQ(dc.device_pixel(5, 35), blue);
    EXPECT_EQ(dc.device_pixel(35, 35), gui::black);
}

// ---------------------------------------------------------------- EMF

TEST(metafile_emf, header_gives_bounds_and_frame) {
    emf_writer e;
    const auto info = emf_info(e.finish(2000, 1000, 19, 9));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->bounds, (rect{0, 0, 19, 9}));
    EXPECT_EQ(info->frame, (rect{0, 0, 2000, 1000}));
    EXPECT_EQ(info->device_width, 1000);
    // 100 bytes would be enough for a header, so these are refused for their content and not for
    // their length.
    EXPECT_FALSE(emf_info(bytes(100, 0)));
}

TEST(metafile_emf, the_frame_fills_the_target_and_records_draw) {
    // A frame of 20 x 10 mm on a device of one pixel a millimetre: 20 x 10 units.
    emf_writer e;
    // Fields are slot, style, width as x and y, and colour; style 5 is the null pen.
    e.record(38, {1, 5, 0, 0, 0});  // null pen into slot 1
    e.select(1);
    e.solid_brush(2, green);
    e.select(2);
    e.rectangle(0, 0, 10, 10);
    e.select(0x80000000 | 4);  // black stock brush
    e.record(86, {0, 0, 0, 0, 3}, [] {  // a 16-bit triangle in the right half
        bytes b;
        // At ten pixels a unit the corners fall on (150, 10), (190, 90) and (110, 90). Pixel (115,
        // 20) lies in the bounding box but outside the triangle, so it must stay white.
        for (int v : {15, 1, 19, 9, 11, 9}) put16(b, v);
        return b;
    }());
    auto dc = gui::draw_context::for_image(200, 100);
    ASSERT_TRUE(play_emf(e.finish(2000, 1000), dc, {0, 0, 200, 100}));
    EXPECT_EQ(dc.device_pixel(50, 50), green);
    EXPECT_EQ(dc.device_pixel(99, 99), green);
    EXPECT_EQ(dc.device_pixel(101, 50), gui::white);
    EXPECT_EQ(dc.device_pixel(150, 70), gui::black);
    EXPECT_EQ(dc.device_pixel(115, 20), gui::white);
}

TEST(metafile_emf, a_target_turned_upside_down_turns_the_picture) {
    emf_writer e;
    e.record(38, {1, 5, 0, 0, 0});
    e.select(1);
    e.solid_brush(2, red);
    e.select(2);
    e.rectangle(0, 0, 20, 5);  // the top half
    auto dc = gui::draw_context::for_image(40, 40);
    // The target's top is 40 and its bottom 0, so units 0 to 5 map to device rows 40 down to 20
    // and the red half ends up below.
    ASSERT_TRUE(play_emf(e.finish(2000, 1000), dc, {0, 40, 40, 0}));
    EXPECT_EQ(dc.device_pixel(20, 30), red);
    EXPECT_EQ(dc.device_pixel(20, 10), gui::white);
}

TEST(metafile_emf, text_bitmaps_and_paths) {
    emf_writer e;
    // EXTTEXTOUTW "Ab" at (1, 1): bounds, mode, scales, reference, chars, offset, options,
    // rectangle, offDx; the text follows at offset 76.
    e.record(84, {0, 0, 0, 0, 1, 0, 0, 1, 1, 2, 76, 0, 0, 0, 0, 0, 0}, bytes{'A', 0, 'b', 0});
    // STRETCHDIBITS of a 2 x 1 bitmap into (10, 0, 10, 5).
    const bytes dib = packed_dib({{red, blue}});
    const bytes header(dib.begin(), dib.begin() + 40), bits(dib.begin() + 40, dib.end());
    bytes tail = header;
    tail.insert(tail.end(), bits.begin(), bits.end());
    // The 18 fields end at byte 8 + 72 = 80, where the 40-byte bitmap header starts; the pixel
    // bits follow at 120. The destination covers x 100 to 200 on the device, with red turning to
    // blue at 150.
    e.record(81, {0, 0, 0, 0, 10, 0, 0, 0, 2, 1, 80, 40, 120, std::int64_t(bits.size()), 0, 0x00CC0020, 10, 5}, tail);
    // A filled path: a square at (2, 6)-(6, 9).
    e.record(38, {1, 5, 0, 0, 0});
    e.select(1);
    e.select(0x80000000 | 4);
    e.record(59, {});
    e.record(27, {2, 6});
    e.record(54, {6, 6});
    e.record(54, {6, 9});
    e.record(54, {2, 9});
    // Close the figure, end the path, then fill it: filling works on a finished path, so this
    // order matters.
    e.record(61, {});
    e.record(60, {});
    e.record(62, {0, 0, 0, 0});
    auto dc = gui::draw_context::for_image(200, 100);
    ASSERT_TRUE(play_emf(e.finish(2000, 1000), dc, {0, 0, 200, 100}));
    EXPECT_GT(non_white_in(dc, 10, 10, 60, 50), 10);
    EXPECT_EQ(dc.device_pixel(120, 20), red);
    EXPECT_EQ(dc.device_pixel(180, 20), blue);
    EXPECT_EQ(dc.device_pixel(40, 75), gui::black);
    EXPECT_EQ(dc.device_pixel(70, 75), gui::white);
}

// ---------------------------------------------------------------- Bad input

// A red fill over the whole picture comes last; each case breaks the input before it. The
// cases whose damage ends the picture leave the image white, the others still show red.
struct bad_case {
    const char* name;
    // False where the damaged size leaves no way to find the next record, so the red fill after it
    // cannot be reached.
    bool reaches_the_end;
};

TEST(metafile_bad_input, wmf_lying_records_are_skipped_or_end_the_picture) {
    const auto build = [](const std::function<void(wmf_writer&)>& damage) {
        wmf_writer w;
        // The null pen takes slot 0 and the red brush below is selected as slot 1, so a damage
        // function must not create an object of its own.
        w.pen(5, 0, 0);
        w.select(0);
        damage(w);
        w.solid_brush(red);
        w.record(0x012D, {1});
        w.rectangle(0, 0, 100, 100);
        return w.finish(true, 0, 0, 100, 100);
    };
    const std::vector<std::pair<bad_case, std::function<void(wmf_writer&)>>> cases = {
        {{"polygon count beyond the record", true}, [](wmf_writer& w) { w.record(0x0324, {30000, 1, 2}); }},
        {{"polypolygon counts beyond the record", true}, [](wmf_writer& w) { w.record(0x0538, {2, 60000, 60000, 1, 1}); }},
        {{"select of an object never made", true}, [](wmf_writer& w) { w.record(0x012D, {4000}); }},
        {{"delete beyond the table", true}, [](wmf_writer& w) { w.record(0x01F0, {65535}); }},
        {{"text longer than its record", true}, [](wmf_writer& w) { w.record(0x0521, {5000}, bytes{'a', 'b'}); }},
        {{"bitmap larger than its bits", true}, [](wmf_writer& w) {
             bytes dib = packed_dib({{red}});
             dib[4] = 0xFF; dib[5] = 0x3F;  // width 16,383 without the rows
             w.record(0x0F43, {0x20, 0xCC, 0, 1, 1, 0, 0, 10, 10, 0, 0}, dib);
         }},
        {{"bitmap of too many pixels", true}, [](wmf_writer& w) {
             bytes dib = packed_dib({{red}});
             // The width becomes 0x7FFFF001; at three bytes a pixel, a row size worked out in 32
             // bits would overflow.
             dib[5] = 0xF0; dib[6] = 0xFF; dib[7] = 0x7F;  // width beyond any limit
             w.record(0x0F43, {0x20, 0xCC, 0, 1, 1, 0, 0, 10, 10, 0, 0}, dib);
         }},
        {{"escape and unknown records", true}, [](wmf_writer& w) {
             w.record(0x0626, {15, 4, 1, 2});
             w.record(0x7777, {1, 2, 3});
         }},
        {{"restore without a save", true}, [](wmf_writer& w) { w.record(0x0127, {-5}); }},
        {{"window extent of zero", true}, [](wmf_writer& w) { w.record(0x020C, {0, 0}); }},
        {{"record size past the data", false}, [](wmf_writer& w) {
             // Written straight into the body because record() would work out an honest size.
             put32(w.body, 0x7FFFFFFF); put16(w.body, 0x041B);
         }},
        {{"record size of zero", false}, [](wmf_writer& w) { put32(w.body, 0); put16(w.body, 0x041B); }},
    };
    for (const auto& [c, damage] : cases) {
        SCOPED_TRACE(c.name);
        auto dc = gui::draw_context::for_image(20, 20);
        // Playing reports success even when damage ends the picture early; only the pixel tells
        // the two outcomes apart.
        EXPECT_TRUE(play_wmf(build(damage), dc, {0, 0, 20, 20}));
        EXPECT_EQ(dc.device_pixel(10, 10), c.reaches_the_end ? red : gui::white);
    }
}

TEST(metafile_bad_input, emf_lying_records_are_skipped_or_end_the_picture) {
    const auto build = [](const std::function<void(emf_writer&)>& damage) {
        emf_writer e;
        e.record(38, {1, 5, 0, 0, 0});
        e.select(1);
        damage(e);
        // EMF names the slot, so the red brush is in 2 whatever the damage did before it.
        e.solid_brush(2, red);
        e.select(2);
        e.rectangle(0, 0, 20, 10);
        return e.finish(2000, 1000);
    };
    const std::vector<std::pair<bad_case, std::function<void(emf_writer&)>>> cases = {
        {{"polygon count beyond the record", true}, [](emf_writer& e) { e.record(3, {0, 0, 0, 0, 0x40000000, 1, 1}); }},
        {{"polypolygon counts that do not add up", true}, [](emf_writer& e) { e.record(8, {0, 0, 0, 0, 2, 2, 1, 3, 0, 0, 1, 1}); }},
        {{"polypolygon with a huge ring count", true}, [](emf_writer& e) { e.record(91, {0, 0, 0, 0, 0xFFFFFFFF, 0}); }},
        {{"object index beyond the handles", true}, [](emf_writer& e) {
             e.solid_brush(100000, gui::black);
             e.select(100000);
         }},
        {{"text offset outside the record", true}, [](emf_writer& e) {
             // Count and offset are each near the 32-bit limit, so a bounds check that adds them
             // in 32 bits would wrap around.
             e.record(84, {0, 0, 0, 0, 1, 0, 0, 1, 1, 0x7FFFFFFF, 0x7FFFFFF0, 0, 0, 0, 0, 0, 0});
         }},
        {{"bitmap offsets outside the record", true}, [](emf_writer& e) {
             // 0xFFFFFFF0 + 64 wraps to 48 in 32 bits, which looks like a place inside this
             // 80-byte record; the range check has to hold without wrapping.
             e.record(81, {0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 0x7FFFFFF0, 40, 0xFFFFFFF0, 64, 0, 0xCC0020, 10, 5});
         }},
        {{"world transform that is not finite", true}, [](emf_writer& e) {
             // The bits of a float NaN and of infinity as the two scale factors. If they were
             // taken over, the red rectangle after them would have no usable position.
             e.record(35, {0x7FC00000, 0, 0, 0x7F800000, 0, 0});
         }},
        {{"comment and unknown records", true}, [](emf_writer& e) {
             e.record(70, {4, 0});
             e.record(0x12345, {1});
         }},
        {{"record size past the data", false}, [](emf_writer& e) { put32(e.body, 43); put32(e.body, 0x7FFFFFF8); }},
        {{"record size of zero", false}, [](emf_writer& e) { put32(e.body, 43); put32(e.body, 0); }},
    };
    for (const auto& [c, damage] : cases) {
        SCOPED_TRACE(c.name);
        auto dc = gui::draw_context::for_image(20, 10);
        EXPECT_TRUE(play_emf(build(damage), dc, {0, 0, 20, 10}));
        EXPECT_EQ(dc.device_pixel(10, 5), c.reaches_the_end ? red : gui::white);
    }
}

TEST(metafile_bad_input, every_truncation_and_a_broken_header_play_without_fault) {
    wmf_writer w;
    w.solid_brush(red);
    w.select(0);
    w.record(0x0324, {3, 0, 0, 10, 0, 5, 10});
    w.record(0x0F43, {0x20, 0xCC, 0, 1, 1, 0, 0, 10, 10, 0, 0}, packed_dib({{red, blue}}));
    const bytes wmf = w.finish(true, 0, 0, 10, 10);
    emf_writer e;
    e.rectangle(0, 0, 5, 5);
    e.record(84, {0, 0, 0, 0, 1, 0, 0, 1, 1, 2, 76, 0, 0, 0, 0, 0, 0}, bytes{'A', 0, 'b', 0});
    const bytes emf = e.finish(1000, 1000);
    // One image serves all the cuts, as its content is not examined here.
    auto dc = gui::draw_context::for_image(16, 16);
    for (std::size_t n = 0; n < wmf.size(); ++n)
        play_wmf(std::span(wmf).first(n), dc, {0, 0, 16, 16});
    for (std::size_t n = 0; n < emf.size(); ++n)
        play_emf(std::span(emf).first(n), dc, {0, 0, 16, 16});
    // 30 bytes hold the 22-byte placeable part but only 8 of the 18 header bytes; the 80 below
    // fall short of the 88-byte EMF header.
    EXPECT_FALSE(play_wmf(std::span(wmf).first(30), dc, {0, 0, 16, 16}));
    EXPECT_FALSE(play_emf(std::span(emf).first(80), dc, {0, 0, 16, 16}));
    bytes lying = emf;
    // Changes the low byte of the header size from 88 to 255, while the file is 212 bytes long.
    lying[4] = 0xFF;  // a header longer than the file
    EXPECT_FALSE(play_emf(lying, dc, {0, 0, 16, 16}));
}

// Each cut of a metafile draws exactly the records it holds whole: a record whose size runs
// past the cut is never drawn, even when the bytes beyond the cut are there in memory.
TEST(metafile_bad_input, a_record_cut_short_is_never_drawn) {
    struct drawn {
        const char* name;
        bytes file;
        std::size_t left_end, right_end;  // where the records drawing each half end
        // The result goes unchecked in the loop, since cuts inside the header may well report
        // failure; the pixels decide.
        std::function<bool(std::span<const std::uint8_t>, gui::draw_context&)> play;
    };
    wmf_writer w;
    w.solid_brush(red);
    w.select(0);
    w.rectangle(0, 0, 10, 10);
    // Taken right after the rectangle, before anything for the other half is added: 14 + 8 + 14 =
    // 36 bytes.
    const std::size_t wmf_left = w.body.size();
    w.solid_brush(blue);
    w.select(1);
    w.rectangle(10, 0, 20, 10);
    const std::size_t wmf_right = w.body.size();
    const bytes wmf = w.finish(true, 0, 0, 20, 10);
    // What is left without the records and the 6-byte end record: 22 + 18 = 40. The left half is
    // thus complete at byte 76 and the right at 112.
    const std::size_t wmf_head = wmf.size() - w.body.size() - 6;
    emf_writer e;
    e.solid_brush(1, red);
    e.select(1);
    e.rectangle(0, 0, 10, 10);
    const std::size_t emf_left = e.body.size();
    e.solid_brush(2, blue);
    e.select(2);
    e.rectangle(10, 0, 20, 10);
    const std::size_t emf_right = e.body.size();
    const bytes emf = e.finish(2000, 1000);
    const drawn cases[] = {
        {"wmf", wmf, wmf_head + wmf_left, wmf_head + wmf_right,
         [](std::span<const std::uint8_t> b, gui::draw_context& dc) { return play_wmf(b, dc, {0, 0, 20, 10}); }},
        {"emf", emf, 88 + emf_left, 88 + emf_right,
         [](std::span<const std::uint8_t> b, gui::draw_context& dc) { return play_emf(b, dc, {0, 0, 20, 10}); }},
    };
    for (const drawn& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::size_t n = 0; n <= c.file.size(); ++n) {
            SCOPED_TRACE(n);
            // A fresh white image for each length, or the drawing of an earlier cut would hide a
            // missing one.
            auto dc = gui::draw_context::for_image(20, 10);
            c.play(std::span(c.file).first(n), dc);
            // For the WMF, 75 bytes must leave this pixel white and 76 must turn it red. The
            // sample sits mid-half, away from the outline, as no pen is selected here.
            EXPECT_EQ(dc.device_pixel(5, 5), n >= c.left_end ? red : gui::white);
            EXPECT_EQ(dc.device_pixel(15, 5), n >= c.right_end ? blue : gui::white);
        }
    }
}

}  // namespace
}  // namespace mdr::metafile
