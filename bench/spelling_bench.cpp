// The spelling dictionaries on the word list the build makes from the system's English
// lists: loading them from the saved index, rebuilding the index, looking up the 20,000
// distinct words of a 1 MB text once loaded, and a Spell Check scan through 1 MB and 2 MB
// of text without findings (linear: twice the text, twice the time).
// Goals: load <= 50 ms, rebuild <= 300 ms, 20,000 lookups <= 200 ms, 1 MB scan <= 300 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/dictionaries.h"
#include "files/paths.h"
#include "tools/spell_check.h"

namespace {

using namespace mdr;
namespace fs = std::filesystem;

// A private per-user folder, so the rebuilt index never lands in the user's own.
struct private_user_folder {
    fs::path dir = fs::temp_directory_path() / ("mdr-spell-bench-" + std::to_string(::getpid()));
    private_user_folder() {
        fs::create_directories(dir);
        ::setenv("XDG_DATA_HOME", dir.c_str(), 1);
        if (!fs::exists(program_folder("spell.txt"))) throw std::runtime_error("no spell.txt: build the spell_lists target");
    }
    ~private_user_folder() { fs::remove_all(dir); }
};
const private_user_folder& folder() {
    static const private_user_folder f;
    return f;
}

// Distinct lower-case words of the US list that the checker accepts.
const std::vector<std::string>& words() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> out;
        std::ifstream in("/usr/share/dict/american-english");
        for (std::string w; std::getline(in, w) && out.size() < 20000;) {
            if (w.size() < 3 || w.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos) continue;
            out.push_back(w);
        }
        return out;
    }();
    return list;
}

// bytes of text made of the words in turn, never one word twice in a row.
std::string text_of(std::size_t bytes) {
    std::string text;
    for (std::size_t i = 0; text.size() < bytes; ++i) text += words()[(i * 7919) % words().size()] + (i % 12 == 11 ? ".\n" : " ");
    return text;
}

void BM_LoadFromSavedIndex(benchmark::State& state) {
    folder();
    spell_dict_load(1);  // the saved index is made once
    for (auto _ : state) {
        spell_dict_load(0);
        spell_dict_load(1);
    }
    state.SetLabel("goal<=50ms");
}
BENCHMARK(BM_LoadFromSavedIndex)->Unit(benchmark::kMillisecond);

void BM_RebuildIndex(benchmark::State& state) {
    folder();
    for (auto _ : state) spell_dict_load(3);
    state.counters["sections"] = static_cast<double>(spell_index().size());
    state.SetLabel("goal<=300ms");
}
BENCHMARK(BM_RebuildIndex)->Unit(benchmark::kMillisecond);

void BM_LookupDistinctWordsOfAText(benchmark::State& state) {
    folder();
    int accepted = 0;
    for (auto _ : state) {
        clear_dictionaries();
        spell_dict_load(1);
        accepted = 0;
        for (const std::string& w : words()) accepted += is_dictionary_word(w);
    }
    if (accepted != static_cast<int>(words().size())) state.SkipWithError("a listed word was not accepted");
    state.counters["words"] = static_cast<double>(words().size());
    state.SetLabel("goal<=200ms");
}
BENCHMARK(BM_LookupDistinctWordsOfAText)->Unit(benchmark::kMillisecond);

void BM_SpellScanWithoutFindings(benchmark::State& state) {
    folder();
    const std::string text = text_of(static_cast<std::size_t>(state.range(0)) << 20);
    clear_dictionaries();
    spell_dict_load(1);
    for (auto _ : state) {
        const spell_scan_result r = scan_for_spell_error(1, text);
        if (r.status != spell_status::end_of_text) state.SkipWithError(("a finding: " + r.word).c_str());
    }
    state.counters["MB"] = static_cast<double>(state.range(0));
    state.SetLabel(state.range(0) == 1 ? "goal<=300ms" : "linear");
}
BENCHMARK(BM_SpellScanWithoutFindings)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
