// Small routines on the document tables for undo replay, paste, the sequencer, link
// reversal and the text exports.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "document/action_codes.h"
#include "document/records.h"
#include "document/refs.h"
#include "shell/util/rect.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Tables of other subsystems

// The renumbering of pasted Objects and Shapes (old ref -> new ref), filled by the paste
// command; view state, never saved. Indexed by the old ref.
struct ref_map_row {
    std::uint16_t old_ref = 0;
    std::uint16_t new_ref = 0;
};
extern ordered_table<ref_map_row, 1> transform_obj_ref_;
extern ordered_table<ref_map_row, 1> transform_shape_ref_;

// The Objects a graph walk of the layout commands has visited. Indexed by ref.
extern ordered_table<ref_row, 1> traversed_;

// ---------------------------------------------------------------- [SECTION] Undo and paste

// Undo replay: an Object record removes every Object row of its ref, whatever its other
// fields now hold; any other record changes nothing.
void retract_document_record(const object_row& record);
template <class Row>
    requires(!std::is_same_v<Row, object_row>)
void retract_document_record(const Row&) {}

// The new ref of a pasted Object (Shape): the first mapping of old, else old itself. O(1).
std::uint16_t map_pasted_object_ref(std::uint16_t old_ref);
std::uint16_t map_pasted_shape_ref(std::uint16_t old_ref);

// A place for a pasted Shape: r itself when no Shape on level has exactly that rectangle,
// else the first of r moved 40 right and 40 down (Y grows upward), 80, ... that is free.
// O(Shapes).
rect find_free_shape_position(std::int32_t level, const rect& r);

// True when the Object has a cluster code or the current graph walk has visited it.
bool has_cluster_mark(std::uint16_t ref);

// ---------------------------------------------------------------- [SECTION] Sequencer

// For each computed sequence entry in table order: ref * 10 + its second number. Empty
// when there are no entries.
std::vector<std::int64_t> sequence_key();

// A sort key: a 10-character prefix, then an Object's ref in decimal.
constexpr std::size_t sort_prefix_length = 10;

// Numbers the entries named by keys n, n + 1, ...: the first entry of each key's ref whose
// two numbers are 0 becomes (ref, number, 0, " number ", its text), at the front of
// obj_seq_. False at the first key that names no such entry or is not a sort key (a prefix
// of `prefix` characters, then the ref); the entries numbered before it stay numbered.
// O(entries + keys).
bool number_sequence_entries(const std::vector<std::string>& keys, std::int32_t n,
                             std::size_t prefix = sort_prefix_length);

// Puts the Object of each key, in turn, at the front of j_, unchanged; the Object listed
// last ends first. False at the first key that names no Object or is not a sort key; the
// Objects moved before it stay moved. O(keys).
bool move_listed_objects_to_front(const std::vector<std::string>& keys);

// ---------------------------------------------------------------- [SECTION] Link reversal

// Keeps a Bezier or Organic Link's curve record (attachment kind 25) with the Link when it
// is reversed: the record of ref1 -> ref2 is moved to the key of ref2 -> ref1, with its
// first two pairs of 32-bit values exchanged. A record shorter than four values moves
// unchanged. Other forms and Links without a curve record change nothing. False, changing
// nothing, when the Link ref2 -> ref1 already exists (its own curve would be overwritten).
bool reverse_link_binary(std::int32_t form, std::uint16_t ref1, std::uint16_t ref2);

// ---------------------------------------------------------------- [SECTION] Export texts

// "" for a text that is exactly one newline, else the text.
std::string newline_to_empty(const std::string& text);

// "" for "", else the text and one newline.
std::string contents_line(const std::string& text);

// Action 42: puts the Object's rich text on the clipboard; any other action: text as plain
// text.
void copy_object_contents(std::int32_t action, std::uint16_t ref, const std::string& text);

}  // namespace mdr
