// Cut, Delete and Clear: the edit commands that take entities out of the document, each as
// one undo step of its own kind that Undo puts back.
#pragma once

#include <cstdint>
#include <string>

namespace mdr {

// Removes the marked Objects (with their picture, picture file, cluster and display rows,
// blink and sequence rows, and every Link at them), the points inside the marked region,
// the marked Shapes with their geometry rows and the marked Links with their curve rows,
// and records them as the step (kind, name). Refused after the locked-level warning, with
// nothing changed, when the file is locked or a marked Object or either end of a marked
// Link lies on a locked level; Shapes and regions on locked levels are passed over. The
// selection is emptied. False, recording nothing, when nothing was removed.
bool delete_marked_records(std::int32_t kind, const std::string& name);

// The removal itself, into before_, without guard, step or repaint: the marked Objects with
// their rows and Links, the marked Shapes with every member of a group, the marked Links;
// entities on locked levels stay. The marks of what was taken are gone.
void take_marked_entities();

// Delete (edit code 4): the step "Delete".
bool delete_marked();

// Cut (edit code 1): Copy, then Delete recorded as "Cut". False when nothing was removed;
// when Copy could not reach the clipboard nothing is removed at all.
bool cut_marked();

// Clear (edit code 5): every record of the document into one step "Clear"; references count
// from 1 again and the fonts and view checks follow the default parameters. Ignores locks.
void clear_document();

}  // namespace mdr
