// The view-command channel: the table of view commands the view runs for the rest of the
// program, the rule that picks what a command does, and the commands short enough to live here.
#pragma once

#include <cstdint>

namespace mdr {

// View command codes, as the senders pass them.
namespace view_cmd {
constexpr std::int32_t count_entities = 0x01;
constexpr std::int32_t select_all = 0x02;
constexpr std::int32_t delete_marked = 0x05;
constexpr std::int32_t behind = 0x09;
constexpr std::int32_t in_front = 0x0a;
constexpr std::int32_t colour = 0x0b;
constexpr std::int32_t align = 0x0e;
constexpr std::int32_t time_scale = 0x1b;
constexpr std::int32_t create_subwindow = 0x1c;
constexpr std::int32_t open_texts = 0x1d;
constexpr std::int32_t group = 0x1f;
constexpr std::int32_t relayout_clusters = 0x20;
constexpr std::int32_t sequence = 0x21;
constexpr std::int32_t fit = 0x24;
constexpr std::int32_t clear_level = 0x27;
constexpr std::int32_t distribute = 0x2e;
constexpr std::int32_t connect_marked = 0x31;
constexpr std::int32_t link_attribute_default = 0x33;
constexpr std::int32_t activate_object = 0x35;
constexpr std::int32_t set_cluster_code = 0x37;
constexpr std::int32_t rotate_clockwise = 0x38;
constexpr std::int32_t rotate_anticlockwise = 0x39;
constexpr std::int32_t select_all_in_colour = 0x3b;
}  // namespace view_cmd

// What Count entities (command 1) counts, by its Data.
namespace count_what {
constexpr std::int32_t objects = 1;
constexpr std::int32_t links = 2;
constexpr std::int32_t shapes = 3;
constexpr std::int32_t clustered_objects = 4;
constexpr std::int32_t points = 5;
}  // namespace count_what

// Runs view command (command, data) now and answers its result: the count for command 1,
// 0 for every other. A command no rule takes becomes an attribute change of the marked
// entities when it names an attribute; otherwise it changes nothing.
long run_view_command(std::int32_t command, std::int32_t data);

// Makes the view the owner of the view commands: send_view_command sends the user event
// (message = command, wparam = data) to the view window, whose handler runs it.
void register_view_command_channel();

}  // namespace mdr
