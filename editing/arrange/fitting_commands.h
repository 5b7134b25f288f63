// The commands that re-frame the view, sequence the Objects, link the marked Objects, put
// link attributes back to their defaults and open a subwindow level.
#pragma once

#include <cstdint>
#include <optional>

#include "shell/util/rect.h"

namespace mdr {

// What the fits zoom to (Data 11130 Fit Window, 11132 Fit Width, 11133 Fit Height) on the
// current level: every Object and Shape of it is marked and their bounds taken; the width
// and height fits keep a band 20 units high (wide) through the middle. None when nothing of
// the level was drawn. The marks are left on the level's entities.
std::optional<rect> level_fit_rect(std::int32_t data);

// Fits the view by the Zoom menu's tag: 11130, 11131, 11132, 11133; another tag does nothing.
void fit_view(std::int32_t tag);

// The print fit: the level's bounds zoomed into the print-preview frame; the marks go.
void fit_to_print_page();

// Sequences the marked Objects in marking order (Smart Sequence only).
void sequence_marked_objects();

// Links the marked Objects by variant data (menu tag - 11182); two marked Objects at least.
void connect_command(std::int32_t data);

// Connect for a drag or click that links Objects, as its Link menu pick (tag 11182..11189)
// runs it: refused while a slideshow runs, and remembered for Repeat.
void connect_as_picked(int tag);

// Link menu "Change to default" item: the attribute changes that put the marked Links'
// attribute back to the link defaults, each its own step "Change"; another tag does nothing.
void link_default_command(std::int32_t tag);

// The first marked Object with empty Contents gets the action Gosub Level ID to a free
// level after parameter 301, and the view goes there; with none, "Contents of parent
// object not empty" and the view stays.
void create_subwindow();

}  // namespace mdr
