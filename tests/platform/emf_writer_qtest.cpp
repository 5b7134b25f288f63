// The EMF recorder behind a drawing context: a recording played back at its own size shows
// what the same drawing gives on an image, its header describes the device and the frame,
// and texts of any bytes are recorded without a fault.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <span>
#include <string>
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

}  // namespace
}  // namespace mdr::gui
