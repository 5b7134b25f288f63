// The standard icons' pictures in the data folder: one 16-colour BMP per number, 28 × 28
// (icon 276: 32 × 32), all different, with room left where the live icons draw; and the
// Picture Browser's hint picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace mdr {
namespace {

const std::filesystem::path data_folder = std::filesystem::path(MDR_FIXTURES) / ".." / ".." / "data";

std::vector<int> standard_icon_numbers() {
    std::vector<int> numbers;
    const std::pair<int, int> ranges[] = {{201, 230}, {251, 256}, {258, 276}, {301, 306}, {308, 314},
                                          {351, 351}, {353, 364}, {401, 423}, {901, 932}};
    for (auto [from, to] : ranges)
        for (int n = from; n <= to; ++n) numbers.push_back(n);
    return numbers;
}

std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t le(const std::string& s, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(s[at + i]);
    return v;
}

// A bottom-up, uncompressed BMP with a 40-byte header, read as far as the tests need.
struct bmp_file {
    int width = 0;
    int height = 0;
    int bits = 0;
    std::string bytes;

    // Palette index (4 bits) or 0xRRGGBB (24 bits) at (x, y), y counted from the top.
    uint32_t pixel(int x, int y) const {
        const size_t stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
        const size_t row = le(bytes, 10, 4) + stride * static_cast<size_t>(height - 1 - y);
        if (bits == 4) {
            const uint8_t b = static_cast<uint8_t>(bytes[row + x / 2]);
            return x % 2 ? b & 0x0f : b >> 4;
        }
        return le(bytes, row + 3 * static_cast<size_t>(x), 3);
    }
};

// Checks the headers against the file's length; fails the test and returns nothing on a fault.
std::optional<bmp_file> read_bmp(const std::filesystem::path& path) {
    bmp_file f{0, 0, 0, slurp(path)};
    const std::string& s = f.bytes;
    if (s.size() < 54 || s.compare(0, 2, "BM") != 0) {
        ADD_FAILURE() << path << ": not a BMP file";
        return std::nullopt;
    }
    EXPECT_EQ(le(s, 2, 4), s.size()) << path;
    EXPECT_EQ(le(s, 14, 4), 40u) << path;
    f.width = static_cast<int>(le(s, 18, 4));
    f.height = static_cast<int>(le(s, 22, 4));
    EXPECT_EQ(le(s, 26, 2), 1u) << path;
    f.bits = static_cast<int>(le(s, 28, 2));
    EXPECT_EQ(le(s, 30, 4), 0u) << path << ": compressed";
    const size_t stride = (static_cast<size_t>(f.width) * f.bits + 31) / 32 * 4;
    const size_t palette = f.bits == 4 ? 16 * 4 : 0;
    EXPECT_EQ(le(s, 10, 4), 54 + palette) << path;
    if (s.size() != 54 + palette + stride * static_cast<size_t>(f.height)) {
        ADD_FAILURE() << path << ": pixel data does not match the size";
        return std::nullopt;
    }
    return f;
}

constexpr uint32_t standard_palette[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xc0c0c0,
    0x808080, 0xff0000, 0x00ff00, 0xffff00, 0x0000ff, 0xff00ff, 0x00ffff, 0xffffff,
};
constexpr uint32_t white = 15;

TEST(IconFiles, EveryStandardNumberHasItsOwn16ColourPicture) {
    const std::vector<int> numbers = standard_icon_numbers();
    ASSERT_EQ(numbers.size(), 136u);
    std::set<std::string> pictures;
    for (int n : numbers) {
        SCOPED_TRACE("icon " + std::to_string(n));
        const auto bmp = read_bmp(data_folder / "icons" / (std::to_string(n) + ".bmp"));
        if (!bmp) continue;
        const int side = n == 276 ? 32 : 28;
        EXPECT_EQ(bmp->width, side);
        EXPECT_EQ(bmp->height, side);
        ASSERT_EQ(bmp->bits, 4);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(le(bmp->bytes, 54 + 4 * i, 3), standard_palette[i]) << i;
        EXPECT_TRUE(pictures.insert(bmp->bytes.substr(54 + 64)).second) << "same picture as another icon";
    }
}

// Where the program draws the day, the hands and the gauges' needles, the pictures stay white.
TEST(IconFiles, LiveIconsLeaveTheirMiddleWhite) {
    struct clear_area {
        int icon;
        int left, top, right, bottom;
    };
    const clear_area areas[] = {
        {205, 5, 11, 22, 23},  // calendar: the day of the month
        {203, 10, 10, 17, 12}, {203, 10, 15, 17, 17}, {203, 10, 13, 12, 14}, {203, 15, 13, 17, 14},  // clock
        {224, 3, 10, 24, 17},  // the vertical needle's path
        {229, 10, 3, 17, 24},  // the horizontal needle's path
    };
    for (const clear_area& a : areas) {
        const auto bmp = read_bmp(data_folder / "icons" / (std::to_string(a.icon) + ".bmp"));
        ASSERT_TRUE(bmp);
        for (int y = a.top; y <= a.bottom; ++y)
            for (int x = a.left; x <= a.right; ++x)
                EXPECT_EQ(bmp->pixel(x, y), white) << "icon " << a.icon << " at " << x << ", " << y;
    }
}

TEST(IconFiles, HintPictureIsA24BitBmp) {
    const auto bmp = read_bmp(data_folder / "hint.bmp");
    ASSERT_TRUE(bmp);
    EXPECT_EQ(bmp->width, 64);
    EXPECT_EQ(bmp->height, 64);
    EXPECT_EQ(bmp->bits, 24);
}

}  // namespace
}  // namespace mdr
