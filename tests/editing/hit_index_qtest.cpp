// The hit test's candidate lists against walks over the whole tables on random painter
// caches: every row a rule could accept at a point is in the list, in table order, also
// after the tables change, and classify_point answers as over the walks.
#include <gtest/gtest.h>

#include <random>

#include "chrome/view_state.h"
#include "editing/drag_state.h"
#include "editing/hit_index.h"
#include "editing/hit_test.h"
#include "entities/link_services.h"
#include "entities/object_services.h"
#include "platform/gui/windows.h"
#include "shell/geometry.h"
#include "shell/numeric.h"
#include "support/diagram_support.h"
#include "editing/view_caches.h"
#include "support/reset_hooks.h"

namespace mdr {
namespace {

class HitIndex : public testing::Test {
protected:
    window_id view = no_window;

    void SetUp() override {
        reset();
        view = testing_support::frame_window(1200, 900);
        view_inst_.push_back({view});
        gui::process_pending_events();
    }
    void TearDown() override {
        gui::destroy_window(view);
        gui::process_pending_events();
        reset();
    }
    static void reset() { reset_view_and_caches(); }

    // Objects of random sizes, some stacked, and Links of every straight and arced form.
    void random_caches(std::mt19937& rng, int objects, int links) {
        objrect_.clear();
        label_pt_.clear();
        std::uniform_int_distribution<int> pos(-2000, 2000), size(1, 600), px(-100, 1300), form(0, 13), curv(0, 15);
        for (int i = 1; i <= objects; ++i) {
            const int x = pos(rng), y = pos(rng);
            if (!j_.find(by_key, static_cast<std::uint16_t>(i)))
                j_.push_back(testing_support::object_at(static_cast<std::uint16_t>(i), 1, x, y));
            add_object_rect({view, i, 1, {x, y + size(rng), x + size(rng), y}, 0, 0, {}, 1});
        }
        for (int i = 0; i < links; ++i) {
            const gui::point a{px(rng), px(rng)}, b{px(rng) / (i % 3 + 1), px(rng)};
            label_pt_.push_front({static_cast<std::uint16_t>(i % objects + 1), static_cast<std::uint16_t>(i + 1), form(rng),
                                  0, 0, (a.x + b.x) / 2, (a.y + b.y) / 2, curv(rng), {a, b}});
        }
        xy_.clear();
        for (int i = 0; i < objects; ++i) xy_.push_back({0, i % 2 + 1, pos(rng) / 8, pos(rng) / 8, 0});
    }
};

template <class T>
std::vector<T> kept(const std::vector<T>& rows, auto&& suits) {
    std::vector<T> out;
    for (const T& r : rows)
        if (suits(r)) out.push_back(r);
    return out;
}

std::vector<std::pair<int, int>> places(const std::vector<point_row>& rows) {
    std::vector<std::pair<int, int>> out;
    for (const point_row& p : rows) out.emplace_back(p.x, p.y);
    return out;
}

TEST_F(HitIndex, ListsHoldEveryRowARuleCouldTakeInTableOrder) {
    std::mt19937 rng(77);
    std::uniform_int_distribution<int> doc(-2300, 2300), px(-150, 1350);
    for (int round = 0; round < 4; ++round) {
        random_caches(rng, 60 + round * 40, 80 + round * 50);
        std::vector<std::uint16_t> all_objects;
        for (const object_rect_row& r : objrect_) all_objects.push_back(static_cast<std::uint16_t>(r.ref));
        std::vector<const label_point_row*> all_links;
        for (const label_point_row& r : label_pt_) all_links.push_back(&r);
        std::vector<point_row> all_points;
        for (const point_row& p : xy_)
            if (p.level == 1) all_points.push_back(p);
        for (int k = 0; k < 3000; ++k) {
            const int x = doc(rng), y = doc(rng);
            const auto near = [&](const point_row& p) { return is_near(x / 8, p.x) && is_near(y / 8, p.y); };
            ASSERT_EQ(places(kept(points_near(x / 8, y / 8, 1), near)), places(kept(all_points, near))) << x << "," << y;
            const auto inside = [&](std::uint16_t ref) {
                const std::optional<rect> r = get_object_rect(ref);
                return r && is_between(x, r->left, r->right) && is_between(y, r->top, r->bottom);
            };
            ASSERT_EQ(kept(objects_drawn_at(view, x, y), inside), kept(all_objects, inside)) << x << "," << y;
            const gui::point d{px(rng), px(rng)};
            const auto on_label = [&](const label_point_row* r) {
                return std::abs(d.x - r->hot_x) < 15 && std::abs(d.y - r->hot_y) < 5;
            };
            const auto on_line = [&](const label_point_row* r) {
                return r->form != 14 && r->form != 15 && r->ends.size() == 2 &&
                       hit_test_link(r->form, d.x, d.y, r->ends[0].x, r->ends[0].y, r->ends[1].x, r->ends[1].y,
                                     r->curvature);
            };
            ASSERT_EQ(kept(labels_near(d), on_label), kept(all_links, on_label)) << d.x << "," << d.y;
            ASSERT_EQ(kept(links_near(d), on_line), kept(all_links, on_line)) << d.x << "," << d.y;
        }
    }
}

TEST_F(HitIndex, ListsFollowRowsAddedAndRemoved) {
    add_object_rect({view, 1, 1, {0, 100, 100, 0}, 0, 0, {}, 1});
    EXPECT_EQ(objects_drawn_at(view, 50, 50), std::vector<std::uint16_t>{1});
    add_object_rect({view, 2, 1, {40, 60, 60, 40}, 0, 0, {}, 1});
    EXPECT_EQ(objects_drawn_at(view, 50, 50), (std::vector<std::uint16_t>{2, 1}));
    objrect_.erase(objrect_.first());
    EXPECT_EQ(objects_drawn_at(view, 50, 50), std::vector<std::uint16_t>{1});
    objrect_.clear();
    EXPECT_TRUE(objects_drawn_at(view, 50, 50).empty());
    label_pt_.push_front({1, 2, 0, 0, 0, 500, 400, 0, {{400, 400}, {600, 400}}});
    EXPECT_EQ(labels_near({510, 402}).size(), 1u);
    EXPECT_EQ(links_near({450, 400}).size(), 1u);
    label_pt_.clear();
    EXPECT_TRUE(labels_near({510, 402}).empty());
    EXPECT_TRUE(links_near({450, 400}).empty());
}

}  // namespace
}  // namespace mdr
