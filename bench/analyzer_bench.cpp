// The Analyzer's analyses over a generated document of 2,000 sequenced Objects whose texts
// make 1 MB, and the same Objects with 2 MB: each analysis of the table below runs through the
// dispatcher from the whole document's source into the Analyzer's own pane (its editor),
// until the pane is filled and painted. Each must finish under 0.5 s on 1 MB and cost under
// 2.2 times that on 2 MB.
// Usage: mdr-bench-analyzer [kilobytes [objects]], which times that one size only.
#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "document/entities.h"
#include "document/records.h"
#include "levels/sequencing.h"
#include "platform/gui/text_editor.h"
#include "platform/gui/windows.h"
#include "tools/analysis_dispatch.h"
#include "tools/editor_pane.h"

namespace {

using namespace mdr;

// The analyses timed, one a row; a row's goal is that of every row.
struct bench_row {
    const char* name;
    int code;
};
constexpr bench_row analyses_[] = {
    {"Statistics", analysis_code::statistics},
    {"Syllables", analysis_code::syllables},
    {"Word:Freq", analysis_code::word_freq},
    {"Word:Length", analysis_code::word_length},
};
constexpr std::size_t row_count = std::size(analyses_);

constexpr int document_objects = 2000;

// Sentences of words drawn from a vocabulary of 5,000 made-up words and a few common ones,
// with commas, line feeds and now and then a number.
std::string make_text(std::size_t bytes, std::mt19937& random) {
    static std::vector<std::string> words;
    if (words.empty()) {
        std::mt19937 vocabulary(11);
        const char* syllables[] = {"ta", "ble", "con", "si", "der", "mo", "ra", "lun", "vi", "ex", "pre", "tion", "al", "ing"};
        words = {"the", "of", "and", "a", "to", "in", "is", "it"};
        std::uniform_int_distribution<int> syllable(0, 13), parts(1, 4);
        while (words.size() < 5000) {
            std::string w;
            for (int k = parts(vocabulary); k > 0; --k) w += syllables[syllable(vocabulary)];
            words.push_back(w);
        }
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

// The document: its Objects in rows on one level, each with a hypertext of its share.
void make_document(std::size_t bytes, int objects) {
    clear_document_tables();
    std::mt19937 random(7);
    for (int i = 1; i <= objects; ++i) {
        object_row o;
        o.ref = static_cast<std::uint16_t>(i);
        o.id = "Object " + std::to_string(i);
        o.level = 1;
        o.x = (i % 50) * 200;
        o.y = (i / 50) * 100;
        o.shape = 161;
        o.size = 15;
        o.contents = make_text(bytes / static_cast<std::size_t>(objects), random);
        j_.push_back(o);
    }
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

struct scene {
    window_id frame = no_window;
    window_id editor = no_window;
    scene() {
        gui::window_spec f;
        f.kind = gui::window_kind::frame;
        f.rect = {0, 0, 900, 700};
        frame = gui::create_window(f);
        gui::editor_details d;
        d.parent = frame;
        d.rect = {0, 0, 700, 600};
        d.captioned = false;
        editor = gui::create_text_editor(d);
    }
    ~scene() {
        gui::destroy_window(frame);
        gui::process_pending_events();
    }
};

std::vector<double> time_all(std::size_t bytes, int objects = document_objects) {
    make_document(bytes, objects);
    const analysis_source source = build_analysis_source(0);
    if (source.items.size() != 2 * static_cast<std::size_t>(objects)) {
        std::fprintf(stderr, "%zu sequenced entries, not %d\n", source.items.size() / 2, objects);
        std::exit(1);
    }
    scene s;
    const bool stop = false;
    std::vector<double> ms;
    for (const bench_row& r : analyses_)
        ms.push_back(time_run([&] {
            editor_pane pane(s.editor, stop);
            run_analysis(r.code, pane, source, "");
            gui::process_pending_events();
            if (gui::editor_length(s.editor) == 0) {
                std::fprintf(stderr, "%s left the pane empty\n", r.name);
                std::exit(1);
            }
        }));
    return ms;
}

void print(const std::string& size, const std::vector<double>& ms, const char* goal) {
    for (std::size_t i = 0; i < row_count; ++i) std::printf("%s %s: %.1f ms%s\n", size.c_str(), analyses_[i].name, ms[i], goal);
}

}  // namespace

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    gui::start_application(argc, argv);
    if (argc > 1) {
        const std::size_t kb = static_cast<std::size_t>(std::clamp(std::atoi(argv[1]), 1, 64 * 1024));
        const int objects = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, document_objects) : document_objects;
        print(std::to_string(kb) + " KB", time_all(kb * 1024, objects), "");
        return 0;
    }
    const std::vector<double> one = time_all(1024 * 1024);
    const std::vector<double> two = time_all(2 * 1024 * 1024);
    print("1 MB", one, " (goal: under 500 ms)");
    print("2 MB", two, "");
    std::printf("time(2 MB) / time(1 MB):");
    for (std::size_t i = 0; i < row_count; ++i)
        std::printf("%s %s %.2f", i == 0 ? "" : ",", analyses_[i].name, two[i] / one[i]);
    std::printf(" (goal: under 2.2 each)\n");
    return 0;
}
