// The view commands that re-frame the view, recompute the sequence, link the marked
// Objects, put link attributes back to their defaults and open a subwindow level. Each
// answers the command's result (0), or none when the command goes on to the final rules
// of the command table.
#pragma once

#include <cstdint>
#include <optional>

#include "shell/rect.h"

namespace mdr {

// What the fits zoom to (Data 11130 Fit Window, 11132 Fit Width, 11133 Fit Height) on the
// current level: every Object and Shape of it is marked and their bounds taken; the width
// and height fits keep a band 20 units high (wide) through the middle. None when nothing of
// the level was drawn. The marks are left on the level's entities.
std::optional<rect> level_fit_rect(std::int32_t data);

// 11130, 11131, 11132, 11133, 1 (the print page), 3 (To Previous).
std::optional<long> fit_command(std::int32_t data);

// 0 refreshes the Sequencer, 1 recomputes by the document's method, 2 sequences the
// marked Objects in marking order (Smart Sequence only).
std::optional<long> sequence_command(std::int32_t data);

// Links the marked Objects by variant data (menu tag - 11182); two marked Objects at least.
std::optional<long> connect_command(std::int32_t data);

// Link menu "Change to default" item: sends the view the attribute commands that put the
// marked Links' attribute back to the link defaults, each its own step "Change".
std::optional<long> link_default_command(std::int32_t tag);

// Data 6: the first marked Object with empty Contents gets the action Gosub Level ID to a
// free level after parameter 301, and the view goes there; with none, "Contents of parent
// object not empty" and the view stays.
std::optional<long> create_subwindow_command(std::int32_t data);

}  // namespace mdr
