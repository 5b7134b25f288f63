// Words are counted in a hash table keyed by views into one lower-cased copy of the text, so
// that a large text costs one pass and one sort of its distinct words.
#include "tools/word_index.h"

#include <algorithm>
#include <unordered_map>

#include "files/dictionaries.h"
#include "files/paths.h"
#include "shell/util/strings.h"
#include "textwin/title_case.h"

namespace mdr {

std::optional<std::vector<word_count>> word_index_build_with(int mode, std::string_view text,
                                                             std::string_view common_words) {
    if (mode < 1 || mode > 3) return std::nullopt;
    const std::string lower = ascii_lower(text);
    const std::string_view all(lower);
    std::unordered_map<std::string_view, std::int64_t> counts;
    std::size_t at = 0;
    while (at < all.size()) {
        const std::string token = get_first_token(all.substr(at));
        if (token.empty()) break;
        // Only separators stand before the token, so its first occurrence is the token.
        const std::size_t start = all.find(token, at);
        if (token.size() >= 2) ++counts[all.substr(start, token.size())];
        at = start + token.size();
    }
    const std::unordered_set<std::string_view> common = common_word_set(common_words);
    std::vector<word_count> list;
    list.reserve(counts.size());
    for (const auto& [word, count] : counts) {
        if (common.contains(word)) continue;
        if (mode == 3 && is_dictionary_word(std::string(word))) continue;
        list.push_back({std::string(word), mode == 2 ? static_cast<std::int64_t>(word.size()) : count});
    }
    std::sort(list.begin(), list.end(), [mode](const word_count& a, const word_count& b) {
        if (mode != 3 && a.value != b.value) return a.value > b.value;
        return a.word < b.word;
    });
    return list;
}

std::optional<std::vector<word_count>> word_index_build(int mode, std::string_view text) {
    if (mode < 1 || mode > 3) return std::nullopt;
    // load_text_file reports a file it cannot read.
    const std::optional<std::string> words = load_text_file(program_folder_file("comwords.txt", ""));
    if (!words) return std::nullopt;
    return word_index_build_with(mode, text, *words);
}

void print_word_list(const std::vector<word_count>& list, analysis_pane& pane) {
    pane_writer out(pane);
    std::string line;
    for (const word_count& item : list) {
        line = right_align(30, item.word);
        line += "   ";
        line += std::to_string(item.value);
        line += '\n';
        out.append(line);
    }
}

}  // namespace mdr
