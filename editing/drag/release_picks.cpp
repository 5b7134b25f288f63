// Completing and cancelling the picks of create_obj_later_ and same_as_ on a release.
#include "editing/drag/release_picks.h"
#include "shell/state/change_marks.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "document/entities.h"
#include "document/records.h"
#include "document/view_commands.h"
#include "editing/attribute_changes.h"
#include "editing/create/text_box.h"
#include "editing/marking/click_marking.h"
#include "editing/marking/hit_test.h"
#include "editing/undo/undo.h"
#include "entities/object_services.h"
#include "platform/gui/windows.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "viewport/invalidation.h"
#include "viewport/palette.h"

namespace mdr {

namespace {

constexpr std::string_view parent_or_child_prefix = "Create Parent or Child:";

namespace pick {
// These are the values of same_as_row::kind. The row's value field then says which command of that
// kind is pending.
constexpr std::int32_t object = 1;
constexpr std::int32_t link = 2;
constexpr std::int32_t shape = 3;
constexpr std::int32_t colour = 5;
}  // namespace pick

// Indexed by the value of a shape pick: 0 size, 1 height, 2 width. is_known_pick checks the range
// against this array, so a new name here also widens what it accepts.
constexpr std::array<const char*, 3> shape_step_names{"Same Size", "Same Ht", "Same Width"};

// The menu command a "Create Parent or Child:" text asks for; none for any other text.
std::optional<int> parent_or_child_command(const std::string& text) {
    if (!text.starts_with(parent_or_child_prefix)) return std::nullopt;
    // The view looks into text, so nothing is copied and it must not outlive the call.
    std::string_view rest = std::string_view(text).substr(parent_or_child_prefix.size());
    // The cast matters because isspace is undefined for a negative char, which a byte above 127
    // can be.
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!rest.empty() && blank(rest.front())) rest.remove_prefix(1);
    while (!rest.empty() && blank(rest.back())) rest.remove_suffix(1);
    // The trimmed rest must equal the decimal digits of the tag exactly. A leading zero or any
    // further text matches neither command, and the caller then treats the whole text as that of
    // an ordinary Object.
    if (rest == std::to_string(menu_tag::create_parent)) return menu_tag::connect_multi;
    if (rest == std::to_string(menu_tag::create_child)) return menu_tag::connect_reverse;
    return std::nullopt;
}

// A copy, so the list survives when marked_obj_ is cleared and rebuilt.
std::vector<std::uint16_t> marked_object_refs() {
    std::vector<std::uint16_t> out;
    for (const marked_ref_row& m : marked_obj_) out.push_back(m.ref);
    return out;
}

// A new Object at the cursor becomes A, the Objects marked before B, C, ...; then the
// Connect command links them. The Object is its own step, so that undoing the Links never
// strands it, nor undoing it the Links.
bool create_parent_or_child(int command) {
    // Taken before the Object is created and marked, because marked_obj_ is cleared further down.
    const std::vector<std::uint16_t> marked = marked_object_refs();
    const std::optional<window_id> view = only_window(view_inst_);
    if (view) gui::capture_mouse(*view);
    const std::optional<std::uint16_t> ref = create_object_at_cursor(object_defaults().id_prefix, "");
    // The pending pick is dropped before the result is looked at, so a failed creation does not
    // leave it armed for the next click.
    create_obj_later_.clear();
    if (!ref) {
        // The pick is over: a captured mouse with nothing to pick would hold the view.
        end_pick_mode();
        return false;
    }
    mark_object(*ref);
    // The entry is recorded before the marks are rebuilt and the command is given, which keeps the
    // Links out of it.
    record_undo_entry("Create Object");
    textbox_object_recorded();
    marked_obj_.clear();
    // The new Object must come first. With 7 and 9 marked before and 12 created, the order is 12,
    // 7, 9, so 12 plays A.
    marked_obj_.push_back({*ref});
    mark_object_list(marked);
    give_command(command);
    mark_view_changed();
    return true;
}

std::optional<bool> finish_object_creation(const mouse_input& in) {
    if (create_obj_later_.empty() || in.keys != 0) return std::nullopt;
    if (in.button == mouse_button::left) {
        // The text is copied because its row is erased before the Object is created.
        const std::string text = create_obj_later_[create_obj_later_.first()].text;
        if (const std::optional<int> command = parent_or_child_command(text)) return create_parent_or_child(*command);
        // The pick ends before the creation is tried, so it is over whether or not an Object
        // results.
        create_obj_later_.erase(create_obj_later_.first());
        end_pick_mode();
        const std::optional<std::uint16_t> ref = create_object_at_cursor(object_defaults().id_prefix, text);
        // False means the release was taken but failed. None would instead let finish_picks offer
        // it to the same-as rule.
        if (!ref) return false;
        // The user armed this placement by a command: the Object stays unnamed if the box is left.
        keep_object_of_box(*ref);
        return true;
    }
    // A right release cancels the pick and is consumed. Any other button falls through to none and
    // leaves the pick pending.
    if (in.button == mouse_button::right) {
        create_obj_later_.erase(create_obj_later_.first());
        end_pick_mode();
        return true;
    }
    return std::nullopt;
}

// Three hover codes stand for an Object, so the object picks must accept each of them.
bool is_object_code(int code) {
    return code == hover::object_action || code == hover::object_band || code == hover::object_no_action;
}

bool matches(const same_as_row& row, std::int32_t kind, std::int32_t value) { return row.kind == kind && row.value == value; }

// The pick's rule, once its row matched and the pick has ended. None when the release was
// not over an entity of the pick's sort.
std::optional<bool> complete_same_as(const same_as_row& row, const mouse_input& in) {
    // Unlike the other picks, this one answers false rather than none when no Object or no ID is
    // found, so the release goes no further.
    if (row.kind == pick::object && row.value == menu_tag::same_id) {
        const std::optional<std::string> id =
            is_object_code(in.hover) ? get_object_id(static_cast<std::uint16_t>(in.ref)) : std::nullopt;
        if (!id) return false;
        undo_step step("Same ID");
        set_marked_object_ids(*id);
        return true;
    }
    if (row.kind == pick::object) {
        const object_row* o = is_object_code(in.hover) ? find_object(static_cast<std::uint16_t>(in.ref)) : nullptr;
        if (!o) return std::nullopt;
        const bool size = row.value == menu_tag::same_object_size;
        // The value is read out before the change is applied, so nothing depends on o still
        // pointing at a valid row afterwards.
        const std::int32_t value = size ? o->size : o->level;
        undo_step step(size ? "Same Size" : "Same Level");
        apply_attribute_change(size ? attr::object_size : attr::object_level, value);
        step.close();
        if (!size) mark_view_changed();
        return true;
    }
    if (row.kind == pick::link) {
        // A Link can be hit by its line or by its label. Both hover codes lead to the same lookup
        // by the two references in ref and aux.
        const bool on_link = in.hover == hover::link || in.hover == hover::label;
        const link_row* l = on_link ? find_link(static_cast<std::uint16_t>(in.ref), static_cast<std::uint16_t>(in.aux)) : nullptr;
        if (!l) return std::nullopt;
        // Copied first, because the source Link may itself be marked and have its label rewritten.
        const std::string label = l->label;
        undo_step step("Same Labels");
        set_marked_link_labels(label);
        return true;
    }
    if (row.kind == pick::shape) {
        const std::optional<shape_row> s =
            in.hover == hover::shape ? get_shape(static_cast<std::uint16_t>(in.ref)) : std::nullopt;
        if (!s) return std::nullopt;
        // The sides may be in either order, hence the absolute value, and the difference can
        // exceed 32 bits. From -2147483648 to 2147483647 it is 4294967295, which is cut to
        // INT32_MAX below.
        const std::int64_t w = std::llabs(std::int64_t{s->left} - s->right);
        const std::int64_t h = std::llabs(std::int64_t{s->top} - s->bottom);
        undo_step step(shape_step_names[static_cast<std::size_t>(row.value)]);
        resize_marked_shapes(row.value, static_cast<std::int32_t>(std::min<std::int64_t>(w, INT32_MAX)),
                             static_cast<std::int32_t>(std::min<std::int64_t>(h, INT32_MAX)));
        return true;
    }
    // Only the colour pick gets this far, since is_known_pick lets no other kind through. It does
    // not look at what lies under the release.
    set_palette_color(-1, 0);
    return true;
}

// This guards complete_same_as. Without it an unknown kind would fall through to the palette
// change, and a shape value outside 0 to 2 would index past the step names.
bool is_known_pick(const same_as_row& row) {
    return matches(row, pick::object, menu_tag::same_id) || matches(row, pick::object, menu_tag::same_object_size) ||
           matches(row, pick::object, menu_tag::same_object_level) || row.kind == pick::link ||
           (row.kind == pick::shape && row.value >= 0 && row.value < static_cast<std::int32_t>(shape_step_names.size())) ||
           matches(row, pick::colour, 1);
}

std::optional<bool> finish_same_as(const mouse_input& in) {
    if (same_as_.empty() || in.keys != 0) return std::nullopt;
    if (in.button == mouse_button::right) {
        same_as_.erase(same_as_.first());
        end_pick_mode();
        return true;
    }
    if (in.button != mouse_button::left) return std::nullopt;
    // A copy, because the row is erased before complete_same_as reads it.
    const same_as_row row = same_as_[same_as_.first()];
    // An unknown row is left in the table and the release goes on. Only a right release, handled
    // above, removes it.
    if (!is_known_pick(row)) return std::nullopt;
    same_as_.erase(same_as_.first());
    end_pick_mode();
    return complete_same_as(row, in);
}

}  // namespace

std::optional<bool> finish_picks(const mouse_input& in) {
    // A pending creation comes first. The same-as pick sees the release only when the creation
    // rule answers none.
    if (const std::optional<bool> done = finish_object_creation(in)) return done;
    return finish_same_as(in);
}

}  // namespace mdr
