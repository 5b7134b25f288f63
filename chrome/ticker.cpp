// The message ticker: timer, scrolling, popup and its commands.
#include "chrome/ticker.h"

#include <algorithm>

#include "chrome/advisor_hooks.h"
#include "chrome/setting_positions.h"
#include "controls/status_items.h"
#include "document/hooks.h"
#include "files/paths.h"
#include "platform/error.h"
#include "platform/gui/clipboard_text.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_tags.h"
#include "shell/commands/popup_menus.h"
#include "shell/help/help.h"
#include "shell/help/help_topics.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/file_utils.h"

namespace mdr {

// Holds at most one row, because store_scroll_state clears the table before adding. Its timer id
// doubles as the running flag: 0 means paused, and ticker_tick accepts only a tick whose id
// matches it. Pausing therefore writes 0 and keeps offset and skip, so that scrolling goes on from
// the same place.
ordered_table<ticker_timer_row> timer_;

namespace {

constexpr gui::colour light_grey = gui::rgb(192, 192, 192);
// Equal to the default offset in ticker_timer_row, which scroll_state returns for an empty table;
// the two have to stay the same.
constexpr int start_offset = 20;
constexpr int first_tick_ms = 1000;
constexpr int idle_tick_ms = 500;
constexpr int resume_tick_ms = 10;
// A text posted from the clipboard is cut to this many bytes: the ticker shows one line
// and the history keeps no more anyway.
constexpr std::size_t clipboard_message_size = ticker_history_size;

// Starts at 1 because id 0 means paused in ticker_timer_row.
int next_timer_id = 1;

ticker_timer_row scroll_state() { return timer_.empty() ? ticker_timer_row{} : timer_[timer_.first()]; }
void store_scroll_state(const ticker_timer_row& r) {
    timer_.clear();
    timer_.push_back(r);
}

std::optional<window_id> status_window() { return only_window(status_inst_); }

// Stops the running timer and starts a new one; its id, or 0 without a status window.
int rearm(int old_timer, int milliseconds) {
    // Without a status window the answer 0 is stored by the callers as the timer id, which leaves
    // the ticker paused rather than pointing at a timer that does not exist.
    std::optional<window_id> w = status_window();
    if (!w) return 0;
    if (old_timer != 0) gui::stop_timer(*w, old_timer);
    // A fresh id is taken at each re-arming, so a tick still queued from the stopped timer no
    // longer matches the stored id and ticker_tick drops it.
    const int id = next_timer_id++;
    if (next_timer_id >= 0x10000) next_timer_id = 1;  // ids above are the status window's own
    gui::start_timer(*w, id, milliseconds);
    return id;
}

// Bytes of the UTF-8 character starting text; 1 for a byte that starts none.
std::size_t first_char_size(const std::string& text) {
    const auto c = static_cast<unsigned char>(text[0]);
    // The lead byte gives the length: 0xC3 0xA9 gives 2. The length is then cut to what is left,
    // so a lone 0xE2 at the end gives 1. For a text that isn't empty the result is at least 1,
    // which keeps the scrolling moving forward.
    std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    n = std::min(n, text.size());
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80) return 1;
    return n;
}

// The front of text, at most n bytes, not splitting a UTF-8 character.
std::string front_of(const std::string& text, std::size_t n) {
    if (text.size() <= n) return text;
    // text[end] is the first byte left out. While it is a continuation byte the cut goes back,
    // until a whole character is left out. With "a" followed by 0xC3 0xA9 and n = 2, text[2] is a
    // continuation byte, so end becomes 1 and only "a" is kept.
    std::size_t end = n;
    for (int k = 0; k < 3 && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80; ++k) --end;
    return text.substr(0, end);
}

void next_message() {
    if (messg_q_.empty()) {
        seams::user_output.error_box("No more message", "Next Message");
        return;
    }
    messg_q_.erase(messg_q_.first());
    ticker_timer_row s = scroll_state();
    // The next message starts from the right again with none of its bytes skipped. The timer id is
    // kept, so a paused ticker stays paused.
    store_scroll_state({s.timer, start_offset, 0});
    repaint_ticker_item();
}

void clipboard_message() {
    std::optional<std::string> text = gui::clipboard_text();
    if (!text) {
        seams::user_output.error_box("No text in Clipboard", "Tickerbox Display");
        return;
    }
    // Cutting comes before the replacement below, which swaps byte for byte and so cannot lengthen
    // the line again.
    std::string line = front_of(*text, clipboard_message_size);
    // The ticker shows one line.
    std::replace_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n' || c == '\t'; }, ' ');
    post_ticker_message(0, 0, line, 0);
}

}  // namespace

