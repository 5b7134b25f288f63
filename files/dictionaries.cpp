// The spelling dictionaries: loading, the spell.txt index, the word lookup and learning.
//
// [SECTION] Store   [SECTION] Index   [SECTION] Loading   [SECTION] Lookup   [SECTION] Custom dictionary
#include "files/dictionaries.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "document/para_codes.h"
#include "document/params.h"
#include "files/paths.h"
#include "platform/error.h"
#include "platform/files/whole_file.h"
#include "platform/tables/ordered_table.h"
#include "platform/tables/text_rows.h"
#include "platform/tables/text_rows_skipping.h"
#include "shell/settings/settings.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/file_utils.h"
#include "shell/util/strings.h"

namespace mdr {

namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- [SECTION] Store

// The rows of root.kba.
struct prefix_row {
    std::string prefix;
    MDR_ROW_FIELDS(prefix)
};
// One rewriting rule: a word that ends in ending loses it and gets replacement instead, and the
// result is looked up. A row with "ing" and "e" turns "baking" into "bake".
struct ending_row {
    std::string ending;
    std::string replacement;
    MDR_ROW_FIELDS(ending, replacement)
};
struct lang_para_row {
    // Compared with the English variant, 1 when the uk_spelling parameter is 1 and 0 otherwise.
    // The key then names the line of spell.txt that holds that variant's words.
    std::int32_t language = 0;
    std::string key;
    std::string e1, e2, e3, e4, e5;
    MDR_ROW_FIELDS(language, key, e1, e2, e3, e4, e5)
};
struct msg_row {
    std::int32_t status = 0;
    std::string text;
    MDR_ROW_FIELDS(status, text)
};
struct prev_word_row {
    std::string word;
    MDR_ROW_FIELDS(word)
};
// The file form of a spell_index_row. Offset and length count bytes in spell.txt, so the index
// fits only the word list it was built from.
struct index_text_row {
    std::string key;
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    MDR_ROW_FIELDS(key, offset, length)
};

using word_set = std::unordered_set<std::string>;

// The endings that follow the English variant: the rows of root.kba that hold one of them
// give way to the variant's own five.
constexpr std::array<std::string_view, 10> variant_endings = {
    "ise", "ize", "ised", "ized", "ises", "izes", "ising", "izing", "isation", "ization"};

// Words of one section are a few thousand at most; a section line longer than this is not
// a word list and is read as empty.
constexpr std::uint64_t most_section_bytes = std::uint64_t{16} << 20;

// Everything read from the dictionary files, replaced as a whole by drop(). The word list itself
// stays on disk: the index says where each two-letter section lies, the open stream fetches it at
// the first lookup, and sections keeps the result. The small lists are held in memory completely.
struct dictionary_store {
    bool loaded = false;
    // Empty until the custom dictionary has been read. It is separate from loaded because
    // learn_word needs this text without the other dictionaries.
    std::optional<std::string> custdict;  // lower-cased text
    word_set custdict_lines;
    word_set comwords;                    // the lines of comwords.txt
    std::vector<spell_index_row> index;
    std::unordered_map<std::string, std::size_t> index_of_key;
    std::unordered_map<std::string, word_set> sections;  // read once, then kept
    word_set langwords;
    // Holds no empty prefix, because read_root_rows leaves those out. With one, accepted() would
    // call itself on the same word without end.
    std::vector<std::string> prefixes;
    std::vector<std::pair<std::string, std::string>> endings;
    std::vector<std::pair<int, std::string>> messages;
    std::ifstream stream;
    // Bounds the requests to read_dictionary_section. At 0 only empty sections can be read.
    std::uint64_t stream_size = 0;
    std::string stream_name;
};

dictionary_store store;
spell_run_state run_state;
// Files already reported unreadable in this run: a missing file is told once, not at every
// lookup.
std::set<std::string> reported_files;

void report_once(std::string_view format, const std::string& name, int number) {
    // The name alone decides, so a second error on the same file is not shown even if it has
    // another text or number.
    if (!reported_files.insert(name).second) return;
    report_error(format, name, number);
}

// The entries of a section line (or of the language-word line): the texts between its
// blanks, after the key. Adjacent blanks give an empty entry, as the line then holds "  ".
word_set section_entries(std::string_view line) {
    word_set out;
    std::size_t at = line.find(' ');
    while (at != std::string_view::npos) {
        const std::size_t next = line.find(' ', at + 1);
        // An entry needs a blank on both sides: "AB cde fg " gives "cde" and "fg", while "AB cde
        // fg" gives only "cde".
        if (next == std::string_view::npos) break;
        // An empty entry has a use: it stands for the two letters of the key alone, so "going" is
        // found under "go" when the rule for "ing" leaves nothing.
        out.emplace(line.substr(at + 1, next - at - 1));
        at = next;
    }
    return out;
}

// The lines of text, carriage returns dropped.
word_set text_lines(std::string_view text) {
    word_set out;
    std::size_t start = 0;
    // The test allows start to equal the size, which gives one empty last line after a closing
    // newline. It is dropped below, and start then passes the size and ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        std::erase(line, '\r');
        // Without this test a blank line would make the empty string a word.
        if (!line.empty()) out.insert(std::move(line));
        start = end + 1;
    }
    return out;
}

}  // namespace

