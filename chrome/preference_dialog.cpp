// Placeholder until the Preference dialog is built.
#include "chrome/preference_dialog.h"

namespace mdr {

bool open_preference_dialog(window_id) { return false; }

}  // namespace mdr
