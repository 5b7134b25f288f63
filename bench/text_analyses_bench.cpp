// The Analyzer's sentence and word analyses over a generated whole-document source of 1 MB
// (2,000 Objects, each a heading and its text) and of 2 MB, each writing its whole result
// into an in-memory pane: Sent:All, Sent:Rep Words, Clauses, Numerics, Proper Nouns and
// Chklist:Freq must each finish under 0.5 s on 1 MB and cost under 2.2 times that on 2 MB.
// The data files (common words, dictionary, checklist index and file) are written into a
// private folder first; Chklist:Freq is also timed with a checklist of 10 MB. Usage:
// mdr-bench-text-analyses [kilobytes], which times that size only, without the 10 MB list.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "growth_figure.h"
#include "tools/sentence_analyses.h"
#include "tools/text_analyses.h"

namespace {

using namespace mdr;
namespace code = analysis_code;

// 5,000 made-up words of consonant-vowel pairs, and a few common ones.
std::vector<std::string> make_vocabulary() {
    const std::string_view consonants = "bcdfglmnprstv", vowels = "aeiou";
    std::vector<std::string> words = {"the", "of", "and", "a", "to", "in", "is", "it"};
    for (std::uint32_t n = 1; words.size() < 5000; ++n) {
        std::string w;
        for (std::uint32_t k = n * 2654435761u; w.size() < 2 + n % 9; k = k / 7 + n) {
            w += consonants[k % consonants.size()];
            w += vowels[(k / 13) % vowels.size()];
        }
        words.push_back(w);
    }
    return words;
}

// 2,000 Objects of sentences with commas, dashes, line feeds, numbers and capitalised
// names, each a heading and a text, together about bytes.
analysis_source make_source(const std::vector<std::string>& words, std::size_t bytes) {
    std::mt19937 random(11);
    std::uniform_int_distribution<std::size_t> pick(0, words.size() - 1);
    std::uniform_int_distribution<int> roll(0, 99);
    const std::size_t per_object = bytes / 2000;
    analysis_source source;
    for (int n = 1; n <= 2000; ++n) {
        const std::string heading = std::to_string(n) + " [Object " + std::to_string(n) + "]";
        std::string text;
        while (heading.size() + text.size() + 80 < per_object) {
            const int length = 5 + roll(random) % 14;
            for (int k = 0; k < length; ++k) {
                const int kind = roll(random);
                std::string w = kind < 3 ? std::to_string(kind * 411 + 7) : words[pick(random)];
                if (k == 0 || kind > 95) w[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(w[0])));
                text += w;
                const int gap = roll(random);
                if (k + 1 < length) text += gap < 15 ? ", " : gap < 18 ? " - " : " ";
            }
            text += roll(random) < 25 ? ".\n" : ". ";
        }
        text += ".";
        if (!source.text.empty()) source.text += '\n';
        source.text += heading + "\n" + text;
        source.items.push_back(heading);
        source.items.push_back(text);
    }
    return source;
}

void write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The data files in a private folder that the program's data and settings folders point to.
std::filesystem::path prepare_data(const std::vector<std::string>& words, bool big_list) {
    char pattern[] = "/tmp/mdr-bench-text-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) std::exit(1);
    const std::filesystem::path folder(made);
    std::filesystem::create_directories(folder / "program");
    std::filesystem::create_directories(folder / "settings");
    std::filesystem::create_directories(folder / "user");
    setenv("MDR_DATA_DIR", (folder / "program").c_str(), 1);
    setenv("MDR_SETTINGS_DIR", (folder / "settings").c_str(), 1);
    setenv("XDG_DATA_HOME", (folder / "user").c_str(), 1);
    write(folder / "program/comwords.txt", "the\nof\nand\na\nto\nin\nis\nit\n");
    // Every other word of the vocabulary is known to the dictionary.
    std::map<std::string, std::string> sections;
    for (std::size_t i = 0; i < words.size(); i += 2) {
        const std::string& w = words[i];
        if (w.size() < 3) continue;
        std::string key = w.substr(0, 2);
        for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        sections[key] += w.substr(2) + " ";
    }
    std::string spell;
    for (const auto& [key, rest] : sections) spell += key + " " + rest + "\r\n";
    write(folder / "program/spell.txt", spell);
    write(folder / "program/root.kba", "e_(\"\",\"\")\r\n");
    write(folder / "program/clist.kba", "index_(\"bench.l\",\"Bench words\",16,0)\n"
                                        "index_(\"big.l\",\"Big list\",16,0)\ntopic_(5,\"Single Word\")\n");
    std::string checklist;
    for (std::size_t i = 0; i < 400; ++i) checklist += words[(i * 37) % words.size()] + (i % 50 == 0 ? " and\n" : "\n");
    write(folder / "program/bench.l", checklist);
    // 10 MB of lines, most of them no word of the text, some starting with punctuation.
    std::string big;
    for (std::size_t i = 0; big_list && big.size() < 10 * 1024 * 1024; ++i)
        big += (i % 100 == 0 ? "-" : "") + words[i % words.size()] + std::to_string(i % 7) + "\n";
    write(folder / "program/big.l", big);
    return folder;
}

// The median of five runs in processor milliseconds, so that a loaded machine does not count.
double time_run(const std::function<void()>& run) {
    std::vector<double> ms;
    for (int k = 0; k < 5; ++k) ms.push_back(1000 * bench::seconds_of(run));
    return bench::median(ms);
}

struct measured {
    const char* name;
    int code;
    const char* search;
};
constexpr measured analyses[] = {
    {"Sent:All", code::sent_all, ""},         {"Sent:Rep Words", code::sent_rep_words, ""},
    {"Clauses", code::clauses, ""},           {"Numerics", code::numerics, ""},
    {"Proper Nouns", code::proper_nouns, ""}, {"Chklist:Freq", code::chklist_freq, "Bench words"},
    {"Chklist:Freq of a 10 MB list", code::chklist_freq, "Big list"},
};
// The short run leaves out the 10 MB list, the last.
constexpr std::size_t analysis_count = std::size(analyses);

std::vector<double> time_all(const analysis_source& source, std::size_t count) {
    std::vector<double> ms;
    for (const measured& m : std::span(analyses, count)) {
        ms.push_back(time_run([&] {
            memory_pane pane;
            run_text_analysis(m.code, pane, source, m.search);
            if (pane.text().empty()) {
                std::fprintf(stderr, "%s left the pane empty\n", m.name);
                std::exit(1);
            }
        }));
    }
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> words = make_vocabulary();
    const std::filesystem::path folder = prepare_data(words, argc <= 1);
    if (argc > 1) {
        const std::size_t kb = static_cast<std::size_t>(std::clamp(std::atoi(argv[1]), 1, 64 * 1024));
        const std::vector<double> ms = time_all(make_source(words, kb * 1024), analysis_count - 1);
        for (std::size_t i = 0; i < ms.size(); ++i) std::printf("%zu KB %s: %.1f ms\n", kb, analyses[i].name, ms[i]);
    } else {
        const analysis_source source = make_source(words, 1024 * 1024);
        std::printf("1 MB source: %zu Objects, %zu bytes\n", source.items.size() / 2, source.text.size());
        const std::vector<double> one = time_all(source, analysis_count);
        const std::vector<double> two = time_all(make_source(words, 2 * 1024 * 1024), analysis_count);
        for (std::size_t i = 0; i < analysis_count; ++i)
            std::printf("%s: 1 MB %.1f ms (goal: under 500 ms), 2 MB %.1f ms, ratio %.2f (goal: under 2.2)\n",
                        analyses[i].name, one[i], two[i], two[i] / one[i]);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
