// Document parameters: numbered settings and saved view state kept in p_ (numbers) and
// q_ (texts). Every code has a built-in default, and no row is stored that would only
// repeat it, so a new document holds almost no parameter rows.
#pragma once

#include <cstdint>
#include <string>

namespace mdr {

// The stored value of code, else its built-in default, else 0. O(1).
std::int32_t get_para(std::int32_t code);

// The stored text of code, else its built-in default, else "". O(1).
std::string get_string_para(std::int32_t code);

// Stores value for code; an unchanged value, or a default value with no row yet, stores
// nothing. A stored row set back to its default stays, with the default value. Marks the
// document changed when a row changes.
void set_para(std::int32_t code, std::int32_t value);
void set_string_para(std::int32_t code, const std::string& text);

// Stores the Object and Link counts in parameters 341 and 342. They only follow the tables,
// so storing them never marks the document changed (opening a file without them included).
void store_entity_counts(std::int64_t objects, std::int64_t links);

// set_para as one undoable step named "Change Para".
void change_para(std::int32_t code, std::int32_t value);

}  // namespace mdr