spell_run_state& spell_run() { return run_state; }

// ---------------------------------------------------------------- [SECTION] Index

std::vector<spell_index_row> build_spell_index(std::string_view text) {
    std::vector<spell_index_row> rows;
    // One flag for each pair of capital letters. Only the first line that starts with a pair is
    // indexed, so the keys are unique.
    std::array<bool, 26 * 26> seen{};
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // Worked out before end is moved to the text's end, while a missing newline can still be
        // told apart.
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) end = text.size();
        std::size_t length = end - start;
        // A carriage return is left out of the section only when a newline follows it.
        if (length > 0 && end < text.size() && text[end - 1] == '\r') --length;
        const char a = text[start];
        const char b = start + 1 < text.size() ? text[start + 1] : '\0';
        // A line counts as a section when it starts with two capitals; other lines are passed
        // over.
        if (a >= 'A' && a <= 'Z' && b >= 'A' && b <= 'Z' && length >= 2) {
            // Numbers the pairs from 0 to 675: "AA" is 0, "CA" is 2 * 26 + 0 = 52 and "ZZ" is 675.
            const std::size_t n = static_cast<std::size_t>(a - 'A') * 26 + static_cast<std::size_t>(b - 'A');
            // Offsets are kept in 32 bits: a larger word list is indexed up to there.
            if (!seen[n] && start + length <= 0xFFFFFFFFu) {
                seen[n] = true;
                // The key is stored in lower case, as lookups ask for it, while the length still
                // counts the two capitals: "AB cd ef " at the start of the file gives {"ab", 0,
                // 9}. section_entries skips them later.
                rows.push_back({std::string{ascii_lower(a), ascii_lower(b)}, static_cast<std::uint32_t>(start),
                                static_cast<std::uint32_t>(length)});
            }
        }
        start = next;
    }
    std::sort(rows.begin(), rows.end(), [](const auto& x, const auto& y) { return x.key < y.key; });
    return rows;
}

void write_spell_index(const std::string& path, const std::vector<spell_index_row>& rows) {
    ordered_table<index_text_row> table;
    for (const spell_index_row& r : rows) table.push_back({r.key, r.offset, r.length});
    text_table_of<ordered_table<index_text_row>> i_("i_", table);
    text_table* const tables[] = {&i_};
    write_table_file(path, tables);
}

std::vector<spell_index_row> read_spell_index(const std::string& path) {
    const std::string text = read_whole_file(path, max_text_file_size);
    ordered_table<index_text_row> table;
    text_table_of<ordered_table<index_text_row>> i_("i_", table);
    text_table* const tables[] = {&i_};
    read_table_text_skipping_faults(text, tables);
    // Only rows with a two-character key are taken over. Offsets are not compared with spell.txt
    // here; load_index does that.
    std::vector<spell_index_row> rows;
    for (const index_text_row& r : table)
        if (r.key.size() == 2) rows.push_back({r.key, r.offset, r.length});
    return rows;
}

const std::vector<spell_index_row>& spell_index() { return store.index; }

