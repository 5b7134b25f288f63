// Generate Ideas: idea texts combined from the lines of Objects used as word lists. A start
// Object's lines are templates of "+"-separated tokens naming other Objects by ID; each token
// is replaced by a line of its Object until nothing changes.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/gui/window_id.h"
#include "shell/commands/command_row.h"

namespace mdr {

constexpr int generate_ideas_dialog_id = 10444;

namespace ideas_ctl {
constexpr int start_combo = 10446;
constexpr int repeat_combo = 10457;
constexpr int capitalize_box = 10449;
constexpr int no_repeats_box = 10450;
constexpr int trace_box = 10461;
constexpr int random_button = 10458;
constexpr int sequential_button = 10459;
constexpr int contains_edit = 10453;
constexpr int skip_edit = 10454;
constexpr int idea_list = 10456;
constexpr int next_button = 10445;
constexpr int copy_button = 10455;
constexpr int extend_button = 10463;
constexpr int help_button = 10460;
}  // namespace ideas_ctl

// The most ideas one run lists.
constexpr int most_ideas_per_run = 200;
// An idea stops growing after this many expansion steps or bytes and is listed as it stands:
// word lists whose lines lead back to themselves would otherwise grow it without end.
constexpr int most_expansion_steps = 100;
constexpr std::size_t most_idea_bytes = 64 * 1024;

struct idea_run {
    std::string start_id;      // the ID of the start Object; empty: nothing is generated
    int repeat = 1;            // passes, each listing at most one idea
    bool sequential = false;   // word lists in turn (an odometer) rather than at random
    bool capitalize = true;    // the first character of each listed line upper-cased
    bool trace = false;        // each expansion step listed before its idea
    bool no_repeats = true;    // an idea repeating a word (followed by a blank) is dropped
    std::string contains;      // ";"-separated words of which an idea must hold one
    std::string skip;          // ";"-separated words of which an idea must hold none
};

// The lines one run lists, in order.
std::vector<std::string> generate_idea_lines(const idea_run& run);

// The filters and the line layout of the list, on their own.
bool contains_any_word(const std::string& words, const std::string& text);
bool has_no_repeated_words(bool check, const std::string& text);
void add_idea_lines(std::vector<std::string>& list, bool capitalize, std::string text);
std::string capitalize_first(bool capitalize, const std::string& text);

// Generate Ideas (F7): the dialog over parent; it stays until closed.
void open_generate_ideas(window_id parent);

// The filter texts and the two flags kept while the program runs, back to their defaults.
void reset_generate_ideas();

std::span<const command_row> tools_command_rows();

}  // namespace mdr
