// The Analyzer's sentence and word analyses over given texts: the item pass (sentence lists,
// important words, hyperlinks, spelling errors, first sentences, proper nouns, numerics, key-
// and repeated-word sentences), the clause list and the two checklist analyses. Each works
// in one pass over its text, writes through a buffered pane and yields at most every 50 ms.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/analysis_pane.h"
#include "tools/text_analyses.h"
#include "tools/word_index.h"

namespace mdr {

// What some item analyses read besides the text.
struct item_pass_words {
    std::string_view common_words;       // comwords.txt's text: Word:Abstract, Spell Error
    std::vector<std::string> key_words;  // lower case, matched as substrings: Sent:Key, Sent:Search
};

// Items are heading, text, heading, text ...: each heading is written, then the analysis of
// its text and an empty line; a single (or last, unpaired) item is analysed without one.
// Proper Nouns and Spell Error ask the dictionaries, which the caller loads. The pass ends
// at the first yield after Stop has been pressed.
void analyze_items(int code, analysis_pane& pane, const std::vector<std::string>& items,
                   const item_pass_words& words = {});

// Every sentence of text, a clause a line: line feeds and four blanks after each ", " and
// before each "- ".
void analyze_clauses(analysis_pane& pane, std::string_view text);

// Each line of the (lower-case) checklist text with the number of its whole-word matches
// in text, case ignored; at most max_checklist_rows lines.
void checklist_frequencies(analysis_pane& pane, std::string_view text, std::string_view checklist_text);

// Text copied token by token with each token that is a whole line of the (lower-case)
// checklist text in capitals; nothing for an empty checklist text.
void mark_checklist_words(analysis_pane& pane, std::string_view text, std::string_view checklist_text);

// The key words of Sent:Key from the whole document's frequency list: each word found at
// least four times, most frequent first, then "[" (which marks the headings' IDs).
std::vector<std::string> frequent_key_words(const std::vector<word_count>& frequencies);

}  // namespace mdr
