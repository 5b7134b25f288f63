// The search behind Find Objects: which Objects a filter lists, the texts of their rows, the
// document files of the folder search (read into tables of their own, never into the open
// document), and the rewrite that Global Replace makes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/list_view.h"
#include "document/records.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Filter

// filter_: find is the search text in lower case, pattern the file pattern of the folder
// search; global, causes and effects are 0 or 1.
struct object_filter_row {
    std::string find;
    std::string pattern;
    std::int32_t global = 0;
    std::int32_t causes = 0;
    std::int32_t effects = 0;
};

// Which Objects some Link leaves or reaches; the Sequencer's temporary Links do not count.
// Built in one pass over the Links, then O(1) per Object.
class link_ends {
public:
    template <class Links>
    explicit link_ends(const Links& links) : from_(0x10000, false), to_(0x10000, false) {
        for (const link_row& b : links) mark(b);
    }
    bool leaves(std::uint16_t ref) const { return from_[ref]; }
    bool reaches(std::uint16_t ref) const { return to_[ref]; }

private:
    void mark(const link_row& b);
    std::vector<bool> from_;
    std::vector<bool> to_;
};

// True when find_lower is empty or occurs in the Object's ID directly followed by its
// contents, ASCII letters compared in lower case: "ab" finds an ID ending in "a" whose
// contents begin with "b". Allocates nothing.
bool matches_find_text(const object_row& o, std::string_view find_lower);

// True when the Object passes the Causes (a Link leaves it) and Effects (a Link reaches it)
// switches of the filter.
bool passes_link_tests(const object_row& o, const object_filter_row& filter, const link_ends& ends);

// ---------------------------------------------------------------- [SECTION] Rows

// The bitmap of every row.
constexpr std::int32_t found_object_bitmap = 11308;

// The row of a listed Object: the ID as label, then Shape ("(Alt)" after it for the
// alternative form), Color, Lev, Action, Ref, File and Content; the numbers right-aligned in
// 2, 4 and 5 characters. file_name is shown as it is.
lv_item found_object_item(const object_row& o, std::int32_t id, const std::string& file_name);

// Appends the rows of the Objects of one document that the filter lists, in table order,
// numbered on from items.size() + 1. O(Objects + Links).
template <class Objects, class Links>
void list_found_objects(const Objects& objects, const Links& links, const object_filter_row& filter,
                        const std::string& file_name, std::vector<lv_item>& items) {
    const bool link_tests = filter.causes != 0 || filter.effects != 0;
    const std::optional<link_ends> ends = link_tests ? std::optional<link_ends>(std::in_place, links) : std::nullopt;
    for (const object_row& o : objects) {
        if (ends && !passes_link_tests(o, filter, *ends)) continue;
        if (!matches_find_text(o, filter.find)) continue;
        items.push_back(found_object_item(o, static_cast<std::int32_t>(items.size() + 1), file_name));
    }
}

// ---------------------------------------------------------------- [SECTION] Document files

// The files of the folder search: the regular files of the pattern's folder whose names
// match its last part ("*" any run of bytes, "?" one byte, case kept), in name order, the
// enciphered documents left out. Nothing for a pattern without an absolute folder, so the
// search never depends on the process's current folder. O(entries of the folder).
std::vector<std::string> folder_search_files(const std::string& pattern);

// True for a name ending in ".encrypted.mdr" or a file that starts with the sealed form's
// magic.
bool is_enciphered_document(const std::string& path);

// The Objects and Links of a document file, in tables of their own; the other tables are
// read and dropped. A file written by a newer program is refused too.
struct file_objects {
    ordered_table<object_row> objects;
    ordered_table<link_row> links;
};
// None when the file cannot be read: error is then the reader's number (7000 + errno, a row
// error, too large, not a regular file), or 0 for a file written by a newer program.
std::optional<file_objects> read_file_objects(const std::string& path, int& error);

// ---------------------------------------------------------------- [SECTION] Global Replace

// The Objects Global Replace changes, as they become: every Object on a level that usable
// accepts and that passes the Causes and Effects switches (the Find text is not applied),
// with each occurrence of old_text in its ID and contents replaced by new_text (case
// exact, left to right, inserted text not scanned again). Objects that would stay the same
// are left out. Nothing for an empty old_text.
std::vector<object_row> global_replace_rows(const object_table& objects, const link_table& links,
                                            const object_filter_row& filter, std::string_view old_text,
                                            std::string_view new_text, const std::function<bool(int level)>& usable);

}  // namespace mdr
