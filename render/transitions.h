// Closing transitions: bars, random cells, scrolling or zooming played over the view before
// what it shows is replaced, each paced by the clock.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/gui/draw.h"
#include "platform/tables/ordered_table.h"

namespace mdr {

// The clock the transitions and the text-window animation are paced by: a tick count in
// milliseconds (wrapping like an unsigned 32-bit count) and a pause that handles no events.
// Tests replace both; reset_pacing_clock puts the system's back.
struct pacing_clock {
    std::function<std::uint32_t()> ticks;
    std::function<void(int ms)> sleep;
};
extern pacing_clock animation_clock;
void reset_pacing_clock();

// The slideshow's effect codes; 10 picks another one at random.
namespace effect {
constexpr std::int32_t none = 0;
constexpr std::int32_t downwards = 1;
constexpr std::int32_t upwards = 2;
constexpr std::int32_t towards_left = 3;
constexpr std::int32_t towards_right = 4;
constexpr std::int32_t contract_vert = 5;
constexpr std::int32_t contract_horz = 6;
constexpr std::int32_t expand_vert = 7;
constexpr std::int32_t expand_horz = 8;
constexpr std::int32_t random_dots = 9;
constexpr std::int32_t random_select = 10;
constexpr std::int32_t scroll_down = 11;
constexpr std::int32_t scroll_up = 12;
constexpr std::int32_t scroll_left = 13;
constexpr std::int32_t scroll_right = 14;
constexpr std::int32_t contract = 15;
constexpr std::int32_t expand = 16;
}  // namespace effect

// One cell of the view while Random Dots runs: its column, row and sort key (the decimal
// text of a random 0..999).
struct random_dot_row {
    int i = 0;
    int j = 0;
    std::string key;
};
// Index 0: the key's value, so the cell of each sorted key is found at once.
extern ordered_table<random_dot_row, 1> random_dot_;

// Plays effect on the view window and returns when it is over; 0 plays nothing, nor does
// any effect while the slideshow's effects switch is off.
void play_transition_effect(std::int32_t effect);

// Runs effect on dc (drawing in pixels) over a client area of w × h pixels, paced from
// start. An effect whose step count comes out 0 for that size draws nothing. The scroll
// effects move dc's window; on an image they only draw their frame.
void run_transition(gui::draw_context& dc, std::int32_t effect, std::uint32_t start, int w, int h);

// Waits until step of steps is due: step / steps seconds after start. A late step goes on
// at once; steps <= 0 never waits.
void pace_transition_step(int step, int steps, std::uint32_t start);

// Black bars two pixels wide at column 2x, at row 2y, and the 20 × 20 cell (i, j).
void draw_wipe_column(gui::draw_context& dc, int x, int h);
void draw_wipe_row(gui::draw_context& dc, int y, int w);
void draw_dot_cell(gui::draw_context& dc, int i, int j);

// A random effect code of the slideshow's table other than 0 ("None"); it may be 10.
std::int32_t pick_random_effect();

void register_transitions();

}  // namespace mdr
