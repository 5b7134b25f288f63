// Formula values: the entry that prepares, parses and evaluates an Object's formula text,
// the operators, functions and names, and the reporting of formula errors (one message
// until the next reset; later formulas still get their values).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "compute/formula_parser.h"

namespace mdr {

struct formula_value {
    double value = 0;
    int status = 1;  // 1 the whole formula was used; 0 tokens were left over (and reported)
};

// The value of text (leading "=" removed, first line only) as the formula of Object ref (0
// for none). "Reset~" with ref 0 is the reset. None when the formula has no token, nests
// too deep, or refers to a formula without a value (a reference cycle included). Formulas
// it refers to are evaluated first, each once per session, on a heap stack: a chain of
// references of any length costs no deeper recursion.
std::optional<formula_value> evaluate_object_text(const std::string& text, std::uint16_t ref);

// The value of a parsed formula for the current Object; none when a referenced formula has
// none. Every node is computed once, operands before their operator, left before right.
std::optional<double> evaluate_term(const formula_term& term);

// Shows "In Variable <ID>, <format with argument>" unless a formula error was shown since
// the last reset; always silences later messages until the reset.
void report_formula_error(std::string_view format, std::string_view argument);

// The reset made at each Recompute and each opened document: formula errors, and the two
// input-Link boxes, may be shown once more.
void reset_formula_errors();

// floor(x + 0.5) as a 32-bit integer; none outside that range.
std::optional<std::int32_t> formula_round_to_int(double x);

// The Object whose formula is being evaluated; none when there is none.
std::optional<std::uint16_t> current_formula_ref();
void set_current_formula_ref(std::optional<std::uint16_t> ref);
bool is_eval_suspended();

// While one lives, each formula Object is evaluated at most once and IDs are found through
// (with whole_document) an index of the IDs built once: a Recompute holds one over its
// whole pass. Nests: the outermost counts.
class formula_session {
public:
    explicit formula_session(bool whole_document = false);
    ~formula_session();
    formula_session(const formula_session&) = delete;
    formula_session& operator=(const formula_session&) = delete;

private:
    bool owner_ = false;
};

// Makes the evaluator the owner of the formula hooks of the base.
void register_formula_evaluator();

}  // namespace mdr