namespace {

// ---------------------------------------------------------------- [SECTION] Loading

std::string spell_text_file() { return program_folder("spell.txt"); }

void use_index(std::vector<spell_index_row> rows) {
    store.index = std::move(rows);
    // The positions refer to the vector just replaced, so both must change together. If a saved
    // index holds a key twice, emplace keeps the first row.
    store.index_of_key.clear();
    for (std::size_t i = 0; i < store.index.size(); ++i) store.index_of_key.emplace(store.index[i].key, i);
}

// Builds the index from spell.txt and saves it in the per-user folder, the program folder
// being read-only. A word list that cannot be read gives an empty index.
void rebuild_index() {
    const std::string txt = spell_text_file();
    std::vector<spell_index_row> rows;
    try {
        rows = build_spell_index(read_whole_file(txt, max_text_file_size));
    } catch (const numbered_error& e) {
        report_once("Loading %s", txt, e.number());
    }
    // Put to use before saving, so a missing user folder or a failed write costs only the file and
    // lookups go on with the index in memory.
    use_index(rows);
    const std::optional<std::string> kba = prepared_user_data_file("spell.kba");
    if (!kba) return;
    try {
        write_spell_index(*kba, store.index);
    } catch (const numbered_error& e) {
        report_once("Saving %s", *kba, e.number());
    }
}

// The error_code form does not throw for a missing file; the caller gets no time instead.
std::optional<fs::file_time_type> write_time(const std::string& name) {
    std::error_code ec;
    const fs::file_time_type t = fs::last_write_time(name, ec);
    if (ec) return std::nullopt;
    return t;
}

// The saved index when it is there, no older than spell.txt and inside it; else a new one.
void load_index() {
    const std::string txt = spell_text_file();
    const std::string kba = program_folder("spell.kba");
    const std::optional<fs::file_time_type> tk = write_time(kba);
    const std::optional<fs::file_time_type> tt = write_time(txt);
    std::error_code ec;
    // Without spell.txt the size is 0, and the check below then refuses a saved index that has any
    // row of nonzero length.
    const std::uint64_t size = tt ? fs::file_size(txt, ec) : 0;
    bool fresh = tk && (!tt || *tk >= *tt);
    if (fresh) {
        try {
            // Read into a local vector first, so the store is untouched until every row has passed
            // the check.
            std::vector<spell_index_row> rows = read_spell_index(kba);
            // An index pointing beyond the word list belongs to another list.
            for (const spell_index_row& r : rows)
                if (std::uint64_t{r.offset} + r.length > size) fresh = false;
            if (fresh) use_index(std::move(rows));
        } catch (const numbered_error&) {
            fresh = false;
        }
    }
    if (!fresh) rebuild_index();
    store.stream.close();
    // Opening again does not rely on the state an earlier failure left behind: the flags are reset
    // before the stream is reused.
    store.stream.clear();
    store.stream.open(txt, std::ios::binary);
    if (!store.stream) {
        // The stream gives no number of its own, so the error is reported as a missing file, in
        // the form 7000 plus the system's code.
        report_once("Loading %s", txt, 7000 + ENOENT);
        return;
    }
    store.stream_name = txt;
    store.stream_size = fs::file_size(txt, ec);
    if (ec) store.stream_size = 0;
}

// Fills the prefixes, endings, messages and variant words from root.kba. It has to run after
// load_index, because the variant's words come from a section that needs both the index and the
// open stream.
void read_root_rows() {
    ordered_table<prefix_row> b_;
    ordered_table<ending_row> e_;
    ordered_table<lang_para_row> lang_para_;
    ordered_table<msg_row> msg_;
    ordered_table<prev_word_row> prev_word_;
    text_table_of<ordered_table<prefix_row>> b("b_", b_);
    text_table_of<ordered_table<ending_row>> e("e_", e_);
    text_table_of<ordered_table<lang_para_row>> l("lang_para_", lang_para_);
    text_table_of<ordered_table<msg_row>> m("msg_", msg_);
    text_table_of<ordered_table<prev_word_row>> p("prev_word_", prev_word_);
    text_table* const tables[] = {&b, &e, &l, &m, &p};
    const std::string name = program_folder("root.kba");
    std::string text;
    try {
        text = read_whole_file(name, max_text_file_size);
    } catch (const numbered_error& err) {
        report_once("Loading %s", name, err.number());
    }
    // After a failed read the text is empty, so the tables stay empty and the lookup works without
    // prefixes and endings.
    read_table_text_skipping_faults(text, tables);
    for (const prefix_row& r : b_)
        if (!r.prefix.empty()) store.prefixes.push_back(r.prefix);
    for (const ending_row& r : e_) store.endings.emplace_back(r.ending, r.replacement);
    for (const msg_row& r : msg_) store.messages.emplace_back(r.status, r.text);
    // A word already set in this run wins over the one from the file.
    if (!prev_word_.empty() && !run_state.prev_word) run_state.prev_word = prev_word_.begin()->word;

    // The English variant: its language words and its five endings.
    const int variant = get_para(para::uk_spelling) == 1 ? 1 : 0;
    for (const lang_para_row& r : lang_para_) {
        if (r.language != variant) continue;
        const auto at = store.index_of_key.find(r.key);
        // A row whose key is not in the index is passed over, and the next row of the same variant
        // gets its chance. The first usable one ends the loop.
        if (at == store.index_of_key.end()) continue;
        const spell_index_row& row = store.index[at->second];
        store.langwords = section_entries(read_dictionary_section(row.offset, row.length));
        // Removal comes before the five endings are added, because some of those may be among the
        // ten and would be erased again.
        std::erase_if(store.endings, [](const auto& e) {
            return std::find(variant_endings.begin(), variant_endings.end(), e.first) != variant_endings.end();
        });
        for (const std::string* ending : {&r.e1, &r.e2, &r.e3, &r.e4, &r.e5}) {
            // Each ending is entered twice, once simply cut off and once replaced by "y". With
            // "ized" among the five, "organized" leads to "organ" and "summarized" to "summary".
            store.endings.emplace_back(*ending, "");
            store.endings.emplace_back(*ending, "y");
        }
        break;
    }
}

void load_custom_dictionary() {
    if (store.custdict) return;
    // Lower-cased as a whole, so words learned with capitals match lower-case lookups. learn_word
    // reads the file again for the original spelling.
    store.custdict = ascii_lower(read_custom_dictionary());
    store.custdict_lines = text_lines(*store.custdict);
}

void load() {
    load_custom_dictionary();
    if (store.loaded) return;
    // Set before any file is read, so a missing dictionary does not start the loading again at
    // every lookup. Only drop() clears it.
    store.loaded = true;
    const std::string com = program_folder("comwords.txt");
    try {
        store.comwords = text_lines(read_whole_file(com, max_text_file_size));
    } catch (const numbered_error& e) {
        report_once("Loading %s", com, e.number());
    }
    load_index();
    read_root_rows();
}

// Closing a text window drops the dictionaries too, so the Objects checked stay: Document
// mode would otherwise open the first Object again and again.
void drop() {
    store.stream.close();
    store = dictionary_store{};
    // Moved out before the state is replaced, or it would be lost with the rest. The allowed words
    // and the previous word do start afresh.
    std::set<std::uint16_t> done = std::move(run_state.check_done);
    run_state = spell_run_state{};
    run_state.check_done = std::move(done);
}

}  // namespace

