// Title case: every word capitalised and the rest lower case, except the common words of
// comwords.txt after the first word.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

namespace mdr {

// text in title case; text unchanged (and the missing file reported) when comwords.txt cannot
// be read.
std::string convert_to_title(const std::string& text);

// The conversion with the common words given (the whole text of comwords.txt).
std::string title_case_with(const std::string& text, const std::string& common_words);

// The words of comwords.txt's text: its lines, a CR before a line feed not part of the word.
// The views point into words.
std::unordered_set<std::string_view> common_word_set(std::string_view words);

}  // namespace mdr
