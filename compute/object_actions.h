// The Object action dispatcher: one routine runs every action code, for an activated
// Object, a field of a text window, or a menu, with the Object's Ref (0 for none) and the
// extension text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace mdr {

// Carries out action code for Object ref with extension, trying the rules in their order
// until one completes; a rule that cannot complete (a name that cannot be resolved, a
// refused file) has said why, and the action then does nothing more.
void run_object_action(std::int32_t code, std::uint16_t ref, const std::string& extension);

// Before an action opens a text window: Close All first when only one text window may be
// open ("Text" position 2 is 0) or the text windows are docked, and some text window is open.
void close_text_windows_if_single();

// Where the text-window actions open their window: open_hypertext_window, unless a test has
// put a recorder here. reset_object_actions puts the real opener back.
using text_window_opener = std::function<bool(std::uint16_t ref, const std::string& file, int kind, bool read_only)>;
extern text_window_opener action_window_opener;
void reset_object_actions();

// Makes the dispatcher the owner of the Object services' action hook.
void register_object_actions();

}  // namespace mdr
