// The action table and its lookups, the action file filters and the reading of extension
// texts.
#include "document/action_table.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>
#include <vector>

namespace mdr {

namespace action_tables {

// List position, code, name: one row per action, in the order of the action list. The
// codes and names are shared by every document and may never change.
constexpr action_row action_[action_count] = {
    {0, 0, "Open Hypertext"},
    {1, 42, "Open RichText"},
    {2, 16, "Activate Cluster"},
    {3, 54, "Activate ID"},
    {4, 15, "Activate ID*"},
    {5, 27, "Analyze"},
    {6, 23, "Back"},
    {7, 41, "Change ID"},
    {8, 7, "Clone fr File*"},
    {9, 26, "Close"},
    {10, 35, "Compute"},
    {11, 47, "Compute:Increment*"},
    {12, 48, "Compute:Set*"},
    {13, 31, "DDE Execute*"},
    {14, 29, "DDE Open File*"},
    {15, 32, "DDE Request*"},
    {16, 20, "End Program"},
    {17, 33, "Generate Ideas"},
    {18, 25, "Gosub Level ID*"},
    {19, 11, "Goto Level ID*"},
    {20, 55, "Join Hypertext"},
    {21, 56, "Join Richtext"},
    {22, 9, "Level Down"},
    {23, 10, "Level Up"},
    {24, 12, "No Action"},
    {25, 6, "Open MindaraFile*"},
    {26, 46, "Open 2nd MindaraFile*"},
    {27, 40, "OpenSub MindaraFile*"},
    {28, 19, "Open Checklist*"},
    {29, 39, "Open File*"},
    {30, 37, "Open HelpFile*"},
    {31, 14, "Open HomeFile"},
    {32, 38, "Open Program*"},
    {33, 1, "Open TextFile*"},
    {34, 49, "Open URL*"},
    {35, 24, "Play File*"},
    {36, 8, "Run Program*"},
    {37, 53, "Save MindaraFile"},
    {38, 30, "Select ID"},
    {39, 50, "Send to Server*"},
    {40, 21, "Show Links"},
    {41, 36, "Spin"},
    {42, 34, "Toggle 0/1"},
    {43, 59, "Toggle Annotation"},
    {44, 51, "Toggle Blink"},
    {45, 43, "Toggle Color"},
    {46, 52, "Toggle Droptext"},
    {47, 44, "Toggle Level*"},
    {48, 60, "Toggle Underline"},
    {49, 17, "Zoom In"},
    {50, 18, "Zoom Out"},
};

// Code, open-file filter ("description|mask|" pairs), default mask.
const action_file_row prime_file_[11] = {
    {39, "All Files(*.*)|*.*|", "*.*"},
    {1, "Text Files(*.txt)|*.txt|All Files(*.*)|*.*|", "*.txt"},
    {38, "Source Files(*.*)|*.*|", "*.*"},
    {6, "Mindara Files(*.mdr)|*.mdr|", "*.mdr"},
    {46, "Mindara Files(*.mdr)|*.mdr|", "*.mdr"},
    {40, "Mindara Files(*.mdr)|*.mdr|", "*.mdr"},
    {7, "Clone Files(*.mdr)|*.mdr|", "*.mdr"},
    {8, "Programs(*.exe)|*.exe|", "*.exe"},
    {37, "Help Files(*.hlp)|*.hlp|", "*.hlp"},
    {24,
     "Wave Files(*.wav)|*.wav|Midi Files(*.mid)|*.mid|AVI Files(*.avi)|*.avi|Mpeg Files(*.mpg)|*.mpg|All "
     "Files(*.*)|*.*|",
     "*.wav"},
    {19, "Checklist Files(*.l)|*.l|", "*.l"},
};

}  // namespace action_tables

namespace {

using action_tables::action_;

// Outside the valid positions, which start at 0.
constexpr int no_row = -1;

// The list position of every code 0..60, no_row where the code has no action.
constexpr std::array<int, action_code::highest + 1> position_by_code = [] {
    // Built at compile time from the action table, so the two cannot drift apart. Code 42 gets
    // position 1, while code 2, which has no row, keeps no_row. A row whose code lies above
    // action_code::highest would index past the array and stop the build, so a new highest code
    // must be raised there too.
    std::array<int, action_code::highest + 1> positions{};
    positions.fill(no_row);
    for (const action_row& r : action_) positions[static_cast<std::size_t>(r.code)] = r.list_pos;
    return positions;
}();

static_assert(std::size(action_) == action_tables::action_count);
// The lookups use a list position directly as an index, which holds only while both agree. A row
// missing from the table is caught as well: the array is then filled up with a zeroed row at its
// end, whose list position 0 does not match its place.
static_assert([] {
    for (std::size_t k = 0; k < std::size(action_); ++k)
        if (action_[k].list_pos != static_cast<int>(k)) return false;
    return true;
}(), "the list position of each action row is its place in the table");

// Only the space counts; a tab is ordinary text.
bool is_blank(char c) { return c == ' '; }

std::string_view trim_blanks(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

// The whole of text as a 32-bit integer with an optional sign; none for anything else.
std::optional<std::int32_t> read_integer(std::string_view text) {
    // std::from_chars accepts a leading minus but no plus, so the plus is taken off first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // Reached by an empty text and by a lone "+".
    if (text.empty()) return std::nullopt;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: the error reports text without digits and values such as 2147483648
    // that do not fit, while the end position shows leftovers, as in "3a".
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// The span refers to the constant table itself, so it stays valid for the whole run and nothing is
// copied.
std::span<const action_row> get_action_entries() { return action_; }

std::optional<action_row> find_action_by_code(std::int32_t code) {
    // The range is checked before the cast below, which would turn a negative code into a huge
    // index.
    if (code < 0 || code > action_code::highest) return std::nullopt;
    const int pos = position_by_code[static_cast<std::size_t>(code)];
    if (pos == no_row) return std::nullopt;
    return action_[pos];
}

action_row get_action_by_code(std::int32_t code) { return find_action_by_code(code).value_or(action_[0]); }

std::optional<action_row> get_action_at(std::int32_t pos) {
    if (pos < 0 || pos >= static_cast<std::int32_t>(std::size(action_))) return std::nullopt;
    return action_[pos];
}

// The comparison is exact, including case and the closing "*": "Open File" finds nothing, "Open
// File*" gives code 39.
std::optional<action_row> find_action_by_name(std::string_view name) {
    for (const action_row& r : action_)
        if (r.name == name) return r;
    return std::nullopt;
}

bool action_takes_extension(std::string_view name) { return !name.empty() && name.back() == '*'; }

// Taking an extension does not imply having a filter: "Open URL*", code 49, has no row here and
// gives none.
std::optional<action_file_row> get_action_file_filter(std::int32_t code) {
    for (const action_file_row& r : action_tables::prime_file_)
        if (r.code == code) return r;
    return std::nullopt;
}

action_parameters parse_action_parameters(std::string_view text) {
    // Tries the whole text first, with outer blanks ignored, so " 3 " gives (3, "").
    if (const std::optional<std::int32_t> whole = read_integer(trim_blanks(text))) return {*whole, ""};
    // The split works on the untrimmed text. In "2 Intro" the part before the blank reads as 2 and
    // the rest is "Intro". In " 2 Intro" that part is empty and reads as no number, so the whole
    // text becomes the parameters with n 1.
    const std::size_t blank = text.find(' ');
    if (blank != std::string_view::npos)
        if (const std::optional<std::int32_t> first = read_integer(text.substr(0, blank)))
            return {*first, std::string(text.substr(blank + 1))};
    return {1, std::string(text)};
}

std::optional<action_extension> parse_action_extension(std::string_view extension) {
    if (!extension.empty() && extension.front() == '"') {
        const std::string_view rest = extension.substr(1);
        // A quote at the very end closes the name, and nothing follows it. A text that is just one
        // quote has an empty rest, fails this test and ends as none below.
        if (!rest.empty() && rest.back() == '"')
            return action_extension{std::string(rest.substr(0, rest.size() - 1)), 1, "", false};
        const std::size_t close = rest.find('"');
        if (close == std::string_view::npos) return std::nullopt;
        // The closing quote and the blank after it are skipped.
        const std::string_view after = rest.substr(std::min(rest.size(), close + 2));
        // For "My File.txt" 2 Intro, with the name in quotes, the closing quote is at 11 in rest,
        // so the text read here starts at 13 and is "2 Intro". The result is the name My File.txt,
        // n 2 and the parameters "Intro".
        action_parameters p = parse_action_parameters(after);
        return action_extension{std::string(rest.substr(0, close)), p.n, std::move(p.params), true};
    }
    if (const std::size_t dot = extension.find('.'); dot != std::string_view::npos) {
        // The search starts after the first dot, so blanks before it belong to the name: "My
        // File.txt 3" gives "My File.txt" and 3. A blank at the very end also counts as a
        // separator; the parameters are then empty, n is 1 and flag is still true.
        if (const std::size_t blank = extension.find(' ', dot + 1); blank != std::string_view::npos) {
            action_parameters p = parse_action_parameters(extension.substr(blank + 1));
            return action_extension{std::string(extension.substr(0, blank)), p.n, std::move(p.params), true};
        }
    }
    // Without a dot, a blank separates nothing: "notes 3" is a file name as a whole.
    return action_extension{std::string(extension), 1, "", false};
}

}  // namespace mdr
