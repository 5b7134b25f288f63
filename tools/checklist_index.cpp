// Checklist indexes and checklist files: reading them with caps, the tables of the current
// index kind, where they are written, and the lookups the other tools use.
#include "tools/checklist_index.h"

#include <filesystem>
#include <string_view>

#include "document/para_codes.h"
#include "document/params.h"
#include "files/paths.h"
#include "platform/error.h"
#include "platform/files/whole_file.h"
#include "platform/tables/text_rows_skipping.h"
#include "shell/settings/settings.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/strings.h"

namespace mdr {

// Turns a setting into an index file path, parses that file into a plain checklist_index and
// copies the rows into the two shared tables here. The lookups by description, file name and topic
// then scan those tables in row order. Apart from single_word_checklists they do not load
// anything, so load_checklist_index has to run first or they find nothing. Checklist files are
// located from the index file's path and not from the tables, so their items can be read with the
// tables empty.
ordered_table<index_row> index_;
ordered_table<topic_row> topic_;

namespace {

constexpr const char* single_word_topic = "Single Word";

bool same_file_name(std::string_view a, std::string_view b) { return ascii_lower(a) == ascii_lower(b); }

// A name the index may give: a bare file name, or an absolute one; neither may climb out
// of its folder with "..".
bool is_acceptable_file_name(const std::string& name) {
    // An embedded NUL would cut the name short in the system's file calls, so the name checked and
    // the name opened could differ.
    if (name.empty() || name.find('\0') != std::string::npos) return false;
    if (name.find('/') == std::string::npos) return name != "." && name != "..";
    if (name.front() != '/') return false;
    // Whole path components are compared: "/lists/../x" is refused, while "/lists/a..b" passes.
    for (const auto& part : std::filesystem::path(name))
        if (part == "..") return false;
    return true;
}

// The rows of one index file's text; each line on its own, so that a malformed row is
// skipped and the rest still read.
checklist_index parse_index(std::string_view text) {
    ordered_table<index_row> rows;
    ordered_table<topic_row> topics;
    // save_checklist_index writes under the same two table names; they must stay equal for a saved
    // index to be read back.
    text_table_of<ordered_table<index_row>> index_table("index_", rows);
    text_table_of<ordered_table<topic_row>> topic_table("topic_", topics);
    text_table* tables[] = {&index_table, &topic_table};
    read_table_text_skipping_faults(text, tables, max_checklist_rows);
    checklist_index out;
    for (const index_row& r : rows)
        if (is_acceptable_file_name(r.file)) out.rows.push_back(r);
    // The range matters to single_word_checklists, which shifts by number - 1: 0 would shift by a
    // negative count, and 17 would give a bit that a 16-bit mask cannot hold.
    for (const topic_row& t : topics)
        if (t.number >= 1 && t.number <= topic_count) out.topics.push_back(t);
    return out;
}

std::string index_keyword(int kind) { return kind == 1 ? "ChecklistUser" : "Checklist"; }

// The per-user copy of an installed file when there is one, else name itself.
std::string user_copy_or(const std::string& name) {
    const std::string installed = installed_folder();
    // The size test leaves at least one character after the prefix. With "/opt/app/" as the
    // installed folder, "/opt/app/lists/a.txt" is looked up as "lists/a.txt".
    if (name.size() > installed.size() && name.starts_with(installed))
        if (std::optional<std::string> mine = user_data_file(name.substr(installed.size())))
            if (std::filesystem::exists(*mine)) return *mine;
    return name;
}

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // The slash stays on, so a file name can be appended directly: "/a/b.txt" gives "/a/".
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

int checklist_index_kind() { return get_para(para::checklist_index_kind) == 1 ? 1 : 0; }

std::string checklist_index_file(int kind) {
    return user_copy_or(read_data_file(regi_get_str(index_keyword(kind))));
}

std::string checklist_index_file() { return checklist_index_file(checklist_index_kind()); }

std::optional<checklist_index> read_checklist_index(int kind) {
    const std::string path = checklist_index_file(kind);
    std::error_code ec;
    // With the error code passed, a failing check does not throw but yields false, so it counts as
    // a missing file.
    if (!std::filesystem::exists(path, ec)) return checklist_index{};
    try {
        return parse_index(read_whole_file(path, max_checklist_file_size));
    } catch (const numbered_error& e) {
        report_error("Loading %s", path, e.number());
        return std::nullopt;
    }
}

bool load_checklist_index() {
    if (!index_.empty()) return true;
    // Only index_ decides whether to read again, so topics may remain from an index that had no
    // usable rows; without this they would be added twice.
    topic_.clear();
    const std::optional<checklist_index> read = read_checklist_index(checklist_index_kind());
    // The tables are filled only after a complete read, so a failure leaves both empty.
    if (!read) return false;
    for (const index_row& r : read->rows) index_.push_back(r);
    for (const topic_row& t : read->topics) topic_.push_back(t);
    return true;
}

void clear_checklist_index() {
    index_.clear();
    topic_.clear();
}

bool save_checklist_index() {
    const std::string path = editable_document_name(checklist_index_file());
    text_table_of<ordered_table<index_row>> index_table("index_", index_);
    text_table_of<ordered_table<topic_row>> topic_table("topic_", topic_);
    text_table* tables[] = {&index_table, &topic_table};
    try {
        write_table_file(path, tables);
        return true;
    } catch (const numbered_error& e) {
        report_error("Saving %s", path, e.number());
        return false;
    }
}

std::optional<std::string> checklist_write_folder() {
    // Starts from the same name that save_checklist_index writes to, so new checklists go into the
    // saved index's folder.
    const std::string folder = folder_of(editable_document_name(checklist_index_file()));
    if (folder.empty()) return std::nullopt;
    return folder;
}

// The pointer leads into index_ itself, so it must not be used after clear_checklist_index.
const index_row* find_index_file(const std::string& file) {
    const auto h = index_.find_first_if([&](const index_row& r) { return same_file_name(r.file, file); });
    return h == index_.npos ? nullptr : &index_[h];
}

const index_row* find_index_description(const std::string& description) {
    const auto h = index_.find_first_if([&](const index_row& r) { return r.description == description; });
    return h == index_.npos ? nullptr : &index_[h];
}

std::optional<std::string> checklist_file_path(const std::string& file) {
    if (!is_acceptable_file_name(file)) return std::nullopt;
    std::error_code ec;
    // A missing absolute name ends the search; the folders below are tried for bare names only.
    if (file.front() == '/') return std::filesystem::exists(file, ec) ? std::optional(file) : std::nullopt;
    const std::string beside_index = folder_of(checklist_index_file()) + file;
    if (std::filesystem::exists(beside_index, ec)) return beside_index;
    const std::string data = program_folder_file(file, "");
    if (std::filesystem::exists(data, ec)) return data;
    return std::nullopt;
}

std::vector<std::string> read_checklist_items(const std::string& file) {
    const std::optional<std::string> path = checklist_file_path(file);
    std::string text;
    try {
        // Thrown into the handler below, so that a file not found and a file not readable give the
        // same single item.
        if (!path) throw numbered_error(file_error_base + ENOENT);
        text = read_whole_file(*path, max_checklist_file_size);
    } catch (const numbered_error&) {
        return {file + " not found"};
    }
    std::vector<std::string> items;
    std::string item;
    for (char c : text) {
        // Drops every carriage return, not just one before a line feed: "a\rb" becomes "ab".
        if (c == '\r') continue;
        if (c != '\n') {
            item.push_back(c);
            continue;
        }
        items.push_back(std::move(item));
        // A moved-from string has unspecified contents, so it is emptied before the next item.
        // Blank lines count as items: "a\n\nb" gives "a", "" and "b".
        item.clear();
        if (items.size() == max_checklist_rows) return items;
    }
    if (!item.empty()) items.push_back(std::move(item));
    return items;
}

// Lower-casing lets names that differ only in case share one selection, in line with
// find_index_file.
std::string checklist_selection_keyword(const std::string& file) { return ascii_lower(file); }

std::vector<std::string> single_word_checklists() {
    // The result can be ignored: after a failed load both tables are empty and the list comes out
    // empty.
    load_checklist_index();
    const auto h = topic_.find_first_if([](const topic_row& t) { return t.name == single_word_topic; });
    // Topic 3 gives 1 << 2 = 4, the bit its checklists carry in topic_mask.
    if (h != topic_.npos) return checklist_with_topic(static_cast<std::uint16_t>(1u << (topic_[h].number - 1)));
    std::vector<std::string> all;
    for (const index_row& r : index_) all.push_back(r.description);
    return all;
}

std::optional<std::string> checklist_file_for(const std::string& description) {
    if (description.empty()) {
        // Emptying the tables also makes the next load_checklist_index read the file anew.
        clear_checklist_index();
        return std::string();
    }
    // The exact match goes first, so that of two descriptions differing only in case each finds
    // its own row.
    if (const index_row* r = find_index_description(description)) return r->file;
    const std::string lower = ascii_lower(description);
    const auto h = index_.find_first_if([&](const index_row& r) { return ascii_lower(r.description) == lower; });
    if (h == index_.npos) return std::nullopt;
    return index_[h].file;
}

std::vector<std::string> checklist_with_topic(std::uint16_t bit) {
    std::vector<std::string> out;
    // The argument is a mask, not a topic number; with several bits set, a row sharing any one of
    // them is listed.
    for (const index_row& r : index_)
        if (r.topic_mask & bit) out.push_back(r.description);
    return out;
}

std::string topic_label(const std::string& name, int number) {
    return name.empty() ? "Topic " + std::to_string(number) : name;
}

// A topic whose row has an empty name gives "", distinct from no row at all; topic_label turns
// that empty name into a numbered label.
std::optional<std::string> topic_name(int number) {
    const auto h = topic_.find_first_if([number](const topic_row& t) { return t.number == number; });
    if (h == topic_.npos) return std::nullopt;
    return topic_[h].name;
}

}  // namespace mdr
