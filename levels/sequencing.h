// The sequence of the Objects: compute_sequence rebuilds obj_seq_ by one of the methods,
// numbering gathered rows by their sort keys, and orders the object table by a direction.
// The walk of the Smart Sequence lives in levels/smart_sequence.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Methods

// The codes that parameter 217 holds.
namespace sequence_method {
constexpr int smart = 0;
constexpr int alphabetic = 1;
constexpr int directional = 2;
constexpr int manual_1 = 3;  // to manual_4 = 6, reading manual sequence 1 to 4
constexpr int manual_4 = 6;
constexpr int size = 96;
constexpr int random = 97;
constexpr int historical = 98;
constexpr int no_seq = 99;
}  // namespace sequence_method

// The method compute_sequence takes for "the document's own method" (parameter 217).
constexpr int document_sequence_method = 999;

// Empties obj_seq_, removes the Temporary Links, runs the method (document_sequence_method:
// the document's own) and refreshes the Sequencer panel. A code no method has only empties and refreshes.
void compute_sequence(int method);

// Computes the sequence again by the document's method; the Temporary Links stay only while
// sequence numbers are shown. The view shows it.
void recompute_sequence();

// Shows the sequence again in the Sequencer, without the Temporary Links. The view shows it.
void refresh_sequencer();

// Recomputes the sequence with the document's own method while sequence numbers are shown.
void refresh_smart_sequence();

// An existing Object without the NoSeq indicator whose level passes the Curr Lev filter.
bool is_sequence_candidate(std::uint16_t ref, int curr_lev_only);

// Adds (ref, H + 1, 0, " H+1 ", text) in front, H the first row's place. False when
// obj_seq_ is empty: callers first put in the placeholder row (see add_sequence_placeholder).
bool append_to_sequence(std::uint16_t ref, const std::string& text);
void add_sequence_placeholder();
void remove_sequence_placeholders();

void sequence_alphabetic();
void sequence_no_seq();
void sequence_historical();
void sequence_random();
void sequence_by_size();
void sequence_directional();
// code: the string parameter of the list, manual_sequence(1..4).
void sequence_manual(std::int32_t code);

// ---------------------------------------------------------------- [SECTION] Numbering

// Each numbers the gathered (unnumbered) rows in the order of values, from 1, putting each
// numbered row in front; O(rows + values) through a map from value to the pending rows.
// By the first pending row whose ID equals the value.
void number_by_ids(const std::vector<std::string>& ids);
// By the first pending row whose key equals the value.
void number_by_keys(const std::vector<std::string>& keys);
// By the first pending row of the Ref written after the value's first width characters.
void number_by_ref_keys(const std::vector<std::string>& keys, std::size_t width);

// ---------------------------------------------------------------- [SECTION] Manual lists

struct manual_token {
    std::uint16_t ref = 0;
    std::int32_t indent = 0;
};
// The tokens of a manual list in order; a token naming no possible Object (Ref above
// 65535, negative, Ref 0) comes back as none. Stops before the first token that is not a
// decimal integer, and then says so in complete = false.
struct manual_list {
    std::vector<std::optional<manual_token>> tokens;
    bool complete = true;
};
manual_list parse_manual_sequence(const std::string& text);

// Adds every Object without a row and without the NoSeq indicator, in table order, from
// place n on. Returns the next free place.
std::int32_t append_missing_objects(std::int32_t n);

// The values in reverse (the table lists the last place first), joined by single blanks.
std::string join_sequence_keys(const std::vector<std::int64_t>& keys);

// ---------------------------------------------------------------- [SECTION] Direction

// (D, F1, F2): the X and Y factors of plane direction D; Y grows upward.
struct seq_dir_row {
    int d;
    std::int64_t f1;
    std::int64_t f2;
};
extern const std::array<seq_dir_row, 9> seq_dir_;

// A direction key: F1 X + F2 Y + LevelFactor Level + 1500000000, in 64 bits. Keys order by
// value, then by the Ref's decimal digits as text, the order of their fixed-width texts.
struct direction_entry {
    std::int64_t key = 0;
    std::uint16_t ref = 0;
};
bool direction_less(const direction_entry& a, const direction_entry& b);

// One key per Object passing the Curr Lev filter, in object-table order.
std::vector<direction_entry> direction_key(std::int64_t f1, std::int64_t f2, std::int64_t level_factor);

// Reorders j_ by parameter 318: the keyed Objects first, largest key first, then the
// others in their former order. Code 16 or a negative code changes nothing.
void order_objects_by_direction();

}  // namespace mdr
