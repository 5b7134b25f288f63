// The drag row's life, the auto-scroll marks and the time marks of the click window.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/clock.h"
#include "support/document_fixture.h"
#include "viewport/drag_state.h"

namespace mdr {
namespace {

// Tests drag rows, scroll marks and time marks against a clock moved by hand. The lambda given to
// set_clock reads now at each call, so adding to now is how a test lets time pass. Drag state is
// cleared before and after each test, between the base fixture's own set-up and tear-down.
class DragState : public testing_support::document_fixture {
protected:
    std::chrono::system_clock::time_point now{std::chrono::seconds(5000)};
    void SetUp() override {
        document_fixture::SetUp();
        clear_drag_state();
        set_clock([this] { return now; });
    }
    void TearDown() override {
        clear_drag_state();
        document_fixture::TearDown();
    }
};

TEST_F(DragState, ADragReplacesTheOneBeforeAndEndDragRemovesIt) {
    EXPECT_EQ(current_drag(), nullptr);
    end_drag();  // nothing in progress: nothing changes
    EXPECT_TRUE(drag_.empty());
    drag_row resize{drag_mode::resize, 103, 7, 7, 1};
    begin_drag(resize);
    begin_drag({drag_mode::link_label, 14, 1, 2});
    ASSERT_EQ(drag_.size(), 1u);
    EXPECT_EQ(current_drag()->mode, drag_mode::link_label);
    end_drag();
    EXPECT_EQ(current_drag(), nullptr);
}

TEST_F(DragState, ClearScrollMarkRemovesOneRowAtATime) {
    for (int i = 0; i < 3; ++i) bumping_.push_back({1});
    // Four calls meet three rows: the first leaves two, and the last finds the table already empty
    // and must leave it so.
    clear_scroll_mark();
    EXPECT_EQ(bumping_.size(), 2u);
    clear_scroll_mark();
    clear_scroll_mark();
    clear_scroll_mark();
    EXPECT_TRUE(bumping_.empty());
}

TEST_F(DragState, TimeMarksPassWhenTheClockReachesThem) {
    EXPECT_TRUE(time_mark_passed(0));
    // The 50 stands for 500 ms, so 499 ms falls short and the mark passes exactly at 500.
    const time_mark click_window = make_time_mark(50);
    EXPECT_FALSE(time_mark_passed(click_window));
    now += std::chrono::milliseconds(499);
    EXPECT_FALSE(time_mark_passed(click_window));
    now += std::chrono::milliseconds(1);
    EXPECT_TRUE(time_mark_passed(click_window));
}

}  // namespace
}  // namespace mdr
