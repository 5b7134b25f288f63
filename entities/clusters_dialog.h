// The Clusters dialog: every cluster root of the document in a list, its two spacings
// widened or narrowed live while a button is held, OK keeping the change as one undo step
// and Cancel putting back the spacings the list showed.
#pragma once

#include <cstdint>

#include "entities/object_property_rules.h"
#include "platform/gui/window_id.h"

namespace mdr {

constexpr int clusters_dialog_id = 10225;

// The dialog's control ids.
namespace clusters_ctl {
constexpr int list_host = 10227;
constexpr int less_a = 10228;
constexpr int more_a = 10229;
constexpr int less_b = 10232;
constexpr int more_b = 10233;
constexpr int value_a = 10234;
constexpr int value_b = 10235;
constexpr int clockwise_button = 10237;
constexpr int anticlockwise_button = 10238;
constexpr int extend_button = 10239;
constexpr int help_button = 10240;
}  // namespace clusters_ctl

// Opens the modeless dialog over parent with no row selected; false, doing nothing, while
// it is open already.
bool open_clusters_dialog(window_id parent);

// One step of a held spacing button (da, db from -1, 0, 1): A grows or shrinks by 2 % per
// step, rounded halves away from zero, within 100..2000; B moves by db within 0..1200.
cluster_spacing stepped_cluster_spacing(cluster_spacing s, int da, int db);

// Which of the six buttons a selected cluster of code enables; anticlockwise is the
// document's "layouts run anticlockwise" parameter. A code the list lacks enables none.
struct cluster_button_states {
    bool horz = false;           // Horz/Radius "Less (-)" and "More (+)"
    bool vert = false;           // Vert/Angle "Less (-)" and "More (+)"
    bool clockwise = false;
    bool anticlockwise = false;
    friend bool operator==(const cluster_button_states&, const cluster_button_states&) = default;
};
cluster_button_states cluster_buttons_for(int code, std::int32_t anticlockwise);

// The wait before the next step of a held spacing button, and the step after it: 10 div
// step milliseconds, the step growing by one up to 6.
int cluster_step_wait_ms(int step);
int next_cluster_step(int step);

}  // namespace mdr
