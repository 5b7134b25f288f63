// The search behind Find Objects: filter tests, row texts, the folder's document files read
// into tables of their own, and the rewrite of Global Replace.
#include "entities/object_search.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "document/action_table.h"
#include "document/entities.h"
#include "document/migration.h"
#include "document/para_codes.h"
#include "document/record_bits.h"
#include "entities/object_services.h"
#include "files/document_cipher.h"
#include "platform/error.h"
#include "platform/tables/text_rows.h"
#include "shell/util/strings.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Filter

void link_ends::mark(const link_row& b) {
    // Temporary Links are skipped before either flag is set. Several Links at the same Object just
    // set its flag again. Both tables have 65536 entries, so looking up a 16-bit ref needs no
    // range check.
    if (is_temporary_link(b)) return;
    from_[b.ref1] = true;
    to_[b.ref2] = true;
}

// Only the Object's side is lowered here, so a find text with capitals would never match them. ID
// and contents are read as one text through an index, without joining them: with ID "Tea" and
// contents "bag", "ab" is found at index 2, its "b" being the first byte of the contents.
bool matches_find_text(const object_row& o, std::string_view find_lower) {
    if (find_lower.empty()) return true;
    const std::string_view id = o.id;
    const std::string_view contents = o.contents;
    const std::size_t total = id.size() + contents.size();
    if (find_lower.size() > total) return false;
    auto at = [&](std::size_t i) { return ascii_lower(i < id.size() ? id[i] : contents[i - id.size()]); };
    const char first = find_lower.front();
    for (std::size_t start = 0; start + find_lower.size() <= total; ++start) {
        // The first byte is checked alone, so most starting points cost one comparison; the inner
        // loop then goes on from the second byte.
        if (at(start) != first) continue;
        std::size_t k = 1;
        while (k < find_lower.size() && at(start + k) == find_lower[k]) ++k;
        if (k == find_lower.size()) return true;
    }
    return false;
}

// With both switches on, the Object needs a Link in each direction; with both off it passes
// without a lookup. Effects looks at arriving Links and Causes at leaving ones.
bool passes_link_tests(const object_row& o, const object_filter_row& filter, const link_ends& ends) {
    if (filter.effects != 0 && !ends.reaches(o.ref)) return false;
    if (filter.causes != 0 && !ends.leaves(o.ref)) return false;
    return true;
}

// ---------------------------------------------------------------- [SECTION] Rows

lv_item found_object_item(const object_row& o, std::int32_t id, const std::string& file_name) {
    lv_item item;
    item.id = id;
    item.text = o.id;
    item.large_bitmap = item.small_bitmap = found_object_bitmap;
    // A shape without a display name gives an empty text, and an action without a row does the
    // same below, so an unknown code still gets its row.
    std::string shape = shape_display_name(o.shape).value_or("");
    const std::optional<action_row> action = find_action_by_code(o.action);
    if (o.style & object_style::alt_shape) shape += "(Alt)";
    // The order here is the order of the columns. The shape text is moved away, so "(Alt)" has to
    // be added before this point.
    item.sub_texts = {std::move(shape),
                      right_align(2, std::to_string(o.color)),
                      right_align(4, std::to_string(o.level)),
                      action ? std::string(action->name) : std::string(),
                      right_align(5, std::to_string(o.ref)),
                      file_name,
                      o.contents};
    return item;
}

// ---------------------------------------------------------------- [SECTION] Document files

namespace {

namespace fs = std::filesystem;

// "*" any run of bytes, "?" one byte, every other byte itself. Iterative with one backtrack
// point, so a pattern of many stars costs O(name x pattern) at worst.
bool name_matches(std::string_view name, std::string_view pattern) {
    // star is the last star seen and resume the byte of the name from which it was last tried. On
    // a mismatch the star swallows one byte more. For "aab" against "*ab", the "a" at 0 fits but
    // the next byte is no "b", so matching restarts at 1 and succeeds.
    std::size_t n = 0, p = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The name is used up, so only stars may be left over: "ab" passes "ab**" but not "ab?", which
    // wants one more byte.
    return p == pattern.size();
}

// A table of the set whose rows are checked as the document reader checks them, then
// dropped: the folder search needs only the Objects, the Links and the format number.
template <class Row>
class dropped_rows final : public text_table {
public:
    // Only a view of the name is kept, so the text must outlive the table; the string literals
    // passed below do.
    explicit dropped_rows(std::string_view name) : name_(name) {}
    std::string_view name() const override { return name_; }
    // The row lives only for this call, but reading its fields still lets a malformed row fail the
    // whole file.
    void read_row(row_cursor& c) override {
        Row row{};
        read_row_fields(c, row);
    }
    void write_rows(row_sink&) const override {}

private:
    std::string_view name_;
};

}  // namespace

