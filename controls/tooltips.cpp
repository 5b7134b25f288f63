// Tooltips: the pending request and its 400 ms timer on the frame window, the checks when
// it fires, the tip's text and place, the tip window, and closing and suspending.
//
// [SECTION] Tables   [SECTION] Text and place   [SECTION] Tip window   [SECTION] Requests
#include "controls/tooltips.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "controls/setting_positions.h"
#include "document/derived.h"
#include "shell/hooks.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "shell/ui/window_services.h"
#include "viewport/slideshow_state.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Tables

ordered_table<tip_timer_row> tip_timer_;
// Holds one row at most, since show_tip clears it before adding the next.
ordered_table<tip_rect_row> tip_rect_;

namespace {

// Used as a switch: a row present means suspended.
flag_table suspend_;

// Counted in bytes, not characters; front_of may cut a little earlier.
constexpr std::size_t object_tip_length = 45;
constexpr gui::colour tip_background = gui::rgb(255, 255, 225);

// Arial 8 point, as the tip's text is measured and shown.
const gui::font tip_font{"Arial", 11, 400};

std::optional<window_id> frame_window() { return only_window(main_inst_); }

}  // namespace

// ---------------------------------------------------------------- [SECTION] Text and place

namespace {

// The first n bytes of s, shortened so that no UTF-8 character is cut.
std::string front_of(const std::string& s, std::size_t n) {
    // Leaving here for short texts also guarantees that s[n] exists in the loop below. s[n] is the
    // first byte left out; while it is a continuation byte, the cut moves back. With n 45 and a
    // two-byte character at bytes 44 and 45, the result is 44 bytes long.
    if (s.size() <= n) return s;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return s.substr(0, n);
}

// Takes off one line end, "\n" or "\r\n", so that the control characters are neither measured nor
// drawn.
std::string_view without_line_feed(std::string_view s) {
    if (!s.empty() && s.back() == '\n') s.remove_suffix(1);
    if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
    return s;
}

}  // namespace

// Lines are counted in the shortened front only, so a line feed beyond the first 45 bytes still
// gives a one-line tip.
object_tip_text object_tip_for(const std::string& plain) {
    const std::string front = front_of(plain, object_tip_length);
    if (front.empty()) return {"(empty)", 1};
    const int lines = front.find('\n') != std::string::npos ? 2 : 1;
    if (front.size() == plain.size()) return {front, lines};
    return {front + "...", lines};
}

tip_placement compute_tip_rect(int lines, const std::string& text, gui::screen_point p, int sw, int sh,
                               const measure_text& extent) {
    std::string l1 = text, l2;
    if (lines == 2) {
        const std::size_t first = text.find('\n');
        if (first == std::string::npos) {
            lines = 1;
        } else {
            l1 = text.substr(0, first + 1);
            const std::size_t second = text.find('\n', first + 1);
            l2 = second == std::string::npos ? text.substr(first + 1)
                                             : text.substr(first + 1, second - first - 1) + "...";
        }
    }
    // Any count other than 2 is treated as 1, so the height below is that of one or two lines.
    lines = lines == 2 ? 2 : 1;
    const gui::text_size e1 = extent(without_line_feed(l1));
    const gui::text_size e2 = l2.empty() ? gui::text_size{} : extent(without_line_feed(l2));
    const int w = std::max(e1.width, e2.width);
    // Flips the tip to the left of the mouse when it would pass the right edge. On a screen 1920
    // wide with a text 100 wide, a mouse at 1796 leaves exactly 0 and the tip starts at 1796; at
    // 1800 the rest is -4 and it starts at 1700.
    const int left = sw - (p.x + 16) - w - 8 >= 0 ? p.x : p.x - w;
    // Normally 19 pixels below the mouse; too near the bottom edge, 31 pixels above it (19 - 50).
    const int top = sh - (p.y + 19) - e1.height - 20 >= 0 ? p.y + 19 : p.y + 19 - 50;
    return {{left, top, left + w + 12, top + e1.height * lines}, l1 + l2};
}

// ---------------------------------------------------------------- [SECTION] Tip window

