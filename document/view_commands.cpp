// The view services: each goes through the view's registered routines and fails while
// there is no view window.
#include "document/view_commands.h"

#include "document/hooks.h"
#include "document/sequence_table.h"
#include "shell/state/state_tables.h"

namespace mdr {

namespace {
// Both functions below that use the view hooks ask this first and return none without calling a
// hook.
bool has_view() { return only_window(view_inst_).has_value(); }
}  // namespace

std::vector<object_sequence_item> object_sequence_entries() {
    std::vector<object_sequence_item> out;
    // Filled by position, so r.n lands in the member third; reordering the struct's members would
    // mix up the values.
    for (const sequence_row& r : obj_seq_) out.push_back({r.ref, r.n, r.position, r.text});
    return out;
}

std::optional<view_point> get_view_center() {
    if (!has_view()) return std::nullopt;
    std::optional<view_point> size = hooks::document.view_client_size();
    if (!size) return std::nullopt;
    // Integer halves: a client area of 801 by 600 gives the device point 400, 300, which is then
    // converted to document coordinates.
    return hooks::document.view_device_to_document({size->x / 2, size->y / 2});
}

std::optional<std::uint16_t> create_object_at_cursor(const std::string& id, const std::string& contents) {
    if (!has_view()) return std::nullopt;
    std::optional<view_point> cursor = hooks::document.view_cursor_position();
    if (!cursor) return std::nullopt;
    // The cursor comes in device coordinates, while create_object_at is given the converted
    // document point.
    std::optional<view_point> at = hooks::document.view_device_to_document(*cursor);
    if (!at) return std::nullopt;
    return hooks::document.create_object_at(id, at->x, at->y, contents, 1);
}

}  // namespace mdr
