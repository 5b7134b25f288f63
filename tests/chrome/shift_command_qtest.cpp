// The Shift commands move the current level's entities (only the marked ones when some are
// marked) within the plane's bounds; the level commands move whole levels, hidden ones and
// points included, never merging two levels; locked levels, a locked file and levels
// beyond -250..250 are refused before anything moves.
#include "chrome/level_tabs.h"
#include "levels/shift_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/level_masks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/undo_records.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/state/selection.h"
#include "support/change_probe.h"
#include "support/plain_view_fixture.h"
#include "support/private_settings_folder.h"
#include "support/rows.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

using testing_support::object_at;
using testing_support::shape_on;

class ShiftCommand : public plain_view_fixture {
protected:
    testing_support::private_settings_folder settings{"shift_command"};
    std::vector<std::string> boxes;
    bool file_locked = false;

    void SetUp() override {
        plain_view_fixture::SetUp();
        register_view_state();  // the movers ask it for the current level
        seams::user_output.error_box = [this](const std::string& text, const std::string& title) {
            boxes.push_back(title + ": " + text);
        };
        hooks::shell.is_file_locked = [this] { return file_locked; };
        regi_set_int("File", 3, 1);  // the lock messages are shown
        load_level_masks();
    }
    void TearDown() override {
        clear_document_tables();
        load_level_masks();
        plain_view_fixture::TearDown();
    }
    static std::vector<std::int32_t> levels() {
        std::vector<std::int32_t> out;
        for (const object_row& o : j_) out.push_back(o.level);
        return out;
    }
    static std::vector<std::int32_t> point_levels() {
        std::vector<std::int32_t> out;
        for (const point_row& p : xy_) out.push_back(p.level);
        return out;
    }
    static const object_row& object(std::uint16_t ref) { return *j_.find(by_key, ref); }
};

bool same_records(const std::vector<document_record>& a, const std::vector<document_record>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!records_equal(a[i], b[i])) return false;
    return true;
}

