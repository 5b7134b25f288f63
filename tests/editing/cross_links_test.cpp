// Refusing a second real Link between two Objects, and the lower-levels question after a
// Link that crosses levels.
#include <gtest/gtest.h>

#include "document/para_codes.h"
#include "document/params.h"
#include "editing/create/cross_links.h"
#include "platform/gui/message_box.h"
#include "shell/state/undo_queue.h"
#include "support/change_probe.h"
#include "support/document_fixture.h"

namespace mdr {
namespace {

// Drives check_duplicate_link and ask_cross_link_levels and judges them by return value, logged
// message boxes, redraw count and the stored number of lower levels. The box log and the scripted
// answers are global GUI state, so both are cleared before a test, and leftover answers again
// after it. A test that expects a question queues its answer first, because the call under test
// opens the box and takes the answer within the same call.
class CrossLinks : public testing_support::document_fixture {
protected:
    testing_support::view_redraw_probe redraws;
    void SetUp() override {
        document_fixture::SetUp();
        gui::clear_box_log();
        gui::clear_scripted_answers();
    }
    void TearDown() override {
        gui::clear_scripted_answers();
        document_fixture::TearDown();
    }
};

TEST_F(CrossLinks, OnlyARealLinkOfTheSameDirectionIsADuplicate) {
    b_.push_back(testing_support::link_between(1, 2));
    b_.push_back(testing_support::link_between(3, 4).with_style(0x1000));
    b_.push_back(testing_support::link_between(5, 6).with_style(0x1001));
    EXPECT_TRUE(check_duplicate_link(0, 1, 2));
    ASSERT_EQ(gui::box_log().size(), 1u);
    EXPECT_EQ(gui::box_log()[0].title, "Creating Link");
    EXPECT_EQ(gui::box_log()[0].text, "A Link already exists");
    // The refusal itself asks for one redraw.
    EXPECT_EQ(redraws, 1);
    EXPECT_FALSE(check_duplicate_link(0, 2, 1));  // the reverse direction is free
    EXPECT_FALSE(check_duplicate_link(0, 3, 4));  // a Sequencer link does not count
    EXPECT_TRUE(check_duplicate_link(0, 5, 6));   // another variant of form 16 does
    EXPECT_FALSE(check_duplicate_link(1, 1, 2));  // an end dropped back on its own Object
    EXPECT_FALSE(check_duplicate_link(2, 1, 2));
    EXPECT_FALSE(check_duplicate_link(0, 7, 8));
    // Of the seven calls only 1 to 2 and 5 to 6 with a first argument of 0 open a box; a call that
    // returns false stays silent.
    EXPECT_EQ(gui::box_log().size(), 2u);
}

struct levels_case {
    std::int32_t shown;       // parameter 366
    std::int32_t difference;  // Ref2's level - Ref1's
    bool asks;
    std::int32_t after_yes;
};
// The question comes when levels are shown at all and the absolute difference is at least that
// number. With 4 shown, a difference of 3 stays silent, while 4 asks and Yes stores 4 + 1 = 5.
// With 0 shown even a difference of 5 asks nothing.
const levels_case levels_cases[] = {
    {2, 3, true, 4}, {2, -3, true, 4}, {2, 0, false, 2}, {0, 5, false, 0},
    {4, 3, false, 4}, {4, 4, true, 5}, {1, 500, true, 501},
};

TEST_F(CrossLinks, AsksForMoreLowerLevelsOnlyWhenTheLinkWouldBeHidden) {
    for (const levels_case& c : levels_cases) {
        set_para(para::lower_levels_shown, c.shown);
        gui::clear_box_log();
        if (c.asks) gui::script_answer(gui::answer_button(gui::box_answer::yes));
        ask_cross_link_levels(c.difference);
        ASSERT_EQ(gui::box_log().size(), c.asks ? 1u : 0u) << c.shown << " " << c.difference;
        if (c.asks) {
            EXPECT_EQ(gui::box_log()[0].title, "Cross Link Created");
            // The text carries the absolute difference, so -3 reads as 3.
            EXPECT_EQ(gui::box_log()[0].text, "Set number of lower levels to " + std::to_string(std::abs(c.difference)) +
                                                  " in order to show Cross Link?");
        }
        EXPECT_EQ(get_para(para::lower_levels_shown), c.after_yes);
    }
}

TEST_F(CrossLinks, NoLeavesTheLevelsShownAndStillRedraws) {
    set_para(para::lower_levels_shown, 2);
    gui::script_answer(gui::answer_button(gui::box_answer::no));
    ask_cross_link_levels(3);
    EXPECT_EQ(get_para(para::lower_levels_shown), 2);
    EXPECT_EQ(redraws, 1);
    // Declining leaves the parameter alone, so there is no step to undo.
    EXPECT_TRUE(undoq_.empty());
}

}  // namespace
}  // namespace mdr
