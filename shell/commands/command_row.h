// A menu command as a row of its owner's table: its tag, the rules tried for it and how its
// menu item is grayed. The frame gathers the owners' tables and runs the rules.
#pragma once

#include <array>
#include <cstdint>

namespace mdr {

// How a text window's keyboard focus affects an item.
enum class focus_rule : std::uint8_t {
    any,      // not affected by a text window's focus
    diagram,  // grayed while a text window has the keyboard focus
    text,     // enabled only while a text window has the keyboard focus
};

// Completes the command given by tag (true), or passes it on to the next rule for the tag.
// key_state carries the modifiers of the moment the command was given.
using command_handler = bool (*)(int tag, int key_state);

// One command: its tag, the rules tried for it in order until one completes it, and how
// its menu item is grayed. A row without rules only states that, the command being served
// further on (by the text windows, or the windows' and popups' handlers). Each tag has one
// row, in one owner's table.
struct command_row {
    int tag;
    std::array<command_handler, 2> rules;
    focus_rule focus = focus_rule::any;
    bool locked = false;  // grayed while the document is locked
};

// A handler that always completes its command.
template <void (*run)(int tag)>
bool always(int tag, int) {
    run(tag);
    return true;
}

// A handler that runs a routine taking nothing (its answer unused) and completes the command.
template <auto run>
bool plainly(int, int) {
    (void)run();
    return true;
}

}  // namespace mdr
