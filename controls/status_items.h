// The status window's items: the item table but_, the status descriptions text_, the
// single-valued state the status window, level tabs and ticker share, the layout of the
// items from the frame's width, and the hit test of a point of the window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/tables/ordered_table.h"
#include "shell/state/status_item_codes.h"

namespace mdr {

constexpr int status_bar_height = 17;

// One item: x is the distance from the window's client right edge to the item's right edge.
struct status_button_row {
    int id = 0;
    int x = 0;
    int w = 0;
    std::string name;
    std::string tip;
};
// The status window's own tables; the Toolbox has a button table of the same name.
namespace status_bar {
extern ordered_table<status_button_row> but_;
}  // namespace status_bar

struct status_text_row {
    int id = 0;
    std::string text;
};
extern ordered_table<status_text_row> text_;

struct int_row {
    std::int32_t value = 0;
};
extern ordered_table<int_row> txt_;           // hint id the description shows
extern ordered_table<int_row> mag_;           // zoom percent of the Scale item
extern ordered_table<int_row> lev_;           // current level as the status window knows it
extern ordered_table<int_row> ticker_ratio_;  // description's share of the free width, 10..99

// Reads and writes a single-valued table (absent reads as the fallback).
std::int32_t single_value(const ordered_table<int_row>& t, std::int32_t fallback);
void store_single_value(ordered_table<int_row>& t, std::int32_t value);

// Shows hint id in the status description and repaints that item of the status window, if
// open; the id already shown (other than 0, the text of show_status_text) is not stored
// again. Nothing during a slideshow.
void show_status_hint(std::int32_t hint);

// Puts every table of the status window back to its start rows.
void reset_status_items();

// The row of an item; none for an id without one.
std::optional<status_button_row> status_button(int id);

// The description text of a hint id; "No text given!!!" without a row.
std::string status_text(int id);

// Rewrites the six movable items for a frame client right edge, a level-tab strip of
// strip_total pixels and a ratio in per cent. A frame too narrow for the fixed items gives
// the description and the ticker no width rather than a negative one.
void layout_status_items(int frame_client_right, int strip_total, int ratio);

struct item_rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const item_rect&, const item_rect&) = default;
};

// The item's rectangle in a window whose client right edge is client_right.
item_rect status_item_rect(const status_button_row& row, int client_right);

struct status_hit {
    int id = 0;
    item_rect rect;
    friend bool operator==(const status_hit&, const status_hit&) = default;
};

// The item or splitter under client x; none right of the Scale item.
std::optional<status_hit> status_item_at(int x, int client_right, int strip_total);

}  // namespace mdr
