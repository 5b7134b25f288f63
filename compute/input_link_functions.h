// The formula functions over an Object's input Links (max() .. inv()): which Links count,
// how the values of their sources combine, and how a Link's label weighs its source.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "compute/formula_parser.h"

namespace mdr {

// The sources of the Links into Object r, in document Link order, temporary Links of the
// Sequencer left out. O(Links into r).
std::vector<std::uint16_t> input_objects(std::uint16_t r);

// The value of one of the eleven functions for the current Object; none when there is no
// current Object or a label formula has no value.
std::optional<double> evaluate_link_function(functor kind);

// The weight a Link label gives: default for an empty label, the number it reads as, or
// the value of "=<formula>" (none when that has none); any other label gives the default
// and its message.
std::optional<double> link_weight(const std::string& label, double default_weight);

}  // namespace mdr
