// Placeholder until the point dialogs are built.
#include "entities/point_dialogs.h"

namespace mdr {

bool open_plot_points(window_id) { return false; }
bool open_point_properties(window_id, int, int) { return false; }
bool open_clear_points(window_id) { return false; }
int get_plot_index() { return 0; }

}  // namespace mdr
