// The Compute dialog: the computation mode, automatic or manual recomputation and the
// number format of displayed values.
#pragma once

#include <optional>
#include <string>

#include "platform/gui/window_id.h"

namespace mdr {

constexpr int compute_dialog_id = 10506;

namespace compute_ctl {
constexpr int auto_button = 10507;
constexpr int manual_button = 10508;
constexpr int mode_list = 10509;
constexpr int format_label = 10510;
constexpr int format_combo = 10511;
}  // namespace compute_ctl

struct compute_dialog_values {
    bool manual = false;
    std::optional<int> mode;  // the list entry selected, if exactly one
    std::string format;
};

// Opens the dialog over parent; on OK applies its values. True after OK.
bool compute_dialog_open(window_id parent);

// Stores the dialog's values and recomputes by the chosen mode.
void apply_compute_dialog(const compute_dialog_values& v);

}  // namespace mdr
