// The clipboard layer: the private block under its own type, text cut at a NUL, and any
// offered image packed by our own writer as a DIB whose rows read back as the image.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "platform/gui/clipboard.h"

namespace mdr::gui {
namespace {

std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}

TEST(clipboard_layer, the_private_block_travels_under_its_own_type_alone) {
    const std::vector<std::uint8_t> block{9, 0, 0, 0, 2, 0, 0, 0, 0};
    ASSERT_TRUE(put_private_clipboard_block(block));
    EXPECT_TRUE(clipboard_has_private_block());
    EXPECT_FALSE(clipboard_has_text());
    EXPECT_FALSE(clipboard_has_image());
    EXPECT_EQ(clipboard_private_block(), block);
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->formats(), QStringList{private_clipboard_type});
}

TEST(clipboard_layer, text_is_kept_as_bytes_up_to_the_first_nul) {
    const std::string text("caf\xC3\xA9\0tail", 10);
    put_clipboard_data("text/plain;charset=utf-8", std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    EXPECT_TRUE(clipboard_has_text());
    EXPECT_EQ(clipboard_text_bytes(), std::string("caf\xC3\xA9"));
    put_clipboard_data("text/plain", std::vector<std::uint8_t>{0, 'x'});
    EXPECT_FALSE(clipboard_text_bytes()) << "nothing before the NUL";
}

TEST(clipboard_layer, an_offered_png_becomes_a_bottom_up_32_bit_dib) {
    QImage image(20, 10, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 255, 255));
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));  // top left
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "PNG"));
    put_clipboard_data("image/png", std::span(reinterpret_cast<const std::uint8_t*>(png.constData()),
                                              static_cast<std::size_t>(png.size())));
    ASSERT_TRUE(clipboard_has_image());
    const auto dib = clipboard_dib();
    ASSERT_TRUE(dib);
    ASSERT_EQ(dib->size(), 40u + 20 * 10 * 4);
    EXPECT_EQ(u32(*dib, 0), 40u);
    EXPECT_EQ(u32(*dib, 4), 20u);
    EXPECT_EQ(u32(*dib, 8), 10u);
    // The top row is stored last: its first pixel is the red one (B, G, R, A).
    const std::size_t top_left = 40 + 9 * 20 * 4;
    EXPECT_EQ(u32(*dib, top_left), 0xFFFF0000u);
    EXPECT_EQ(u32(*dib, 40), 0xFF0000FFu);
}

TEST(clipboard_layer, an_undecodable_image_gives_no_dib) {
    put_clipboard_data("image/png", std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', 1, 2, 3});
    EXPECT_TRUE(clipboard_has_image());
    EXPECT_FALSE(clipboard_dib());
}

}  // namespace
}  // namespace mdr::gui
