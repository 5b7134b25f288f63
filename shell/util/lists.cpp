// Non-template list routines: integer bounds and sums, parallel lookup, deletion, number and
// line lists, and the list-box order of texts.
#include "shell/util/lists.h"

namespace mdr {

int_bounds list_min_max_int(const std::vector<int>& list) {
    return {list_min(list, 65000), list_max(list, -65000)};
}

sum_count list_sum_count(const std::vector<int>& list, std::int64_t sum0, int count0) {
    sum_count out{sum0, list_length(list, count0)};
    for (int x : list) out.sum += x;
    return out;
}

std::optional<int> lookup_parallel(int key, const std::vector<int>& keys,
                                   const std::vector<int>& values) {
    auto pos = index_of(key, keys, 1);
    if (!pos) return std::nullopt;
    return nth(*pos, values);
}

std::vector<int> delete_nth_reversed(const std::vector<int>& list, int n,
                                     const std::vector<int>& acc) {
    std::vector<int> out;
    out.reserve(list.size() + acc.size());
    for (std::size_t i = list.size(); i-- > 0;)
        if (n < 1 || i + 1 != static_cast<std::size_t>(n)) out.push_back(list[i]);
    out.insert(out.end(), acc.begin(), acc.end());
    return out;
}

string_list number_string_list(int low, int high, int step) {
    string_list out;
    if (step < 1) return out;
    // 64-bit counter: low + step may pass INT_MAX on the last round.
    for (std::int64_t v = low; v <= high; v += step) out.push_back(std::to_string(v));
    return out;
}

string_list split_string_reversed(const std::string& text, char sep) {
    string_list out;
    std::size_t from = 0;
    for (;;) {
        std::size_t to = text.find(sep, from);
        std::size_t end = to == std::string::npos ? text.size() : to;
        std::size_t cut = end;
        while (cut > from && text[cut - 1] == '\r') --cut;
        out.push_back(text.substr(from, cut - from));
        if (to == std::string::npos) break;
        from = to + 1;
    }
    std::reverse(out.begin(), out.end());
    return out;
}

std::string listbox_nth_item(int n, const string_list& strings) {
    return nth(n, strings).value_or(std::string{});
}

namespace {

unsigned char fold_ascii(char c) {
    auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

// Folding to lower case puts "[\]^_`" before the letters, as punctuation sorts there in a
// sorted list box.
bool less_ignoring_case(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](char x, char y) { return fold_ascii(x) < fold_ascii(y); });
}

}  // namespace

string_list sort_strings(const string_list& strings) {
    string_list out = strings;
    std::stable_sort(out.begin(), out.end(), less_ignoring_case);
    return out;
}

}  // namespace mdr
