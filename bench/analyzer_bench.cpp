// The Analyzer's counting analyses over a generated text of 1 MB and of 2 MB, each writing its
// whole result into an in-memory pane: Statistics, Syllables, Word:Freq and Word:Length must
// each finish under 0.5 s on 1 MB and cost under 2.2 times that on 2 MB.
// Usage: mdr-bench-analyzer [kilobytes], which times that one size only.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tools/text_statistics.h"
#include "tools/word_index.h"

namespace {

using namespace mdr;

constexpr const char* common_words = "the\nof\nand\na\nto\nin\nis\nit\nthat\nwas\n";

// Sentences of words drawn from a vocabulary of 5,000 made-up words and a few common ones,
// with commas, line feeds and now and then a number.
std::string make_text(std::size_t bytes) {
    std::mt19937 random(11);
    const char* syllables[] = {"ta", "ble", "con", "si", "der", "mo", "ra", "lun", "vi", "ex", "pre", "tion", "al", "ing"};
    std::vector<std::string> words = {"the", "of", "and", "a", "to", "in", "is", "it"};
    std::uniform_int_distribution<int> syllable(0, 13), parts(1, 4);
    while (words.size() < 5000) {
        std::string w;
        for (int k = parts(random); k > 0; --k) w += syllables[syllable(random)];
        words.push_back(w);
    }
    std::uniform_int_distribution<std::size_t> pick(0, words.size() - 1);
    std::uniform_int_distribution<int> roll(0, 99);
    std::string text;
    text.reserve(bytes + 64);
    int in_sentence = 0;
    while (text.size() < bytes) {
        std::string w = roll(random) < 3 ? std::to_string(roll(random) * 37) : words[pick(random)];
        if (in_sentence == 0) w[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(w[0])));
        text += w;
        ++in_sentence;
        const int r = roll(random);
        if (in_sentence > 6 && r < 12) {
            text += r < 3 ? ".\n" : ". ";
            in_sentence = 0;
        } else {
            text += r < 18 ? ", " : " ";
        }
    }
    return text;
}

// The median of five runs, in milliseconds.
double time_run(const std::function<void()>& run) {
    std::vector<double> ms;
    for (int k = 0; k < 5; ++k) {
        const auto start = std::chrono::steady_clock::now();
        run();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[2];
}

struct timings {
    double statistics, syllables, freq, length;
};

timings time_all(const std::string& text) {
    const auto pane_bytes = [](const memory_pane& pane) {
        if (pane.text().empty()) {
            std::fprintf(stderr, "an analysis left the pane empty\n");
            std::exit(1);
        }
    };
    timings t{};
    t.statistics = time_run([&] {
        memory_pane pane;
        show_statistics(pane, {text, 1});
        pane_bytes(pane);
    });
    t.syllables = time_run([&] {
        memory_pane pane;
        syllable_pass(text + "\n", &pane);
        pane_bytes(pane);
    });
    const auto word_list = [&](int mode) {
        memory_pane pane;
        const auto list = word_index_build_with(mode, text, common_words);
        if (!list) std::exit(1);
        print_word_list(*list, pane);
        pane_bytes(pane);
    };
    t.freq = time_run([&] { word_list(1); });
    t.length = time_run([&] { word_list(2); });
    return t;
}

void print(const char* size, const timings& t, const char* goal) {
    std::printf("%s Statistics: %.1f ms%s\n", size, t.statistics, goal);
    std::printf("%s Syllables: %.1f ms%s\n", size, t.syllables, goal);
    std::printf("%s Word:Freq: %.1f ms%s\n", size, t.freq, goal);
    std::printf("%s Word:Length: %.1f ms%s\n", size, t.length, goal);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        const std::size_t kb = static_cast<std::size_t>(std::clamp(std::atoi(argv[1]), 1, 64 * 1024));
        print((std::to_string(kb) + " KB").c_str(), time_all(make_text(kb * 1024)), "");
        return 0;
    }
    const timings one = time_all(make_text(1024 * 1024));
    const timings two = time_all(make_text(2 * 1024 * 1024));
    print("1 MB", one, " (goal: under 500 ms)");
    print("2 MB", two, "");
    std::printf("time(2 MB) / time(1 MB): Statistics %.2f, Syllables %.2f, Word:Freq %.2f, Word:Length %.2f "
                "(goal: under 2.2 each)\n",
                two.statistics / one.statistics, two.syllables / one.syllables, two.freq / one.freq,
                two.length / one.length);
    return 0;
}
