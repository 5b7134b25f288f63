// Closing transitions: bars, random cells, scrolling or zooming played over the view before
// what it shows is replaced, each paced by the clock.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/gui/draw.h"
#include "platform/tables/ordered_table.h"
#include "viewport/slideshow_state.h"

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

void register_transitions();

}  // namespace mdr
