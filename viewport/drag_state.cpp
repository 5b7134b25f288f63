// The drag row, the button flag, the auto-scroll marks and their time marks.
#include "viewport/drag_state.h"

#include <chrono>

#include "platform/clock.h"
#include "platform/gui/windows.h"

namespace mdr {

ordered_table<drag_row> drag_;
flag_table lbuttondown_;
ordered_table<bumping_row> bumping_;

const drag_row* current_drag() { return drag_.empty() ? nullptr : &drag_[drag_.first()]; }

void begin_drag(const drag_row& row) {
    end_drag();
    drag_.push_back(row);
}

// The shell's clock, which tests set; a backward step of the system clock only lengthens a
// click window or a scroll pause.
time_mark now_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(current_time().time_since_epoch()).count();
}

time_mark make_time_mark(std::int64_t hundredths) { return now_ms() + hundredths * 10; }

bool time_mark_passed(time_mark mark) { return mark == 0 || now_ms() >= mark; }

void end_drag() { drag_.clear(); }

void clear_scroll_mark() {
    if (!bumping_.empty()) bumping_.erase(bumping_.first());
}

void end_pick_mode() {
    gui::release_mouse();
    if (auto view = only_window(view_inst_)) gui::set_window_cursor(*view, gui::arrow_cursor);
}

void clear_drag_state() {
    drag_.clear();
    lbuttondown_.clear();
    bumping_.clear();
}

}  // namespace mdr
