// Defaults of the base's hooks.
#include "shell/hooks.h"

namespace mdr::hooks {

namespace {
int default_units_per_pixel() { return 1300 / 100; }
int default_sequencer_panel_width() { return 0; }
}  // namespace

std::function<int()> units_per_pixel = default_units_per_pixel;
std::function<int()> sequencer_panel_width = default_sequencer_panel_width;

void reset_all() {
    units_per_pixel = default_units_per_pixel;
    sequencer_panel_width = default_sequencer_panel_width;
}

}  // namespace mdr::hooks
