// The basic fills on a 1200 × 800 view-sized image: the plain fill against a linear blend,
// a repeated 28 × 28 icon (the tiled area made at the first paint, then copied whole) and a
// centred 600 × 400 picture.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "render/background.h"

namespace {

using namespace mdr;

constexpr int view_width = 1200;
constexpr int view_height = 800;

// The mapping puts document point (0, 0) at the image's centre with y growing upwards, and 2,000
// units span each side: x = -1000 lands on pixel 600 - 1000 * 1200 / 2000 = 0, and y = 1000 on
// pixel 400 - 1000 * 800 / 2000 = 0.
gui::draw_context view_image() {
    gui::draw_context dc = gui::draw_context::for_image(view_width, view_height);
    dc.set_map_mode(gui::map_mode::anisotropic);
    dc.set_mapping({{0, 0}, {2000, 2000}, {view_width / 2, view_height / 2}, {view_width, -view_height}});
    return dc;
}

std::shared_ptr<const pictkit::picture> picture_of(int w, int h) {
    pictkit::picture p{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h)};
    // The product is taken before the shift, and the top byte is then forced to FF, so
    // neighbouring pixels differ: pixel 0 is FF000000 and pixel 1 is FF9E3779.
    for (std::size_t i = 0; i < p.pixels.size(); ++i) p.pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    return std::make_shared<const pictkit::picture>(std::move(p));
}

void fill_code(benchmark::State& state) {
    clear_document_tables();
    set_para(para::blend_colour, 9);
    gui::draw_context dc = view_image();
    // The image is made once outside the loop, so each round times the fill alone, painted over
    // the last one.
    for (auto _ : state) draw_background_fill(static_cast<int>(state.range(0)), dc);
}
BENCHMARK(fill_code)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void tiled_icon(benchmark::State& state) {
    // 28 divides neither 1200 nor 800, so whole tiles alone cannot cover the image.
    const auto tile = picture_of(28, 28);
    gui::draw_context dc = view_image();
    for (auto _ : state) tile_background_picture(dc, tile);
}
BENCHMARK(tiled_icon)->Unit(benchmark::kMicrosecond);

void centred_picture(benchmark::State& state) {
    clear_document_tables();
    const auto pic = picture_of(600, 400);
    gui::draw_context dc = view_image();
    for (auto _ : state) draw_centred_picture(dc, *pic);
}
BENCHMARK(centred_picture)->Unit(benchmark::kMicrosecond);

}  // namespace
