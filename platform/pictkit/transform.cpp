// The picture kit's pixel steps: brightness, contrast, grey and the shadow overlay, our own
// arithmetic on 0xAARRGGBB pixels.
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/pictkit/pictkit.h"

namespace mdr::pictkit {

namespace {

// Channel 0 is blue, 1 green, 2 red and 3 alpha: for 0xFF804020, channel 2 is 0x80.
std::uint32_t channel_of(std::uint32_t p, int i) { return (p >> (8 * i)) & 0xFF; }

// Applies f to the red, green and blue channels of every pixel; alpha stays.
template <typename F>
void each_colour(picture& pic, F f) {
    for (std::uint32_t& p : pic.pixels) {
        std::uint32_t out = p & 0xFF000000u;
        // f may return values outside 0..255; without the clamp they would spill into the
        // neighbouring channels.
        for (int i = 0; i < 3; ++i) out |= static_cast<std::uint32_t>(std::clamp(f(int(channel_of(p, i))), 0, 255)) << (8 * i);
        p = out;
    }
}

void brightness(picture& pic, int value) {
    // A value of 40 adds 102 and -100 adds -255, which turns every colour black.
    const int add = static_cast<int>(std::lround(value * 255 / 100.0));
    each_colour(pic, [&](int c) { return c + add; });
}

void contrast(picture& pic, int value) {
    // Each 16 steps double or halve the distance from 128: at value 16, a channel of 138 becomes
    // 148.
    const double factor = std::exp2(value / 16.0);
    each_colour(pic, [&](int c) { return static_cast<int>(std::lround((c - 128) * factor + 128)); });
}

void grey(picture& pic, int value) {
    for (std::uint32_t& p : pic.pixels) {
        const int r = channel_of(p, 2), g = channel_of(p, 1), b = channel_of(p, 0);
        // The weights sum to 1000, so a pixel that is already grey keeps its value; adding 500
        // rounds. Pure red (255, 0, 0) gives 76.
        const int y = (r * 299 + g * 587 + b * 114 + 500) / 1000;
        // With value in 0..100 the result lies between c and y, so no clamp is needed. At value
        // 50, pure red's 255 moves to 165 and its zeros to 38.
        auto move = [&](int c) { return static_cast<std::uint32_t>(c + static_cast<int>(std::lround((y - c) * value / 100.0))); };
        p = (p & 0xFF000000u) | (move(r) << 16) | (move(g) << 8) | move(b);
    }
}

// A box blur of the given radius over all four channels, rows then columns, edges repeated.
void blur(picture& pic, int radius) {
    if (radius <= 0) return;
    const int w = pic.width, h = pic.height, n = 2 * radius + 1;
    // Each pass reads neighbours of the pixel it writes, so it needs a separate output buffer.
    std::vector<std::uint32_t> tmp(pic.pixels.size());
    auto pass = [&](const std::vector<std::uint32_t>& in, std::vector<std::uint32_t>& out, bool rows) {
        const int lines = rows ? h : w, len = rows ? w : h;
        // Maps a position along a row or a column to its pixel index, letting one loop serve both
        // directions.
        auto at = [&](int line, int i) { return rows ? std::size_t(line) * w + i : std::size_t(i) * w + line; };
        for (int line = 0; line < lines; ++line)
            for (int i = 0; i < len; ++i) {
                std::array<int, 4> sum{};
                for (int k = -radius; k <= radius; ++k) {
                    const std::uint32_t p = in[at(line, std::clamp(i + k, 0, len - 1))];
                    for (int c = 0; c < 4; ++c) sum[c] += channel_of(p, c);
                }
                std::uint32_t v = 0;
                // Adding n / 2 rounds the average: at radius 1, a sum of 70 gives 71 / 3 = 23.
                for (int c = 0; c < 4; ++c) v |= static_cast<std::uint32_t>((sum[c] + n / 2) / n) << (8 * c);
                out[at(line, i)] = v;
            }
    };
    pass(pic.pixels, tmp, true);
    pass(tmp, pic.pixels, false);
}

// Changes pic in place and keeps its size. The blur and fade come before top is laid on, so top
// itself stays sharp and unfaded.
void lay_over(picture& pic, const overlay& o) {
    blur(pic, o.softness);
    // Opacity 100 leaves a colour as it is and 0 makes it white; at 40, black becomes 255 - 102 =
    // 153.
    each_colour(pic, [&](int c) { return 255 - ((255 - c) * o.opacity + 50) / 100; });
    const picture& top = *o.top;
    for (int y = 0; y < top.height; ++y) {
        const int ty = y + o.dy;
        // Rows and columns of top that fall outside pic are skipped, which also keeps the index
        // below in range.
        if (ty < 0 || ty >= pic.height) continue;
        for (int x = 0; x < top.width; ++x) {
            const int tx = x + o.dx;
            if (tx < 0 || tx >= pic.width) continue;
            const std::uint32_t s = top.at(x, y);
            std::uint32_t& d = pic.pixels[std::size_t(ty) * pic.width + tx];
            const std::uint32_t a = s >> 24;
            std::uint32_t out = (a + channel_of(d, 3) * (255 - a) / 255) << 24;
            // Top's alpha weights the two colours: 200 at alpha 128 over 100 gives 38427 / 255 =
            // 150.
            for (int c = 0; c < 3; ++c)
                out |= ((channel_of(s, c) * a + channel_of(d, c) * (255 - a) + 127) / 255) << (8 * c);
            d = out;
        }
    }
}

// The pixel steps rely on these ranges and do not check them again. An overlay step's own value is
// neither checked nor used.
bool valid(const transform_step& s) {
    switch (s.step) {
    case brightness_step: return s.value >= -100 && s.value <= 100;
    case contrast_step: return s.value >= -48 && s.value <= 48;
    case grey_step: return s.value >= 0 && s.value <= 100;
    case overlay_step: {
        const overlay& o = s.over;
        // picture::at does not check its index, so top must hold exactly width * height pixels.
        return o.top != nullptr && o.top->pixels.size() == std::size_t(o.top->width) * o.top->height &&
               o.opacity >= 0 && o.opacity <= 100 && o.softness >= 0 && o.softness <= 32 &&
               std::abs(o.dx) <= max_picture_side && std::abs(o.dy) <= max_picture_side;
    }
    default: return false;
    }
}

}  // namespace

picture transform(const picture& pic, std::span<const transform_step> steps) {
    // All steps are checked before any is applied, so a bad last step raises before the picture is
    // copied.
    for (const transform_step& s : steps)
        if (!valid(s)) raise_picture_error(picture_step_value_error);
    // Working on a copy leaves pic unchanged, so an overlay's top may point to pic itself.
    picture out = pic;
    for (const transform_step& s : steps) {
        switch (s.step) {
        case brightness_step: brightness(out, s.value); break;
        case contrast_step: contrast(out, s.value); break;
        case grey_step: grey(out, s.value); break;
        case overlay_step: lay_over(out, s.over); break;
        }
    }
    return out;
}

}  // namespace mdr::pictkit
