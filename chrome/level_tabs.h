// The strip of level tabs in the status window: how many tabs of what width, which levels
// they show, their captions, their drawing, the press that visits a level, the popup of
// level commands and the splitter that changes the tab count or width.
#pragma once

#include <string>

#include "controls/status_items.h"
#include "platform/gui/draw.h"
#include "platform/gui/window_id.h"

namespace mdr {

// The menu id of the tab popup's title; its items follow it.
constexpr int level_popup_first_id = 20700;
// Its Rename Level item: the frame answers it with the in-place text box on the level's
// name, which sits above the status window's folder.
constexpr int level_popup_rename_level = level_popup_first_id + 4;

extern ordered_table<int_row> tabwidth_;      // width of one tab in pixels
extern ordered_table<int_row> first_tab_lev_;  // level of the leftmost tab as last drawn
struct tabs_width_row {
    int count = 0;  // tabs shown, at least 1 once computed
    int total = 0;  // count × tab width + 5
    friend bool operator==(const tabs_width_row&, const tabs_width_row&) = default;
};
extern ordered_table<tabs_width_row> tabswidth_;

void reset_level_tabs();

// Sets tabwidth_ and tabswidth_ for a tab-width parameter (tens of pixels, 0 automatic)
// and a number of levels, in a frame whose client right edge is frame_client_right. The
// strip always has at least one tab, whatever the width parameter or the frame.
void compute_level_tabs(int width_param, int levels, int frame_client_right);

// The strip's total width; with recompute set, computed from the document first.
int level_tabs_width(bool recompute, int frame_client_right);

// The levels the strip shows for the current level: first..last (count of them).
struct tab_levels {
    int first = 1;
    int last = 1;
};
tab_levels shown_tab_levels(int current_level);

// The level of the tab under client x, within the levels shown.
int level_at_x(int x);

// The level's name, else mode 1 the tab caption (a prefix that fits the tab width, then
// the number), mode 2 the tooltip "Level N".
std::string level_tab_caption(int mode, int level);

// Draws the strip into the item rectangle whose right edge is right.
void draw_level_tabs(gui::draw_context& dc, int right);

// The right-click popup of the tab under x, shown at the mouse.
void level_tab_popup(int x);

// Carries out item of that popup for the level it was opened on: Hide Level and Lock Level
// switch the level's flag and repaint, Clear Level empties it as one undo step, Level... and
// Goto Level... open their dialogs, the Shift items move the level. False for the title, the
// separator and Rename Level.
bool do_level_tab_popup_command(int item, int level);

// One step of a drag of the splitter right of the Level Down button, x in client pixels of
// a window whose client right edge is client_right: with ctrl the tab width, else the count.
void drag_tabs_splitter(int x, int client_right, bool ctrl);

}  // namespace mdr
