// Objects read in derived forms: the display value (a number), the plain text of the
// contents, small lookups for menus and the Sequencer, and child Objects made from lines
// of text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mdr {

// The Object's number: its cached value, else the value of its formula ("=..."), else its
// first line read as a number; only Objects of action 0 or 34 have one. A computed value
// is cached in f_ at full precision; reading never marks the document changed.
std::optional<double> get_object_value(std::uint16_t ref);

// Forgets the cached value of ref; ref 0 forgets every cached value.
void clear_value_cache(std::uint16_t ref);

// Which formula messages were shown since the last reset: after one, the later ones stay
// silent until a Recompute or an opened document starts afresh.
struct formula_messages {
    bool suspended = false;       // a formula error was reported
    bool no_links_shown = false;  // "No links to object"
    bool label_shown = false;     // a Link label that is not a number
};
formula_messages& formula_messages_shown();
void reset_formula_messages();

// The contents as plain text (rich text and hypertext fields removed), cached in
// drop_text_; none when there is no such Object.
std::optional<std::string> get_plain_text(std::uint16_t ref);

// Code 9: the name of the newest undo step; code 10: of the newest redo step.
std::optional<std::string> get_undo_redo_name(int code);

struct sequence_entry {
    std::uint16_t ref = 0;
    std::int32_t n = 0;
};
// Ref and N of the first entry of the computed sequence with the number seq_no. O(N).
std::optional<sequence_entry> get_sequence_object(std::int32_t seq_no);

// The cluster code children made from lines are laid out by: a parent that is no cluster,
// an indented branch or collapsed gets "Branch - Right" (3); any other keeps its own.
int line_tree_cluster_code(int code);

// Makes child Objects of parent_ref from lines, given last line first (the Objects' text
// window type follows the user's preference), then lays them out once as a tree, the
// parent's own cluster record kept. Parent 0 makes loose Objects near the mouse, with no
// Links and no layout. False when an Object could not be made; those made so far stay.
bool create_objects_from_lines(std::uint16_t parent_ref, std::vector<std::string> lines);

// Gives the keyboard focus back to the diagram view; false when there is none.
bool focus_view_window();

}  // namespace mdr
