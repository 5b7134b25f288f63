// Recompute of a document of formula Objects: each reads the next one by its ID and sums
// its two input Links (10,000 Objects and 20,000 Links, then twice as many). Prints the
// times, their growth and the goals: under 0.3 s, and twice the Objects in under 2.2 times
// that. The chain of references runs the whole document long, so a recursive evaluation
// would also go 10,000 calls deep.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "compute/formula_eval.h"
#include "compute/recompute.h"
#include "document/derived.h"
#include "document/records.h"

namespace {

using namespace mdr;

void formula_document(int n) {
    clear_document_tables();
    for (int i = 1; i <= n; ++i) {
        object_row o;
        o.ref = static_cast<std::uint16_t>(i);
        o.id = "F" + std::to_string(i);
        o.contents = i == n ? "=1" : "=sum()*0.25+F" + std::to_string(i + 1) + "*0.5+1";
        j_.push_back(o);
    }
    // Two plain numbers after the formulas, so that every formula has two inputs and no
    // Link closes a cycle.
    for (int i = n + 1; i <= n + 2; ++i) {
        object_row o;
        o.ref = static_cast<std::uint16_t>(i);
        o.id = "C" + std::to_string(i);
        o.contents = "2";
        j_.push_back(o);
    }
    for (int i = 1; i <= n; ++i)
        for (int step : {1, 2}) {
            link_row l;
            l.ref1 = static_cast<std::uint16_t>(i + step);
            l.ref2 = static_cast<std::uint16_t>(i);
            b_.push_back(l);
        }
}

// The best of a few Recomputes, in seconds.
double recompute_seconds(int n) {
    formula_document(n);
    double best = 1e9;
    for (int round = 0; round < 5; ++round) {
        const auto start = std::chrono::steady_clock::now();
        recompute_document(compute_mode::objects);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    if (!get_object_value(1)) std::fprintf(stderr, "recompute: the first formula has no value\n");
    clear_document_tables();
    return best;
}

}  // namespace

int main() {
    register_formula_evaluator();
    const double small = recompute_seconds(10000);
    const double large = recompute_seconds(20000);
    const double growth = large / small;
    std::printf("Recompute, 10,000 formula Objects, 20,000 Links: %.1f ms (goal under 300 ms)%s\n", small * 1000,
                small < 0.3 ? "" : "  MISSED");
    std::printf("Recompute, 20,000 formula Objects, 40,000 Links: %.1f ms\n", large * 1000);
    std::printf("Growth for twice the Objects: %.2f (goal under 2.2)%s\n", growth, growth < 2.2 ? "" : "  MISSED");
    return 0;
}
