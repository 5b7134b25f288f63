// The rubber band's marking over a hidden view with hand-filled painter caches: Objects by
// their drawn rectangles, edges inside, one unit out not; Shapes of the band's level only;
// Links by both drawn ends; either drag direction the same; a mode other than 0 marks nothing.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "editing/marking/hit_test.h"
#include "editing/marking/region_marking.h"
#include "shell/state/state_tables.h"
#include "support/plain_view_fixture.h"
#include "support/rows.h"
#include "viewport/drawn_rects.h"

namespace mdr {
namespace {

class RegionMarking : public plain_view_fixture {
protected:
    void drawn_object(std::uint16_t ref, const rect& r) {
        j_.push_back(testing_support::object_at(ref, 1, 0, 0));
        add_object_rect({view, ref, 1, r, 0, 0, {}, 1});
    }
    void painted_link(std::uint16_t ref1, std::uint16_t ref2, gui::point a, gui::point b) {
        b_.push_back(testing_support::link_between(ref1, ref2));
        const gui::point da = *view_document_to_device(a), db = *view_document_to_device(b);
        label_pt_.push_front({ref1, ref2, 0, 0, 0, 0, 0, 0, {da, db}});
    }
    // A diagram around the band (0, 400, 600, 0).
    void diagram() {
        drawn_object(1, {0, 400, 100, 300});     // touches the band's left and top edges
        drawn_object(2, {500, 100, 600, 0});     // touches the right and bottom edges
        drawn_object(3, {-1, 200, 50, 150});     // one unit out on the left
        drawn_object(4, {200, 401, 250, 350});   // one unit out at the top
        drawn_object(5, {550, 200, 601, 150});   // one unit out on the right
        drawn_object(6, {300, 50, 350, -1});     // one unit out at the bottom
        s_.push_back(testing_support::shape_on(10, 25, 1, {10, 20, 30, 40}));
        s_.push_back(testing_support::shape_on(11, 25, 2, {10, 20, 30, 40}));   // another level
        s_.push_back(testing_support::shape_on(12, 25, 1, {590, 20, 610, 40})); // sticks out
        painted_link(1, 2, {50, 350}, {550, 50});
        painted_link(2, 3, {550, 50}, {-200, 175});  // crosses the band's edge
    }
    static std::vector<std::uint16_t> objects() {
        std::vector<std::uint16_t> out;
        for (const marked_ref_row& m : marked_obj_) out.push_back(m.ref);
        return out;
    }
    static std::vector<std::uint16_t> shapes() {
        std::vector<std::uint16_t> out;
        for (const marked_ref_row& m : marked_shape_) out.push_back(m.ref);
        return out;
    }
    static std::vector<std::pair<std::uint16_t, std::uint16_t>> links() {
        std::vector<std::pair<std::uint16_t, std::uint16_t>> out;
        for (const marked_link_row& m : marked_link_) out.push_back({m.ref1, m.ref2});
        return out;
    }
    static void unmark() {
        marked_obj_.clear();
        marked_shape_.clear();
        marked_link_.clear();
    }
};

TEST_F(RegionMarking, MarksWhatLiesWhollyInsideEitherWayRound) {
    diagram();
    for (const rect band : {rect{0, 400, 600, 0}, rect{600, 0, 0, 400}}) {
        unmark();
        mark_entities_in_rect(0, 1, band);
        EXPECT_EQ(objects(), (std::vector<std::uint16_t>{2, 1}));  // the cache is newest first
        EXPECT_EQ(shapes(), (std::vector<std::uint16_t>{10}));
        EXPECT_EQ(links(), (std::vector<std::pair<std::uint16_t, std::uint16_t>>{{1, 2}}));
    }
}

TEST_F(RegionMarking, TheLevelChoosesTheShapesOnlyAndOtherModesMarkNothing) {
    diagram();
    mark_entities_in_rect(0, 2, {0, 400, 600, 0});
    EXPECT_EQ(shapes(), (std::vector<std::uint16_t>{11}));
    EXPECT_EQ(objects(), (std::vector<std::uint16_t>{2, 1}));
    unmark();
    mark_entities_in_rect(25, 1, {0, 400, 600, 0});
    EXPECT_TRUE(marked_obj_.empty() && marked_shape_.empty() && marked_link_.empty());
}

}  // namespace
}  // namespace mdr