TEST_F(ShiftCommand, the_six_step_commands_have_their_vectors_and_nothing_else_has_one) {
    const struct {
        int button;
        std::optional<shift_vector> v;
    } cases[] = {
        {shift_button::left, shift_vector{-5, 0, 0}},       {shift_button::right, shift_vector{5, 0, 0}},
        {shift_button::up, shift_vector{0, 5, 0}},          {shift_button::down, shift_vector{0, -5, 0}},
        {shift_button::level_up, shift_vector{0, 0, -5}},   {shift_button::level_down, shift_vector{0, 0, 5}},
        {shift_button::insert_level, std::nullopt},         {1, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(shift_delta(c.button, 5), c.v) << c.button;
}

TEST_F(ShiftCommand, a_step_moves_the_marked_entities_of_the_current_level_or_all_of_it) {
    j_.push_back(object_at(1, 1, 0, 0));
    j_.push_back(object_at(2, 1, 100, 0));
    j_.push_back(object_at(3, 2, 200, 0));
    set_view_position(1, 0, 0);
    ASSERT_TRUE(do_shift_command(shift_button::right, 5));
    EXPECT_EQ(object(1).x, 5);
    EXPECT_EQ(object(2).x, 105);
    EXPECT_EQ(object(3).x, 200);  // another level

    mark_object(2);
    ASSERT_TRUE(do_shift_command(shift_button::up, 5));
    EXPECT_EQ(object(1).y, 0);
    EXPECT_EQ(object(2).y, 5);
}

// The step is cut short for all that moves, so the layout keeps its shape at the edge;
// what lies beyond a bound already only moves back in.
TEST_F(ShiftCommand, a_step_stops_at_the_planes_bounds_for_everything_it_moves) {
    const struct {
        std::int32_t near_x, near_y;  // Object 1; Object 2 stands at (0, 0)
        int button;
        std::int32_t step;
        std::int32_t moved;  // how far both go along the button's axis
    } cases[] = {
        {9998, 0, shift_button::right, 5, 2},
        {10000, 0, shift_button::right, 5, 0},
        {10005, 0, shift_button::right, 1, 0},
        {10005, 0, shift_button::left, 6, 6},
        {0, -9999, shift_button::down, 6, 1},
        {-10000, 0, shift_button::left, 1, 0},
        {9990, 0, shift_button::left, 3, 3},
    };
    set_view_position(1, 0, 0);
    for (const auto& c : cases) {
        j_.clear();
        j_.push_back(object_at(1, 1, c.near_x, c.near_y));
        j_.push_back(object_at(2, 1, 0, 0));
        ASSERT_TRUE(do_shift_command(c.button, c.step));
        const shift_vector d = *shift_delta(c.button, c.moved);
        EXPECT_EQ(object(1).x, c.near_x + d.dx) << c.near_x << " " << c.button;
        EXPECT_EQ(object(1).y, c.near_y + d.dy) << c.near_y << " " << c.button;
        EXPECT_EQ(object(2).x, d.dx);
        EXPECT_EQ(object(2).y, d.dy);
    }
    // A Shape's far corner counts as well.
    j_.clear();
    s_.push_back(shape_on(5, 1, 1, {9000, 100, 9999, 0}));
    ASSERT_TRUE(do_shift_command(shift_button::right, 5));
    EXPECT_EQ(s_[s_.first()].right, 10000);
    EXPECT_EQ(s_[s_.first()].left, 9001);
}

// Whatever is marked and whatever is hidden, every Object, Shape and point of the levels a
// level command renumbers goes along, so that no two levels ever end up as one.
TEST_F(ShiftCommand, level_commands_move_whole_levels_hidden_ones_and_points_included) {
    for (std::int32_t l = 1; l <= 6; ++l) j_.push_back(object_at(l, l, 0, 0));
    s_.push_back(shape_on(20, 1, 6, {0, 10, 10, 0}));
    xy_.push_back({0, 4, 5, 5, 0});
    xy_.push_back({0, 5, 5, 5, 0});
    toggle_hidden_level(5);
    mark_object(1);  // the marks have no say
    set_para(para::lowest_level, 1);
    set_para(para::highest_level, 6);
    const std::vector<document_record> start = all_document_records();

    set_view_position(3, 0, 0);
    ASSERT_TRUE(do_shift_command(shift_button::insert_level, 1));
    EXPECT_EQ(levels(), (std::vector<std::int32_t>{1, 2, 3, 5, 6, 7}));
    EXPECT_EQ(point_levels(), (std::vector<std::int32_t>{5, 6}));
    EXPECT_EQ(s_[s_.first()].level, 7);
    EXPECT_EQ(get_para(para::highest_level), 7);
    EXPECT_TRUE(level_is_hidden(5)) << "the flags stay with the level numbers";

    set_view_position(4, 0, 0);
    ASSERT_TRUE(do_shift_command(shift_button::delete_level, 1));
    EXPECT_TRUE(same_records(all_document_records(), start));

    // The swap is direct: what stands on level 250 stays there.
    j_.push_back(object_at(7, 250, 0, 0));
    const std::vector<document_record> with_250 = all_document_records();
    set_view_position(2, 0, 0);
    ASSERT_TRUE(do_shift_command(shift_button::interchange, 1));
    EXPECT_EQ(levels(), (std::vector<std::int32_t>{1, 3, 2, 4, 5, 6, 250}));
    EXPECT_EQ(get_view_state().level, 2);
    set_view_position(2, 0, 0);
    ASSERT_TRUE(do_shift_command(shift_button::interchange, 1));
    EXPECT_TRUE(same_records(all_document_records(), with_250));

    // Moving one level down takes its points along, merging a point whose place is taken.
    set_view_position(4, 0, 0);
    ASSERT_TRUE(do_shift_command(shift_button::level_down, 1));
    EXPECT_EQ(levels(), (std::vector<std::int32_t>{1, 2, 3, 5, 5, 6, 250}));
    EXPECT_EQ(point_levels(), (std::vector<std::int32_t>{5}));
}

TEST_F(ShiftCommand, refused_commands_say_why_and_change_nothing) {
    const std::string level_box = "Locked Level: Attempting to change entities in a locked Level";
    const std::string file_box = "Locked: File is Locked";
    const std::string range_note = "Error: Levels go from -250 to 250 only";
    struct refusal {
        const char* what;
        int current;
        int button;
        int locked_level;  // -1: none
        bool file;
        std::string shown;
    };
    const refusal cases[] = {
        {"locked file", 1, shift_button::right, -1, true, file_box},
        {"locked level", 1, shift_button::left, 1, false, level_box},
        {"insert above a locked level", 3, shift_button::insert_level, 5, false, level_box},
        {"delete above a locked level", 4, shift_button::delete_level, 9, false, level_box},
        {"interchange with a locked level", 3, shift_button::interchange, 4, false, level_box},
        {"move onto a locked level", 3, shift_button::level_up, 2, false, level_box},
        {"insert pushing level 250", 3, shift_button::insert_level, -1, false, range_note},
        {"level 250 down", 250, shift_button::level_down, -1, false, range_note},
        {"level -250 up", -250, shift_button::level_up, -1, false, range_note},
        {"interchange on 250", 250, shift_button::interchange, -1, false, range_note},
        {"delete a level with content", 3, shift_button::delete_level, -1, false, "Error: Curr Level is not empty"},
    };
    for (const refusal& c : cases) {
        clear_document_tables();
        load_level_masks();
        for (std::int32_t l : {1, 2, 3, 5, 250, -250}) j_.push_back(object_at(static_cast<std::uint16_t>(l + 300), l, 0, 0));
        xy_.push_back({0, 5, 1, 1, 0});
        if (c.locked_level >= 0) toggle_locked_level(c.locked_level);
        file_locked = c.file;
        set_view_position(c.current, 0, 0);
        const std::vector<document_record> start = all_document_records();
        boxes.clear();
        EXPECT_TRUE(shift_command_refused(c.button, 1)) << c.what;
        EXPECT_FALSE(do_shift_command(c.button, 1)) << c.what;
        EXPECT_TRUE(same_records(all_document_records(), start)) << c.what;
        EXPECT_EQ(boxes, (std::vector<std::string>{c.shown, c.shown})) << c.what;
    }
    // A locked level above the current one does not stop an insert below it.
    clear_document_tables();
    load_level_masks();
    toggle_locked_level(2);
    file_locked = false;
    j_.push_back(object_at(1, 4, 0, 0));
    set_view_position(3, 0, 0);
    EXPECT_TRUE(do_shift_command(shift_button::insert_level, 1));
    EXPECT_EQ(object(1).level, 5);
}

// The level tabs' "Shift Lev Up": a refused move marks nothing changed and leaves the view on
// its level; a done one marks the document changed and follows the level.
TEST_F(ShiftCommand, level_tab_shift_marks_the_document_changed_only_when_it_moved) {
    constexpr int shift_up_item = 6;
    testing_support::changed_flag_probe marked;
    j_.push_back(object_at(1, 3, 0, 0));
    toggle_locked_level(2);
    set_view_position(1, 0, 0);
    marked = 0;
    do_level_tab_popup_command(level_popup_first_id + shift_up_item, 3);
    EXPECT_EQ(object(1).level, 3);
    EXPECT_EQ(marked, 0);
    EXPECT_EQ(get_view_state().level, 1);

    toggle_locked_level(2);
    marked = 0;
    do_level_tab_popup_command(level_popup_first_id + shift_up_item, 3);
    EXPECT_EQ(object(1).level, 2);
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(get_view_state().level, 2);
}

}  // namespace
}  // namespace mdr
