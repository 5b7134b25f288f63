// A person's actions on scroll bars, as tests outside the GUI layer make them: each step or
// thumb drag reaches the window's handler with the codes a real click or drag gives, ending
// in end_scroll when the button is let go, and leaves the bar where the program puts it.
#include "platform/gui/user_input.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/gui/windows.h"

namespace mdr::gui {
namespace {

// One scroll event as the handler got it. The defaulted equality lets a test compare the whole
// list, so a missing, extra or reordered event fails it.
struct scroll_seen {
    int bar, code, pos;
    friend bool operator==(const scroll_seen&, const scroll_seen&) = default;
};

// The window's handler holds this object's address and writes to seen, so the object must stay
// where it was built; a copy would also destroy the same frame twice.
struct barred_window {
    std::vector<scroll_seen> seen;
    window_id frame = create_window({window_kind::frame, no_window, "t", {0, 0, 300, 200}, false, false, {}});
    window_id w = no_window;

    barred_window() {
        window_spec s{window_kind::child, frame, "", {0, 0, 200, 150}, false, true,
                      [this](window_id, const event& e) -> result {
                          // Other kinds of event go unrecorded, so seen holds scroll traffic
                          // alone.
                          if (e.kind != event_kind::scroll) return std::nullopt;
                          seen.push_back({e.button, e.notify, e.x});
                          // The handler never sets a scroll position, which is what lets the tests
                          // check that user actions leave the bar alone.
                          return 0;
                      },
                      true};
        w = create_window(s);
        set_scroll_range(w, vertical_bar, -100, 100);
        set_scroll_range(w, horizontal_bar, -100, 100);
    }
    ~barred_window() { destroy_window(frame); }
};

TEST(UserInput, StepsReportTheirCodeThenTheEndOfTheScroll) {
    for (int code : {scroll_code::line_up, scroll_code::line_down, scroll_code::page_up, scroll_code::page_down,
                     scroll_code::top, scroll_code::bottom}) {
        barred_window bw;
        // A position other than 0 shows that the events carry the bar's real position.
        set_scroll_pos(bw.w, horizontal_bar, 10);
        EXPECT_TRUE(user_scroll_step(bw.w, horizontal_bar, code));
        // Even top and bottom report 10, the unmoved position, not the end of the range.
        EXPECT_EQ(bw.seen,
                  (std::vector<scroll_seen>{{horizontal_bar, code, 10}, {horizontal_bar, scroll_code::end_scroll, 10}}))
            << code;
        EXPECT_EQ(scroll_pos(bw.w, horizontal_bar), 10) << code;  // the program moves the bar, not the user
    }
}

TEST(UserInput, ThumbDragTracksAndEndsWhereItIsLetGo) {
    barred_window bw;
    EXPECT_TRUE(user_press_thumb(bw.w, vertical_bar));
    EXPECT_TRUE(user_move_thumb(bw.w, vertical_bar, 30));
    EXPECT_TRUE(user_move_thumb(bw.w, vertical_bar, -70));
    EXPECT_TRUE(user_release_thumb(bw.w, vertical_bar));
    // Four calls give four events: the press adds none, each move adds one, and the release adds
    // two. thumb_position repeats the last tracked -70, while end_scroll carries 0, where the bar
    // still stands.
    EXPECT_EQ(bw.seen, (std::vector<scroll_seen>{{vertical_bar, scroll_code::thumb_track, 30},
                                                 {vertical_bar, scroll_code::thumb_track, -70},
                                                 {vertical_bar, scroll_code::thumb_position, -70},
                                                 {vertical_bar, scroll_code::end_scroll, 0}}));
    EXPECT_EQ(scroll_pos(bw.w, vertical_bar), 0);
}

TEST(UserInput, NoBarOrNoSuchStepDoesNothing) {
    barred_window bw;
    window_id plain = create_window({window_kind::child, bw.frame, "", {0, 0, 50, 50}, false, true, {}});
    EXPECT_FALSE(user_scroll_step(plain, vertical_bar, scroll_code::line_down));
    EXPECT_FALSE(user_press_thumb(plain, vertical_bar));
    EXPECT_FALSE(user_scroll_step(bw.w, 2, scroll_code::line_down));
    EXPECT_FALSE(user_move_thumb(bw.w, 2, 5));
    EXPECT_FALSE(user_release_thumb(no_window, vertical_bar));
    // The first three are real codes, but they belong to a drag or to the end of a scroll, so they
    // are refused as steps.
    for (int code : {scroll_code::end_scroll, scroll_code::thumb_position, scroll_code::thumb_track, 99})
        EXPECT_FALSE(user_scroll_step(bw.w, vertical_bar, code)) << code;
    // A refused call must not leave even an end_scroll behind.
    EXPECT_TRUE(bw.seen.empty());
}

}  // namespace
}  // namespace mdr::gui
