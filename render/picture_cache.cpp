// The picture cache (being built): decodes on every call for now.
#include "render/picture_cache.h"

#include <vector>

#include "platform/pictkit/bmp.h"
#include "platform/pictkit/pictkit.h"

namespace mdr {

namespace {
std::size_t decodes_ = 0;
}

shared_picture file_picture(const std::string& path) {
    try {
        ++decodes_;
        return std::make_shared<const pictkit::picture>(pictkit::load_picture(path));
    } catch (...) {
        return nullptr;
    }
}

shared_picture dib_picture(std::span<const std::uint8_t> dib, const std::string&) {
    try {
        ++decodes_;
        return std::make_shared<const pictkit::picture>(pictkit::read_dib(dib));
    } catch (...) {
        return nullptr;
    }
}

void draw_picture(gui::draw_context& dc, const pictkit::picture& pic, int left, int top, int right, int bottom,
                  gui::blit_op op) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(pic.pixels.size() * 3);
    for (std::uint32_t p : pic.pixels) {
        rgb.push_back(static_cast<std::uint8_t>(p >> 16));
        rgb.push_back(static_cast<std::uint8_t>(p >> 8));
        rgb.push_back(static_cast<std::uint8_t>(p));
    }
    dc.draw_rgb_image(left, top, right, bottom, rgb, pic.width, pic.height, op);
}

void report_picture_failures() {}

void clear_picture_cache() {}

std::size_t picture_decode_count() { return decodes_; }

}  // namespace mdr
