// The spelling dictionaries, answering from the words set until the loader is built.
#include "files/dictionaries.h"

#include <utility>

namespace mdr {

namespace {

bool loaded = false;
std::set<std::string> known_words;

}  // namespace

void spell_dict_load(int mode) {
    if (mode == 1) loaded = true;
    if (mode == 0) loaded = false;
}

bool is_dictionary_word(const std::string& word) {
    spell_dict_load(1);
    return known_words.empty() || known_words.contains(word);
}

bool dictionaries_loaded() { return loaded; }

void set_dictionary_words(std::set<std::string> words) { known_words = std::move(words); }

void clear_dictionaries() {
    spell_dict_load(0);
    known_words.clear();
}

}  // namespace mdr
