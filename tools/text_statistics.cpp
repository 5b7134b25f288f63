// Statistics and Syllables of the Analyzer. Texts are scanned by position, never copied
// piece by piece, so that a megabyte costs a pass over it.
#include "tools/text_statistics.h"

#include <algorithm>
#include <optional>
#include <string>

#include "shell/util/strings.h"
#include "textwin/hyperfields.h"

namespace mdr {

namespace {

bool is_whitespace(char c) { return c == ' ' || c == '\n' || c == '\t'; }

bool is_separator(char c) {
    constexpr std::string_view separators = "-:!,#$%^()+=[]{};'.,?<>/";
    return separators.find(c) != std::string_view::npos;
}

// ASCII letters alone change case here; the classes are ASCII letters only.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

bool is_vowel(char c) {
    const char l = lower(c);
    return l == 'e' || l == 'a' || l == 'o' || l == 'i' || l == 'u' || l == 'y';
}

bool is_consonant(char c) {
    const char l = lower(c);
    return l >= 'a' && l <= 'z' && !is_vowel(l);
}

// Vowel, consonant, vowel, but not a silent-e ending such as "ake" or "ere".
bool splits_vcv(std::string_view s) {
    if (!is_vowel(s[0]) || !is_consonant(s[1]) || !is_vowel(s[2])) return false;
    const char a = lower(s[0]);
    const char b = lower(s[1]);
    const char c = lower(s[2]);
    if (c == 'e' && (a == 'a' || a == 'i' || a == 'o' || a == 'u')) return false;
    return !(a == 'e' && b == 'r' && c == 'e');
}

// Vowel and consonant before "le" or "LE" (ta-ble), each case on its own.
bool splits_before_le(std::string_view s) {
    const bool le = (s[2] == 'l' && s[3] == 'e') || (s[2] == 'L' && s[3] == 'E');
    return le && is_vowel(s[0]) && is_consonant(s[1]);
}

// Vowel, two consonants, vowel (syl-la-ble), but not "nce".
bool splits_vccv(std::string_view s) {
    if (!is_vowel(s[0]) || !is_consonant(s[1]) || !is_consonant(s[2]) || !is_vowel(s[3])) return false;
    return !(lower(s[1]) == 'n' && lower(s[2]) == 'c' && lower(s[3]) == 'e');
}

// Formats one report value as the report's format items do.
std::string value_line(std::string_view label, std::string_view item, double value) {
    std::string line(label);
    line += format_real(item, value);
    line += '\n';
    return line;
}

}  // namespace

std::int64_t split_syllables(std::string_view chars, std::string* hyphenated) {
    std::int64_t splits = 0;
    std::size_t start = 0;  // the current syllable's first character
    std::size_t at = 0;
    while (at < chars.size()) {
        const std::string_view s = chars.substr(at);
        std::size_t next = 0;  // where the next syllable starts; 0: no split here
        if (!is_vowel(s[0])) {
            // every rule begins at a vowel
        } else if (s.size() >= 3 && splits_vcv(s)) {
            next = at + 1;
        } else if (s.size() >= 4 && splits_before_le(s)) {
            next = at + 1;
        } else if (s.size() >= 4 && splits_vccv(s)) {
            next = at + 2;
        }
        if (next == 0) {
            ++at;
            continue;
        }
        ++splits;
        if (hyphenated) {
            hyphenated->append(chars.substr(start, next - start));
            hyphenated->push_back('-');
        }
        start = at = next;
    }
    if (hyphenated) hyphenated->append(chars.substr(start));
    return splits;
}

std::int64_t syllable_pass(std::string_view text, analysis_pane* pane) {
    std::int64_t count = 0;
    std::optional<pane_writer> out;
    if (pane) out.emplace(*pane);
    yield_timer timer;
    bool first = true;
    std::string line_out;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
        const std::string_view line = text.substr(0, length);
        text.remove_prefix(length);
        if (!pane) {
            count += split_syllables(line);
            continue;
        }
        line_out.clear();
        count += split_syllables(line, &line_out);
        out->append(line_out);
        // The first line's yield lets a Stop pressed before the pass end it at once.
        if (timer.due(length) || first) {
            first = false;
            out->flush();
            if (pane->yield_stopped()) break;
        }
    }
    return count;
}

text_counts count_text_statistics(analysis_pane& pane, std::string_view text) {
    text_counts counts;
    if (text.empty()) return counts;
    char prev_prev = ' ';
    char prev = ' ';
    const auto step = [&](char x) {
        if (x == ' ' && prev_prev == ' ' && is_separator(prev)) {
            // a separator standing alone between blanks, as in " - "
        } else if (is_whitespace(x) && !is_whitespace(prev)) {
            ++counts.words;
            if (prev == '.') ++counts.sentences;
        } else {
            ++counts.characters;
        }
        prev_prev = prev;
        prev = x;
    };
    bool stopped = pane.yield_stopped();
    yield_timer timer;
    // Stop is tested after each position, so a Stop already pressed still scans the first.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') step(text[i]);
        if (timer.due()) {
            pane.replace_text(std::to_string(i + 1));
            stopped = pane.yield_stopped();
        }
        if (stopped) break;
    }
    step(' ');  // ends a word that ends the text
    return counts;
}

void show_statistics(analysis_pane& pane, const statistics_source& source) {
    // Syllables are counted over the same plain text as the words, so that a field's
    // hidden part adds no syllables to words it does not count.
    const std::string plain = hypertext_to_plain_text(source.text);
    const std::int64_t extra = syllable_pass(plain, nullptr);
    const text_counts counts = count_text_statistics(pane, plain);
    pane.clear();
    if (counts.words == 0) {
        pane.append(value_line("No text to analyze.  No. of Words=", "", 0));
        return;
    }
    const auto words = static_cast<double>(counts.words);
    const auto sentences = static_cast<double>(std::max<std::int64_t>(counts.sentences, 1));
    const auto characters = static_cast<double>(counts.characters);
    const double syllables = words + static_cast<double>(extra);
    const double wps = words / sentences;
    const double cpw = characters / words;
    const double spw = syllables / words;
    std::string report;
    report += value_line("Number of Objects = ", "", source.objects);
    report += value_line("Number of Sentences = ", "", sentences);
    report += value_line("Number of Words = ", "", words);
    report += value_line("Words per Sentences = ", "-6.2", wps);
    report += value_line("Number of Syllables = ", "", syllables);
    report += value_line("Number of Characters = ", "", characters);
    report += value_line("Chars per Word = ", "-6.2", cpw);
    report += value_line("Number of Bytes = ", "", static_cast<double>(plain.size()));
    report += value_line("Reading Ease Index (0-100) = ", "6.1", 206.835 - 84.6 * spw - 1.015 * wps);
    report += value_line("Grade Level Index (syllables) = ", "4.1", 0.39 * wps + 11.8 * spw - 15.59);
    report += value_line("Automated Readability Index (Grade Level) = ", "4.1", 4.71 * cpw + 0.5 * wps - 21.43);
    report += value_line("Grade Level Index (letters) = ", "4.1", 5.89 * cpw - 30 / wps - 15.8);
    pane.append(report);
}

}  // namespace mdr
