// The hidden and locked flags of levels 0..31: kept in two tables between saves, carried
// in the document as the bit masks of parameters 380 (hidden) and 390 (locked).
#pragma once

#include <functional>

namespace mdr {

// True when the level is hidden (left out of the display). Any level is accepted; one
// outside 0..31 is never hidden. O(1).
bool level_is_hidden(int level);

// True when the level is locked against editing; likewise. O(1).
bool level_is_locked(int level);

// Flip the level's flag, mark the document changed (the hidden toggle also refreshes the
// toolbar), redraw the status window's level tabs and give the focus back to the view.
// A level outside 0..31 is left alone and nothing else happens. The view is not redrawn:
// the callers do that.
void toggle_hidden_level(int level);
void toggle_locked_level(int level);

// Rebuilds both flag tables from parameters 380 and 390 of the document just opened;
// nothing carries over from the document open before.
void load_level_masks();

// Writes both flag tables into parameters 380 and 390 (380 first); a mask that already
// holds the value leaves the document's changed state alone.
void save_level_masks();

}  // namespace mdr