namespace {

// Paints the tip: its text on a pale ground inside a thin frame; an Object's text 4 pixels
// in, any other text after one blank. closed runs when the window goes.
gui::result dlg_tooltip_eh(window_id w, const gui::event& e, const std::function<void()>& closed) {
    switch (e.kind) {
        case gui::event_kind::update: {
            // Without a row there is no text to paint.
            if (tip_rect_.empty()) return 0;
            const tip_rect_row row = tip_rect_[tip_rect_.first()];
            gui::draw_context dc = gui::draw_context::for_window(w);
            const gui::screen_rect c = gui::client_rect(w);
            dc.fill_rect(0, 0, c.right, c.bottom, tip_background);
            dc.set_pen({1, gui::pen_style::solid, gui::black});
            dc.set_brush({gui::brush_style::hollow, gui::white});
            dc.rectangle(0, 0, c.right, c.bottom);
            dc.set_font(tip_font);
            dc.set_text_colour(gui::black);
            dc.set_background(gui::background_mode::transparent, tip_background);
            const int x = row.kind == tip_kind::object ? 4 : 2 + dc.text_extent(" ").width;
            int y = 0;
            std::string_view rest = row.shown;
            // Each round draws one line and moves down by its height. An empty line is measured as
            // a blank, so it still takes up its space.
            while (!rest.empty()) {
                const std::size_t lf = rest.find('\n');
                const std::string_view line = without_line_feed(rest.substr(0, lf == rest.npos ? rest.size() : lf + 1));
                dc.text_out(x, y, line);
                y += dc.text_extent(line.empty() ? " " : line).height;
                rest = lf == rest.npos ? std::string_view{} : rest.substr(lf + 1);
            }
            return 0;
        }
        // Empties the same tables as close_tooltip, so that no row is left behind when the window
        // goes without that call.
        case gui::event_kind::destroy:
            if (closed) closed();
            tip_rect_.clear();
            tip_inst_.clear();
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

void open_tip_window(window_id parent, const std::function<void()>& closed) {
    if (tip_rect_.empty()) return;
    const rect r = tip_rect_[tip_rect_.first()].r;
    gui::window_spec desc;
    desc.kind = gui::window_kind::popup;
    desc.parent = parent;
    desc.rect = {r.left, r.top, r.right + 1, r.bottom + 2};
    // The handler holds its own copy of closed, because it is still called after this function has
    // returned.
    desc.on_event = [closed](window_id w, const gui::event& e) { return dlg_tooltip_eh(w, e, closed); };
    const window_id tip = gui::create_window(desc);
    if (!gui::is_window(tip)) return;
    tip_inst_.clear();
    tip_inst_.push_back({tip});
}

// Measures in the font the tip is painted with, so that the computed width fits the drawn text,
// then puts the previous font back.
gui::text_size measure_in(window_id frame, std::string_view s) {
    gui::draw_context dc = gui::draw_context::for_window(frame);
    const gui::font saved = dc.state().font;
    dc.set_font(tip_font);
    const gui::text_size size = dc.text_extent(s);
    dc.set_font(saved);
    return size;
}

void show_tip(window_id frame, const std::string& text, tip_kind kind, const std::function<void()>& closed) {
    int lines = 1;
    std::string shown = text;
    if (kind == tip_kind::object) {
        std::uint16_t ref = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ref);
        // The whole text must be a 16-bit reference: an empty text, "12a" and "70000" all end here
        // without a tip.
        if (ec != std::errc{} || end != text.data() + text.size()) return;
        // The Object's own text window shows its text already.
        if (wind_inst_.find_first_if([ref](const text_window_row& r) { return r.ref == ref; }) != wind_inst_.npos)
            return;
        // An Object without plain text is handled like an empty one and shows "(empty)".
        const object_tip_text t = object_tip_for(get_plain_text(ref).value_or(""));
        shown = t.shown;
        lines = t.lines;
    }
    const tip_placement place = compute_tip_rect(lines, shown, gui::cursor_position(), gui::screen_width(),
                                                 gui::screen_height(),
                                                 [frame](std::string_view s) { return measure_in(frame, s); });
    tip_rect_.clear();
    // The row must be in place before the window opens: open_tip_window takes its rectangle from
    // it, and painting takes its text. The key is the text as requested, for an Object its
    // reference, because handle_tooltip_timer compares it with the next request.
    tip_rect_.push_back({place.r, text, place.shown, kind});
    open_tip_window(frame, closed);
}

void cancel_tip_timer() {
    if (tip_timer_.empty()) return;
    // The timer number is read before the row holding it is cleared.
    const int timer = tip_timer_[tip_timer_.first()].timer;
    tip_timer_.clear();
    if (std::optional<window_id> frame = frame_window()) gui::stop_timer(*frame, timer);
}

// All four edges count as inside.
bool inside(const rect& r, gui::screen_point p) {
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Requests

void schedule_tooltip(const rect& r, const std::string& text, const std::string& title, tip_kind kind) {
    // A request refused here leaves an earlier one pending, as the return comes before
    // cancel_tip_timer. The modal dialog check below comes after it, so there the earlier request
    // is dropped.
    if (is_slideshow_running() || tooltips_suspended() || regi_get_int("Menu", menu_pref::tooltips) != 1) return;
    cancel_tip_timer();
    const std::optional<window_id> frame = frame_window();
    if (!modaldlg_inst_.empty() || !frame) return;
    gui::start_timer(*frame, tip_timer_id, tip_delay_ms);
    tip_timer_.push_back({tip_timer_id, r, text, title, kind});
}

void handle_tooltip_timer(int timer_id, const std::function<void()>& closed) {
    if (tip_timer_.empty() || tip_timer_[tip_timer_.first()].timer != timer_id) return;
    // Taking the row out makes the request fire once only, and leaves close_tooltip below with no
    // pending request to cancel.
    const tip_timer_row request = tip_timer_.take(tip_timer_.first());
    // The title is shown before the checks below, so it reaches the status line even when no tip
    // opens.
    if (!request.title.empty()) hooks::shell.show_status_text(request.title);
    const std::optional<window_id> frame = frame_window();
    if (!frame) return;
    // With the row gone, cancel_tip_timer can no longer find this timer, so it is stopped here
    // directly.
    gui::stop_timer(*frame, timer_id);
    const bool same_on_show =
        tip_rect_.find_first_if([&](const tip_rect_row& t) { return t.key == request.text; }) != tip_rect_.npos;
    // The state may have changed during the delay, so it is checked again. A tip already showing
    // the same text stays open untouched. The rectangle is in frame client pixels, hence the mouse
    // position in the frame; show_tip places the tip by screen position instead.
    if (!modaldlg_inst_.empty() || same_on_show || !textbox_inst_.empty() || tooltips_suspended() ||
        !inside(request.r, gui::cursor_position_in(*frame)))
        return;
    close_tooltip();
    show_tip(*frame, request.text, request.kind, closed);
}

void close_tooltip() {
    cancel_tip_timer();
    if (tip_rect_.empty() && tip_inst_.empty()) return;
    // The window is looked up before the tables are cleared, and they are cleared before it is
    // destroyed. A further call made while the window goes therefore returns at the check above.
    const std::optional<window_id> tip = only_window(tip_inst_);
    tip_rect_.clear();
    tip_inst_.clear();
    if (tip) gui::destroy_window(*tip);
    // Gives the focus back to the window recorded as focused, but only if it is listed among the
    // text windows.
    if (focused_wind_.empty()) return;
    const window_id w = focused_wind_[focused_wind_.first()].win;
    if (wind_inst_.find_first_if([w](const text_window_row& r) { return r.win == w; }) != wind_inst_.npos)
        set_focus_quietly(w);
}

void suspend_tooltips() {
    // Never more than one row, so a single resume ends the suspension however often it was asked
    // for.
    if (suspend_.empty()) suspend_.push_back({});
}

void resume_tooltips() { suspend_.clear(); }

bool tooltips_suspended() { return !suspend_.empty(); }

void reset_tooltips() {
    // Has to come first: it finds the timer and the window through the tables that are cleared
    // next.
    close_tooltip();
    tip_timer_.clear();
    tip_rect_.clear();
    suspend_.clear();
}

void register_tooltips() {
    hooks::shell.close_tooltip = close_tooltip;
    hooks::shell.suspend_tooltips = suspend_tooltips;
    hooks::shell.resume_tooltips = resume_tooltips;
}

}  // namespace mdr
