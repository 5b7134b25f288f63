// The messages of the status window's ticker: the queue the ticker scrolls through, the
// history of the last 5000 characters posted, and posting a message, which any part may do.
#pragma once

#include <string>

#include "platform/gui/draw.h"
#include "platform/tables/ordered_table.h"

namespace mdr {

struct ticker_message_row {
    std::string text;
    gui::colour colour = 0;
    int rule_id = 0;  // the advisor rule behind the message, 0 for others
    friend bool operator==(const ticker_message_row&, const ticker_message_row&) = default;
};
extern ordered_table<ticker_message_row> messg_q_;

struct ticker_log_row {
    std::string text;
};
extern ordered_table<ticker_log_row> log_;

constexpr std::size_t ticker_history_size = 5000;

// Queues a message; mode -3 first empties the queue. False when nothing was queued.
bool post_ticker_message(int mode, gui::colour colour, const std::string& text, int rule_id);

// Asks the status window to repaint the ticker's item; nothing without the window or item.
void repaint_ticker_item();

}  // namespace mdr
