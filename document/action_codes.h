// The action codes of Objects by name (an Object's Action field); the action list with its
// names and file filters is built on them in compute/.
#pragma once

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

}  // namespace mdr
