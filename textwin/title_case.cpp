// Title case: the text lower-cased, then the first character of every token upper-cased,
// except for the tokens after the first that are common words.
#include "textwin/title_case.h"

#include <string_view>
#include <unordered_set>

#include "files/paths.h"
#include "platform/gui/text_case.h"
#include "shell/util/strings.h"

namespace mdr {

namespace {

// The scan position of the conversion running: the index just after the last token.
int count_ = 0;

// Bytes in the first character of word: its UTF-8 sequence, or one byte where none starts,
// so that other text (Windows-1252) is taken a byte at a time.
std::size_t first_character_length(std::string_view word) {
    const auto lead = static_cast<unsigned char>(word[0]);
    const std::size_t n = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xC2 && lead <= 0xDF ? 2 : 1;
    if (n > word.size()) return 1;
    for (std::size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(word[i]) & 0xC0) != 0x80) return 1;
    return n;
}

}  // namespace

// The lines of comwords.txt, each a word; the last line counts with or without its line
// feed, and a CR before the line feed is not part of the word.
std::unordered_set<std::string_view> common_word_set(std::string_view words) {
    std::unordered_set<std::string_view> set;
    while (!words.empty()) {
        const std::size_t end = words.find('\n');
        std::string_view line = words.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) set.insert(line);
        if (end == std::string_view::npos) break;
        words.remove_prefix(end + 1);
    }
    return set;
}

std::string title_case_with(const std::string& text, const std::string& common_words) {
    const std::unordered_set<std::string_view> common = common_word_set(common_words);
    std::string result = gui::to_lower_text(text);
    count_ = 0;
    for (;;) {
        const int pos = count_;
        const std::string_view rest = std::string_view(result).substr(std::min<std::size_t>(pos, result.size()));
        const std::string word = get_first_token(rest);
        if (word.empty()) break;
        const int start = pos + find_substring(rest, word).value_or(1) - 1;
        int length = static_cast<int>(word.size());
        if (pos == 0 || !common.contains(word)) {
            const std::size_t first = first_character_length(word);
            const std::string upper = gui::to_upper_text(std::string_view(word).substr(0, first));
            result.replace(static_cast<std::size_t>(start), first, upper);
            length += static_cast<int>(upper.size()) - static_cast<int>(first);
        }
        count_ = start + length;
    }
    return result;
}

std::string convert_to_title(const std::string& text) {
    // load_text_file reports a file it cannot read.
    const std::optional<std::string> words = load_text_file(program_folder_file("comwords.txt", ""));
    if (!words) return text;
    return title_case_with(text, *words);
}


}  // namespace mdr
