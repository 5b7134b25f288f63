// Prepared images: made once from 32-bit pixels, drawn pixel for pixel at their own size or
// stretched, combined by the raster operations, transparent parts letting the target show;
// bad sizes give an empty image that draws nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gui/draw.h"

namespace mdr::gui {
namespace {

constexpr colour red = rgb(255, 0, 0);
constexpr colour blue = rgb(0, 0, 255);

TEST(PreparedImage, DrawsAtItsOwnSizeOrStretchedWithTheRasterOp) {
    // 2 x 1: red, then blue.
    const std::vector<std::uint32_t> px = {0xFFFF0000, 0xFF0000FF};
    const prepared_image img = prepared_image::from_argb(px, 2, 1);
    ASSERT_FALSE(img.empty());
    EXPECT_EQ(img.bytes(), 8u);

    draw_context dc = draw_context::for_image(10, 10, white);
    dc.draw_prepared_image(3, 3, 5, 4, img);
    EXPECT_EQ(dc.device_pixel(3, 3), red);
    EXPECT_EQ(dc.device_pixel(4, 3), blue);
    EXPECT_EQ(dc.device_pixel(5, 3), white);

    dc.draw_prepared_image(0, 5, 10, 10, img.scaled(10, 5));
    EXPECT_EQ(dc.device_pixel(1, 7), red);
    EXPECT_EQ(dc.device_pixel(8, 7), blue);

    // Picture xor below: red over white leaves cyan.
    dc.draw_prepared_image(0, 0, 2, 1, img, blit_op::source_invert);
    EXPECT_EQ(dc.device_pixel(0, 0), rgb(0, 255, 255));
}

TEST(PreparedImage, TransparentPartsLetTheTargetShowWhenCopied) {
    const std::vector<std::uint32_t> px = {0x00FF0000, 0xFF00FF00};
    draw_context dc = draw_context::for_image(4, 4, blue);
    dc.draw_prepared_image(0, 0, 2, 1, prepared_image::from_argb(px, 2, 1));
    EXPECT_EQ(dc.device_pixel(0, 0), blue);
    EXPECT_EQ(dc.device_pixel(1, 0), rgb(0, 255, 0));
}

TEST(PreparedImage, BadSizesGiveAnEmptyImageThatDrawsNothing) {
    const std::vector<std::uint32_t> px(4, 0xFF000000);
    EXPECT_TRUE(prepared_image::from_argb(px, 3, 1).empty());  // count does not match
    EXPECT_TRUE(prepared_image::from_argb(px, 0, 4).empty());
    EXPECT_TRUE(prepared_image::from_argb(px, 2, 2).scaled(0, 5).empty());
    EXPECT_TRUE(prepared_image::from_argb(px, 2, 2).scaled(40000, 1).empty());
    draw_context dc = draw_context::for_image(4, 4, white);
    dc.draw_prepared_image(0, 0, 4, 4, prepared_image{});
    EXPECT_EQ(dc.device_pixel(1, 1), white);
}

}  // namespace
}  // namespace mdr::gui
