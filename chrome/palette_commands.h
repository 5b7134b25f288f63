// The palette's commands: the Palette menu (which half the toolbar shows, Invert Colors,
// Reset Colors) and the colour popup of a palette entry with its hide switches.
#pragma once

#include <string>
#include <vector>

namespace mdr {

void select_palette(int menu_id);
void show_color_popup(int index);

// The items of the colour popup of index, top to bottom (ids from 20600), with the state
// they show.
struct colour_popup_item {
    int id = 0;
    std::string caption;  // "" for the separator
    bool checked = false;
    bool disabled = false;
    friend bool operator==(const colour_popup_item&, const colour_popup_item&) = default;
};
std::vector<colour_popup_item> color_popup_items(int index);

// Carries out item id of the colour popup of index; a disabled item does nothing.
void run_color_popup_item(int index, int id);

// The Palette menu's commands 11233 to 11237; false for any other tag.
bool do_palette_menu_command(int tag);

}  // namespace mdr
