// The eleven formula functions over input Links and the weights of Link labels.
#include "compute/input_link_functions.h"

#include "compute/formula_eval.h"
#include "document/derived.h"
#include "document/entities.h"
#include "document/records.h"
#include "platform/gui/windows.h"
#include "shell/seams.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/strings.h"

namespace mdr {

namespace {

// Each box is shown once until the next reset: a formula over many Objects would
// otherwise show it for every one.

struct input {
    std::uint16_t ref;
    // Points at the label inside the link row, not at a copy, so a list of inputs is good only
    // while those rows stay in place.
    const compact_text* label;
};

// The Links into r, in document Link order, with their labels.
std::vector<input> input_links(std::uint16_t r) {
    // The walk goes through the index on the Link's target. Two Links from the same source give
    // two entries, so that source counts twice.
    std::vector<input> out;
    for (auto h = b_.find_first(by_to, r); h != b_.npos; h = b_.next_same(by_to, h)) {
        const link_row& l = b_[h];
        if (!is_temporary_link(l)) out.push_back({l.ref1, &l.label});
    }
    return out;
}

void warn_if_no_inputs(std::uint16_t r, const std::vector<input>& inputs) {
    if (!inputs.empty() || formula_messages_shown().no_links_shown) return;
    // Set before the box is shown or posted, so evaluations that come while it is still waiting do
    // not ask for a second one.
    formula_messages_shown().no_links_shown = true;
    const std::string text = "No links to object \"" + get_object_id(r).value_or("") + "\"";
    // Inside a paint the box waits until the paint is over.
    if (reports_are_held())
        gui::post_call([text] { seams::user_output.error_box(text, "Computing Object"); });
    else
        seams::user_output.error_box(text, "Computing Object");
}

// The value of an input's source; the current Object stays current.
std::optional<double> input_value(std::uint16_t source) {
    // Working out the source can make another Object current, so the old one is kept here and put
    // back even when no value comes out.
    const std::optional<std::uint16_t> back = current_formula_ref();
    std::optional<double> v = get_object_value(source);
    set_current_formula_ref(back);
    return v;
}

struct sums {
    double sum = 0;
    double squares = 0;
    double count = 0;
};

// An input without a value still raises count but adds nothing to the sums. Values 4, none and 8
// give sum 12 and count 3, so ave is 4, not 6.
sums input_sums(const std::vector<input>& inputs) {
    sums s;
    for (const input& i : inputs) {
        s.count += 1;
        if (const std::optional<double> v = input_value(i.ref)) {
            s.sum += *v;
            s.squares += *v * *v;
        }
    }
    return s;
}

// With values set it adds value times weight, otherwise the weights alone. An empty label weighs 1
// in the first case and 0 in the second: values 3 and 5 with labels "2" and "" give 3*2 + 5*1 =
// 11, or 2 + 0 = 2.
std::optional<double> weighted(const std::vector<input>& inputs, bool values, std::uint16_t r) {
    double total = 0;
    for (const input& i : inputs) {
        std::optional<double> v = 1.0;
        if (values) {
            v = input_value(i.ref);
            // Skipped before its label is read, so that label's formula is not run and cannot end
            // the total.
            if (!v) continue;
        }
        const std::optional<double> w = link_weight(*i.label, values ? 1.0 : 0.0);
        // A label formula is evaluated with 0 rather than r, so r is made current again before the
        // next input or the return.
        set_current_formula_ref(r);
        if (!w) return std::nullopt;
        total += *v * *w;
    }
    return total;
}

}  // namespace

std::vector<std::uint16_t> input_objects(std::uint16_t r) {
    std::vector<std::uint16_t> refs;
    for (const input& i : input_links(r)) refs.push_back(i.ref);
    return refs;
}

std::optional<double> evaluate_link_function(functor kind) {
    const std::optional<std::uint16_t> current = current_formula_ref();
    if (!current || *current == 0) return std::nullopt;
    const std::uint16_t r = *current;
    const std::vector<input> inputs = input_links(r);
    warn_if_no_inputs(r, inputs);
    switch (kind) {
        case functor::max:
        case functor::min: {
            // The start value is also the result when no input has a value: -1e300 for max, 1e300
            // for min.
            double best = kind == functor::max ? -1e300 : 1e300;
            for (const input& i : inputs)
                if (const std::optional<double> v = input_value(i.ref))
                    if (kind == functor::max ? *v > best : *v < best) best = *v;
            return best;
        }
        case functor::sum: return input_sums(inputs).sum;
        // Counts Links without evaluating their sources.
        case functor::count: return static_cast<double>(inputs.size());
        case functor::ave: {
            const sums s = input_sums(inputs);
            return s.count > 0 ? s.sum / s.count : 0.0;
        }
        case functor::variance: {
            const sums s = input_sums(inputs);
            // Divides by the full count, not count - 1: values 2 and 4 give (20 - 36/2) / 2 = 1.
            return s.count > 0 ? (s.squares - s.sum * s.sum / s.count) / s.count : 0.0;
        }
        case functor::wtsum: return weighted(inputs, true, r);
        case functor::sumwt: return weighted(inputs, false, r);
        case functor::and1:
            for (const input& i : inputs) {
                const std::optional<double> v = input_value(i.ref);
                // The first input without a value or below 1 settles it, so 0.5 gives 0; no inputs
                // give 1.
                if (!v || *v < 1) return 0.0;
            }
            return 1.0;
        case functor::or1:
            for (const input& i : inputs) {
                const std::optional<double> v = input_value(i.ref);
                // Here any value but 0 is enough, 0.5 or -1 included, and an input without a value
                // also gives 1; no inputs give 0.
                if (!v || *v != 0) return 1.0;
            }
            return 0.0;
        case functor::inv: {
            // A single source without a value ends in the same message and 0 as a wrong number of
            // Links.
            const std::optional<double> v = inputs.size() == 1 ? input_value(inputs.front().ref) : std::nullopt;
            if (v) return 1 - *v;
            report_formula_error("must have exactly one input link%s", "");
            return 0.0;
        }
        default: return std::nullopt;
    }
}

std::optional<double> link_weight(const std::string& label, double default_weight) {
    if (label.empty()) return default_weight;
    if (const std::optional<double> v = parse_real(label)) return *v;
    if (label.starts_with('=')) {
        // The "=" is cut off first, so "=2*3" is evaluated as "2*3".
        const std::optional<formula_value> v = evaluate_object_text(label.substr(1), 0);
        if (!v) return std::nullopt;
        return v->value;
    }
    if (!formula_messages_shown().label_shown) {
        formula_messages_shown().label_shown = true;
        report_error("%s", insert_argument("Label (%s) not numeric", label), 0);
    }
    return default_weight;
}


}  // namespace mdr
