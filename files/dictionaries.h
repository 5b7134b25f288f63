// The spelling dictionaries and the word lookup. The finished dictionaries load comwords.txt,
// the custom dictionary, root.kba and the spell.txt index, and accept a word by their rules;
// until then the known words are a set the caller gives (empty: every word is known), and a
// load only marks them loaded.
#pragma once

#include <set>
#include <string>

namespace mdr {

// 1 loads the dictionaries unless they are loaded, 0 drops them; other modes do nothing.
void spell_dict_load(int mode);

// Whether the lower-case word is known; loads the dictionaries first.
bool is_dictionary_word(const std::string& word);

// Whether a load is in effect (no drop since).
bool dictionaries_loaded();

// The words is_dictionary_word knows from now on; none makes every word known.
void set_dictionary_words(std::set<std::string> words);

// Drops the dictionaries and forgets the words set.
void clear_dictionaries();

}  // namespace mdr
