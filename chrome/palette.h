// The 32 palette colours every entity colour refers to: built-in defaults with names, the
// colours the user changed for the open document, the current colour, which half the
// toolbar shows, and the colour popup with its hide switches.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/gui/draw.h"

namespace mdr {

constexpr int palette_size = 32;

// The current colour of index 0..31; black for any other index.
gui::colour get_palette_color(int index);
gui::colour get_default_palette_color(int index);

// The colour last picked.
struct current_colour {
    int index = 2;
    gui::colour value = gui::rgb(0, 0, 255);
    friend bool operator==(const current_colour&, const current_colour&) = default;
};
current_colour get_current_color();

// Index 0..10 and 16..25 are dark: marks and text on them use colour 15, on the others 0.
bool is_dark_palette_index(int index);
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
void set_palette_color(int index, gui::colour value);
void invert_palette_colors();
void select_palette(int menu_id);
void show_color_popup(int index);

// Registers the palette with the base's hooks (opening and saving documents).
void register_palette();

}  // namespace mdr
