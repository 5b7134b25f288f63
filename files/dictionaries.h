// The spelling dictionaries and the word lookup: comwords.txt, the custom dictionary, the
// rules of root.kba and the sectioned word list spell.txt with its index spell.kba. The store
// also keeps the state of the current Spell Check run, which a drop ends with the rest.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/window_id.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Loading and lookup

// 1 loads the dictionaries unless they are loaded, 0 drops them (and the Spell Check run),
// 3 rebuilds the index from spell.txt and saves it; other modes do nothing.
void spell_dict_load(int mode);

// Whether the lower-case word is acceptable; loads the dictionaries first.
bool is_dictionary_word(const std::string& word);

// Whether a load is in effect (no drop since).
bool dictionaries_loaded();

// The bytes of spell.txt from offset on, at most length of them; "" when the word list is
// not open or the bytes cannot be read.
std::string read_dictionary_section(std::uint64_t offset, std::uint64_t length);

// The custom dictionary's text; "" when it has none.
std::string read_custom_dictionary();

// Adds word as a line of the custom dictionary, in memory and on disk; a failed write is
// reported ("Saving %s") and the word stays learned for this run. An empty word learns
// nothing.
void learn_word(const std::string& word);

// The custom dictionary named by the setting "CustDictionary", made empty when missing (in
// the per-user data folder when it was to lie in the program folder); none for a name that
// is not absolute or a file that cannot be written.
std::optional<std::string> custom_dictionary_file();

// Drops the dictionaries and forgets that any file was reported unreadable.
void clear_dictionaries();

// ---------------------------------------------------------------- [SECTION] Index

// One section of spell.txt: its key (two lower-case letters), the byte offset of its line
// in the file and the line's length without the line break.
struct spell_index_row {
    std::string key;
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

// The index of a spell.txt given as its bytes: the first line of every key, keys in
// alphabetical order. A section line begins with two letters 'A'..'Z'; a last line without
// a line break keeps all its characters. O(size of text).
std::vector<spell_index_row> build_spell_index(std::string_view text);

// Writes rows to path in the table form, replacing the file whole; raises numbered_error.
void write_spell_index(const std::string& path, const std::vector<spell_index_row>& rows);

// The rows of a spell.kba; lines that are not index rows are skipped. Raises numbered_error
// when the file cannot be read.
std::vector<spell_index_row> read_spell_index(const std::string& path);

// The index in use; empty before a load.
const std::vector<spell_index_row>& spell_index();

// ---------------------------------------------------------------- [SECTION] Spell Check run

// Status numbers of a Spell Check finding.
namespace spell_status {
constexpr int repeated = 1;
constexpr int end_of_text = 2;
constexpr int unknown = 3;
}  // namespace spell_status

// The last finding of the Spell Check: its text window, status, 1-based position, word.
struct spell_finding {
    window_id win = no_window;
    int status = 0;
    int pos = 0;
    std::string word;
};

// The run's state, kept with the dictionaries and cleared by their drop, except the
// Objects checked, which only a new Spell Check forgets.
struct spell_run_state {
    std::set<std::uint16_t> check_done;     // Objects whose text was checked to the end
    std::optional<spell_finding> prev_error;
    std::set<std::string> allowed_words;    // as found, not lower-cased
    std::optional<std::string> prev_word;   // none: no repeated word is ever reported
};
spell_run_state& spell_run();

// The status text of a finding from root.kba; none when it has no row for status.
std::optional<std::string> spell_message(int status);

}  // namespace mdr