// Stops no timer itself: with timer 0 stored, ticker_tick ignores whatever tick still arrives.
void reset_ticker() {
    messg_q_.clear();
    log_.clear();
    store_scroll_state({0, start_offset, 0});
}

// Uses the window it is given and not status_inst_, so it does not depend on the window being
// recorded there yet.
void start_ticker(window_id status) {
    const int id = next_timer_id++;
    gui::start_timer(status, id, first_tick_ms);
    store_scroll_state({id, start_offset, 0});
}

// Callers hand the answer to resume_ticker_if, so a ticker that was already paused before a popup
// or a question is not started by its end.
bool pause_ticker() {
    ticker_timer_row s = scroll_state();
    if (s.timer == 0) return false;
    if (std::optional<window_id> w = status_window()) gui::stop_timer(*w, s.timer);
    store_scroll_state({0, s.offset, s.skip});
    return true;
}

void restart_ticker() {
    ticker_timer_row s = scroll_state();
    // Returning while a timer runs prevents a second timer, whose id would overwrite the only
    // record of the first.
    if (s.timer != 0) return;
    store_scroll_state({rearm(0, resume_tick_ms), s.offset, s.skip});
}

void resume_ticker_if(bool was_running) {
    if (was_running) restart_ticker();
}

void toggle_ticker_pause() {
    if (scroll_state().timer == 0) restart_ticker();
    else pause_ticker();
}

ticker_message_row current_ticker_message() {
    if (messg_q_.empty()) {
        // Reading the message thus has a side effect when the queue is empty. A message queued by
        // this step is not returned here; it is picked up by the next call.
        hooks::advisor.run_advisor_step();
        return {"", light_grey, -1};
    }
    return messg_q_[messg_q_.first()];
}

// The text moves 2 pixels a tick until offset is 1 or less. Then the first character is skipped
// and offset grows by its width, so the rest stays where it was: offset 0, skip 0 and a first
// character 6 pixels wide give offset 6, skip 1, then 4, 2, 0. When nothing is left, the state
// returns to the start for the next message.
ticker_timer_row ticker_scroll_step(const ticker_timer_row& now, const std::string& rest, int first_char_width,
                                    bool queue_empty) {
    if (rest.empty() && now.offset <= 1) return {now.timer, start_offset, 0};
    if (now.offset <= 1 && !rest.empty())
        return {now.timer, std::max(0, first_char_width), now.skip + static_cast<int>(first_char_size(rest))};
    if (now.offset > 1 && !queue_empty) return {now.timer, now.offset - 2, now.skip};
    return now;
}

int ticker_interval(bool queue_empty) {
    if (queue_empty) return idle_tick_ms;
    // The speeds 0 to 3 give 120, 84, 48 and 12 ms. The clamp keeps a setting out of range from
    // making the interval zero or negative: 7 counts as 3.
    return 120 - 36 * std::clamp(regi_get_int("Hint", hint_pref::ticker_speed), 0, 3);
}

