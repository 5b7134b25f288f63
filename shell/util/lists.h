// Routines over the program's lists: integers, texts, 16-bit Refs and window handles. Each
// family is one template; the typed names below are what the rest of the program calls.
// Positions and N arguments count from 1; accumulators are passed empty (0) by callers.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gui/window_id.h"

namespace mdr {

// ---------------------------------------------------------------------------------------------
// [SECTION] The families, once per element type
// ---------------------------------------------------------------------------------------------

template <class T>
bool is_member(const T& x, const std::vector<T>& list) {
    return std::find(list.begin(), list.end(), x) != list.end();
}

template <class T>
int member_flag(const T& x, const std::vector<T>& list) {
    return is_member(x, list) ? 1 : 0;
}

// Empty when n < 1 or the list has fewer than n elements.
template <class T>
std::optional<T> nth(int n, const std::vector<T>& list) {
    if (n < 1 || static_cast<std::size_t>(n) > list.size()) return std::nullopt;
    return list[static_cast<std::size_t>(n) - 1];
}

template <class T>
int list_length(const std::vector<T>& list, int acc) {
    return acc + static_cast<int>(list.size());
}

// The element type's own order decides: signed for int, unsigned for 16-bit Refs, unsigned
// bytes for strings. On a tie the earlier value stays.
template <class T>
T list_max(const std::vector<T>& list, T start) {
    for (const T& x : list)
        if (start < x) start = x;
    return start;
}

template <class T>
T list_min(const std::vector<T>& list, T start) {
    for (const T& x : list)
        if (x < start) start = x;
    return start;
}

// Position of the first x, the head counting as `start`; empty when x does not occur.
template <class T>
std::optional<int> index_of(const T& x, const std::vector<T>& list, int start) {
    auto it = std::find(list.begin(), list.end(), x);
    if (it == list.end()) return std::nullopt;
    return start + static_cast<int>(it - list.begin());
}

template <class T>
std::vector<T> append(const std::vector<T>& l1, const std::vector<T>& l2) {
    std::vector<T> out;
    out.reserve(l1.size() + l2.size());
    out.insert(out.end(), l1.begin(), l1.end());
    out.insert(out.end(), l2.begin(), l2.end());
    return out;
}

// The reverse of `list`, followed by `acc`.
template <class T>
std::vector<T> reverse_list(const std::vector<T>& list, const std::vector<T>& acc) {
    std::vector<T> out(list.rbegin(), list.rend());
    out.insert(out.end(), acc.begin(), acc.end());
    return out;
}

// `acc` followed by `list` with its n-th element replaced by `item`; an n outside the list
// replaces nothing.
template <class T>
std::vector<T> replace_nth(const std::vector<T>& list, int n, const T& item,
                           const std::vector<T>& acc) {
    std::vector<T> out = append(acc, list);
    if (n >= 1 && static_cast<std::size_t>(n) <= list.size())
        out[acc.size() + static_cast<std::size_t>(n) - 1] = item;
    return out;
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Typed names
// ---------------------------------------------------------------------------------------------

using ref_list = std::vector<std::uint16_t>;
using window_list = std::vector<window_id>;
using string_list = std::vector<std::string>;

inline bool is_member_int(int x, const std::vector<int>& list) { return is_member(x, list); }
inline bool is_member_ref(std::uint16_t x, const ref_list& list) { return is_member(x, list); }
inline bool is_member_str(const std::string& x, const string_list& list) {
    return is_member(x, list);
}

inline int member_flag_int(int x, const std::vector<int>& list) { return member_flag(x, list); }
inline int member_flag_str(const std::string& x, const string_list& list) {
    return member_flag(x, list);
}

inline std::optional<int> nth_int(int n, const std::vector<int>& list) { return nth(n, list); }
inline std::optional<std::string> nth_str(int n, const string_list& list) { return nth(n, list); }
inline std::optional<window_id> nth_win(int n, const window_list& list) { return nth(n, list); }

inline int list_length_int(const std::vector<int>& list, int acc) { return list_length(list, acc); }
inline int list_length_str(const string_list& list, int acc) { return list_length(list, acc); }
inline int list_length_win(const window_list& list, int acc) { return list_length(list, acc); }
inline int list_length_ref(const ref_list& list, int acc) { return list_length(list, acc); }

inline int list_max_int(const std::vector<int>& list, int start) { return list_max(list, start); }
inline std::uint16_t list_max_ref(const ref_list& list, std::uint16_t start) {
    return list_max(list, start);
}
inline int list_min_int(const std::vector<int>& list, int start) { return list_min(list, start); }
inline std::string list_min_str(const string_list& list, const std::string& start) {
    return list_min(list, start);
}

inline std::optional<int> index_of_str(const std::string& x, const string_list& list, int start) {
    return index_of(x, list, start);
}
inline std::optional<int> index_of_int(int x, const std::vector<int>& list, int start) {
    return index_of(x, list, start);
}

inline string_list append_str(const string_list& l1, const string_list& l2) {
    return append(l1, l2);
}
inline std::vector<int> append_int(const std::vector<int>& l1, const std::vector<int>& l2) {
    return append(l1, l2);
}
inline std::vector<char> append_char(const std::vector<char>& l1, const std::vector<char>& l2) {
    return append(l1, l2);
}

inline std::vector<int> reverse_int(const std::vector<int>& list, const std::vector<int>& acc) {
    return reverse_list(list, acc);
}
inline string_list reverse_str(const string_list& list, const string_list& acc) {
    return reverse_list(list, acc);
}

inline std::vector<int> replace_nth_int(const std::vector<int>& list, int n, int item,
                                        const std::vector<int>& acc) {
    return replace_nth(list, n, item, acc);
}
inline string_list replace_nth_str(const string_list& list, int n, const std::string& item,
                                   const string_list& acc) {
    return replace_nth(list, n, item, acc);
}

// ---------------------------------------------------------------------------------------------
// [SECTION] Integer-only and text-only routines
// ---------------------------------------------------------------------------------------------

struct int_bounds {
    int min;
    int max;
};

// Min starts at 65000 and Max at -65000, so an empty list gives (65000, -65000).
int_bounds list_min_max_int(const std::vector<int>& list);

struct sum_count {
    std::int64_t sum;  // 64 bits: a long list of 32-bit values would overflow an int
    int count;
};

sum_count list_sum_count(const std::vector<int>& list, std::int64_t sum0, int count0);

// The element of `values` at the position of the first `key` in `keys`; empty when the key
// does not occur or `values` is shorter.
std::optional<int> lookup_parallel(int key, const std::vector<int>& keys,
                                   const std::vector<int>& values);

// The elements of `list` without its n-th, in REVERSE order, followed by `acc`; an n outside
// the list removes nothing.
std::vector<int> delete_nth_reversed(const std::vector<int>& list, int n,
                                     const std::vector<int>& acc);

// Decimal texts of low, low + step, ... up to high. A step below 1 gives no texts, and a range
// that is not a multiple of step stops at the last value not beyond high.
string_list number_string_list(int low, int high, int step);

// Pieces of `text` between the `sep` characters (one implied after the end), each without its
// trailing "\r"s, empty pieces kept, LAST PIECE FIRST.
string_list split_string_reversed(const std::string& text, char sep);

// The n-th string (1-based); the empty text when n lies outside the list.
std::string listbox_nth_item(int n, const string_list& strings);

// The strings in sorted list-box order: case-insensitive (ASCII letters folded to lower case,
// then unsigned byte order), equal keys keeping their given order.
string_list sort_strings(const string_list& strings);

}  // namespace mdr
