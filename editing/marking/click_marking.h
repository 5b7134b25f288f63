// What a click does to the marks: a quick click on an Object (its action popup, or marking
// it with its effects and causes), marking lists of Objects, and "Same ID" / "Same Labels"
// over the marked entities. None of these opens an undo bracket; the caller's holds them.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "viewport/drag_state.h"

namespace mdr {

// True when the press on Object ref was a real drag (distance > 20 document units). A quick
// click before the deadline unmarks the Object and offers its action popup; false either way.
bool quick_click_action(time_mark deadline, int distance, std::uint16_t ref);

// On a quick click (distance <= 15, deadline not passed) marks ref, with its effects and
// causes as the menu asks; keep 1 adds it to the marks, anything else makes it the only one.
// Always true.
bool click_mark_object(int keep, time_mark deadline, int distance, std::uint16_t ref);

// Marks the effects and causes of the first marked Object as "Mark Effects" and "Mark
// Causes" are checked; nothing for a drag longer than 15. False without any marked Object.
bool mark_effects_causes(int distance);

// True for a Link and a label (hover codes 11 and 14).
bool is_link_or_label_code(int code);

// Appends a mark for each ref in order; a ref listed twice is marked twice.
void mark_object_list(std::span<const std::uint16_t> refs);

// Gives every marked Object (every marked Link) the ID (label), moving each changed row to
// the end of its table, which is drawn and saved last; then redraws the view.
void set_marked_object_ids(const std::string& id);
void set_marked_link_labels(const std::string& label);

// Redraws the view when the sequence display chosen in the settings shows now.
void redraw_for_sequence_display();

}  // namespace mdr
