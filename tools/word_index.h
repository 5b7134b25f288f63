// The word index of the Analyzer: the words of a text (two characters or more, lower-cased,
// the common words of comwords.txt left out) counted and listed by frequency, by length, or
// as the words the dictionary does not know.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/analysis_pane.h"

namespace mdr {

struct word_count {
    std::string word;
    std::int64_t value = 0;  // the count (modes 1 and 3) or the length in bytes (mode 2)
};

// Mode 1: by count, most frequent first; mode 2: by length, longest first; equal values in
// the words' byte order. Mode 3: the words is_dictionary_word does not accept, in byte order
// (the caller loads the dictionaries). common_words is the whole text of comwords.txt, of
// which only whole lines are common words. None for another mode.
std::optional<std::vector<word_count>> word_index_build_with(int mode, std::string_view text,
                                                             std::string_view common_words);

// The same with comwords.txt of the program folder; none (and the missing file reported)
// when it cannot be read.
std::optional<std::vector<word_count>> word_index_build(int mode, std::string_view text);

// Each word right-aligned in 30 columns, three blanks and its value, a line each.
void print_word_list(const std::vector<word_count>& list, analysis_pane& pane);

}  // namespace mdr
