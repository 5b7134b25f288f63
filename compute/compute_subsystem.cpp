#include "compute/compute_subsystem.h"

#include "compute/object_actions.h"

namespace mdr {

void register_compute() { register_object_actions(); }

void reset_compute() { reset_object_actions(); }

}  // namespace mdr
