// Storing the Preference dialog's values: each changed value goes to the settings, after
// the reaction that makes it take effect at once (toolbar, scroll bars, status bar, ...).
#pragma once

namespace mdr {

// Stores every value the dialog's lines show (check boxes first, then groups), then
// forgets the marks. Unchanged values are neither stored nor reacted to.
void apply_preferences();

// Stores one value and runs its reaction, only when it differs from the stored one. A
// code without a place does nothing; a reaction that fails still lets the value be stored.
void apply_pref_value(int pref_code, int value);

}  // namespace mdr
