// Releasing the drags of Objects, polygon vertices, plotted points and a Shape's bend: what
// each writes, the new Size of a resize with its limits, the rotation angles, the refusals
// that leave the document as it was, and Undo putting every row back in its place.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "document/entities.h"
#include "editing/drag/finish_entity_drags.h"
#include "release_fixture.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "support/rows.h"

namespace mdr {
namespace {

using testing_support::object_at;
using testing_support::shape_on;

object_row shaped(std::uint16_t ref, std::int32_t shape, std::int32_t size = 15) {
    object_row o = object_at(ref, 1, 0, 0).with_shape(shape);
    o.size = size;
    return o;
}

class object_release_test : public release_fixture {
protected:
    void SetUp() override {
        release_fixture::SetUp();
        set_para(para::snap_objects, 0);
    }
    static void press(const drag_row& d) { begin_drag(d); }
    static const object_row& object(std::uint16_t ref) { return *j_.find(by_key, ref); }

    // Undo of the newest step gives back exactly the rows and places of before.
    void expect_undo_restores(const std::vector<document_record>& before) {
        edit_command(edit_code::undo);
        EXPECT_TRUE(same_document(all_document_records(), before));
    }
};

drag_row move_drag(std::uint16_t ref, int keys, std::int32_t dx, std::int32_t dy, time_mark mark) {
    drag_row d;
    d.mode = drag_mode::move_objects;
    d.sub = 12;
    d.ref = ref;
    d.ref2 = static_cast<std::uint16_t>(keys);
    d.aux = 1;
    d.start1 = 0, d.start2 = 20, d.start3 = 40, d.start4 = 0;
    d.cur1 = dx, d.cur2 = 20 + dy, d.cur3 = 40 + dx, d.cur4 = dy;
    d.mark = mark;
    return d;
}

// A drag of 16 moves and is one step; 15 is a click that marks the Object and records
// nothing; nothing marked before means nothing marked after.
TEST_F(object_release_test, move_of_sixteen_is_a_step_and_fifteen_a_click) {
    j_.push_back(object_at(1, 1, 20, 10));
    j_.push_back(object_at(2, 1, 500, 500));
    const auto before = all_document_records();

    press(move_drag(1, 0, 10, 5, make_time_mark(50)));
    EXPECT_EQ(finish_object_drags(left()), std::nullopt);
    EXPECT_EQ(current_drag(), nullptr);
    EXPECT_TRUE(same_document(all_document_records(), before));
    EXPECT_TRUE(undoq_.empty());
    EXPECT_TRUE(is_object_marked(1));
    clear_marks();

    press(move_drag(1, 0, 10, -6, make_time_mark(50)));
    EXPECT_EQ(finish_object_drags(left()), true);
    EXPECT_EQ(object(1).x, 30);
    EXPECT_EQ(object(1).y, 4);
    EXPECT_EQ(step_names(), std::vector<std::string>{"Move Object"});
    EXPECT_TRUE(marked_obj_.empty());
    expect_undo_restores(before);
}

// Dragging an unmarked Object while others are marked moves them together and keeps them
// marked; keys held at the release do not stop the move.
TEST_F(object_release_test, move_takes_the_marked_objects_along) {
    j_.push_back(object_at(1, 1, 0, 0));
    j_.push_back(object_at(2, 1, 300, 0));
    j_.push_back(object_at(3, 1, 600, 0));
    mark_object(2);
    const auto before = all_document_records();
    press(move_drag(1, 2, 100, 0, 0));
    EXPECT_EQ(finish_object_drags(left(2)), std::nullopt) << "the release goes on to end the drag";
    EXPECT_EQ(object(1).x, 100);
    EXPECT_EQ(object(2).x, 400);
    EXPECT_EQ(object(3).x, 600);
    EXPECT_TRUE(is_object_marked(1) && is_object_marked(2));
    expect_undo_restores(before);
}

// A press held past the click window and released on the spot adds the Object to the marks.
TEST_F(object_release_test, held_press_released_on_the_spot_adds_a_mark) {
    j_.push_back(object_at(1, 1, 0, 0));
    j_.push_back(object_at(2, 1, 300, 0));
    mark_object(2);
    press(move_drag(1, 0, 0, 0, make_time_mark(50)));
    later(600);
    EXPECT_EQ(finish_object_drags(left()), std::nullopt);
    EXPECT_TRUE(is_object_marked(1) && is_object_marked(2));
    EXPECT_TRUE(undoq_.empty());
}

drag_row resize_drag(std::uint16_t ref, const rect& start, const rect& cur, int handle = 105) {
    drag_row d;
    d.mode = drag_mode::resize;
    d.sub = handle;
    d.ref = ref;
    d.ref2 = ref;
    d.aux = 1;
    d.start1 = start.left, d.start2 = start.top, d.start3 = start.right, d.start4 = start.bottom;
    d.cur1 = cur.left, d.cur2 = cur.top, d.cur3 = cur.right, d.cur4 = cur.bottom;
    return d;
}

// A w x h rectangle from the origin, Y up.
rect sized(std::int32_t w, std::int32_t h) { return {0, h, w, 0}; }

struct resize_case {
    const char* what;
    std::int32_t shape, size;
    rect start, cur;
    std::int32_t new_size;
};

// The new Size from the two areas less the minimum, scaled or square-rooted by shape,
// widened for small sizes and held to 1..500.
TEST_F(object_release_test, resize_gives_the_size_of_the_area_ratio) {
    const resize_case cases[] = {
        {"box-like 160: ratio 4 as it is", 160, 15, sized(150, 100), sized(280, 180), 60},
        {"162: the square root of 4", 162, 15, sized(150, 100), sized(250, 150), 30},
        {"a side below the minimum: |New| / Old", 162, 100, sized(150, 100), sized(40, 100), 32},
        {"size 4 growing to 5 takes 10", 170, 4, sized(17, 17), sized(21, 21), 10},
        {"size 8 growing to 9 takes 15", 170, 8, sized(17, 17), sized(19, 19), 15},
        {"size 3 shrinking to 2", 170, 3, sized(10, 10), sized(7, 7), 2},
        {"700 is held to 500", 160, 100, sized(30, 30), sized(90, 30), 500},
        {"0 is held to 1", 160, 1, sized(120, 120), sized(21, 21), 1},
    };
    for (const resize_case& c : cases) {
        clear_document_tables();
        clear_undo_tables();
        j_.push_back(shaped(1, c.shape, c.size));
        j_.push_back(object_at(2, 1, 500, 0));
        press(resize_drag(1, c.start, c.cur));
        EXPECT_EQ(finish_object_drags(left()), true) << c.what;
        EXPECT_EQ(object(1).size, c.new_size) << c.what;
        EXPECT_EQ(j_[j_.last()].ref, 1) << c.what << ": the resized Object is drawn last";
        EXPECT_EQ(step_names(), std::vector<std::string>{"Resize Object"}) << c.what;
    }
}

// A Class keeps the top edge of the dragged rectangle; Undo puts the row back in its place.
TEST_F(object_release_test, resized_class_moves_to_keep_its_top_and_undo_restores_it) {
    j_.push_back(shaped(1, 174, 10));
    j_.push_back(object_at(2, 1, 500, 0));
    const auto before = all_document_records();
    press(resize_drag(1, {0, 200, 200, 0}, {0, 300, 300, 0}));
    EXPECT_EQ(finish_object_drags(left()), true);
    EXPECT_EQ(object(1).y, 300 - 5 * object(1).size - 45);
    expect_undo_restores(before);
}

// Releases no resize may take: a start side exactly the minimum (no area to scale from), a
// current rectangle of no width, keys held, and a Shape's bend whose curvature equals the
// number of an Object. Each leaves every row as it was.
TEST_F(object_release_test, refused_resizes_leave_the_object_intact) {
    j_.push_back(object_at(1, 1, 0, 0).with_shape(162));
    j_.push_back(object_at(2, 1, 500, 0));
    const auto before = all_document_records();

    press(resize_drag(1, sized(50, 100), sized(200, 200)));
    EXPECT_EQ(finish_object_drags(left()), false);
    press(resize_drag(1, sized(150, 100), {20, 100, 20, 0}));
    EXPECT_EQ(finish_object_drags(left()), false);
    press(resize_drag(1, sized(150, 100), sized(250, 150)));
    EXPECT_EQ(finish_object_drags(left(1)), std::nullopt);
    end_drag();
    EXPECT_TRUE(same_document(all_document_records(), before));
    EXPECT_TRUE(undoq_.empty());
    EXPECT_EQ(current_drag(), nullptr);

    s_.push_back(shape_on(1, 9, 1, {0, 100, 100, 0}).with_curve_fill(0x0203));
    drag_row bend = resize_drag(1, {100, 0, 0, 100}, sized(100, 100), 20);
    bend.aux = 9;
    press(bend);
    EXPECT_EQ(finish_object_drags(left()), true);
    EXPECT_EQ(object(1).size, 15) << "the Object of the same number is not resized";
    EXPECT_EQ(s_.find(by_key, 1)->curve_fill, 0x0103);
    EXPECT_EQ(step_names(), std::vector<std::string>{"Bend Shape"});
}

drag_row rotate_drag(std::uint16_t ref, std::int32_t px, std::int32_t py) {
    drag_row d;
    d.mode = drag_mode::rotate_symbol;
    d.sub = 22;
    d.ref = ref;
    d.ref2 = ref;
    d.aux = 1;
    d.start1 = 0, d.start2 = 0, d.start3 = px, d.start4 = py;
    return d;
}

// The angle of the pointer seen from the pivot replaces the Symbol's angle record.
TEST_F(object_release_test, rotation_stores_the_angle_text) {
    j_.push_back(object_at(1, 1, 0, 0).with_shape(170));
    bin_.push_back({1, attach::picture_file, "30", 0, 0, binary{0}});
    bin_.push_back({1, attach::cluster, "", 0, 0, {}});
    const auto before = all_document_records();
    const struct {
        std::int32_t x, y;
        const char* angle;
    } cases[] = {{100, 0, "0"}, {100, 100, "315"}, {100, -100, "45"}, {-100, 0, "180"},
                 {-100, -100, "135"}, {0, -100, "90"}, {1, 1000, "270"}};
    for (const auto& c : cases) {
        press(rotate_drag(1, c.x, c.y));
        EXPECT_EQ(finish_object_drags(left()), true);
        ASSERT_EQ(bin_.count_key(by_key, attachment_key(1, attach::picture_file)), 1u);
        EXPECT_EQ(bin_.find(by_key, attachment_key(1, attach::picture_file))->name, c.angle) << c.x << "," << c.y;
    }
    EXPECT_EQ(step_names().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) edit_command(edit_code::undo);
    EXPECT_TRUE(same_document(all_document_records(), before));

    press(rotate_drag(1, 100, 0));
    EXPECT_EQ(finish_object_drags(left(4)), std::nullopt) << "Alt held: no rotation";
}

drag_row vertex_drag(std::uint16_t ref, std::int32_t vertex, std::int32_t x, std::int32_t y) {
    drag_row d;
    d.mode = drag_mode::vertex_or_point;
    d.sub = 25;
    d.ref = ref;
    d.aux = vertex;
    d.start1 = 100, d.start2 = 100;
    d.cur1 = x, d.cur2 = y, d.cur3 = x, d.cur4 = y;
    return d;
}

// A vertex move writes the new corner, refits the Shape's rectangle and is one step that
// Undo takes back whole; a vertex beyond the stored count or data changes nothing.
TEST_F(object_release_test, vertex_move_is_a_change_shape_step) {
    s_.push_back(shape_on(7, 26, 1, {-20, 120, 120, -20}));
    s_.push_back(shape_on(8, 3, 1, {0, 10, 10, 0}));
    bin_.push_back({7, attach::polygon, "", 3, 0, le32s({0, 0, 100, 100, 0, 100})});
    const auto before = all_document_records();

    press(vertex_drag(7, 2, 300, 50));
    EXPECT_EQ(finish_object_drags(left(1)), true);
    EXPECT_EQ(bin_.find(by_key, attachment_key(7, attach::polygon))->data, le32s({0, 0, 50, 300, 0, 100}));
    EXPECT_EQ(s_.find(by_key, 7)->right, 320);
    EXPECT_EQ(step_names(), std::vector<std::string>{"Change Shape"});
    expect_undo_restores(before);

    bin_.push_back({9, attach::polygon, "", 5, 0, le32s({0, 0, 100, 100})});  // says 5, holds 2
    s_.push_back(shape_on(9, 26, 1));
    const auto with_short = all_document_records();
    for (std::int32_t v : {0, 3, 6}) {
        press(vertex_drag(9, v, 1, 1));
        EXPECT_EQ(finish_object_drags(left()), std::nullopt) << v;
    }
    press(vertex_drag(7, 4, 1, 1));
    EXPECT_EQ(finish_object_drags(left()), std::nullopt);
    EXPECT_TRUE(same_document(all_document_records(), with_short));
}

// The first point at the press position, of whatever kind and level, moves; one step.
TEST_F(object_release_test, point_move_takes_the_first_point_there) {
    xy_.push_back({3, 2, 50, 50, 0xFF});
    xy_.push_back({1, 1, 10, 10, 0x11});
    xy_.push_back({5, 1, 50, 50, 0x22});
    const auto before = all_document_records();
    drag_row d;
    d.mode = drag_mode::vertex_or_point;
    d.sub = 56;
    d.aux = 3;
    d.anchor_x = 50, d.anchor_y = 50;
    d.cur1 = 70, d.cur2 = -5;
    press(d);
    EXPECT_EQ(finish_object_drags(left()), true);
    const point_row& moved = xy_[xy_.last()];
    EXPECT_EQ((std::vector<std::int32_t>{moved.kind, moved.level, moved.x, moved.y, moved.colour}),
              (std::vector<std::int32_t>{3, 2, 70, -5, 0xFF}));
    EXPECT_EQ(step_names(), std::vector<std::string>{"Change"});
    expect_undo_restores(before);

    d.anchor_x = 51;
    press(d);
    EXPECT_EQ(finish_object_drags(left()), std::nullopt) << "no point there";
    EXPECT_TRUE(same_document(all_document_records(), before));
}

// The bend stores the curvature drawn last over the fill and the corners in bend order; a
// missing Shape fails the release.
TEST_F(object_release_test, shape_bend_keeps_the_fill_and_undo_restores_it) {
    s_.push_back(shape_on(4, 9, 1, {0, 100, 200, 0}).with_curve_fill(0x0A05));
    const auto before = all_document_records();
    drag_row d = resize_drag(4, {200, 0, 0, 100}, {0, 100, 200, 0}, 20);
    d.ref2 = 40;
    d.aux = 9;
    press(d);
    EXPECT_EQ(finish_object_drags(left()), true);
    const shape_row& s = *s_.find(by_key, 4);
    EXPECT_EQ(s.curve_fill, 40 * 256 + 5);
    EXPECT_EQ((rect{s.left, s.top, s.right, s.bottom}), (rect{200, 0, 0, 100}));
    EXPECT_EQ(step_names(), std::vector<std::string>{"Bend Shape"});
    expect_undo_restores(before);

    d.ref = 5;
    press(d);
    EXPECT_EQ(finish_object_drags(left()), false);
    EXPECT_TRUE(same_document(all_document_records(), before));
}

}  // namespace
}  // namespace mdr
