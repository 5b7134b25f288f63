// A paint at a zoom the view has shown before, which takes the label widths and the Objects'
// covers kept from that zoom, shows what a paint that learnt nothing shows and records the
// same Object rectangles: after zooming out, back in, out again, after a label change, and
// on a level below the current one; with Objects that show pictures among them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/pictures.h"
#include "document/slot_fonts.h"
#include "platform/gui/draw.h"
#include "platform/gui/windows.h"
#include "platform/pictkit/bmp.h"
#include "shell/state/state_tables.h"
#include "support/diagram_support.h"
#include "support/painting_view_fixture.h"
#include "support/rows.h"
#include "view/link_culling.h"
#include "view/object_culling.h"
#include "view/view_window.h"
#include "viewport/drawn_rects.h"
#include "viewport/invalidation.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

using testing_support::link_between;
using testing_support::object_at;

constexpr int view_width = 520;
constexpr int view_height = 400;

// Objects of the shapes whose bodies follow their labels' widths (Box, Bar, Hexagon, Line)
// and of those that wrap a label too wide for them (Ellipse, Circle, Square), on a grid that
// runs beyond the view on every side, with labels of many lengths; labelled Links between
// them; and a second level below the first, shown under it.
void make_diagram() {
    const int shapes[] = {161, 160, 175, 172, 167, 166, 162, 164};
    std::uint16_t ref = 1;
    for (int level = 1; level <= 2; ++level)
        for (int gy = -4; gy <= 4; ++gy)
            for (int gx = -5; gx <= 5; ++gx, ++ref) {
                std::string id = "Label " + std::to_string(ref);
                if (ref % 3 == 0) id += " with more words to wrap";
                if (ref % 7 == 0) id = "W";
                j_.push_back(object_at(ref, level, gx * 430 + level * 90, gy * 330 - level * 60)
                                 .with_id(id)
                                 .with_shape(shapes[ref % 8])
                                 .with_colour(ref % 16));
            }
    // Some Objects show their own pictures, whose scaled copies are kept by device size.
    for (std::uint16_t r = 5; r < ref; r += 11) {
        j_.update(j_.find_first(by_key, r), [](object_row& o) { o.shape = 173; });
        pictkit::picture pic{24 + r % 5 * 8, 16, {}};
        pic.pixels.resize(static_cast<std::size_t>(pic.width) * pic.height);
        for (std::size_t i = 0; i < pic.pixels.size(); ++i) pic.pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
        store_embedded_picture(r, bitmap_picture_name, 0, 0, pictkit::write_dib(pic));
    }
    for (std::uint16_t a = 1; a + 12 < ref; a += 3)
        b_.push_back(link_between(a, static_cast<std::uint16_t>(a + 12))
                         .with_style(static_cast<std::uint32_t>(a % 17) * 256)
                         .with_label(a % 2 == 0 ? "link " + std::to_string(a) : ""));
    // Without shadows: what casts one is always drawn, and nothing would be culled.
    set_para(para::shadow_light, 1);
    update_level_range();
    rebuild_slot_fonts();
}

using rect_rows = std::vector<std::tuple<int, int, int, int, int, int, int, int, int, int>>;
rect_rows object_rects() {
    rect_rows out;
    for (const object_rect_row& r : objrect_)
        out.emplace_back(r.ref, r.level, r.r.left, r.r.top, r.r.right, r.r.bottom, r.device.left, r.device.top,
                         r.device.right, r.device.bottom);
    std::sort(out.begin(), out.end());
    return out;
}

void zoom(int code) { change_view_state(view_target_zoom, code, 0); }
void show_level(int level) { change_view_state(view_target_level, view_code::set, level); }

void set_labels(std::initializer_list<std::uint16_t> refs, const std::string& id) {
    for (std::uint16_t ref : refs) j_.update(j_.find_first(by_key, ref), [&](object_row& o) { o.id = id; });
}

struct step_case {
    const char* name;
    std::function<void()> step;
};

// Each step as the View menu's commands run it, then the paint it asks for.
const step_case steps[] = {
    {"zoomed out", [] { zoom(view_code::zoom_out); }},
    {"zoomed back in", [] { zoom(view_code::zoom_in); }},
    {"zoomed out again, to a zoom shown before", [] { zoom(view_code::zoom_out); }},
    // Labels of Boxes, whose bodies follow them: one in the middle, one beyond the view.
    {"labels made longer", [] { set_labels({48, 24}, "a label much longer than before"); }},
    {"in again after the label changed", [] { zoom(view_code::zoom_in); }},
    {"out again after the label changed", [] { zoom(view_code::zoom_out); }},
    {"labels made shorter", [] { set_labels({40, 64}, "S"); }},
    {"out to a zoom not shown yet", [] { zoom(view_code::zoom_out); }},
    {"the level below shown as the current one", [] { show_level(2); }},
    {"back to the upper level", [] { show_level(1); }},
    {"in to a zoom shown before, on the upper level", [] { zoom(view_code::zoom_in); }},
};

struct painted {
    std::vector<gui::colour> pixels;
    rect_rows rects;
};

class zoom_kept_paint_test : public testing_support::painting_view_test {
protected:
    zoom_kept_paint_test() : painting_view_test(view_width, view_height, make_diagram) {}

    // The view after each step, painted twice (the second paint culls by what the first
    // learnt); with fresh, nothing learnt before is kept for either paint.
    std::vector<painted> paint_steps(bool fresh) {
        reset();
        view_inst_.push_back({view});
        make_diagram();
        show_level(1);
        std::vector<painted> out;
        auto paint = [&] {
            if (fresh) {
                forget_object_culling();
                forget_link_culling();
            }
            redraw_view();
            gui::process_pending_events();
            out.push_back({testing_support::window_pixels(view), object_rects()});
        };
        paint();
        paint();
        for (const step_case& s : steps) {
            s.step();
            paint();
            paint();
        }
        return out;
    }
};

TEST_F(zoom_kept_paint_test, a_paint_with_what_earlier_zooms_kept_matches_a_fresh_one) {
    const std::vector<painted> kept = paint_steps(false);
    const std::vector<painted> fresh = paint_steps(true);
    ASSERT_EQ(kept.size(), fresh.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        SCOPED_TRACE(i < 2 ? "the first zoom" : steps[(i - 2) / 2].name);
        SCOPED_TRACE(i % 2 == 0 ? "first paint" : "second paint");
        ASSERT_EQ(kept[i].pixels.size(), fresh[i].pixels.size());
        std::size_t differ = 0;
        for (std::size_t p = 0; p < kept[i].pixels.size(); ++p) differ += kept[i].pixels[p] != fresh[i].pixels[p] ? 1 : 0;
        EXPECT_EQ(differ, 0u);
        EXPECT_EQ(kept[i].rects, fresh[i].rects);
    }
}

}  // namespace
}  // namespace mdr