std::vector<std::string> folder_search_files(const std::string& pattern) {
    const std::size_t slash = pattern.rfind('/');
    if (pattern.empty() || pattern.front() != '/' || slash == std::string::npos) return {};
    const std::string folder = pattern.substr(0, slash + 1);
    const std::string_view name_pattern = std::string_view(pattern).substr(slash + 1);
    std::vector<std::string> out;
    std::error_code ec;
    // The error-code forms are used so that a folder that cannot be opened or read further ends
    // the loop instead of throwing; the files found until then are still returned.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name_matches(name, name_pattern)) continue;
        std::error_code kind_error;
        // A link to a regular file counts as one, as the reader follows it.
        if (!fs::is_regular_file(it->path(), kind_error)) continue;
        const std::string path = folder + name;
        // Tested last because it may open the file, which the name and kind tests spare for most
        // entries.
        if (is_enciphered_document(path)) continue;
        out.push_back(path);
    }
    // The directory gives its entries in no set order. All paths share the same folder, so sorting
    // them sorts by name.
    std::sort(out.begin(), out.end());
    return out;
}

// The name decides first and saves opening the file. A file that cannot be opened, or is shorter
// than the magic, gives a short read and counts as not enciphered.
bool is_enciphered_document(const std::string& path) {
    if (path.ends_with(".encrypted.mdr")) return true;
    std::ifstream in(path, std::ios::binary);
    std::string head(sealed_magic.size(), '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    return in.gcount() == static_cast<std::streamsize>(head.size()) && is_sealed_document(head);
}

std::optional<file_objects> read_file_objects(const std::string& path, int& error) {
    file_objects found;
    ordered_table<num_param_row> params;
    text_table_of<ordered_table<link_row>> b("b_", found.links);
    text_table_of<ordered_table<object_row>> j("j_", found.objects);
    dropped_rows<shape_row> s("s_");
    text_table_of<ordered_table<num_param_row>> p("p_", params);
    dropped_rows<str_param_row> q("q_");
    dropped_rows<ref_text_row> f("f_");
    dropped_rows<packed_points_row> x("x_");
    dropped_rows<point_row> xy("xy_");
    dropped_rows<attachment_row> bin("bin_");
    dropped_rows<old_cluster_row> c("c_");
    dropped_rows<ref_text_row> drop_text("drop_text_");
    // The reader fills found and params through these wrappers. Only Links, Objects and number
    // parameters are kept, the last just for the format check below.
    text_table* const set[] = {&b, &j, &s, &p, &q, &f, &x, &xy, &bin, &c, &drop_text};
    error = 0;
    // Only numbered errors become the error result; another exception goes on to the caller. Rows
    // read before the failure are discarded with found.
    try {
        read_table_file(path, set);
    } catch (const numbered_error& e) {
        error = e.number();
        return std::nullopt;
    }
    // The first file format row decides and ends the loop; a file without one is accepted. A
    // format that is too new leaves error at 0, which is how the caller tells it from a failed
    // read.
    for (const num_param_row& r : params) {
        if (r.code != para::file_format) continue;
        if (r.value > file_format_number::newest_accepted) return std::nullopt;
        break;
    }
    return found;
}

// ---------------------------------------------------------------- [SECTION] Global Replace

std::vector<object_row> global_replace_rows(const object_table& objects, const link_table& links,
                                            const object_filter_row& filter, std::string_view old_text,
                                            std::string_view new_text, const std::function<bool(int level)>& usable) {
    std::vector<object_row> out;
    // An empty text would be found in every Object, so it has to be turned away before the loop.
    if (old_text.empty()) return out;
    // Built once for the whole pass, so each Object's link test is a plain lookup.
    const link_ends ends(links);
    const int old_len = static_cast<int>(old_text.size());
    for (const object_row& o : objects) {
        if (!usable(o.level) || !passes_link_tests(o, filter, ends)) continue;
        // Unlike matches_find_text, this compares case exactly and searches ID and contents
        // separately: "ab" is not found where the ID ends in "a" and the contents begin with "b".
        if (o.id.find(old_text) == std::string::npos && o.contents.find(old_text) == std::string::npos) continue;
        // The change is made on a copy, and the Object table stays as it is; putting the returned
        // rows into effect is left to the caller.
        object_row changed = o;
        changed.id = replace_all(o.id, old_text, old_len, new_text, "");
        changed.contents = replace_all(o.contents, old_text, old_len, new_text, "");
        out.push_back(std::move(changed));
    }
    return out;
}

}  // namespace mdr
