// The fitting, sequencing, linking and subwindow commands without a view window: what the
// fits zoom to, the refusals, the Sequencer calls, Connect's clearing, the attribute
// commands of "Change to default" and the choice of the subwindow's parent.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/entities.h"
#include "document/hooks.h"
#include "document/level_masks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/sequence_table.h"
#include "document/view_commands.h"
#include "editing/arrange/fitting_commands.h"
#include "editing/undo/undo.h"
#include "entities/link_services.h"
#include "levels/sequencing.h"
#include "render/object_action_hooks.h"
#include "shell/commands/menu_tags.h"
#include "shell/seams.h"
#include "shell/state/selection.h"
#include "support/document_fixture.h"
#include "support/edit_fixture.h"
#include "viewport/sequencer_flags.h"
#include "viewport/view_state.h"

namespace mdr {
namespace {

using testing_support::link_between;
using testing_support::object_at;
using testing_support::shape_on;

// Style bit that marks a Link as one of the sequencer's Temporary Links. Setting it by hand on an
// ordinary Link lets a test check that sequencing takes such Links away.
constexpr std::uint32_t temporary_link = 0x1000;

// Records what the commands tell the user and which Object actions they run as plain strings, so a
// test can compare the exact text, number and order. The link defaults are reset on both sides of
// each test, so nothing carries over between tests.
class fitting_test : public testing_support::edit_fixture {
protected:
    // One string for each action run: "action", its code, the Object's ref and the extra text, as
    // in "action 25 2 7".
    std::vector<std::string> calls;

