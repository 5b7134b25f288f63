// The EMF recorder behind a drawing context: a recording played back at its own size shows
// what the same drawing gives on an image, its header describes the device and the frame,
// and texts of any bytes are recorded without a fault.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/draw.h"
#include "platform/metafile/metafile_player.h"

namespace mdr::gui {
namespace {

constexpr int w = 200;
constexpr int h = 150;

std::span<const std::uint8_t> bytes_of(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// A drawing that takes every kind of record: fills, outlines, hatches, thick, thin and broken
// lines, a Bezier, text and a bitmap.
void scene(draw_context& dc) {
    dc.fill_rect(0, 0, w, h, rgb(250, 250, 240));
    dc.set_pen({1, pen_style::solid, rgb(0, 0, 128)});
    dc.set_brush({brush_style::solid, rgb(200, 30, 30)});
    dc.rectangle(10, 10, 80, 60);
    dc.set_brush({brush_style::cross, rgb(0, 120, 0)});
    dc.set_background(background_mode::transparent, white);
    dc.ellipse(100, 10, 190, 70);
    dc.set_pen({6, pen_style::solid, rgb(20, 20, 200)});
    const point zig[] = {{10, 80}, {60, 120}, {110, 80}};
    dc.polyline(zig);
    dc.set_pen({1, pen_style::dash, black});
    dc.line({10, 140}, {190, 140});
    dc.set_pen({2, pen_style::solid, rgb(128, 0, 128)});
    const point curve[] = {{120, 90}, {140, 130}, {170, 70}, {190, 120}};
    dc.bezier(curve);
    dc.set_font({"Sans Serif", 14, 700});
    dc.set_text_colour(rgb(0, 90, 0));
    dc.text_out(20, 20, "Plan");
    std::vector<std::uint32_t> pixels(16 * 16, 0xFF00A0FFu);
    dc.draw_prepared_image(150, 100, 182, 132, prepared_image::from_argb(pixels, 16, 16));
}

// Pixels whose colours differ by more than a little in some channel.
int differing_pixels(const draw_context& a, const draw_context& b) {
    int n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const colour p = a.device_pixel(x, y).value_or(0), q = b.device_pixel(x, y).value_or(0);
            if (std::abs(red_of(p) - red_of(q)) > 40 || std::abs(green_of(p) - green_of(q)) > 40 ||
                std::abs(blue_of(p) - blue_of(q)) > 40)
                ++n;
        }
    return n;
}

TEST(EmfRecorder, ARecordingPlayedBackShowsWhatTheImageShows) {
    draw_context image = draw_context::for_image(w, h);
    scene(image);
    draw_context recording = draw_context::for_metafile(0, 0, w, h, 5292, 3969);
    EXPECT_EQ(recording.kind(), target_kind::metafile);
    EXPECT_EQ(recording.width(), w);
    EXPECT_EQ(recording.device_pixel(5, 5), std::nullopt) << "a recording keeps no pixels";
    scene(recording);
    const std::string emf = recording.metafile_bytes();

    draw_context played = draw_context::for_image(w, h, rgb(1, 2, 3));
    ASSERT_TRUE(metafile::play_emf(bytes_of(emf), played, {0, 0, w, h}));
    // Outlines, hatches and glyphs may fall a pixel apart; the figures must not.
    EXPECT_LT(differing_pixels(image, played), w * h / 25);
    for (const point p : {point{40, 35}, point{5, 5}, point{60, 120}, point{166, 116}})
        EXPECT_EQ(played.device_pixel(p.x, p.y), image.device_pixel(p.x, p.y)) << p.x << "," << p.y;
}

TEST(EmfRecorder, TheHeaderDescribesTheDeviceTheFrameAndTheRecords) {
    draw_context dc = draw_context::for_metafile(0, 0, w, h, 5292, 3969);
    scene(dc);
    const std::string emf = dc.metafile_bytes();
    const std::optional<metafile::emf_frame> f = metafile::emf_info(bytes_of(emf));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->bounds, (metafile::rect{0, 0, w - 1, h - 1}));
    EXPECT_EQ(f->frame, (metafile::rect{0, 0, 5291, 3968}));
    EXPECT_EQ(f->device_width, w);
    EXPECT_EQ(f->handles, 4);
    // The header's size and count match the records, the last of which is the end record.
    const auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(emf[at + k])) << (8 * k);
        return v;
    };
    EXPECT_EQ(u32(48), emf.size());
    std::uint32_t records = 0;
    std::size_t at = 0;
    std::uint32_t last = 0;
    while (at + 8 <= emf.size()) {
        last = u32(at);
        ASSERT_EQ(u32(at + 4) % 4, 0u);
        at += u32(at + 4);
        ++records;
    }
    EXPECT_EQ(at, emf.size());
    EXPECT_EQ(records, f->records);
    EXPECT_EQ(last, 14u);
}

TEST(EmfRecorder, TextsOfAnyBytesAreRecorded) {
    draw_context dc = draw_context::for_metafile(0, 0, w, h, 5292, 3969);
    dc.set_font({"Sans Serif", 12, 400});
    const std::string texts[] = {std::string("a\0b", 3), "\x01\x1f\x7f", "\xFF\xFE bad", "\xF0\x9F\x98\x80 wide",
                                 "{\\rtf} <&> \"'", std::string(3000, 'x')};
    int y = 0;
    for (const std::string& t : texts) {
        dc.text_out(2, y, t);
        dc.draw_text(0, y, w, y + 40, t, text_flag::word_break);
        y += 20;
    }
    const std::string emf = dc.metafile_bytes();
    draw_context played = draw_context::for_image(w, h);
    EXPECT_TRUE(metafile::play_emf(bytes_of(emf), played, {0, 0, w, h}));
}

