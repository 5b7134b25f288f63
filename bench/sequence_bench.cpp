// The Smart Sequence with its outline ("Based on Links", numbers shown) on large diagrams:
// a 4-ary tree, a forest of small trees close enough to be bridged, a long chain and a
// diamond lattice, where every inner Object has two parents. The chain's growth from 30,000
// to 60,000 Objects is printed against its goal (at most 2.2 times, i.e. linear with slack),
// and so is the time of 60,000 (at most 0.1 s).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "document/sequence_table.h"
#include "levels/outline_text.h"
#include "levels/sequencing.h"
#include "levels/smart_sequence.h"
#include "viewport/sequencer_flags.h"

#include "growth_figure.h"

namespace {

using namespace mdr;

void add_object(std::uint16_t ref, std::int32_t x, std::int32_t y) {
    object_row o;
    o.ref = ref;
    o.id = "o" + std::to_string(ref);
    o.level = 1;
    o.x = x;
    o.y = y;
    o.shape = 161;
    o.size = 15;
    o.style = 0x2001;
    j_.push_back(std::move(o));
}

void add_link(std::uint16_t from, std::uint16_t to) { b_.push_back({from, to, 0, 0, 0, 0, ""}); }

// Object i's parent is (i - 2) / 4 + 1; each depth is one row across the plane.
void four_ary_tree(int n) {
    std::vector<int> depth_of(n + 1, 0), index_in_depth(n + 1, 0), width(16, 0);
    for (int i = 2; i <= n; ++i) depth_of[i] = depth_of[(i - 2) / 4 + 1] + 1;
    for (int i = 1; i <= n; ++i) index_in_depth[i] = width[depth_of[i]]++;
    for (int i = 1; i <= n; ++i) {
        const int w = width[depth_of[i]];
        add_object(static_cast<std::uint16_t>(i), -10000 + (20000 * index_in_depth[i] + 10000) / w,
                   9000 - 2000 * depth_of[i]);
        if (i > 1) add_link(static_cast<std::uint16_t>((i - 2) / 4 + 1), static_cast<std::uint16_t>(i));
    }
}

// 2,500 trees of a root and three children, 250 apart: each leaf lies within the bridging
// distance of the neighbouring roots.
void forest() {
    std::uint16_t ref = 1;
    for (int gy = 0; gy < 50; ++gy)
        for (int gx = 0; gx < 50; ++gx) {
            const std::int32_t x = -6250 + gx * 250, y = 6250 - gy * 250;
            const std::uint16_t root = ref++;
            add_object(root, x, y);
            for (int c = -1; c <= 1; ++c) {
                add_object(ref, x + 60 * c, y - 80);
                add_link(root, ref++);
            }
        }
}

// Objects 1 -> 2 -> ... -> n, snaking 80 apart over the plane.
void chain(int n) {
    for (int i = 1; i <= n; ++i) {
        const int row = (i - 1) / 250, col = row % 2 == 0 ? (i - 1) % 250 : 249 - (i - 1) % 250;
        add_object(static_cast<std::uint16_t>(i), -10000 + col * 80, 9600 - row * 80);
        if (i > 1) add_link(static_cast<std::uint16_t>(i - 1), static_cast<std::uint16_t>(i));
    }
}

// Rows of 1, 2, ..., 20, ..., 2, 1 Objects; each Object links to the one or two below it.
void diamond_lattice(int levels) {
    std::vector<std::vector<std::uint16_t>> rows;
    std::uint16_t ref = 1;
    for (int r = 0; r < 2 * levels - 1; ++r) {
        const int count = r < levels ? r + 1 : 2 * levels - 1 - r;
        rows.emplace_back();
        for (int k = 0; k < count; ++k) {
            add_object(ref, -4000 + 400 * k + 200 * (levels - count), 8000 - 400 * r);
            rows.back().push_back(ref++);
        }
    }
    for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
        const auto& up = rows[r];
        const auto& down = rows[r + 1];
        for (std::size_t k = 0; k < up.size(); ++k) {
            if (down.size() > up.size()) {
                add_link(up[k], down[k]);
                add_link(up[k], down[k + 1]);
            } else {
                if (k > 0) add_link(up[k], down[k - 1]);
                if (k < down.size()) add_link(up[k], down[k]);
            }
        }
    }
}

void set_up(const std::function<void()>& build) {
    clear_document_tables();
    build();
    set_para(para::sequence_start, 1);
    set_para(para::indent_basis, 1);
    set_show_seqno(1);
}

std::size_t run_sequence_and_outline() {
    compute_sequence(document_sequence_method);
    return get_sequence_text(9).size();
}

void sequence_and_outline(benchmark::State& state, const std::function<void()>& build) {
    std::size_t lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        set_up(build);
        state.ResumeTiming();
        lines = run_sequence_and_outline();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["objects"] = static_cast<double>(j_.size());
    state.counters["entries"] = static_cast<double>(obj_seq_.size());
    std::size_t bridges = 0;
    for (const link_row& l : b_) bridges += is_temporary_link(l);
    state.counters["bridges"] = static_cast<double>(bridges);
}

double chain_seconds(int objects) {
    set_up([objects] { chain(objects); });
    return bench::seconds_of([] { benchmark::DoNotOptimize(run_sequence_and_outline()); });
}

// The chain of 30,000 and of 60,000 Objects in each round, so that the ratio of the medians
// is taken under the same machine load; the larger run follows the smaller, as a user's
// second run follows the first, on a heap the first has used.
void chain_growth(benchmark::State& state) {
    std::vector<double> half, whole;
    for (auto _ : state) {
        half.push_back(chain_seconds(30000));
        whole.push_back(chain_seconds(60000));
    }
    const double t30 = bench::median(half), t60 = bench::median(whole);
    std::string label;
    bench::report_figure(state, label, "growth", t60 / t30, 2.2);
    bench::report_figure(state, label, "t60k", t60, 0.1, "s");
}

}  // namespace

BENCHMARK(chain_growth)->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sequence_and_outline, tree_10000, [] { four_ary_tree(10000); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sequence_and_outline, forest_10000, forest)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sequence_and_outline, chain_60000, [] { chain(60000); })->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sequence_and_outline, lattice_20, [] { diamond_lattice(20); })->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
