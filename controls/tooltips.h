// Delayed tooltips: a part asks for a tip with a rectangle, a text and a title; 400 ms later
// the title goes to the status line and, while the mouse is still inside the rectangle, a
// small tip window opens below and right of the mouse. Modal states suspend them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/gui/draw.h"
#include "platform/gui/window_id.h"
#include "platform/gui/windows.h"
#include "platform/tables/ordered_table.h"
#include "shell/util/rect.h"

namespace mdr {

constexpr int tip_timer_id = 0x7117;  // the frame window's tooltip timer
constexpr int tip_delay_ms = 400;

// What a tip shows: a text, or an Object's text for its reference. Callers say which, so a
// text that happens to be a number is never taken for an Object.
enum class tip_kind { text, object };

// The pending request: the frame's timer, the rectangle (frame client pixels), the text or
// Object reference, and the title for the status line.
struct tip_timer_row {
    int timer = 0;
    rect r;
    std::string text;
    std::string title;
    tip_kind kind = tip_kind::text;
};
extern ordered_table<tip_timer_row> tip_timer_;

// The tip on show: its window rectangle (screen pixels), the text it was asked for, and
// what it displays.
struct tip_rect_row {
    rect r;
    std::string key;
    std::string shown;
    tip_kind kind = tip_kind::text;
};
extern ordered_table<tip_rect_row> tip_rect_;

// Asks for a tip; a request pending is replaced. Nothing during a slideshow, while tips are
// suspended or switched off ("Menu" #6), or while a modal dialog is open.
void schedule_tooltip(const rect& r, const std::string& text, const std::string& title,
                      tip_kind kind = tip_kind::text);
// Closes the tip on show and drops the pending request.
void close_tooltip();
// Suspend and allow tips; the two do not nest.
void suspend_tooltips();
void resume_tooltips();
bool tooltips_suspended();
// Every timer event of the frame comes here; only the pending request's timer counts. The
// tip it opens runs closed when its window goes (the frame hands in what takes the view's
// mouse-over mark off).
void handle_tooltip_timer(int timer_id, const std::function<void()>& closed = {});

// The tip's window rectangle (screen pixels) for the mouse at screen pixel p on a screen of
// sw × sh pixels, its lines measured by extent; shown is what the tip displays: the text on
// one line, or with lines 2 its first line and what follows up to the next line feed.
struct tip_placement {
    rect r;
    std::string shown;
};
using measure_text = std::function<gui::text_size(std::string_view)>;
tip_placement compute_tip_rect(int lines, const std::string& text, gui::screen_point p, int sw, int sh,
                               const measure_text& extent);

// What an Object's tip displays for its plain text, and on how many lines.
struct object_tip_text {
    std::string shown;
    int lines = 1;
};
object_tip_text object_tip_for(const std::string& plain);

// Back to the start: no request, no tip, not suspended.
void reset_tooltips();

// Registers the tooltips with the base's hooks.
void register_tooltips();

}  // namespace mdr
