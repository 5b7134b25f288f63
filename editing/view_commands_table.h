// The view-command channel: the table of view commands the view runs for the bars below this
// folder, the rule that picks what a command does, and the jobs on the marked entities that
// others call directly.
#pragma once

#include <cstdint>
#include <optional>

#include "document/view_commands.h"

namespace mdr {

// Runs view command (command, data) now and answers its result, 0. A command no rule takes
// becomes an attribute change of the marked entities when it names an attribute; otherwise
// it changes nothing.
long run_view_command(std::int32_t command, std::int32_t data);

// The jobs of the table's own rules, for callers at or above this folder; those below reach
// them through send_view_command.

// Marks the entities of the Select all item tag after those marked (see
// select_all_by_kind), only those of the palette's current colour when in_current_colour.
void mark_all_of_kind(std::int32_t tag, bool in_current_colour);

// Colours the marked entities with palette index as the step "Change"; a focused rich-text
// window colours its own selection instead.
void colour_marked(std::int32_t index);

// Changes one attribute of the marked entities as the step "Change": nothing when code
// names no attribute or nothing is marked; the locked message, and no step, on a locked level.
void change_marked_attribute(std::int32_t code, std::int32_t value);

// Runs the action of every Object a marked Object links to that opens a hypertext or rich
// text with Contents.
void open_texts_linked_from_marked();

// Opens the document a text window handed over as it closed (the first row of
// create_obj_later_); nothing when none waits.
void open_handed_over_document();

// Makes the view the owner of the view commands: send_view_command runs run_view_command
// while the view is open.
void register_view_command_channel();

}  // namespace mdr
