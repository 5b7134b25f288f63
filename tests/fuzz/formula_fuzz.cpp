// Fuzz target: any bytes as formulas. Parts split at zero bytes become the contents of
// Objects A, B, C ... (at most eight), each linked into the one before under its own text as
// label, so names, input Links, label weights and cycles meet. Every Recompute ends, each
// value is a finite real, and at most the three kinds of box (one formula error, one
// missing input, one label) are shown.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "compute/formula_eval.h"
#include "compute/recompute.h"
#include "document/derived.h"
#include "document/records.h"
#include "shell/seams.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace mdr;
    static const bool registered = [] {
        register_formula_evaluator();
        return true;
    }();
    (void)registered;
    int boxes = 0;
    seams::user_output.error_box = [&boxes](const std::string&, const std::string&) { ++boxes; };

    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] != 0) {
            parts.back() += static_cast<char>(data[i]);
        } else if (parts.size() < 8) {
            parts.emplace_back();
        }
    }
    clear_document_tables();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        object_row o;
        o.ref = static_cast<std::uint16_t>(i + 1);
        o.id = std::string(1, static_cast<char>('A' + i));
        o.contents = parts[i];
        j_.push_back(o);
        if (i > 0) {
            link_row l;
            l.ref1 = o.ref;
            l.ref2 = static_cast<std::uint16_t>(i);
            l.label = parts[i];
            b_.push_back(l);
        }
    }
    recompute_document(compute_mode::objects);
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (const std::optional<double> v = get_object_value(static_cast<std::uint16_t>(i + 1)); v && !std::isfinite(*v))
            std::abort();
    if (boxes > 3) std::abort();
    clear_document_tables();
    seams::user_output.error_box = [](const std::string&, const std::string&) {};
    return 0;
}
