// The toolbar's buttons and styles and where its items lie: the 27 buttons with their
// commands and texts, the eight styles (four built in, four from the "Toolbar1".."4"
// settings), the laid-out row, and the item under a point of the toolbar.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/tables/ordered_table.h"
#include "shell/util/rect.h"

namespace mdr {

constexpr int toolbar_cell = 28;   // width of a button cell and height of the toolbar
constexpr int button_count = 27;
constexpr int style_count = 8;
constexpr int lock_bitmap = 11289;
constexpr int locked_bitmap = 11290;  // the Lock button's picture while the document is locked

// One button: its picture, the main-menu command it runs, and its texts (Key only for the
// Toolbar Editor).
struct button_row {
    int index;
    int bitmap;
    int command;
    std::string_view name;
    std::string_view tip;
    std::string_view key;
};
// The 27 buttons by index; none for any other number.
const button_row* find_button(int index);

// A style: the button indices in display order.
struct style_row {
    int style = 0;
    std::vector<int> buttons;
    std::string name;
};
extern ordered_table<style_row> toolbar_style_;
// The row of a style, none for a number without one.
const style_row* find_style(int style);

// The current style (0..7).
struct style0_row {
    int style = 1;
};
extern ordered_table<style0_row> style0_;
int get_toolbar_style();
// A number outside 0..7 (a damaged "Menu" setting) gives the Standard style.
void set_toolbar_style(int style);

// The laid-out buttons in display order, the one held down, and the disabled ones.
struct butseq_row {
    int position = 0;
    int button = 0;
    int bitmap = 0;
};
struct but_pressed_row {
    int position = 0;
    rect r;
};
struct but_disabled_row {
    int position = 0;
};
extern ordered_table<butseq_row> butseq_;
extern ordered_table<but_pressed_row> but_pressed_;
extern ordered_table<but_disabled_row> but_disabled_;

// The built-in styles, then the user-defined styles 4..7 from the settings "Toolbar1".."4":
// their first two numbers are passed over, and numbers that name no button are left out.
// A setting of fewer than two numbers gives an empty style.
void load_toolbar_styles();

// Lays out the buttons (numbers that name no button are left out) and moves the palette
// behind them; the palette's half stays.
void lay_out_buttons(const std::vector<int>& buttons);
// The buttons of the current style.
void lay_out_current_style();

// Items of the toolbar: a button (kind 0, index = position), a colour cell (kind = the
// palette half shown, index = cell), the current-colour box (index 16, or 32 with both
// halves) and the switch arrow (index 17).
struct toolbar_item {
    int kind = 0;
    int index = 0;
    rect r;
    friend bool operator==(const toolbar_item&, const toolbar_item&) = default;
};
constexpr int button_kind = 0;
constexpr int colour_box_index = 16;
constexpr int both_colour_box_index = 32;
constexpr int switch_arrow_index = 17;

// The item at toolbar pixel (x, y); none off every item (also at y 28 or below).
std::optional<toolbar_item> toolbar_item_at(int x, int y);
bool is_colour_cell(const toolbar_item& item);
// The palette index a colour cell stands for.
int cell_palette_index(const toolbar_item& item);
// The rectangle of colour cell c (0..31) of the palette starting at x0.
rect colour_cell_rect(int x0, int cell);

// The laid-out button at a position; none past the end.
const butseq_row* button_at(int position);
bool is_button_disabled(int position);
bool is_button_pressed(int position);

// Back to the start: built-in styles only, style 1, nothing laid out.
void reset_toolbar_layout();

}  // namespace mdr