// Mode 1 loads and is cheap when repeated, 0 drops everything, 3 builds the index again from
// spell.txt, and other values do nothing.
void spell_dict_load(int mode) {
    switch (mode) {
        case 1: load(); break;
        case 0: drop(); break;
        case 3: rebuild_index(); break;
        default: break;
    }
}

bool dictionaries_loaded() { return store.loaded; }

void clear_dictionaries() {
    drop();
    // Unlike mode 0, this also forgets the Objects checked and the errors shown, so an unreadable
    // file is reported once more.
    run_state.check_done.clear();
    reported_files.clear();
}

std::string read_dictionary_section(std::uint64_t offset, std::uint64_t length) {
    // The offset is tested before the subtraction, because the numbers are unsigned and
    // stream_size - offset would wrap around. With a size of 100, offset 90 and length 20 are
    // refused, since only 10 bytes remain.
    if (!store.stream.is_open() || length > most_section_bytes || offset > store.stream_size ||
        length > store.stream_size - offset)
        return {};
    // A read that ran into the end of the file leaves its fail flag set, and seekg would then do
    // nothing.
    store.stream.clear();
    store.stream.seekg(static_cast<std::streamoff>(offset));
    std::string bytes(static_cast<std::size_t>(length), '\0');
    store.stream.read(bytes.data(), static_cast<std::streamsize>(length));
    // After a short read only the bytes that arrived are kept, without the padding zeros.
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, store.stream.gcount())));
    return bytes;
}

std::optional<std::string> spell_message(int status) {
    for (const auto& [s, text] : store.messages)
        if (s == status) return text;
    return std::nullopt;
}

// ---------------------------------------------------------------- [SECTION] Lookup

