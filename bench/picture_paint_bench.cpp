// Painting 1,000 Objects that show pictures (Picture(file*) Objects over 20 files of every
// kind, embedded bitmaps and icons) once their pictures are cached, against the same
// Objects drawn as Boxes. The goal: pictures within twice the Boxes' time, measured in the
// same rounds and printed beside it.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/growth_figure.h"
#include "document/entities.h"
#include "document/hooks.h"
#include "document/params.h"
#include "document/pictures.h"
#include "document/points.h"
#include "document/records.h"
#include "document/slot_fonts.h"
#include "platform/gui/draw.h"
#include "platform/pictkit/bmp.h"
#include "platform/pictkit/pictkit.h"
#include "render/picture_cache.h"
#include "tests/support/picture_files.h"
#include "view/painter.h"
#include "viewport/view_state.h"

namespace {

using namespace mdr;

constexpr int image_width = 1600;
constexpr int image_height = 1000;
constexpr int objects = 1000;

// Twenty picture files: two of each bitmap kind, plus icon files and metafiles.
std::vector<std::string> make_picture_files(const std::string& folder) {
    std::vector<std::string> names;
    const char* const kinds[] = {"bmp", "png", "jpg", "gif", "tif", "pcx"};
    for (int copy = 0; copy < 2; ++copy)
        for (const char* kind : kinds) {
            const std::string name = "p" + std::to_string(copy) + "." + kind;
            pictkit::picture pic{160 + 40 * copy, 120, {}};
            pic.pixels.resize(static_cast<std::size_t>(pic.width) * pic.height);
            for (std::size_t i = 0; i < pic.pixels.size(); ++i) pic.pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
            pictkit::save_picture(pic, folder + "/" + name);
            names.push_back(name);
        }
    auto write = [&](const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(folder + "/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        names.push_back(name);
    };
    for (int copy = 0; copy < 3; ++copy) write("i" + std::to_string(copy) + ".ico", testing_support::red_ico());
    for (int copy = 0; copy < 3; ++copy) write("w" + std::to_string(copy) + ".wmf", testing_support::red_wmf());
    for (int copy = 0; copy < 2; ++copy) write("e" + std::to_string(copy) + ".emf", testing_support::red_emf());
    return names;
}

// Every tenth Object holds its own bitmap, every tenth shows an icon, the rest a file.
void make_document(const std::vector<std::string>& files, bool as_boxes) {
    clear_document_tables();
    std::mt19937 rng(4104);
    std::uniform_int_distribution<int> x(-1100, 1100), y(-650, 650), size(5, 20);
    std::vector<std::vector<std::uint8_t>> dibs;
    for (int k = 0; k < 5; ++k) {
        pictkit::picture pic{64 + 16 * k, 48, std::vector<std::uint32_t>(static_cast<std::size_t>(64 + 16 * k) * 48, 0xFF2080C0u + k)};
        dibs.push_back(pictkit::write_dib(pic));
    }
    for (int i = 1; i <= objects; ++i) {
        object_row o;
        o.ref = static_cast<std::uint16_t>(i);
        o.id = "P" + std::to_string(i);
        o.level = 1;
        o.x = x(rng);
        o.y = y(rng);
        o.size = size(rng);
        o.style = 0x1u;
        if (as_boxes)
            o.shape = 161;
        else if (i % 10 == 0)
            o.shape = 173;
        else if (i % 10 == 5)
            o.shape = 201 + i % 30;
        else
            o.shape = 169;
        j_.push_back(std::move(o));
        if (as_boxes) continue;
        if (i % 10 == 0)
            store_embedded_picture(static_cast<std::uint16_t>(i), bitmap_picture_name, 0, 0, dibs[i / 10 % 5]);
        else if (i % 10 != 5)
            set_binary_record({static_cast<std::uint32_t>(i), attach::picture_file, files[i % files.size()], 0, 0, {}});
    }
    update_level_range();
    reset_view_state();
    rebuild_slot_fonts();
}

// The picture files, made once in a folder of this run, removed when the program ends; the
// document's names are looked up in it.
const std::vector<std::string>& picture_files() {
    struct temp_folder {
        std::string path = (std::filesystem::temp_directory_path() / "mdr-picture-bench-XXXXXX").string();
        temp_folder() {
            if (!::mkdtemp(path.data())) throw std::runtime_error("no temporary folder");
        }
        ~temp_folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const temp_folder made;
    static const std::string& folder = made.path;
    static const std::vector<std::string> files = make_picture_files(folder);
    hooks::document.resolve_linked_file = [](const std::string& name) -> std::optional<std::string> {
        const std::string path = folder + "/" + name;
        if (name.empty() || !std::filesystem::exists(path)) return std::nullopt;
        return path;
    };
    return files;
}

void paint(benchmark::State& state, bool as_boxes) {
    make_document(picture_files(), as_boxes);
    clear_picture_cache();
    gui::draw_context dc = gui::draw_context::for_image(image_width, image_height);
    // The first paints decode and scale every picture; the figures are of the paints after.
    paint_diagram(1, dc, 0, 0.0, 0.0);
    paint_diagram(1, dc, 0, 0.0, 0.0);
    const std::size_t decoded = picture_decode_count();
    for (auto _ : state) {
        paint_diagram(1, dc, 0, 0.0, 0.0);
        benchmark::DoNotOptimize(dc.device_pixel(image_width / 2, image_height / 2));
    }
    state.counters["objects"] = objects;
    state.counters["decodes_while_measured"] = static_cast<double>(picture_decode_count() - decoded);
}

void BM_PaintPictureObjects(benchmark::State& state) { paint(state, false); }
void BM_PaintSameObjectsAsBoxes(benchmark::State& state) { paint(state, true); }

// Both in the same rounds, so that both meet the same load: each round paints the pictures'
// document and then the Boxes', each made anew and painted twice outside the measure, and
// times one paint of each; the figure is the median of the pictures' times over the Boxes'.
void BM_PicturesAgainstBoxes(benchmark::State& state) {
    clear_picture_cache();
    std::vector<double> pictures, boxes;
    gui::draw_context dc = gui::draw_context::for_image(image_width, image_height);
    for (auto _ : state) {
        for (const bool as_boxes : {false, true}) {
            state.PauseTiming();
            make_document(picture_files(), as_boxes);
            paint_diagram(1, dc, 0, 0.0, 0.0);
            paint_diagram(1, dc, 0, 0.0, 0.0);
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            paint_diagram(1, dc, 0, 0.0, 0.0);
            benchmark::DoNotOptimize(dc.device_pixel(image_width / 2, image_height / 2));
            (as_boxes ? boxes : pictures).push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::string label;
    state.counters["pictures_ms"] = bench::median(pictures) * 1e3;
    state.counters["boxes_ms"] = bench::median(boxes) * 1e3;
    bench::report_figure(state, label, "ratio", bench::median(pictures) / std::max(bench::median(boxes), 1e-12), 2.0, "x");
}

}  // namespace

BENCHMARK(BM_PaintPictureObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintSameObjectsAsBoxes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PicturesAgainstBoxes)->Iterations(15)->Unit(benchmark::kMillisecond);
