// The Object action dispatcher: one routine runs every action code, for an activated
// Object, a field of a text window, or a menu, with the Object's Ref (0 for none) and the
// extension text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mdr {

// Carries out action code for Object ref with extension, trying the rules in their order
// until one completes; a rule that cannot complete (a name that cannot be resolved, a
// refused file) has said why, and the action then does nothing more.
void run_object_action(std::int32_t code, std::uint16_t ref, const std::string& extension);

// Makes level current (kept within -250..250) and brings the first Object of that level
// (in table order) whose ID is exactly id to the view's centre; with no such Object, or an
// id of "" or " ", the level's origin. Never fails. O(Objects with that ID).
void center_on_object_id(std::string_view id, std::int32_t level);

// Activates the Object of ID id other than ref, skipping Objects whose own action is
// Activate ID: the one on the highest level, and there the lowest Ref. With none, the error
// box "Another ID "id" not found". False when nothing was activated.
bool activate_object_by_id(std::uint16_t ref, std::string_view id);

// An activation chain (Activate ID, Activate ID*, Activate Cluster, in any mix) activates
// each Object at most once from the action the user gave, and goes at most this many
// actions deep, so Objects that name or link each other in a cycle stop.
constexpr int max_action_depth = 100;

// Before an action opens a text window: Close All first when only one text window may be
// open ("Text" position 2 is 0) or the text windows are docked, and some text window is open.
void close_text_windows_if_single();

// Where the text-window actions open their window: open_hypertext_window, unless a test has
// put a recorder here. reset_object_actions puts the real opener back.
using text_window_opener = std::function<bool(std::uint16_t ref, const std::string& file, int kind, bool read_only)>;
extern text_window_opener action_window_opener;
void reset_object_actions();

// The codes of each rule, in the order the rules are tried; the tests pin that order.
std::vector<std::vector<std::int32_t>> action_rule_codes();

// Makes the dispatcher the answer of hooks::object_actions.
void register_object_actions();

}  // namespace mdr