void ticker_tick(window_id status, int timer_id) {
    ticker_timer_row s = scroll_state();
    if (s.timer == 0 || s.timer != timer_id) return;
    // An item that is not laid out counts as 0 wide, so the positions below can still be computed.
    const int w10 = status_button(status_item::ticker).value_or(status_button_row{}).w;
    const int w1 = status_button(status_item::description).value_or(status_button_row{}).w;
    const int w11 = status_button(status_item::level_tabs).value_or(status_button_row{}).w;
    const ticker_message_row m = current_ticker_message();
    // The room left for text is the ticker's width less 7 and the offset: a width of 200 at offset
    // 20 leaves 173 pixels. When nothing is left, drawing is skipped but the scroll state still
    // advances.
    const int left = 129 + w11 + w1 + s.offset;
    const int right = 122 + w11 + w1 + w10;
    // substr throws when the start lies beyond the end, so a skip at or past the end gives the
    // empty text instead.
    const std::string rest = static_cast<std::size_t>(s.skip) < m.text.size() ? m.text.substr(s.skip) : std::string();

    gui::draw_context dc = gui::draw_context::for_window(status);
    gui::font f;
    f.height = 11;
    dc.set_font(f);
    int first_width = 0;
    // Measured after the font is set, since the scroll step needs the width as drawn.
    if (!rest.empty()) first_width = dc.text_extent(rest.substr(0, first_char_size(rest))).width;
    if (right > left) {
        // Only what fits is drawn: a character is at least one pixel wide.
        const std::string shown = front_of(rest, static_cast<std::size_t>(right - left) + 1) + " ";
        dc.set_text_colour(m.colour);
        // The opaque background paints over the previous position of the text, and the space added
        // at the end covers the pixels its last character leaves behind.
        dc.set_background(gui::background_mode::opaque, light_grey);
        dc.draw_text(left, 1, right, 15, shown, gui::text_flag::left | gui::text_flag::single_line | gui::text_flag::no_prefix);
        dc.set_text_colour(gui::black);
        dc.flush();
    }

    ticker_timer_row next = ticker_scroll_step(s, rest, first_width, messg_q_.empty());
    // Tests the old offset, as ticker_scroll_step did, so the message is dropped in the same tick
    // that resets the offset to 20. While the queue is empty the offset then stays at 20.
    if (rest.empty() && s.offset <= 1 && !messg_q_.empty()) messg_q_.erase(messg_q_.first());
    // The interval is taken after the drop, so the tick that removes the last message already
    // switches to the slow idle pace.
    store_scroll_state({rearm(s.timer, ticker_interval(messg_q_.empty())), next.offset, next.skip});
}

void show_status_popup(window_id status, int x, int y, int popup_id, const std::vector<std::string>& checked) {
    std::optional<window_id> frame = only_window(main_inst_);
    if (!frame) return;
    // The popup module places menus at a point of the view: the mouse's, converted back.
    const gui::screen_point s = gui::client_to_screen(status, {x, y});
    const gui::screen_point f = gui::client_to_screen(*frame, {0, 0});
    // With the point at screen x 400, the frame's client area starting at 100 and a panel 150
    // wide, the view's x is 150. If the view cannot convert the point, it is used unconverted.
    const view_point device{s.x - f.x - hooks::shell.sequencer_panel_width(), s.y - f.y};
    const view_point doc = hooks::document.view_device_to_document(device).value_or(device);
    show_popup_menu(popup_id, doc.x, doc.y, 0, 0, {}, checked, {});
}

void ticker_popup(window_id status, int x, int y) {
    const bool was_running = pause_ticker();
    std::vector<std::string> checked;
    // The check mark shows the state from before this popup paused the ticker.
    if (!was_running) checked.push_back("Pause Message");
    show_status_popup(status, x, y, menu_tag::message_popup, checked);
    resume_ticker_if(was_running);
}

void ticker_details() {
    pause_ticker();
    const ticker_message_row m = current_ticker_message();
    hooks::advisor.ask_rule_question(m.rule_id);
    // Restarts without asking whether the ticker was running, so this click also starts a paused
    // ticker; the popup's respond command leaves it paused.
    restart_ticker();
}

std::optional<std::string> write_message_history() {
    std::optional<std::string> folder = user_data_folder();
    std::optional<std::string> file = user_data_file("message.txt");
    if (!folder || !file || !ensure_folder(*folder)) {
        report_error("Saving %s", file.value_or("message.txt"), 0);
        return std::nullopt;
    }
    try {
        // Only the first row of log_ is written; an empty history gives an empty file.
        write_text_file(*file, log_.empty() ? std::string() : log_[log_.first()].text);
    } catch (const numbered_error& e) {
        report_error("Saving %s", *file, e.number());
        return std::nullopt;
    }
    return file;
}

bool ticker_menu_command(int tag) {
    switch (tag) {
        case menu_tag::pause_message:
            toggle_ticker_pause();
            return true;
        case menu_tag::respond_to_message: {
            // The command counts as handled even with nothing to respond to.
            if (messg_q_.empty()) return true;
            const bool was_running = pause_ticker();
            // The queue may change while the question is open: the id is copied first.
            const int rule_id = messg_q_[messg_q_.first()].rule_id;
            hooks::advisor.ask_rule_question(rule_id);
            resume_ticker_if(was_running);
            return true;
        }
        case menu_tag::next_message:
            next_message();
            return true;
        case menu_tag::clipboard_message:
            clipboard_message();
            return true;
        case menu_tag::previous_answers:
            hooks::advisor.open_previous_answers(status_window().value_or(no_window));
            return true;
        case menu_tag::message_whats_this:
            show_help(help_topic::status_window);
            return true;
        default:
            return false;
    }
}

}  // namespace mdr
