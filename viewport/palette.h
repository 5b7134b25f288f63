// The 32 palette colours every entity colour refers to: built-in defaults with names, the
// colours the user changed for the open document, the current colour and which half the
// toolbar shows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gui/draw.h"
#include "platform/tables/ordered_table.h"

namespace mdr {

constexpr int palette_size = 32;

// The 32 current colours, in index order: one row.
struct palette_row {
    std::array<gui::colour, palette_size> colours{};
    friend bool operator==(const palette_row&, const palette_row&) = default;
};
extern ordered_table<palette_row> palette_;

// True for the indices 0..31 of the palette.
bool is_palette_index(int index);

// The current colour of index 0..31; black for any other index.
gui::colour get_palette_color(int index);
gui::colour get_default_palette_color(int index);

// The colour last picked.
struct current_colour {
    int index = 2;
    gui::colour value = gui::rgb(0, 0, 255);
    friend bool operator==(const current_colour&, const current_colour&) = default;
};
extern ordered_table<current_colour> color0_;
current_colour get_current_color();
// Mode 0: every colour passes; mode 1: only the current colour's index; other modes: none.
bool matches_current_color(int mode, std::int32_t colour);

// Which part of the palette the toolbar shows: 1 indices 0..15, 2 indices 16..31, 3 both;
// x0 is where the palette starts in the toolbar (the toolbar keeps it).
struct palette_shown_row {
    int shown = 1;
    int x0 = 99;
    friend bool operator==(const palette_shown_row&, const palette_shown_row&) = default;
};
extern ordered_table<palette_shown_row> palette0_;
palette_shown_row get_palette_shown();

// The built-in name of index 0..31 ("" for any other index).
std::string palette_color_name(int index);

// Index 0..10 and 16..25 are dark: marks and text on them use colour 15, on the others 0.
bool is_dark_palette_index(int index);

// The palette index a new entity gets: the current colour, or 15 - (current mod 16) when
// that equals the background colour (parameter 1), so that it stays visible.
int get_new_entity_color();

// Palette index for marks on the background: 15 on a dark background colour, else 0.
int get_contrast_color();
gui::colour palette_contrast_color(int mode, int index);

// Name (with "*" when changed), hex digits (blue, green, red) and whether it differs from
// the built-in colour.
struct colour_description {
    std::string name;
    std::string hex;
    int changed = 0;
    friend bool operator==(const colour_description&, const colour_description&) = default;
};
colour_description describe_palette_color(int index, gui::colour value);

struct palette_match {
    int index = 0;
    gui::colour value = 0;
    friend bool operator==(const palette_match&, const palette_match&) = default;
};
palette_match match_palette_color(gui::colour value);

// -1 pick the colour under the cursor, -2 reset the current colour, -3 reset all, 0..31
// set one entry (and make it current).
constexpr int pick_at_cursor = -1;
constexpr int reset_current_colour = -2;
constexpr int reset_all_colours = -3;
void set_palette_color(int index, gui::colour value);
void invert_palette_colors();
// Back to the start: the built-in colours, current colour (2, Blue), palette 1 shown.
void reset_palette_state();

// Loads the user palette from the document's parameters 400 to 431, inverted while the
// Invert Colors item is checked.
void restore_user_colors();
// Makes the palette colour of a stored index current (an index outside the palette
// changes nothing), as the toolbar does.
void select_toolbar_color(std::int32_t index);

// Registers the palette with the base's hooks (opening and saving documents).
void register_palette();

}  // namespace mdr
