// A chain of Object actions on a 60,000-Object document: one Activate Cluster Object whose
// Links lead to 100 Goto Level ID and Gosub Level ID Objects, each naming an Object of the
// document by level and ID; and a chain of Activate ID* Objects naming each other as deep
// as a chain may go. Both look IDs up through the ID index, so a step costs what the ID
// holds, not the document. Goal: each whole chain within 50 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/generate_document.h"
#include "compute/object_actions.h"
#include "document/action_codes.h"
#include "document/records.h"
#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"

namespace {

using namespace mdr;

constexpr std::uint32_t objects = 60000;
constexpr int chain_length = 100;

// Runs the chain under the view the levels are shown in.
struct view_window {
    window_id frame = gui::create_window({gui::window_kind::frame, no_window, "f", {0, 0, 1000, 800}, false, true, {}});
    view_window() {
        clear_state_tables();
        main_inst_.push_back({frame});
        view_inst_.push_back({frame});
        register_object_actions();
    }
    ~view_window() {
        clear_state_tables();
        gui::destroy_window(frame);
        gui::process_pending_events();
        clear_document_tables();
    }
};

// Gives the Object at table handle h the action and its extension.
void set_action(object_table::handle h, std::int32_t action, const std::string& contents) {
    j_.update(h, [&](object_row& o) {
        o.action = action;
        o.contents = contents;
    });
}

// Objects spread over the table, none of them another's target.
std::vector<object_table::handle> spread(int count, int offset) {
    std::vector<object_table::handle> picked;
    const std::uint32_t step = objects / static_cast<std::uint32_t>(count);
    std::uint32_t k = 0;
    for (auto h = j_.first(); h != object_table::npos && picked.size() < static_cast<std::size_t>(count); h = j_.next(h), ++k)
        if (k % step == static_cast<std::uint32_t>(offset)) picked.push_back(h);
    return picked;
}

void BM_GotoAndGosubChain(benchmark::State& state) {
    clear_document_tables();
    bench::generate_document(objects);
    view_window view;
    const std::vector<object_table::handle> steps = spread(chain_length, 0);
    const std::vector<object_table::handle> targets = spread(chain_length, 7);
    for (int i = 0; i < chain_length; ++i) {
        const object_row& target = j_[targets[static_cast<std::size_t>(i)]];
        set_action(steps[static_cast<std::size_t>(i)], i % 2 ? action_code::gosub_level_id : action_code::goto_level_id,
                   std::to_string(target.level) + " " + target.id);
    }
    object_row start;
    start.ref = static_cast<std::uint16_t>(objects + 1);
    start.id = "Start";
    start.level = 1;
    start.action = action_code::activate_cluster;
    j_.push_back(start);
    for (object_table::handle h : steps) b_.push_back({.ref1 = start.ref, .ref2 = j_[h].ref});
    for (auto _ : state) {
        gosub_.clear();
        run_object_action(action_code::activate_cluster, start.ref, "");
        if (gosub_.size() != chain_length / 2) throw std::logic_error("every Gosub step leaves a return point");
    }
    state.counters["steps"] = chain_length;
    state.SetLabel("goal<=50ms");
}
BENCHMARK(BM_GotoAndGosubChain)->Unit(benchmark::kMillisecond);

// Activate ID* Objects each naming the next, the last going to a level and an ID.
void BM_ActivateIdChain(benchmark::State& state) {
    clear_document_tables();
    bench::generate_document(objects);
    view_window view;
    const std::vector<object_table::handle> steps = spread(max_action_depth, 3);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        j_.update(steps[i], [&](object_row& o) { o.id = "Step " + std::to_string(i); });
        if (i + 1 < steps.size())
            set_action(steps[i], action_code::activate_id_named, "Step " + std::to_string(i + 1));
    }
    const object_row& target = j_[spread(1, 11)[0]];
    set_action(steps.back(), action_code::goto_level_id, std::to_string(target.level) + " " + target.id);
    const std::uint16_t first = j_[steps.front()].ref;
    for (auto _ : state) run_object_action(action_code::activate_id_named, first, "Step 1");
    state.counters["steps"] = static_cast<double>(steps.size());
    state.SetLabel("goal<=50ms");
}
BENCHMARK(BM_ActivateIdChain)->Unit(benchmark::kMillisecond);

}  // namespace
