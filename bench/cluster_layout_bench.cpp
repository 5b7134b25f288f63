// Laying out a 4-ary tree of 10,000 Objects, drawn once for their widths, as "Tree - Right",
// "Tree - Bottom" (row-centring pass included) and "Tree - Circular", from the same starting
// positions each round. With MDR_LAYOUT_DOT=FILE it only writes the tree as DOT to FILE, so
// that scripts/bench can time a general graph layout on the same tree.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/painted_view.h"
#include "document/entities.h"
#include "document/points.h"
#include "document/records.h"
#include "document/slot_fonts.h"
#include "entities/cluster_layout.h"
#include "entities/entity_bounds.h"
#include "shell/hooks.h"
#include "shell/state/state_tables.h"
#include "viewport/drawn_rects.h"
#include "viewport/view_state.h"

namespace {

using namespace mdr;

constexpr std::uint32_t tree_size = 10000;
constexpr std::uint32_t arity = 4;

std::uint32_t parent_of(std::uint32_t ref) { return (ref - 2) / arity + 1; }

// Written before anything starts, when asked: the comparison needs no window.
const bool dot_written = [] {
    const char* path = std::getenv("MDR_LAYOUT_DOT");
    if (!path || !*path) return false;
    std::ofstream out(path);
    out << "digraph tree {\n  graph [root=\"1\"];\n";
    for (std::uint32_t r = 2; r <= tree_size; ++r) out << "  " << parent_of(r) << " -> " << r << ";\n";
    out << "}\n";
    // exit unwinds no stack: the file is closed (and flushed) here.
    out.close();
    std::exit(out ? 0 : 1);
}();

struct drawn_tree {
    window_id view = no_window;
    std::vector<object_row> start;
    drawn_tree() {
        clear_state_tables();
        clear_document_tables();
        // Packed near the origin, so that the one paint draws (and measures) every Object.
        for (std::uint32_t r = 1; r <= tree_size; ++r) {
            object_row o{static_cast<std::uint16_t>(r), "N" + std::to_string(r), 1, 0, 0, 0, 0, 161, 15, 0, 0, 0, ""};
            o.x = static_cast<std::int32_t>(r % 100) * 12 - 600;
            o.y = static_cast<std::int32_t>(r / 100) * 8 - 400;
            j_.push_back(o);
            start.push_back(o);
            if (r > 1) b_.push_back({static_cast<std::uint16_t>(parent_of(r)), static_cast<std::uint16_t>(r)});
        }
        reset_view_state();
        rebuild_slot_fonts();
        view = bench::open_painted_view();
    }
    ~drawn_tree() {
        bench::close_painted_view(view);
        hooks::shell = {};
        clear_state_tables();
        clear_document_tables();
    }
    void reset_positions() const {
        for (const object_row& o : start) set_object_position(o.ref, o.x, o.y);
    }
};

void BM_tree_layout(benchmark::State& state) {
    const auto code = static_cast<std::int32_t>(state.range(0));
    drawn_tree tree;
    set_object_cluster(1, {static_cast<std::uint16_t>(code), 300, 300});
    for (auto _ : state) {
        state.PauseTiming();
        tree.reset_positions();
        state.ResumeTiming();
        layout_cluster_tree(1, code, 0);
    }
    state.counters["objects"] = static_cast<double>(j_.size());
    state.counters["drawn"] = static_cast<double>(objrect_.size());
}
BENCHMARK(BM_tree_layout)
    ->ArgName("code")
    ->Arg(cluster_code::tree_right)
    ->Arg(cluster_code::tree_bottom)
    ->Arg(13)
    ->Unit(benchmark::kMillisecond);

}  // namespace
