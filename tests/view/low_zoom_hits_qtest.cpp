// What the hit test answers at low zooms, where a pixel spans many document units: around a
// plotted point, across a thin diagonal Link and over an Object's left edge, pixel by pixel
// from each, after real paints of the view; the answers stay put when the view zooms out and
// back in (the hit lists are built again at each zoom).
#include <gtest/gtest.h>

#include <string>

#include "document/entities.h"
#include "document/records.h"
#include "editing/marking/hit_test.h"
#include "platform/gui/windows.h"
#include "shell/state/hover_codes.h"
#include "shell/state/state_tables.h"
#include "support/painting_view_fixture.h"
#include "support/rows.h"
#include "viewport/drawn_rects.h"
#include "viewport/invalidation.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

using testing_support::link_between;
using testing_support::object_at;

// Two Objects joined by a long diagonal Link, a third one apart, and a point on the level.
void make_diagram() {
    j_.push_back(object_at(1, 1, -6000, -4000).with_id("one"));
    j_.push_back(object_at(2, 1, 6000, 4000).with_id("two"));
    j_.push_back(object_at(3, 1, -9000, 6000).with_id("three"));
    b_.push_back(link_between(1, 2));
    xy_.push_back({1, 1, 5000, -5000, 0});
    update_level_range();
}

enum class anchor { point, link_middle, object_left_edge };

struct hit_case {
    int zoom;
    anchor from;
    int dx, dy;  // device pixels from the anchor
    int code;
    int ref;
};

// Pinned from the hit test as it answered before the painter's caches were bounded by the
// document: a point is hit within the tolerance's units whatever the pixels, a thin Link
// within a pixel across its course, and an Object from the pixel past its left edge, first
// in its band and then as the Object itself. ref: the point's x, the Link's first Ref, the
// Object's Ref; 0 in the void.
const hit_case cases[] = {
    {5, anchor::point, 0, 0, hover::point, 5000},
    {5, anchor::point, 4, 0, hover::point, 5000},
    {5, anchor::point, 6, 0, hover::void_area, 0},
    {5, anchor::point, 0, -12, hover::void_area, 0},
    {5, anchor::point, 9, 9, hover::void_area, 0},
    {2, anchor::point, 0, 0, hover::point, 5000},
    {2, anchor::point, 10, 0, hover::point, 5000},
    {2, anchor::point, 12, 0, hover::void_area, 0},
    {2, anchor::point, 0, -12, hover::point, 5000},
    {2, anchor::point, 0, 14, hover::void_area, 0},
    {2, anchor::point, 9, 9, hover::point, 5000},
    {5, anchor::link_middle, 0, 0, hover::link, 1},
    {5, anchor::link_middle, 0, 1, hover::link, 1},
    {5, anchor::link_middle, 0, -1, hover::link, 1},
    {5, anchor::link_middle, 2, 0, hover::link, 1},
    {5, anchor::link_middle, 0, 2, hover::void_area, 0},
    {5, anchor::link_middle, 0, 3, hover::void_area, 0},
    {5, anchor::link_middle, 6, 0, hover::void_area, 0},
    {5, anchor::object_left_edge, -1, 0, hover::void_area, 0},
    {5, anchor::object_left_edge, 0, 0, hover::void_area, 0},
    {5, anchor::object_left_edge, 1, 0, hover::object_band, 3},
    {5, anchor::object_left_edge, 2, 0, hover::object_action, 3},
    {2, anchor::link_middle, 0, 0, hover::link, 1},
    {2, anchor::link_middle, 0, 1, hover::link, 1},
    {2, anchor::link_middle, 0, -1, hover::link, 1},
    {2, anchor::link_middle, 2, 0, hover::link, 1},
    {2, anchor::link_middle, 0, 2, hover::void_area, 0},
    {2, anchor::link_middle, 0, 3, hover::void_area, 0},
    {2, anchor::link_middle, 6, 0, hover::void_area, 0},
    {2, anchor::object_left_edge, -1, 0, hover::void_area, 0},
    {2, anchor::object_left_edge, 0, 0, hover::void_area, 0},
    {2, anchor::object_left_edge, 1, 0, hover::object_band, 3},
    {2, anchor::object_left_edge, 2, 0, hover::object_action, 3},
};

class low_zoom_hits : public testing_support::painting_view_test {
protected:
    low_zoom_hits() : painting_view_test(800, 600, make_diagram) {}

    // The hit tolerance follows the zoom, as in the program.
    void SetUp() override {
        painting_view_test::SetUp();
        register_view_state();
    }

    void show_zoom(int zoom) {
        change_view_state(view_target_zoom, view_code::set, zoom);
        redraw_view();
        gui::process_pending_events();
    }

    gui::point anchor_pixel(anchor a) {
        switch (a) {
            case anchor::point: {
                const point_row& p = *xy_.begin();
                return *view_document_to_device({p.x, p.y});
            }
            case anchor::link_middle: {
                const label_point_row row = *get_link_label_point(1, 2);
                return {(row.ends[0].x + row.ends[1].x) / 2, (row.ends[0].y + row.ends[1].y) / 2};
            }
            case anchor::object_left_edge: {
                const rect r = *get_object_rect(3);
                return *view_document_to_device({r.left, (r.top + r.bottom) / 2});
            }
        }
        return {};
    }

    hover_result hit(const hit_case& c) {
        const gui::point a = anchor_pixel(c.from);
        const gui::point device{a.x + c.dx, a.y + c.dy};
        const gui::point doc = *view_device_to_document(device);
        return classify_point(doc.x, doc.y, 1, device);
    }
};

TEST_F(low_zoom_hits, points_links_and_edges_answer_pixel_by_pixel) {
    for (const int way : {0, 1}) {
        for (const hit_case& c : cases) {
            show_zoom(way == 0 ? c.zoom : 100);
            show_zoom(c.zoom);
            const hover_result r = hit(c);
            SCOPED_TRACE("zoom " + std::to_string(c.zoom) + " anchor " + std::to_string(static_cast<int>(c.from)) +
                         " offset " + std::to_string(c.dx) + "," + std::to_string(c.dy));
            EXPECT_EQ(r.code, c.code);
            EXPECT_EQ(r.ref, c.ref);
        }
    }
}

}  // namespace
}  // namespace mdr
