// Background fills drawn on an image: the linear blend's bands run from the blend colour at
// the top to the basic colour at the bottom, the centred blends nest their figures around the
// origin, tiles cover the area from its corner and leave the mapping as it was, pictures are
// centred at the scale setting, and whatever cannot be drawn (printing, the Overview, a
// missing file, an unknown code) ends in the plain fill.
#include "render/background.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "document/para_codes.h"
#include "document/params.h"
#include "files/paths.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/windows.h"
#include "platform/pictkit/pictkit.h"
#include "render/picture_cache.h"
#include "shell/state/state_tables.h"
#include "shell/util/numeric.h"
#include "support/document_fixture.h"
#include "support/temp_folder.h"
#include "viewport/palette.h"

namespace mdr {
namespace {

using gui::point;

constexpr int side = 400;  // the image: 1600 logical units across, Y up, origin in the middle
constexpr int basic_index = 4;
constexpr int blend_index = 9;

pictkit::picture solid_picture(int w, int h, std::uint32_t argb) {
    return {w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, argb)};
}

// A picture whose every pixel differs from its neighbours, to see where each one lands.
pictkit::picture patterned_picture(int w, int h) {
    pictkit::picture p{w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.pixels.push_back(0xFF000000u | static_cast<std::uint32_t>(x * 30) << 16 | static_cast<std::uint32_t>(y * 40) << 8);
    return p;
}

gui::colour colour_of(std::uint32_t argb) {
    return gui::rgb(static_cast<int>(argb >> 16 & 0xFF), static_cast<int>(argb >> 8 & 0xFF), static_cast<int>(argb & 0xFF));
}

class BackgroundFill : public testing_support::document_fixture {
protected:
    gui::draw_context dc = gui::draw_context::for_image(side, side, gui::white);
    gui::colour basic = 0, blend = 0;

    void SetUp() override {
        document_fixture::SetUp();
        set_para(para::background_colour, basic_index);
        set_para(para::blend_colour, blend_index);
        basic = get_palette_color(basic_index);
        blend = get_palette_color(blend_index);
        ASSERT_NE(basic, blend);
        view_mapping(dc);
    }
    // A picture that failed here would otherwise be reported by the next test's paint.
    void TearDown() override {
        clear_picture_cache();
        document_fixture::TearDown();
    }
    static void view_mapping(gui::draw_context& c) {
        c.set_map_mode(gui::map_mode::anisotropic);
        c.set_mapping({{0, 0}, {1600, 1600}, {c.width() / 2, c.height() / 2}, {c.width(), -c.height()}});
    }
    gui::colour at(point logical) const { return *dc.get_pixel(logical); }
    // Channel by channel: a × t + b × (1 - t), rounded.
    static gui::colour mixed(gui::colour a, gui::colour b, double t) {
        auto ch = [t](int x, int y) { return round_to_int(x * t + y * (1.0 - t)); };
        return gui::rgb(ch(gui::red_of(a), gui::red_of(b)), ch(gui::green_of(a), gui::green_of(b)),
                        ch(gui::blue_of(a), gui::blue_of(b)));
    }
    bool all_pixels(const gui::draw_context& c, gui::colour col) const {
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x)
                if (c.device_pixel(x, y) != col) return false;
        return true;
    }
};

TEST_F(BackgroundFill, linear_blend_runs_from_the_blend_colour_at_the_top_to_the_basic_colour_below) {
    const gui::draw_state before = dc.state();
    draw_background_fill(1, dc);
    EXPECT_EQ(dc.state(), before);
    // The image spans logical y 800 (top) to -800: 30 bands of 53.3 units.
    const double step = 1600 * 0.0333333;
    for (int band : {0, 1, 10, 29}) {
        const int y = round_to_int(800 - (band + 0.5) * step);
        EXPECT_EQ(at({0, y}), mixed(basic, blend, band * 0.0333333 + 0.002)) << "band " << band;
    }
    EXPECT_EQ(*dc.device_pixel(side / 2, 0), mixed(basic, blend, 0.002));
    EXPECT_EQ(*dc.device_pixel(side / 2, side - 1), mixed(basic, blend, 29 * 0.0333333 + 0.002));
}

// Where each centred blend's outermost band (t = 0.1, the rectangle ±800 × ±600) reaches.
struct blend_case {
    int code;
    point p;
    int band;  // 0: the plain basic colour
};
const blend_case blend_cases[] = {
    {2, {-790, 0}, 1},   {2, {-790, 590}, 1}, {2, {0, 700}, 0},  {2, {0, 0}, 9},   {2, {-380, 0}, 7},
    {3, {-790, 0}, 1},   {3, {-795, 595}, 0}, {3, {0, 0}, 9},     {4, {-790, 0}, 1}, {4, {-790, 590}, 0},
    {4, {0, 590}, 1},    {4, {0, 0}, 9},      {5, {-590, 0}, 1},  {5, {-700, 0}, 0}, {5, {0, 590}, 1},
    {6, {0, 760}, 1},    {6, {-790, 0}, 1},   {6, {0, -790}, 1},  {6, {700, 700}, 0},
};

TEST_F(BackgroundFill, centred_blends_nest_nine_figures_around_the_origin) {
    for (const blend_case& c : blend_cases) {
        dc = gui::draw_context::for_image(side, side, gui::white);
        view_mapping(dc);
        draw_background_fill(c.code, dc);
        const gui::colour want = c.band == 0 ? basic : mixed(blend, basic, c.band * 0.1);
        EXPECT_EQ(at(c.p), want) << "code " << c.code << " at (" << c.p.x << ", " << c.p.y << ")";
    }
}

TEST_F(BackgroundFill, whatever_cannot_be_drawn_ends_in_the_plain_fill) {
    // A code no row lists, and the picture fills without a readable file.
    for (int code : {10, -1, 100, INT_MIN, INT_MAX}) {
        draw_background_fill(code, dc);
        EXPECT_TRUE(all_pixels(dc, basic)) << code;
    }
    for (const char* file : {"", "/nonexistent/sky.jpg", "/nonexistent/map.wmf", "/nonexistent/map.emf"}) {
        set_string_para(para::background_picture, file);
        for (int code : {8, 9}) {
            dc = gui::draw_context::for_image(side, side, gui::white);
            draw_background_fill(code, dc);
            EXPECT_TRUE(all_pixels(dc, basic)) << code << " " << file;
        }
    }
}

TEST_F(BackgroundFill, printing_and_the_overview_get_the_plain_fill) {
    gui::draw_context page = gui::draw_context::for_image(120, 90, gui::white, gui::target_kind::printer);
    draw_background_fill(2, page);
    EXPECT_TRUE(all_pixels(page, basic));

    gui::window_spec hidden;
    hidden.visible = false;
    const window_id overview = gui::create_window(hidden);
    oview_inst_.push_back({overview});
    gui::draw_context shown = gui::draw_context::for_window_picture(overview, 80, 60);
    draw_background_fill(1, shown);
    EXPECT_TRUE(all_pixels(shown, basic));
    gui::destroy_window(overview);

    // While the Print dialog is open every fill is plain; "White background" makes the
    // printed page white edge to edge.
    const gui::control_template controls[] = {{10476, gui::control_kind::check_box, "White background", 0, 0}};
    const gui::dialog_template print{print_dialog, "Print", 100, 40, gui::dialog_layout::grid, false, controls};
    const window_id dlg = gui::create_modeless_dialog(print, no_window, [](window_id, const gui::event&) { return gui::result{}; });
    modelessdlg_inst_.push_front({dlg, print_dialog});
    draw_background_fill(4, dc);
    EXPECT_TRUE(all_pixels(dc, basic));
    gui::set_check(dlg, 10476, 1);
    page = gui::draw_context::for_image(120, 90, gui::black, gui::target_kind::printer);
    view_mapping(page);
    draw_background_fill(0, page);
    EXPECT_TRUE(all_pixels(page, gui::white));
    gui::destroy_window(dlg);
}

TEST_F(BackgroundFill, tiles_cover_the_area_from_its_corner_and_restore_the_mapping) {
    const auto tile = std::make_shared<const pictkit::picture>(patterned_picture(7, 5));
    // Sizes that end mid-tile and on a tile's edge.
    for (point size : {point{23, 17}, point{21, 15}, point{6, 4}}) {
        gui::draw_context c = gui::draw_context::for_image(size.x, size.y, gui::white);
        view_mapping(c);
        const gui::draw_state before = c.state();
        tile_background_picture(c, tile);
        EXPECT_EQ(c.state(), before);
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x)
                ASSERT_EQ(c.device_pixel(x, y), colour_of(tile->at(x % 7, y % 5))) << size.x << "x" << size.y << " at " << x << "," << y;
    }
    // Nothing into the EMF export, nothing for a picture without pixels.
    gui::draw_context emf = gui::draw_context::for_image(20, 20, gui::white, gui::target_kind::metafile);
    tile_background_picture(emf, tile);
    EXPECT_TRUE(all_pixels(emf, gui::white));
    tile_background_picture(dc, std::make_shared<const pictkit::picture>());
    EXPECT_TRUE(all_pixels(dc, gui::white));
}