    void SetUp() override {
        edit_fixture::SetUp();
        reset_link_defaults();
        seams::user_output.information_box = [this](const std::string& text, const std::string& title) {
            boxes.push_back(title + ": " + text);
        };
        hooks::object_actions.run_object_action = [this](int code, std::uint16_t ref, const std::string& ext) {
            calls.push_back("action " + std::to_string(code) + " " + std::to_string(ref) + " " + ext);
        };
    }
    void TearDown() override {
        reset_link_defaults();
        edit_fixture::TearDown();
    }
};

// The bounds join Shapes 5 and 6: left -500, top 300, right 700, bottom -100, with y growing
// upwards. Their middle is (100, 100), so the width fit keeps left and right and takes y from 110
// down to 90, while the height fit keeps top and bottom and takes x from 90 to 110.
TEST_F(fitting_test, the_fits_zoom_to_the_level_bounds_or_a_band_through_their_middle) {
    s_.push_back(shape_on(5, 1, 1, {-500, 300, 100, 0}));
    s_.push_back(shape_on(6, 1, 1, {0, 50, 700, -100}));
    s_.push_back(shape_on(7, 1, 2, {-9000, 9000, 9000, -9000}));  // another level
    EXPECT_EQ(level_fit_rect(menu_tag::fit_window), (rect{-500, 300, 700, -100}));
    EXPECT_EQ(level_fit_rect(menu_tag::fit_width), (rect{-500, 110, 700, 90}));
    EXPECT_EQ(level_fit_rect(menu_tag::fit_height), (rect{90, 300, 110, -100}));
    // The fits leave the level's own Shapes marked. After three calls there are still two marks,
    // so repeated fits do not pile them up, and Shape 7 on level 2 is not among them.
    EXPECT_EQ(marked_shape_.size(), 2u);

    // With nothing on the level there is no rectangle to return, and the marks left by the earlier
    // fits go as well.
    set_view_field(view_target_level, 4);  // an empty level
    EXPECT_EQ(level_fit_rect(menu_tag::fit_window), std::nullopt);
    EXPECT_TRUE(marked_shape_.empty());
}

struct refusal_case {
    const char* what;
    // Runs before the tables are copied for comparison, so what it adds does not count as a change
    // made by the command.
    std::function<void()> setup;
    std::function<void()> run;
    std::vector<std::string> boxes;
};

TEST_F(fitting_test, refusals_say_why_and_change_nothing) {
    // Makes a setup that adds one Object on level 1 for each string, with refs counting up from 1,
    // and marks each. The inner lambda copies the strings because it runs after this parameter is
    // gone.
    const auto objects = [](std::vector<std::string> contents) {
        return [contents] {
            std::uint16_t ref = 0;
            for (const std::string& c : contents) {
                j_.push_back(object_at(++ref, 1, 0, 0).with_contents(c));
                mark_object(ref);
            }
        };
    };
    // In the deleted Object case, mark 9 has no Object behind it, so two marks still count as one
    // Object. In the locked case the value 2 is the bit for level 1 (1 << 1), and the masks must
    // be loaded after the parameter is set.
    const refusal_case cases[] = {
        {"fit region without a region", objects({""}), [] { fit_view(menu_tag::fit_region); },
         {"Fit Region: First mark out a region"}},
        {"sequence marked by another method", [&] { objects({"", ""})(); set_para(para::sequence_method, 1); },
         sequence_marked_objects, {"Sequencing Objects: Only works for Smart Sequence"}},
        {"sequence one marked Object", objects({""}), sequence_marked_objects,
         {"Sequencing Objects: Mark two or more objects in desired sequence."}},
        {"connect one marked Object", objects({""}), [] { connect_command(0); },
         {"Creating Link: Mark two or more Objects to link"}},
        {"connect one Object and a deleted one", [&] { objects({""})(); mark_object(9); }, [] { connect_command(0); },
         {"Creating Link: Mark two or more Objects to link"}},
        {"subwindow for Objects with contents", objects({"a", "b"}), create_subwindow,
         {"Creating Subwindow: Contents of parent object not empty"}},
        {"subwindow on a locked level", [&] { objects({""})(); set_para(para::locked_levels, 2); load_level_masks(); },
         create_subwindow, {"Locked Level: Attempting to change entities in a locked Level"}},
    };
    for (const refusal_case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from empty tables and default parameters; otherwise the sequence method
        // set by the second case would change the message of the third. The masks are loaded after
        // the clearing so that they match it.
        clear_document_tables();
        clear_state_tables();
        load_level_masks();
        boxes.clear();
        calls.clear();
        c.setup();
        const std::vector<document_record> before = all_document_records();
        const std::size_t marks = marked_obj_.size();
        c.run();
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_TRUE(calls.empty());  // no sequencing, no Link, no jump
        EXPECT_TRUE(undoq_.empty());
        EXPECT_EQ(marked_obj_.size(), marks);
        const std::vector<document_record> after = all_document_records();
        // Stops the test on a different count, since the loop below indexes both lists by the same
        // k.
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t k = 0; k < after.size(); ++k) EXPECT_TRUE(records_equal(after[k], before[k]));
    }
}

TEST_F(fitting_test, sequencing_calls_the_sequencer_and_drops_temporary_links_unless_numbers_show) {
    for (std::uint16_t r = 1; r <= 3; ++r) j_.push_back(object_at(r, 1, 0, 0));
    // The Smart Sequence from Object 2, the table left in its order: it draws Temporary Links
    // between the unlinked Objects.
    set_para(para::sequence_start, 2);
    // Tells whether the sequence was computed since the last call: a computed sequence replaces
    // the "stale" row, so finding it means nothing ran. Each call then plants the row again for
    // the next check, and the first call only plants it.
    set_para(para::sequence_direction, 16);
    // A row of an old sequence that a computed sequence replaces.
    const auto sequenced = [] {
        const bool stale = obj_seq_.find_first_if([](const sequence_row& r) { return r.text == "stale"; }) !=
                           decltype(obj_seq_)::npos;
        obj_seq_.clear();
        obj_seq_.push_front({9, 1, 0, " 1 ", "stale"});
        return !stale;
    };
    sequenced();
    b_.push_back(link_between(1, 2).with_style(temporary_link));
    recompute_sequence();
    EXPECT_TRUE(sequenced());
    EXPECT_TRUE(b_.empty());
    b_.push_back(link_between(1, 2).with_style(temporary_link));
    set_show_seqno(1);
    recompute_sequence();
    EXPECT_TRUE(sequenced());
    EXPECT_FALSE(b_.empty());  // the sequencer's own Links show the numbered order
    for (const link_row& l : b_) EXPECT_TRUE(is_temporary_link(l));
    // Refresh takes the Temporary Links away without computing a sequence, so the planted row is
    // still there.
    refresh_sequencer();
    EXPECT_FALSE(sequenced());
    EXPECT_TRUE(b_.empty());
    // The order of marking is the order wanted. From 1, 2, 3 the unmarked Object 2 stays in front,
    // and 3 and then 1 follow it.
    mark_object(3);
    mark_object(1);
    // Zeroed so that the 1 checked below can come only from this command.
    modified = 0;
    sequence_marked_objects();
    EXPECT_TRUE(sequenced());
    EXPECT_EQ(refs_of(j_), (std::vector<std::uint16_t>{2, 3, 1}));
    EXPECT_EQ(modified, 1);
}

TEST_F(fitting_test, connect_keeps_only_the_objects_marked_and_the_last_step_undoable) {
    for (std::uint16_t r = 1; r <= 3; ++r) j_.push_back(object_at(r, 1, 10 * r, 0));
    s_.push_back(shape_on(5, 1, 1));
    // These two Shapes, with 0 and 25 as second argument, are removed by Connect even though the
    // connect is then refused; the plain Shape 5 stays.
    s_.push_back(shape_on(0, 0, 1));
    s_.push_back(shape_on(6, 25, 1));
    mark_object(1);
    edit_command(edit_code::begin_change);
    j_.update(j_.first(), [](object_row& o) { o.x = 999; });
    record_undo_entry("Move Object");
    for (std::uint16_t r : {2, 3}) mark_object(r);
    mark_shape(5);
    mark_link(1, 2);
    connect_command(5);
    // Compound takes exactly two: the connect itself refuses the three and changes nothing.
    EXPECT_EQ(boxes, std::vector<std::string>{"Creating Link: Mark exactly two Objects to link"});
    EXPECT_TRUE(marked_shape_.empty());
    EXPECT_TRUE(marked_link_.empty());
    EXPECT_EQ(marked_obj_.size(), 3u);
    EXPECT_EQ(refs_of(s_), std::vector<std::uint16_t>{5});
    // The last step is still the move recorded before Connect, so Undo brings x back from 999 to
    // 10.
    edit_command(edit_code::undo);
    EXPECT_EQ(find_object(1)->x, 10);
}

TEST_F(fitting_test, arrowheads_to_default_make_four_attribute_changes_each_its_own_step) {
    j_.push_back(object_at(1, 1, 0, 0));
    j_.push_back(object_at(2, 1, 0, 0));
    b_.push_back(link_between(1, 2));
    // With no Link marked the command records no step.
    link_default_command(menu_tag::link_arrowheads);
    EXPECT_TRUE(undoq_.empty());
    mark_link(1, 2);
    link_default_command(menu_tag::link_arrowheads);
    EXPECT_EQ(step_names(), (std::vector<std::string>{"Change", "Change", "Change", "Change"}));
    // Link style is a single attribute, so it adds one step to the four.
    link_default_command(menu_tag::link_style);
    EXPECT_EQ(undoq_.size(), 5u);
}

// Object 1 has contents and is passed over, so Object 2 is the parent. The search starts after
// level 5, and Object 3 occupies 6, which gives level 7. The parent gets action 25 with the level
// as its contents, moves to the end of the table and loses its mark, while 1 and 4 stay marked.
TEST_F(fitting_test, a_subwindow_goes_to_the_first_marked_object_with_empty_contents_and_jumps_once) {
    j_.push_back(object_at(1, 1, 0, 0).with_contents("text"));
    j_.push_back(object_at(2, 1, 0, 0));
    j_.push_back(object_at(3, 6, 0, 0));
    j_.push_back(object_at(4, 1, 0, 0));
    set_para(para::subwindows_after_level, 5);
    mark_object(1);
    mark_object(2);
    mark_object(4);
    create_subwindow();
    EXPECT_EQ(calls, std::vector<std::string>{"action 25 2 7"});
    const object_row& o = *find_object(2);
    EXPECT_EQ(o.action, 25);
    EXPECT_EQ(o.contents, "7");
    EXPECT_EQ(j_[j_.last()].ref, 2);
    EXPECT_EQ(refs_of(marked_obj_), (std::vector<std::uint16_t>{1, 4}));
    EXPECT_TRUE(undoq_.empty());
}

TEST_F(fitting_test, the_subwindow_level_is_found_whatever_parameter_301_holds) {
    struct start_case {
        std::int32_t start;
        const char* level;
    };
    // From 0, level 1 is taken by Object 1, so 2 is the answer; from 5 it is 6. Large values end
    // at 250 or -250, including the largest 32-bit number, where adding one would overflow. The
    // start -3 is used as it stands.
    const start_case cases[] = {{0, "2"}, {5, "6"}, {250, "250"}, {2147483647, "250"}, {-1000, "-250"}, {-3, "-3"}};
    for (const start_case& c : cases) {
        // Object 1 must be made anew for each start, because the previous round left a level
        // number in its contents and a parent needs empty contents.
        clear_document_tables();
        clear_state_tables();
        calls.clear();
        j_.push_back(object_at(1, 1, 0, 0));
        set_para(para::subwindows_after_level, c.start);
        mark_object(1);
        create_subwindow();
        EXPECT_EQ(calls, std::vector<std::string>{std::string("action 25 1 ") + c.level}) << c.start;
        EXPECT_EQ(find_object(1)->contents, c.level);
    }
}

}  // namespace
}  // namespace mdr
