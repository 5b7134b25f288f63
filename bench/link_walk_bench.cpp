// Walks along Links where the chains multiply: has_link_path over layered graphs where
// every Object of a layer links to both of the next (2^30 chains with 31 layers, and a
// 60,000-Object one), with the target out of reach so every Link is tried; and the effects
// walk over a 60,000-Object tree. Each must cost what the Links hold, not the chains.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <stdexcept>

#include "document/records.h"
#include "shell/state/link_marking.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"

namespace {

using namespace mdr;

// One source Object (1), then layers of two Objects each, every one linked to both of the
// next layer; Object 2 is left outside, as the target no chain reaches.
void layered_graph(std::uint16_t layers) {
    clear_document_tables();
    const auto first_of = [](std::uint32_t layer) { return static_cast<std::uint16_t>(3 + 2 * layer); };
    j_.push_back({.ref = 1});
    j_.push_back({.ref = 2});
    for (std::uint32_t l = 0; l < layers; ++l) {
        j_.push_back({.ref = first_of(l)});
        j_.push_back({.ref = static_cast<std::uint16_t>(first_of(l) + 1)});
    }
    b_.push_back({.ref1 = 1, .ref2 = first_of(0)});
    b_.push_back({.ref1 = 1, .ref2 = static_cast<std::uint16_t>(first_of(0) + 1)});
    for (std::uint32_t l = 0; l + 1 < layers; ++l)
        for (std::uint16_t a = 0; a < 2; ++a)
            for (std::uint16_t b = 0; b < 2; ++b)
                b_.push_back({.ref1 = static_cast<std::uint16_t>(first_of(l) + a), .ref2 = static_cast<std::uint16_t>(first_of(l + 1) + b)});
}

void BM_has_link_path_layered(benchmark::State& state) {
    layered_graph(static_cast<std::uint16_t>(state.range(0)));
    for (auto _ : state) {
        const bool found = has_link_path(1, 2, {});
        if (found) throw std::logic_error("the target lies outside every chain");
        benchmark::DoNotOptimize(found);
    }
    state.counters["links"] = static_cast<double>(b_.size());
    clear_document_tables();
}

// A tree of 60,000 Objects, each linked from its parent (ref / 2), walked from the root.
void BM_mark_effects_tree(benchmark::State& state) {
    clear_document_tables();
    clear_state_tables();
    constexpr std::uint16_t n = 60000;
    for (std::uint16_t r = 1; r <= n; ++r) j_.push_back({.ref = r});
    for (std::uint16_t r = 2; r <= n; ++r) b_.push_back({.ref1 = static_cast<std::uint16_t>(r / 2), .ref2 = r});
    for (auto _ : state) {
        marked_obj_.clear();
        mark_object(1);
        mark_effects_if(1, 1);
        if (marked_obj_.size() != n) throw std::logic_error("the walk must reach every Object");
    }
    clear_state_tables();
    clear_document_tables();
}

}  // namespace

BENCHMARK(BM_has_link_path_layered)->Arg(31)->Arg(29999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_mark_effects_tree)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
