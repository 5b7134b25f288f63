// A tab control filling a window (a host control of a dialog, or any child window): a row
// of tabs with text, a picture or both, one of them current. What the user does to it is
// told to one listener, which may refuse a change of the current tab.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/gui/draw.h"
#include "platform/gui/windows.h"

namespace mdr::gui {

struct tab_spec {
    std::string text;
    int picture = -1;  // index into the control's pictures; -1 for none
};

enum class tab_notice_kind {
    setfocus,
    losefocus,
    click,         // x, y: the mouse in the control's own pixels
    rclick,        // likewise
    pagechanging,  // the current tab is about to change: answering true keeps it
    pagechanged,   // another tab became current by the user's doing
};

struct tab_notice {
    tab_notice_kind kind = tab_notice_kind::click;
    int x = 0;
    int y = 0;
};

// Answers true to refuse (only pagechanging is refusable; the answer is kept for the rest).
// Runs on the GUI thread; an exception it throws is reported and counts as false.
using tab_listener = std::function<bool(window_id host, const tab_notice& n)>;

// Makes the control in host, filling its client area, after removing one made before. The
// pictures are shown at picture_width x picture_height (0 x 0: tabs show text only); a tab
// naming a picture the list lacks shows none. The first tab is current; nothing is told.
void create_tab_control(window_id host, std::span<const tab_spec> tabs, const std::vector<draw_context>& pictures,
                        int picture_width, int picture_height, tab_listener listener);
// Removes the control; nothing for a host without one.
void destroy_tab_control(window_id host);
bool has_tab_control(window_id host);

int tab_count(window_id host);
// The current tab's index, 0-based; -1 when there is none.
int current_tab(window_id host);
// Makes the tab current without telling the listener; an index out of range is ignored.
void set_current_tab(window_id host, int index);

std::string tab_text(window_id host, int index);
// Whether the tab shows a picture, and its size in pixels (0 x 0 when it shows none).
bool tab_has_picture(window_id host, int index);
int tab_picture_width(window_id host);
// How many distinct pictures the control holds.
int tab_picture_count(window_id host);
int tab_picture_height(window_id host);

// The control's place in the host's client pixels, its font, enabled and shown state.
void move_tab_control(window_id host, const screen_rect& r);
screen_rect tab_control_rect(window_id host);
void set_tab_control_font(window_id host, const font_spec& f);
void enable_tab_control(window_id host, bool enabled);
void show_tab_control(window_id host, bool visible);
bool is_tab_control_enabled(window_id host);

// What the user's mouse does on tab index, as a press and release would: a left click
// tells click, then the change of tab as the user would see it; right tells rclick.
void click_tab(window_id host, int index, bool right = false);

// The control drawn as it shows: what a test looks at. An empty 1 x 1 image without one.
draw_context paint_tab_control(window_id host);

}  // namespace mdr::gui