namespace {

const word_set& section_of(const std::string& key) {
    // Gives unknown keys something to return by reference that outlives the call.
    static const word_set none;
    const auto at = store.index_of_key.find(key);
    if (at == store.index_of_key.end()) return none;
    auto cached = store.sections.find(key);
    if (cached == store.sections.end()) {
        const spell_index_row& row = store.index[at->second];
        // An unreadable section is kept as an empty set and not tried again until the store is
        // dropped. Later insertions leave the returned reference valid, as unordered_map does not
        // move its elements.
        cached = store.sections.emplace(key, section_entries(read_dictionary_section(row.offset, row.length))).first;
    }
    return cached->second;
}

// Whether some ending rule turns text into a word of words.
bool matches_by_endings(std::string_view text, const word_set& words) {
    if (words.empty()) return false;
    std::string root;
    for (const auto& [ending, replacement] : store.endings) {
        // An empty ending fits every text, so a rule with both fields empty tests the text as it
        // stands.
        if (!text.ends_with(ending)) continue;
        root.assign(text.substr(0, text.size() - ending.size()));
        root += replacement;
        if (words.contains(root)) return true;
    }
    return false;
}

// Goes from cheap tests to costly ones and ends with the prefixes. What is left after a prefix
// passes through the whole chain again, including the rule for short words: with "re" as a prefix,
// "redo" is accepted because "do" has fewer than three letters.
bool accepted(const std::string& w) {
    if (std::any_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; })) return true;
    // Also guarantees the two letters that the section lookup below cuts off.
    if (w.size() < 3) return true;
    if (store.comwords.contains(w)) return true;
    // Sections hold words without their first two letters. "baking" looks in section "ba" with the
    // text "king", and the rule from "ing" to "e" makes it "ke", the entry for "bake".
    if (matches_by_endings(std::string_view(w).substr(2), section_of(w.substr(0, 2)))) return true;
    // Here the whole word is rewritten, because the language words are stored in full.
    if (matches_by_endings(w, store.langwords)) return true;
    if (run_state.allowed_words.contains(w)) return true;
    if (store.custdict_lines.contains(w)) return true;
    // Each prefix shortens the word, so this ends.
    for (const std::string& prefix : store.prefixes)
        if (w.size() > prefix.size() && w.starts_with(prefix) && accepted(w.substr(prefix.size()))) return true;
    return false;
}

}  // namespace

// The word is compared as given, while section keys and the custom list are in lower case, so
// callers should pass lower case.
bool is_dictionary_word(const std::string& word) {
    spell_dict_load(1);
    return accepted(word);
}

// ---------------------------------------------------------------- [SECTION] Custom dictionary

std::optional<std::string> custom_dictionary_file() {
    std::string name = regi_get_str("CustDictionary");
    // A relative name would depend on the process's current folder.
    if (name.empty() || name.front() != '/') return std::nullopt;
    // The program folder is read-only: a dictionary missing there is made in the user's own.
    const std::string installed = installed_folder();
    std::error_code ec;
    if (name.starts_with(installed) && !fs::exists(name, ec)) {
        // The part after the program folder is kept, so the file has the same relative place in
        // the user's folder.
        const std::optional<std::string> mine = prepared_user_data_file(name.substr(installed.size()));
        if (!mine) return std::nullopt;
        name = *mine;
    }
    if (!create_text_file(name, "")) return std::nullopt;
    return name;
}

std::string read_custom_dictionary() {
    const std::optional<std::string> name = custom_dictionary_file();
    if (!name) return {};
    try {
        return read_text_file(*name);
    } catch (const numbered_error& e) {
        report_once("Loading %s", *name, e.number());
        return {};
    }
}

void learn_word(const std::string& word) {
    if (word.empty()) return;
    // Must come first: it fills store.custdict, which is dereferenced below.
    load_custom_dictionary();
    std::string text = read_custom_dictionary();
    // Brings the text to plain newlines and a single end: "a\r\nb\r\n" with the word "c" is saved
    // as "a\nb\nc\n".
    std::erase(text, '\r');
    while (!text.empty() && text.back() == '\n') text.pop_back();
    text += '\n';
    text += word;
    const std::string lower = ascii_lower(word);
    *store.custdict += '\n' + lower;
    // Memory is updated before the file is written, so the word is accepted at once even if saving
    // fails.
    store.custdict_lines.insert(lower);
    const std::optional<std::string> name = custom_dictionary_file();
    if (!name) {
        report_error("Saving %s", regi_get_str("CustDictionary"), 0);
        return;
    }
    try {
        write_text_file(*name, text + '\n');
    } catch (const numbered_error& e) {
        report_error("Saving %s", *name, e.number());
    }
}

}  // namespace mdr