TEST_F(BackgroundFill, repeating_picture_tiles_the_named_file) {
    testing_support::temp_folder folder("background");
    const pictkit::picture pic = patterned_picture(9, 6);
    pictkit::save_picture(pic, folder.file("Tile.BMP"));  // the name keeps its case
    set_string_para(para::background_picture, folder.file("Tile.BMP"));
    draw_background_fill(8, dc);
    for (point p : {point{0, 0}, point{8, 5}, point{9, 6}, point{399, 399}, point{200, 123}})
        EXPECT_EQ(dc.device_pixel(p.x, p.y), colour_of(pic.at(p.x % 9, p.y % 6))) << p.x << "," << p.y;
    EXPECT_TRUE(boxes.empty());
}

// The centred picture's half width in device pixels (one per logical unit here) by scale setting.
struct scale_case {
    std::int32_t p23;
    int half;  // 0: nothing drawn
};
const scale_case scale_cases[] = {
    {0, 35},    // 100 %: 3.5 units a pixel, 20 pixels -> 70 units
    {80, 7},    // 20 %: 0.7 times its pixel size
    {-90, 66},  // 190 %: 6.65 times, 133 units, 66 to the left of the origin
    {100, 0},   // 0 %
    {150, 0},   // below 0 %
    {INT_MIN, 0},
};

