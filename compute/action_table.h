// The vocabulary of Object actions: every action code with its place in the action list and
// its name, the file filters of the actions that open a file, the reading of an action's
// extension text, and the two small tables of the training cards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace mdr {

// The action codes (an Object's Action field). Codes 2-5, 13, 22, 28, 45, 57 and 58 have no
// action; the text windows use 57 and 58 for marks of their own.
namespace action_code {
constexpr int open_hypertext = 0;
constexpr int open_text_file = 1;
constexpr int open_mindara_file = 6;
constexpr int clone_from_file = 7;
constexpr int run_program = 8;
constexpr int level_down = 9;
constexpr int level_up = 10;
constexpr int goto_level_id = 11;
constexpr int no_action = 12;
constexpr int open_home_file = 14;
constexpr int activate_id_named = 15;  // "Activate ID*"
constexpr int activate_cluster = 16;
constexpr int zoom_in = 17;
constexpr int zoom_out = 18;
constexpr int open_checklist = 19;
constexpr int end_program = 20;
constexpr int show_links = 21;
constexpr int back = 23;
constexpr int play_file = 24;
constexpr int gosub_level_id = 25;
constexpr int close = 26;
constexpr int analyze = 27;
constexpr int dde_open_file = 29;
constexpr int select_id = 30;
constexpr int dde_execute = 31;
constexpr int dde_request = 32;
constexpr int generate_ideas = 33;
constexpr int toggle_0_1 = 34;
constexpr int compute = 35;
constexpr int spin = 36;
constexpr int open_help_file = 37;
constexpr int open_program = 38;
constexpr int open_file = 39;
constexpr int open_sub_mindara_file = 40;
constexpr int change_id = 41;
constexpr int open_rich_text = 42;
constexpr int toggle_color = 43;
constexpr int toggle_level = 44;
constexpr int open_2nd_mindara_file = 46;
constexpr int compute_increment = 47;
constexpr int compute_set = 48;
constexpr int open_url = 49;
constexpr int send_to_server = 50;
constexpr int toggle_blink = 51;
constexpr int toggle_droptext = 52;
constexpr int save_mindara_file = 53;
constexpr int activate_id = 54;  // "Activate ID": the Object's own ID
constexpr int join_hypertext = 55;
constexpr int join_richtext = 56;
constexpr int toggle_annotation = 59;
constexpr int toggle_underline = 60;
constexpr int highest = 60;
}  // namespace action_code

struct action_row {
    std::int32_t list_pos;  // 0-based place in the action list shown to the user
    std::int32_t code;
    std::string_view name;  // ends in "*" when the action takes an extension text
};

struct action_file_row {
    std::int32_t code;
    std::string_view filter;   // "description|mask|" pairs
    std::string_view pattern;  // the file dialog's default mask
};

struct training_document_row {
    std::int32_t card;
    std::string_view file_name;  // in the program folder
};

struct training_menu_row {
    std::int32_t card;
    std::int32_t menu_tag;
};

// The built-in tables. Their own namespace, since the text windows keep a smaller action_
// of the field actions.
namespace action_tables {
inline constexpr std::size_t action_count = 51;
extern const action_row action_[action_count];
extern const action_file_row prime_file_[11];
extern const training_document_row mindarafile_[16];
extern const training_menu_row mainmenu_[1];
}  // namespace action_tables

// Every action_ row in list order.
std::span<const action_row> get_action_entries();

// The row of code; a code without a row gives list position 0, "Open Hypertext". O(1).
action_row get_action_by_code(std::int32_t code);
// The row of code itself; none for a code without a row.
std::optional<action_row> find_action_by_code(std::int32_t code);
// The row at list position pos; none outside 0..50.
std::optional<action_row> get_action_at(std::int32_t pos);
// The row whose name is name exactly; none when no row has it.
std::optional<action_row> find_action_by_name(std::string_view name);

// True when the action's name ends in "*": it takes an extension text.
bool action_takes_extension(std::string_view name);

// The open-file filter and default mask of code; none for an action that opens no file.
std::optional<action_file_row> get_action_file_filter(std::int32_t code);

struct action_parameters {
    std::int32_t n = 1;
    std::string params;
};

struct action_extension {
    std::string file_name;
    std::int32_t n = 1;
    std::string params;
    bool flag = false;  // something followed the file name
};

// A parameter text as a leading integer (a level) and the rest (an ID): "3" gives (3, ""),
// "2 Intro" (2, "Intro"), anything else (1, text). An integer that does not fit 32 bits
// does not read as one.
action_parameters parse_action_parameters(std::string_view text);

// An extension as a file name and its parameters: a name in double quotes may hold blanks,
// an unquoted one ends at the first blank after its first "."; text without such a blank is
// all file name. None only for an opening quote that is never closed.
std::optional<action_extension> parse_action_extension(std::string_view extension);

// A training card of the help: cards 100-199 open their sample document, 200-299 run their
// menu command; any other card, or one without a row, does nothing.
void do_training_card(std::int32_t card);

// Answers the Object services' lookups of action names, the action list and file filters.
void register_action_table();

}  // namespace mdr
