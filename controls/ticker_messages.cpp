// The ticker's message queue and history, and posting a message.
#include "controls/ticker_messages.h"

#include <optional>

#include "controls/setting_positions.h"
#include "controls/status_items.h"
#include "platform/gui/windows.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"

namespace mdr {

// Keeps the messages the ticker scrolls through and a bounded text history of everything posted.
// Posting picks the colour, adds a row to the queue and appends the same text to the history, so
// emptying the queue with mode -3 leaves the history intact. The history is a single row, rebuilt
// on each post.
ordered_table<ticker_message_row> messg_q_;
ordered_table<ticker_log_row> log_;

namespace {

// Ticker colours of "Hint" #1, 1..6; 0 and any value outside keep the message's own.
const gui::colour ticker_colours[] = {
    gui::rgb(128, 128, 128), gui::rgb(0, 0, 0),   gui::rgb(255, 0, 0),
    gui::rgb(0, 0, 255),     gui::rgb(0, 255, 0), gui::rgb(255, 255, 0),
};

void append_history(const std::string& text) {
    std::string now = log_.empty() ? std::string() : log_[log_.first()].text;
    // The line feed added below counts towards the limit. A text of 5000 bytes loses its first
    // byte, and the 4999 left plus the line feed make exactly 5000; older history is dropped
    // whole.
    if (text.size() + 1 >= ticker_history_size) {
        now = text.substr(text.size() + 1 - ticker_history_size) + "\n";
    } else {
        now += text;
        now += '\n';
        // Cuts from the front, so the newest text survives.
        if (now.size() > ticker_history_size) now.erase(0, now.size() - ticker_history_size);
    }
    log_.clear();
    log_.push_back({std::move(now)});
}

}  // namespace

void repaint_ticker_item() {
    std::optional<window_id> w = only_window(status_inst_);
    std::optional<status_button_row> row = status_button(status_item::ticker);
    if (!w || !row) return;
    const item_rect r = status_item_rect(*row, gui::client_rect(*w).right);
    gui::invalidate(*w, {r.left, r.top, r.right, r.bottom});
}

bool post_ticker_message(int mode, gui::colour colour, const std::string& text, int rule_id) {
    if (mode == -3) {
        repaint_ticker_item();
        messg_q_.clear();
    }
    if (text.rfind("Downloading...", 0) == 0) store_single_value(ticker_ratio_, 50);
    const int setting = regi_get_int("Hint", hint_pref::ticker_colour);
    const gui::colour shown = setting >= 1 && setting <= 6 ? ticker_colours[setting - 1] : colour;
    messg_q_.push_back({text, shown, rule_id});
    append_history(text);
    return true;
}

}  // namespace mdr
