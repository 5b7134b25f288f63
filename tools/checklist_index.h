// Checklist indexes and checklist files: the two index tables of the document's index kind
// (checklists with their descriptions and topic masks, and the 16 topic names), where the
// index files lie and are written, and the items of a checklist file. Index and checklist
// files come from outside: they are read with caps, and a malformed row is skipped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/tables/ordered_table.h"
#include "platform/tables/text_rows.h"

namespace mdr {

// One checklist of an index. File is the name as the index writes it (its case kept for
// every file access; lookups by file name ignore case).
struct index_row {
    std::string file;
    std::string description;
    std::uint16_t topic_mask = 0;  // bit t - 1: the checklist carries topic t
    std::int32_t reserved = 0;
    MDR_ROW_FIELDS(file, description, topic_mask, reserved)
};

struct topic_row {
    std::int32_t number = 0;  // 1..16
    std::string name;
    MDR_ROW_FIELDS(number, name)
};

constexpr int topic_count = 16;
// Larger index and checklist files are not read; more rows or items than this are dropped.
constexpr std::size_t max_checklist_file_size = std::size_t{16} << 20;
constexpr std::size_t max_checklist_rows = 100000;

// The index of one kind while the checklist tools need it; empty otherwise.
extern ordered_table<index_row> index_;
extern ordered_table<topic_row> topic_;

// The index kind of the document: 0 standard, 1 the user's.
int checklist_index_kind();

// Where the index of kind is read: the setting "Checklist" (kind 0) or "ChecklistUser" (1),
// an absolute name as it stands, anything else among the data files; a per-user copy of an
// installed index wins over the installed one.
std::string checklist_index_file(int kind);
std::string checklist_index_file();

// The rows of the index of kind, without touching the tables: a missing file is an empty
// index (nothing is created); a malformed row, a topic number outside 1..16 and a file name
// that is neither bare nor absolute, or that climbs with "..", are skipped. None after
// "Loading %s" when the file cannot be read.
struct checklist_index {
    std::vector<index_row> rows;
    std::vector<topic_row> topics;
};
std::optional<checklist_index> read_checklist_index(int kind);

// Fills the tables with the current kind's index unless they hold rows already. False
// after the report when the file cannot be read.
bool load_checklist_index();
void clear_checklist_index();

// Writes both tables to the index file: a per-user copy when it lies among the installed
// (read-only) files, replaced atomically. False after "Saving %s".
bool save_checklist_index();
// The folder new checklist files of the current index are made in, ending in "/".
std::optional<std::string> checklist_write_folder();

// The first row of the tables with this file name, letter case ignored; none without.
const index_row* find_index_file(const std::string& file);
// The first row with exactly this description.
const index_row* find_index_description(const std::string& description);

// Where a checklist file lies: an absolute name as it stands, else the index file's folder,
// else the data folders. None when it exists nowhere.
std::optional<std::string> checklist_file_path(const std::string& file);

// The items of a checklist file, carriage returns removed, a final line feed ending the last
// item; the single item file + " not found" when it cannot be found or read. Nothing is
// ever created.
std::vector<std::string> read_checklist_items(const std::string& file);

// The setting keyword holding the selected items of a checklist: its file name lower-cased.
std::string checklist_selection_keyword(const std::string& file);

// The descriptions of the checklists filed under the topic "Single Word", in index order;
// every description when no topic has that name.
std::vector<std::string> single_word_checklists();

// The file of the checklist with this description (exactly, else ignoring case); none when
// no row has it. An empty description empties the tables and gives "".
std::optional<std::string> checklist_file_for(const std::string& description);

// The descriptions of the rows whose mask has bit, in index order.
std::vector<std::string> checklist_with_topic(std::uint16_t bit);

// The label of a topic's box: "Topic " and the number for an empty name, else the name.
std::string topic_label(const std::string& name, int number);

// The name of topic number; none when the index has no row for it.
std::optional<std::string> topic_name(int number);

}  // namespace mdr
