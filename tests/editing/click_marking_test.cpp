// Clicks and marks: a quick click against a drag by distance and deadline, marking with the
// effects and causes of the first mark, repeated marks from a list, and "Same ID" / "Same
// Labels" moving each changed row to the end of its table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/marking/click_marking.h"
#include "render/object_action_hooks.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/selection.h"
#include "support/document_fixture.h"
#include "viewport/drag_state.h"

namespace mdr {
namespace {

using testing_support::link_between;

// Every test starts from five Objects and three Links. Object actions are recorded through a hook
// instead of being run. The menu checks are state shared between tests, so they are reset both
// before and after each one.
class ClickMarking : public testing_support::document_fixture {
protected:
    // The refs handed to the action hook, in call order. An empty list means that the click
    // offered no action.
    std::vector<std::uint16_t> actions_run;
    time_mark pending = 0;  // a deadline still ahead

    void SetUp() override {
        document_fixture::SetUp();
        reset_menu_state();
        hooks::object_actions.run_object_action = [this](int, std::uint16_t ref, const std::string&) {
            actions_run.push_back(ref);
        };
        // Tests pass this mark for a deadline still ahead and 0 for one that has passed, so no
        // test has to wait.
        pending = make_time_mark(100000);
        // 1 -> 2 -> 3, and 4 -> 1: the effects of 1 are 2 and 3, its causes 4.
        for (std::uint16_t r : {1, 2, 3, 4, 5}) j_.push_back(object(r, "obj" + std::to_string(r)));
        // Object 5 has no Link at all, so a walk along effects or causes that starts from it adds
        // nothing.
        for (auto [a, b] : {std::pair{1, 2}, {2, 3}, {4, 1}}) b_.push_back(link_between(a, b));
    }
    void TearDown() override {
        reset_menu_state();
        document_fixture::TearDown();
    }
    std::vector<std::uint16_t> marked() const { return refs_of(marked_obj_); }
    std::vector<std::uint16_t> object_order() const { return refs_of(j_); }
};

// Distance alone decides the return value: 21 is a drag whatever the deadline, 20 is not. The
// deadline only decides whether a press of 20 or less offers the action, so false does not mean
// that an action ran.
TEST_F(ClickMarking, QuickClickAgainstDrag) {
    const struct {
        const char* name;
        bool deadline_passed;
        int distance;
        bool is_drag;
        bool offered;
    } cases[] = {
        {"a long drag", false, 21, true, false},
        {"a long drag held long", true, 21, true, false},
        {"a short press held long", true, 20, false, false},
        {"a quick click", false, 20, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the actions and marks of the round before must go first.
        actions_run.clear();
        marked_obj_.clear();
        mark_object(2);
        mark_object(3);
        EXPECT_EQ(quick_click_action(c.deadline_passed ? 0 : pending, c.distance, 3), c.is_drag);
        EXPECT_EQ(actions_run, c.offered ? std::vector<std::uint16_t>{3} : std::vector<std::uint16_t>{});
        // An offered click also takes the mark off the clicked Object 3. In the other cases both
        // marks stay.
        const std::vector<std::uint16_t> left = c.offered ? std::vector<std::uint16_t>{2} : std::vector<std::uint16_t>{2, 3};
        EXPECT_EQ(marked(), left);
    }
}

// Here the limit is 15: that distance still marks and 16 does not. The call returns true in every
// case, even when nothing was marked, so the result has to be read from the marks.
TEST_F(ClickMarking, ClickMarksWithEffectsAndCausesOfTheFirstMark) {
    const struct {
        const char* name;
        int keep;
        bool effects, causes, deadline_passed;
        int distance;
        std::vector<std::uint16_t> after;
    } cases[] = {
        {"the only mark", 0, false, false, false, 15, {1}},
        {"kept beside the old mark", 1, false, false, false, 15, {5, 1}},
        {"any keep but 1 replaces", 2, false, false, false, 0, {1}},
        {"with its effects", 0, true, false, false, 0, {1, 2, 3}},
        {"with its causes", 0, false, true, false, 0, {1, 4}},
        {"effects of the first mark, not the clicked one", 1, true, false, false, 0, {5, 1}},
        {"a drag marks nothing", 0, true, true, false, 16, {5}},
        {"too late marks nothing", 0, true, true, true, 0, {5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        marked_obj_.clear();
        // The two switches are not arguments of click_mark_object(); it takes them from the menu
        // checks, which each round sets both ways.
        set_menu_check(menu_tag::mark_effects, c.effects ? 1 : 0);
        set_menu_check(menu_tag::mark_causes, c.causes ? 1 : 0);
        // Object 5 is marked before each click. It remains if keep is 1 or if the click marks
        // nothing. With keep 1 it is also the first mark, and having no Links it brings in no
        // effects.
        mark_object(5);
        EXPECT_TRUE(click_mark_object(c.keep, c.deadline_passed ? 0 : pending, c.distance, 1));
        EXPECT_EQ(marked(), c.after);
    }
}

TEST_F(ClickMarking, EffectsAndCausesNeedAMark) {
    set_menu_check(menu_tag::mark_effects, 1);
    // With no mark the call fails at distance 0 but succeeds at 16, because a drag is settled
    // before the marks matter.
    EXPECT_FALSE(mark_effects_causes(0));
    EXPECT_TRUE(mark_effects_causes(16));  // a drag: nothing to do
    mark_object(2);
    mark_object(1);
    EXPECT_TRUE(mark_effects_causes(0));
    EXPECT_EQ(marked(), (std::vector<std::uint16_t>{2, 1, 3}));  // from 2, the first mark
}

// The sweep from 0 to 129 also proves that every other code in that range is refused, not just
// that 11 and 14 are accepted.
TEST_F(ClickMarking, LinkOrLabelCodes) {
    for (int code = 0; code < 130; ++code) EXPECT_EQ(is_link_or_label_code(code), code == 11 || code == 14) << code;
}

TEST_F(ClickMarking, ListKeepsRepeatedMarks) {
    mark_object(3);
    const std::uint16_t list[] = {1, 3, 1};
    // Each entry is appended without a search for an existing mark, so the number of marks can
    // exceed the number of marked Objects.
    mark_object_list(list);
    EXPECT_EQ(marked(), (std::vector<std::uint16_t>{3, 1, 3, 1}));
}

TEST_F(ClickMarking, SameIdMovesChangedObjectsLast) {
    mark_object(4);
    mark_object(2);
    set_marked_object_ids("same");
    // Changed rows land at the end in the order of the marks, not of the table: 4 moves first,
    // then 2. Rows without a mark keep their order.
    EXPECT_EQ(object_order(), (std::vector<std::uint16_t>{1, 3, 5, 4, 2}));
    for (const object_row& o : j_) EXPECT_EQ(o.id, o.ref == 2 || o.ref == 4 ? "same" : "obj" + std::to_string(o.ref));
}

TEST_F(ClickMarking, SameLabelsMovesChangedLinksLast) {
    mark_link(1, 2);
    mark_link(9, 9);  // a mark whose Link is gone changes nothing
    set_marked_link_labels("because");
    std::vector<std::string> order;
    for (const link_row& l : b_) order.push_back(std::to_string(l.ref1) + ">" + std::to_string(l.ref2) + ":" + l.label);
    // Link 1->2 was first in the table and is now last. The mark 9->9 adds no row.
    EXPECT_EQ(order, (std::vector<std::string>{"2>3:", "4>1:", "1>2:because"}));
}

}  // namespace
}  // namespace mdr
