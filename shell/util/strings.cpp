// Text routines: padding, cutting, tokens, substring search and replacement, number reading
// and the Object list item texts.
#include "shell/util/strings.h"

#include <cstdio>

#include <algorithm>
#include <charconv>

namespace mdr {

namespace {

// Cuts, pads, searches and reads byte strings, and builds the fixed-width items of the Object
// lists. The functions keep no state between calls: they return new strings, and only
// replace_char_in_place changes its argument. The helpers in the unnamed namespace classify one
// character or measure a run of digits as a length, which the tokenizer and parse_real add to
// their own position. Functions that read a number accept it only if it fills the whole trimmed
// text, and report a refusal as an empty optional.
std::string last_chars(std::string_view s, int width) {
    if (width <= 0) return {};
    std::size_t keep = std::min(s.size(), static_cast<std::size_t>(width));
    return std::string(s.substr(s.size() - keep));
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_hex_digit(char c) {
    return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool is_octal_digit(char c) { return c >= '0' && c <= '7'; }

bool is_name_start(char c) {
    // Where char is signed, bytes from 0x80 up are negative; without the cast they would fail the
    // last comparison and split UTF-8 words.
    auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u >= 0x80;
}

// The cast keeps bytes from 0x80 up out of the separators, since as negative chars they would
// compare below the blank.
bool is_separator(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Length of the digits at `at` (0 when none).
std::size_t digit_run(std::string_view s, std::size_t at, bool (*is_kind)(char) = is_digit) {
    // A start at or past the end gives 0, so callers may pass p + 1 after a final "." or "e"
    // without checking it.
    std::size_t p = at;
    while (p < s.size() && is_kind(s[p])) ++p;
    return p - at;
}

// Length of the longest decimal real at `at`: digits, then ".digits", then an exponent e/E
// with an optional "-"; a "." or "e" not followed by its digits ends the number before it.
std::size_t decimal_real_length(std::string_view s, std::size_t at) {
    std::size_t p = at + digit_run(s, at);
    // "3.x" has length 1, because the point counts only with a digit after it; "3.5x" has length
    // 3.
    if (p < s.size() && s[p] == '.' && digit_run(s, p + 1) > 0) p += 1 + digit_run(s, p + 1);
    if (p < s.size() && (s[p] == 'e' || s[p] == 'E')) {
        // q looks ahead and p moves only once exponent digits are found, so "2e-" stays at length
        // 1 while "2e-3" gives 4.
        std::size_t q = p + 1;
        if (q < s.size() && s[q] == '-') ++q;
        if (digit_run(s, q) > 0) p = q + digit_run(s, q);
    }
    return p - at;
}

}  // namespace

std::string concat3(std::string_view s1, std::string_view s2, std::string_view s3) {
    std::string out;
    out.reserve(s1.size() + s2.size() + s3.size());
    out.append(s1).append(s2).append(s3);
    return out;
}

std::string right_align(int width, std::string_view text) {
    if (width <= 0) return {};
    const auto w = static_cast<std::size_t>(width);
    // Keeps the end of a longer text: width 3 turns "12345" into "345".
    if (text.size() >= w) return std::string(text.substr(text.size() - w));
    std::string padded(w - text.size(), ' ');
    padded.append(text);
    return padded;
}

std::string int_to_zero_padded(int width, int n) {
    // Width 4 and n 42 cut "000000000042" to "0042"; a number with more digits than the width
    // loses its leading ones, so 123 in width 2 gives "23".
    return last_chars("0000000000" + std::to_string(n), width);
}

split_text split_string_at(int n, std::string_view text) {
    if (n < 0 || static_cast<std::size_t>(n) >= text.size()) return {std::string(text), {}};
    return {std::string(text.substr(0, static_cast<std::size_t>(n))),
            std::string(text.substr(static_cast<std::size_t>(n)))};
}

std::string get_first_token(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && is_separator(text[at])) ++at;
    if (at == text.size()) return {};
    std::string_view s = text.substr(at);
    // Stays 1 for a character that starts neither a number nor a name, so "+=" yields "+".
    std::size_t len = 1;
    // The prefix counts only with a valid digit behind it: "0x1F" is one token, but "0xg" falls
    // through to the decimal branch and yields "0".
    if (s[0] == '0' && s.size() > 2 && (s[1] == 'x' || s[1] == 'X') && is_hex_digit(s[2])) {
        len = 2 + digit_run(s, 2, is_hex_digit);
    } else if (s[0] == '0' && s.size() > 2 && (s[1] == 'o' || s[1] == 'O') &&
               is_octal_digit(s[2])) {
        len = 2 + digit_run(s, 2, is_octal_digit);
    } else if (is_digit(s[0])) {
        len = decimal_real_length(s, 0);
    } else if (is_name_start(s[0])) {
        while (len < s.size() && (is_name_start(s[len]) || is_digit(s[len]))) ++len;
    }
    return std::string(s.substr(0, len));
}

std::optional<int> find_substring(std::string_view text, std::string_view sub) {
    std::size_t at = text.find(sub);
    if (at == std::string_view::npos) return std::nullopt;
    return static_cast<int>(at) + 1;
}

std::string trim_leading(std::string_view text, std::string_view prefix) {
    // Any text starts with an empty prefix and removing it shortens nothing, so the loop below
    // would not end.
    if (prefix.empty()) return std::string(text);
    while (text.starts_with(prefix)) text.remove_prefix(prefix.size());
    return std::string(text);
}

std::string trim_trailing(std::string_view text, std::string_view suffix) {
    if (suffix.empty()) return std::string(text);
    while (text.ends_with(suffix)) text.remove_suffix(suffix.size());
    return std::string(text);
}

std::string replace_all(std::string_view text, std::string_view old, int old_len,
                        std::string_view new_text, std::string_view prefix) {
    std::string out(prefix);
    // Dropping nothing at a match would find the same match again for ever.
    if (old.empty() || old_len < 1) return out.append(text);
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(old, from)) != std::string_view::npos;) {
        out.append(text.substr(from, at - from)).append(new_text);
        // The minimum keeps from inside the text when old_len reaches past its end; substr would
        // throw otherwise. An old_len shorter than old leaves the remainder in place: "abab" with
        // old "ab", old_len 1 and new text "X" gives "XbXb".
        from = std::min(text.size(), at + static_cast<std::size_t>(old_len));
    }
    return out.append(text.substr(from));
}

void replace_char_in_place(std::string& text, char old_char, char new_char) {
    std::replace(text.begin(), text.end(), old_char, new_char);
}

std::optional<int> parse_int(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    if (end == std::string_view::npos) return std::nullopt;
    text = text.substr(0, end + 1);
    int value = 0;
    // from_chars skips no leading blanks and takes no "+", so " 5" and "+5" are refused.
    const auto [rest, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: err reports a missing or out-of-range number, while rest exposes
    // leftovers as in "12x".
    if (err != std::errc{} || rest != text.data() + text.size()) return std::nullopt;
    return value;
}

// Reads the item from left to right at p, prints the number into body, then pads it. Item "08.2"
// with -3.14159 prints "-3.14" and pads it to "-0003.14".
std::string format_real(std::string_view item, double value) {
    bool left = false, zeros = false, exponent = false;
    // Precision -1 means none was given, which selects the form with trailing zeros removed; 0 is
    // a real precision.
    int width = 0, precision = -1;
    std::size_t p = 0;
    auto number = [&](int& out) {
        int n = 0;
        bool any = false;
        while (p < item.size() && item[p] >= '0' && item[p] <= '9') {
            // Capping at each digit also keeps n from overflowing on a long run of digits.
            n = std::min(60, n * 10 + (item[p++] - '0'));
            any = true;
        }
        if (any) out = n;
        return any;
    };
    while (p < item.size() && (item[p] == '-' || item[p] == '0')) (item[p++] == '-' ? left : zeros) = true;
    number(width);
    if (p < item.size() && item[p] == '.') {
        ++p;
        // A point without digits after it means precision 0, because number leaves its argument
        // alone when it reads none.
        precision = 0;
        number(precision);
    }
    if (p < item.size() && (item[p] == 'e' || item[p] == 'E')) {
        exponent = true;
        ++p;
    }
    // Anything left over voids the parts already read, so "5d" loses its width 5 too.
    if (p != item.size()) left = zeros = exponent = false, width = 0, precision = -1;
    // Large enough for the longest fixed form: a sign, 309 digits, the point and 60 decimals take
    // 371 characters.
    char body[400];
    if (precision < 0 && !exponent) {
        std::snprintf(body, sizeof body, "%.10f", value);
        std::string t = body;
        // Infinity and NaN print without a point and skip the trimming; 2.5 goes from
        // "2.5000000000" to "2.5", and 3 loses its point as well.
        if (t.find('.') != std::string::npos) {
            while (t.ends_with('0')) t.pop_back();
            if (t.ends_with('.')) t.pop_back();
        }
        // A tiny negative value such as -1e-11 rounds to "-0.0000000000" and would otherwise show
        // as "-0".
        if (t == "-0") t = "0";
        std::snprintf(body, sizeof body, "%s", t.c_str());
    } else if (exponent) {
        std::snprintf(body, sizeof body, "%.*e", precision < 0 ? 6 : precision, value);
    } else {
        std::snprintf(body, sizeof body, "%.*f", precision, value);
    }
    std::string out = body;
    if (static_cast<int>(out.size()) < width) {
        // Left alignment wins over zero padding, and zeros go in after a minus sign so that it
        // stays in front.
        const std::size_t pad = static_cast<std::size_t>(width) - out.size();
        if (left) out.append(pad, ' ');
        else if (zeros) out.insert(out.starts_with('-') ? 1 : 0, pad, '0');
        else out.insert(0, pad, ' ');
    }
    return out;
}

// The order of the two loops matters: "1 \n" is read as 1, but "1\n " keeps its line end and is
// refused.
std::optional<double> parse_real(std::string_view text) {
    while (text.ends_with('\n')) text.remove_suffix(1);
    while (text.ends_with(' ')) text.remove_suffix(1);
    // Checked by hand first: from_chars would also take "inf", "nan" and hexadecimal forms.
    std::size_t p = text.starts_with('-') ? 1 : 0;
    std::size_t int_digits = digit_run(text, p);
    p += int_digits;
    std::size_t frac_digits = 0;
    if (p < text.size() && text[p] == '.') {
        frac_digits = digit_run(text, p + 1);
        p += 1 + frac_digits;
    }
    // Digits on one side of the point are enough, so ".5" and "5." pass here while "-" and "." do
    // not.
    if (int_digits + frac_digits == 0) return std::nullopt;
    if (p < text.size() && (text[p] == 'e' || text[p] == 'E')) {
        ++p;
        if (p < text.size() && (text[p] == '-' || text[p] == '+')) ++p;
        std::size_t exp_digits = digit_run(text, p);
        if (exp_digits == 0) return std::nullopt;
        p += exp_digits;
    }
    if (p != text.size()) return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The form is already checked, so this mainly catches values out of range such as 1e999.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string binary_to_string(const std::vector<std::uint8_t>& bin) {
    // Without a zero byte the search returns the end and the whole vector becomes the text.
    auto end = std::find(bin.begin(), bin.end(), std::uint8_t{0});
    return std::string(bin.begin(), end);
}

std::string format_object_list_item(std::string_view id, std::uint16_t ref) {
    std::string out(id.substr(0, object_list_id_width));
    // Fixes the Ref's start at offset 20, where parse_object_list_item looks for it, whatever the
    // length of the ID.
    out.resize(object_list_id_width, ' ');
    return out.append(std::to_string(ref));
}

std::optional<std::uint16_t> parse_object_list_item(std::string_view text) {
    if (text.size() <= object_list_id_width) return std::nullopt;
    std::string_view rest = text.substr(object_list_id_width);
    while (rest.starts_with(' ')) rest.remove_prefix(1);
    while (rest.ends_with(' ')) rest.remove_suffix(1);
    // The 16-bit unsigned type sets the range: from_chars refuses 65536 as too large and takes no
    // minus sign.
    std::uint16_t ref = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), ref);
    if (rest.empty() || ec != std::errc{} || end != rest.data() + rest.size()) return std::nullopt;
    return ref;
}

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string ascii_lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = ascii_lower(c);
    return out;
}

std::string ascii_upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) {
    // Must come before the loop, which indexes b by the length of a.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
    return true;
}

}  // namespace mdr
