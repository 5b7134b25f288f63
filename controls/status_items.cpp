// The status window's item table, its layout and hit test.
#include "controls/status_items.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"
#include "viewport/slideshow_state.h"

namespace mdr {

namespace status_bar {
// Holds the status window's items and shared values, places the items across the frame and finds
// the item under the mouse. reset_status_items fills the tables; layout_status_items then works
// out the positions and widths the built-in rows leave open, and status_item_rect and
// status_item_at use the result. Item positions count from the right edge but the mouse x counts
// from the left, so both functions convert with the client width. show_status_hint stores a new
// hint and repaints the description alone.
ordered_table<status_button_row> but_;
}  // namespace status_bar
ordered_table<status_text_row> text_;
ordered_table<int_row> txt_;
ordered_table<int_row> mag_;
ordered_table<int_row> lev_;
ordered_table<int_row> ticker_ratio_;

namespace {

constexpr int computed = 9999;  // the layout fills it in

// id, x, w, name, tip; the order is the drawing and hit-test order.
const status_button_row built_in_buttons[] = {
    {status_item::level, computed, 80, "Level", "Current Level and Range"},
    {status_item::level_up, computed, 19, "Level Up", "Level Up"},
    {status_item::level_tabs, computed, computed, "Level Tab", "Level Tabs"},
    {status_item::level_down, computed, 19, "Level Down", "Level Down"},
    {status_item::description, computed, computed, "Status", "Status description"},
    {status_item::ticker, 133, computed, "Message", "Click for details"},
    {status_item::counts, 84, 48, "Objects:Links", "Tot Objects and Tot Links"},
    {status_item::zoom_out, 64, 19, "Zoom Out", "Contract 10%"},
    {status_item::zoom_in, 44, 19, "Zoom In", "Expand 10%"},
    {status_item::scale, 0, 43, "Scale", "Current magnification"},
};
static_assert(std::size(built_in_buttons) == 10);

// hint id, text
const status_text_row built_in_texts[] = {
    {0, "Dynamic"},
    {1, "Object: Click to Activate, Drag to create Link"},
    {2, "Object: Click to Mark, Drag to Move"},
    {3, "Link: Click to Mark"},
    {4, "Shape: Drag to Move"},
    {5, "Object with no Action"},
    {6, ""},
    {7, "Shape: Click to Mark"},
    {9, "Change size"},
    {10, "Void: Sh+Drag to Scroll"},
    {11, "Point"},
    {12, "Label: Drag to Move"},
    {13, "Margin: Click to Scroll"},
    {14, "Link: Drag to Move"},
    {16, "Rotate"},
    {17, "Link: Drag to Bend"},
    {18, "Change shape"},
    {19, "Left Margin: Drag window margin"},
};
// Ids 8 and 15 have no row, so status_text gives its fallback for them; lookups go by id, not by
// position.
static_assert(std::size(built_in_texts) == 18);

int round_half_away(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

std::int32_t single_value(const ordered_table<int_row>& t, std::int32_t fallback) {
    return t.empty() ? fallback : t[t.first()].value;
}

// Clearing first keeps the table at one row, the one single_value reads.
void store_single_value(ordered_table<int_row>& t, std::int32_t value) {
    t.clear();
    t.push_back({value});
}

void reset_status_items() {
    status_bar::but_.clear();
    for (const status_button_row& r : built_in_buttons) status_bar::but_.push_back(r);
    text_.clear();
    for (const status_text_row& r : built_in_texts) text_.push_back(r);
    store_single_value(txt_, 0);
    store_single_value(mag_, 100);
    store_single_value(lev_, 1);
    store_single_value(ticker_ratio_, 50);
}

void show_status_hint(std::int32_t hint) {
    if (is_slideshow_running()) return;
    // Hint 0 goes on even when already shown, since its text can change while the id stays the
    // same.
    if (hint != 0 && single_value(txt_, 0) == hint) return;
    // Stored before the window is looked up, so the hint is kept even when no repaint follows.
    store_single_value(txt_, hint);
    const std::optional<window_id> w = only_window(status_inst_);
    const std::optional<status_button_row> row = status_button(status_item::description);
    if (!w || !row) return;
    const item_rect r = status_item_rect(*row, gui::client_rect(*w).right);
    gui::invalidate(*w, {r.left, r.top, r.right, r.bottom});
}

std::optional<status_button_row> status_button(int id) {
    auto h = status_bar::but_.find_first_if([id](const status_button_row& r) { return r.id == id; });
    if (h == decltype(status_bar::but_)::npos) return std::nullopt;
    return status_bar::but_[h];
}

std::string status_text(int id) {
    auto h = text_.find_first_if([id](const status_text_row& r) { return r.id == id; });
    return h == decltype(text_)::npos ? std::string("No text given!!!") : text_[h].text;
}

void layout_status_items(int frame_client_right, int strip_total, int ratio) {
    // Filling an empty table also puts hint, zoom, level and ratio back to their start values. The
    // dereferences below need the level, level_up and ticker rows to exist.
    if (status_bar::but_.empty()) reset_status_items();
    const int w8 = status_button(status_item::level)->w;
    const int w12 = status_button(status_item::level_up)->w;
    const int x10 = status_button(status_item::ticker)->x;
    const double t = std::clamp(ratio, 10, 99);
    // The 11 is five gaps of 2 pixels plus 1 at the left edge. With a right edge of 1000, a strip
    // of 200 and ratio 50, d is 538, ticker and description get 269 each, and level lands at x
    // 919, so its left edge is at pixel 1.
    const double d = std::max(0, frame_client_right - x10 - strip_total - 2 * w12 - w8 - 11);
    const double r1 = d * t * 0.01;
    const double r2 = d - r1;
    const double r3 = x10 + r2 + 2;
    const double r4 = r3 + r1 + 2;
    const double r5 = r4 + w12 + 2;
    const double r6 = r5 + strip_total + 2;
    const double r7 = r6 + w12 + 2;
    auto set = [](int id, double x, double w) {
        auto h = status_bar::but_.find_first_if([id](const status_button_row& r) { return r.id == id; });
        if (h == decltype(status_bar::but_)::npos) return;
        status_bar::but_.update(h, [&](status_button_row& r) {
            r.x = round_half_away(x);
            r.w = round_half_away(w);
        });
    };
    set(status_item::ticker, x10, r2);
    set(status_item::description, r3, r1);
    set(status_item::level_down, r4, w12);
    set(status_item::level_tabs, r5, strip_total);
    set(status_item::level_up, r6, w12);
    set(status_item::level, r7, w8);
}

item_rect status_item_rect(const status_button_row& row, int client_right) {
    return {client_right - row.x - row.w, 0, client_right - row.x, status_bar_height};
}

std::optional<status_hit> status_item_at(int x, int client_right, int strip_total) {
    // Splitters come first because their 3-pixel zones overlap the neighbouring items. With level
    // 80 wide and the buttons 19, strip_total + 125 is the right edge of level_down: 325 for a
    // strip of 200.
    if (std::abs(x - (strip_total + 125)) < 2) return status_hit{status_item::tabs_splitter, {0, 0, 0, 17}};
    const int w1 = status_button(status_item::description).value_or(status_button_row{}).w;
    if (std::abs(x - (strip_total + w1 + 127)) < 2) return status_hit{status_item::ratio_splitter, {0, 0, 0, 17}};
    // The first match wins, so rows must stay in left-to-right order, x falling. Widths are not
    // tested: a point in a gap counts for the item on its right.
    for (const status_button_row& r : status_bar::but_)
        if (client_right - x > r.x) return status_hit{r.id, status_item_rect(r, client_right)};
    return std::nullopt;
}

}  // namespace mdr