TEST_F(BackgroundFill, centred_picture_grows_with_the_scale_setting_and_vanishes_at_or_below_zero) {
    const pictkit::picture red = solid_picture(20, 20, 0xFFFF0000u);
    for (const scale_case& c : scale_cases) {
        gui::draw_context img = gui::draw_context::for_image(side, side, gui::white);
        img.set_map_mode(gui::map_mode::anisotropic);
        img.set_mapping({{0, 0}, {1, 1}, {side / 2, side / 2}, {1, -1}});
        set_para(para::background_scale, c.p23);
        draw_centred_picture(img, red);
        const int cx = side / 2;
        if (c.half == 0) {
            EXPECT_TRUE(all_pixels(img, gui::white)) << c.p23;
            continue;
        }
        EXPECT_EQ(img.device_pixel(cx - c.half + 1, cx), gui::rgb(255, 0, 0)) << c.p23;
        EXPECT_EQ(img.device_pixel(cx - c.half - 2, cx), gui::white) << c.p23;
        EXPECT_EQ(img.device_pixel(cx, cx - c.half + 1), gui::rgb(255, 0, 0)) << c.p23;
        EXPECT_EQ(img.device_pixel(cx, cx - c.half - 2), gui::white) << c.p23;
    }
}

TEST_F(BackgroundFill, metafile_pictures_are_played_over_the_plain_fill) {
    register_path_services();  // the document store finds metafiles through them
    testing_support::temp_folder folder("background-metafiles");
    const std::string corpus = std::string(MDR_FIXTURES) + "/../fuzz/corpus/";
    {
        std::ofstream bad(folder.file("Lying.wmf"), std::ios::binary);
        bad << "not a metafile at all";
    }
    const struct {
        std::string file;
        bool drawn;
    } cases[] = {
        {corpus + "wmf/shapes.wmf", true},
        {corpus + "emf/shapes.emf", true},
        {folder.file("Lying.wmf"), false},
    };
    for (const auto& c : cases) {
        dc = gui::draw_context::for_image(side, side, gui::white);
        view_mapping(dc);
        const gui::draw_state before = dc.state();
        set_string_para(para::background_picture, c.file);
        draw_background_fill(9, dc);
        EXPECT_EQ(dc.state(), before) << c.file;
        EXPECT_EQ(!all_pixels(dc, basic), c.drawn) << c.file;
    }
}

// A metafile fill is read once and kept: a repaint shows the kept picture even when the
// file's bytes changed behind an unchanged size and time, and a changed time makes the next
// paint read it again, as for every picture file.
TEST_F(BackgroundFill, metafile_fills_are_read_once_until_the_file_changes) {
    register_path_services();
    testing_support::temp_folder folder("background-metafile-cache");
    const std::string corpus = std::string(MDR_FIXTURES) + "/../fuzz/corpus/";
    for (const char* name : {"wmf/shapes.wmf", "emf/shapes.emf"}) {
        const std::string file = folder.file(std::filesystem::path(name).filename().string());
        std::filesystem::copy_file(corpus + name, file, std::filesystem::copy_options::overwrite_existing);
        set_string_para(para::background_picture, file);
        auto paint = [&] {
            gui::draw_context c = gui::draw_context::for_image(side, side, gui::white);
            view_mapping(c);
            draw_background_fill(9, c);
            end_picture_paint();
            std::vector<gui::colour> pixels;
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) pixels.push_back(*c.device_pixel(x, y));
            return pixels;
        };
        const std::vector<gui::colour> first = paint();
        ASSERT_NE(first, std::vector<gui::colour>(first.size(), basic)) << name;
        EXPECT_EQ(paint(), first) << name;

        // The same size and time, other bytes: not looked at again.
        const auto time = std::filesystem::last_write_time(file);
        const auto size = std::filesystem::file_size(file);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(size, '\x7f');
        std::filesystem::last_write_time(file, time);
        EXPECT_EQ(paint(), first) << name;

        // A new time: read again, and the bytes are no metafile now.
        std::filesystem::last_write_time(file, time + std::chrono::seconds(5));
        const std::vector<gui::colour> after = paint();
        EXPECT_EQ(after, std::vector<gui::colour>(after.size(), basic)) << name;
        clear_picture_cache();
    }
}

}  // namespace
}  // namespace mdr
