#include "compute/compute_subsystem.h"

#include "compute/formula_eval.h"
#include "compute/object_actions.h"

namespace mdr {

void register_compute() {
    register_object_actions();
    register_formula_evaluator();
}

void reset_compute() {
    reset_object_actions();
    reset_formula_errors();
}

}  // namespace mdr
