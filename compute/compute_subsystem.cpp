#include "compute/compute_subsystem.h"

#include "compute/formula_eval.h"
#include "compute/object_actions.h"
#include "compute/shell_actions.h"

namespace mdr {

void register_compute() {
    register_object_actions();
    register_shell_actions();  // after the dispatcher, which it wraps
    register_formula_evaluator();
}

void reset_compute() {
    reset_object_actions();
    reset_formula_errors();
}

}  // namespace mdr