// The records of a recording: each one's type and its bytes.
struct emf_record {
    std::uint32_t type;
    std::string_view bytes;
    std::uint32_t u32(std::size_t at) const {
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes.at(at + k))) << (8 * k);
        return v;
    }
    std::uint16_t u16(std::size_t at) const {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes.at(at)) |
                                          static_cast<unsigned char>(bytes.at(at + 1)) << 8);
    }
};

std::vector<emf_record> records_of(const std::string& emf) {
    std::vector<emf_record> out;
    for (std::size_t at = 0; at + 8 <= emf.size();) {
        emf_record r{0, std::string_view(emf).substr(at, 8)};
        const std::uint32_t size = r.u32(4);
        if (size < 8 || at + size > emf.size()) break;
        out.push_back({r.u32(0), std::string_view(emf).substr(at, size)});
        at += size;
    }
    return out;
}

constexpr std::uint32_t stretchdibits_record = 81;
constexpr std::uint32_t exttextoutw_record = 84;

// A bitmap whose upper half is red and lower half blue: a recording that writes its rows in
// the wrong order shows it upside down in every reader.
TEST(EmfRecorder, BitmapRowsAreWrittenBottomUpAndPlayBackTheRightWayUp) {
    constexpr int side = 16;
    std::vector<std::uint32_t> pixels(side * side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) pixels[static_cast<std::size_t>(y * side + x)] = y < side / 2 ? 0xFFFF0000u : 0xFF0000FFu;
    draw_context dc = draw_context::for_metafile(0, 0, w, h, 5292, 3969);
    dc.fill_rect(0, 0, w, h, white);
    dc.draw_prepared_image(50, 50, 50 + 4 * side, 50 + 4 * side, prepared_image::from_argb(pixels, side, side));
    const std::string emf = dc.metafile_bytes();

    std::vector<emf_record> bitmaps;
    for (const emf_record& r : records_of(emf))
        if (r.type == stretchdibits_record) bitmaps.push_back(r);
    ASSERT_EQ(bitmaps.size(), 1u);
    const emf_record& b = bitmaps[0];
    const std::uint32_t info = b.u32(48), bits = b.u32(56);
    ASSERT_EQ(b.u32(info + 4), static_cast<std::uint32_t>(side));
    ASSERT_EQ(static_cast<std::int32_t>(b.u32(info + 8)), side) << "a positive height: the rows go bottom-up";
    ASSERT_EQ(b.u16(info + 14), 24);
    const std::size_t stride = (3 * side + 3) & ~3;
    // Blue, green, red: the first row written is the picture's bottom row, the last its top.
    const auto pixel = [&](std::size_t row) {
        const std::size_t at = bits + row * stride;
        return std::array<int, 3>{static_cast<unsigned char>(b.bytes.at(at)), static_cast<unsigned char>(b.bytes.at(at + 1)),
                                  static_cast<unsigned char>(b.bytes.at(at + 2))};
    };
    EXPECT_EQ(pixel(0), (std::array<int, 3>{255, 0, 0})) << "the first row is the bottom one, blue";
    EXPECT_EQ(pixel(side - 1), (std::array<int, 3>{0, 0, 255})) << "the last row is the top one, red";

    draw_context played = draw_context::for_image(w, h);
    ASSERT_TRUE(metafile::play_emf(bytes_of(emf), played, {0, 0, w, h}));
    EXPECT_EQ(played.device_pixel(80, 55), rgb(255, 0, 0));
    EXPECT_EQ(played.device_pixel(80, 108), rgb(0, 0, 255));
}

// Text records carry no character that XML cannot hold (a reader turning the picture into
// XML would lose its texts): control characters, U+FFFE and lone surrogates become U+FFFD,
// while a surrogate pair and markup characters stay.
TEST(EmfRecorder, TextRecordsHoldNoControlCharacters) {
    draw_context dc = draw_context::for_metafile(0, 0, w, h, 5292, 3969);
    dc.set_font({"Sans Serif", 12, 400});
    dc.text_out(2, 2, "a\x01" "b\x1f<&>\"'\t\xef\xbf\xbe \xF0\x9F\x98\x80");
    const std::string emf = dc.metafile_bytes();
    std::u16string written;
    for (const emf_record& r : records_of(emf)) {
        if (r.type != exttextoutw_record) continue;
        const std::uint32_t chars = r.u32(44), at = r.u32(48);
        for (std::uint32_t i = 0; i < chars; ++i) written += static_cast<char16_t>(r.u16(at + 2 * i));
    }
    ASSERT_FALSE(written.empty());
    for (char16_t c : written) {
        EXPECT_TRUE(c >= 0x20 || c == u'\t') << "control character " << static_cast<int>(c);
        EXPECT_NE(c, 0xFFFE);
    }
    EXPECT_NE(written.find(u"a\uFFFDb\uFFFD<&>\"'"), std::u16string::npos);
    EXPECT_NE(written.find(u"\U0001F600"), std::u16string::npos) << "a surrogate pair stays";
}

}  // namespace
}  // namespace mdr::gui
