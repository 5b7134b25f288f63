// The Edit menu's Undo and Redo: their commands, their captions naming the step, and the
// registration of the undo queue's routines with the base.
#pragma once

#include <optional>
#include <string>

namespace mdr {

// Undo (Ctrl+Z): undoes the loaded entry, lays out the clusters again, redraws the view
// and recounts Objects and Links.
void undo_menu_command();
// Redo (Alt+R): redoes the newest redo entry, redraws and recounts.
void redo_menu_command();

// The caption of Undo (redo false) or Redo naming the newest step of its queue; none when
// the queue is empty and the item is grayed.
std::optional<std::string> undo_menu_caption(bool redo);

}  // namespace mdr
