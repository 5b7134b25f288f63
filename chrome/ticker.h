// The message ticker of the status window: each queued message scrolled left until it has
// gone, its timer (the status window's only timer) and its popup of commands.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "controls/ticker_messages.h"
#include "platform/gui/draw.h"
#include "platform/gui/window_id.h"
#include "platform/tables/ordered_table.h"

namespace mdr {

// timer 0: paused. offset: pixels from the text origin to the visible text; skip: bytes of
// the current message already scrolled out.
struct ticker_timer_row {
    int timer = 0;
    int offset = 20;
    int skip = 0;
    friend bool operator==(const ticker_timer_row&, const ticker_timer_row&) = default;
};
extern ordered_table<ticker_timer_row> timer_;

void reset_ticker();

// Starts the ticker on the status window: the first tick after a second.
void start_ticker(window_id status);

// Stops the timer keeping the scroll state; true when the ticker was running.
bool pause_ticker();
void restart_ticker();
void resume_ticker_if(bool was_running);
void toggle_ticker_pause();

// The first queued message; with an empty queue the advisor takes a step, and the answer
// is ("", light grey, -1).
ticker_message_row current_ticker_message();

// One tick of the ticker's timer: draws and scrolls the message and re-arms the timer.
void ticker_tick(window_id status, int timer_id);

// The next (offset, skip) after a tick that drew rest (the message without its skipped
// bytes); first_char_width is the width of rest's first character.
ticker_timer_row ticker_scroll_step(const ticker_timer_row& now, const std::string& rest, int first_char_width,
                                    bool queue_empty);

// The milliseconds to the next tick.
int ticker_interval(bool queue_empty);

// Shows menu resource popup_id at the status window's client point (x, y).
void show_status_popup(window_id status, int x, int y, int popup_id, const std::vector<std::string>& checked);

// Right click on the ticker; left click (on release), which responds to the message on
// show.
void ticker_popup(window_id status, int x, int y);
void ticker_details();

// Writes the history to message.txt in the per-user data folder, through a temporary file
// so that a failed write leaves the old file whole; the file's path, none when the write
// failed (and was reported).
std::optional<std::string> write_message_history();

// The popup's commands 10923..10929 but Message History, which the text windows show; false
// for any other tag.
bool ticker_menu_command(int tag);

}  // namespace mdr
