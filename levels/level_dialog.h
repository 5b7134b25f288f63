// The Level dialog: how the levels below the current one show (from which level, how many,
// their scale step and offset), after which level subwindows start, and the level tab width.
#pragma once

#include <vector>

#include "platform/gui/window_id.h"

namespace mdr {

constexpr int level_dialog_id = 10811;

// The dialog's control ids.
namespace level_ctl {
constexpr int current_level_list = 10813;
constexpr int from_current_radio = 10815;
constexpr int from_level_radio = 10816;
constexpr int from_level_list = 10818;
constexpr int lower_levels_list = 10821;
constexpr int subwindow_list = 10824;
constexpr int left_button = 10825;
constexpr int right_button = 10826;
constexpr int up_button = 10827;
constexpr int down_button = 10828;
constexpr int offset_label = 10829;
constexpr int scale_label = 10830;
constexpr int plus_button = 10831;
constexpr int minus_button = 10832;
constexpr int preview = 10833;
constexpr int help_button = 10834;
constexpr int tab_width_list = 10836;
}  // namespace level_ctl

// Shows the dialog modally over parent. True when it closed with OK; any other way the
// values in force at opening are back and the dialog's "Change Para" steps are gone.
bool open_level_dialog(window_id parent);

// One square of the preview, in the preview control's pixels, the deepest level first.
struct level_preview_square {
    int number = 0;  // 1 the current level, 2 the one below, ...
    int left = 0, top = 0, right = 0, bottom = 0;
    int points = 0;  // size of the number's font
    friend bool operator==(const level_preview_square&, const level_preview_square&) = default;
};

// The squares for lower_shown levels below the current one, lower-level scale step p67 and
// offsets p220, p221.
std::vector<level_preview_square> level_preview_squares(int lower_shown, int p67, int p220, int p221);

// The wait in milliseconds before the next pass of a held step button, and the speed after
// it: the scale buttons speed up to 3, the arrows to 6.
int step_button_wait_ms(int speed);
int next_step_speed(int speed, bool scale_button);

}  // namespace mdr
