// Getters and setters of the document parameters, with their built-in defaults.
#include "document/params.h"
#include "shell/state/change_marks.h"

#include <iterator>
#include <string_view>

#include "document/entities.h"
#include "document/object_shapes.h"
#include "document/para_codes.h"
#include "document/records.h"
#include "shell/state/state_tables.h"
#include "shell/state/undo_queue.h"
#include "shell/util/numeric.h"

namespace mdr {

namespace {

struct default_number {
    std::int32_t code;
    std::int32_t value;
};

// Code   Default   meaning
constexpr default_number default_para_[] = {
    {para::background_colour, 2},            // basic background colour (palette index)
    {para::line_colour, 15},                 // background line colour
    {para::zoom, 100},                       // zoom in percent
    {para::lowest_level, 1},                 // lowest level in use
    {para::highest_level, 1},                // highest level in use
    {para::drawing_sequence, 1},             // background drawing sequence
    {para::untilted_labels, 1},              // tilt long link labels (1 = no tilt)
    {para::old_rounded_curvature, 30},       // curvature given to old rounded shapes
    {para::old_curve_curvature, 50},         // curvature given to old curve shapes
    {para::current_colour, 2},               // current palette colour
    {para::object_tool, object_shape::box},  // current object shape of the toolbar ("Box")
    {para::hide_shadows, 1},                 // hide shadows
    {para::lower_levels_shown, 1},           // number of lower levels shown
};
static_assert(std::size(default_para_) == 13);

struct default_text {
    std::int32_t code;
    std::string_view text;
};

// The font faces are generic family names; the font layer maps them to installed fonts.
// Code   Default         meaning
constexpr default_text default_value_[] = {
    {para::id_font_face, "Sans Serif"},           // Object ID font face
    {para::alt_id_font_face, "Serif"},            // alternative ID font face
    {para::text_window_font_face, "Sans Serif"},  // text window font face
    {para::link_label_font_face, "Serif"},        // link label font face
    {para::drop_text_font_face, "Sans Serif"},    // drop text font face
    {para::sequence_style, "1.1.1.1.1"},          // sequence number style
    {para::annotation_marks, "*"},                // annotation characters
};
static_assert(std::size(default_value_) == 7);

const default_number* find_default_para(std::int32_t code) {
    for (const auto& d : default_para_)
        if (d.code == code) return &d;
    return nullptr;
}

const default_text* find_default_value(std::int32_t code) {
    for (const auto& d : default_value_)
        if (d.code == code) return &d;
    return nullptr;
}

}  // namespace

std::int32_t get_para(std::int32_t code) {
    if (const num_param_row* r = p_.find(by_key, code_key(code))) return r->value;
    const default_number* d = find_default_para(code);
    return d ? d->value : 0;
}

std::string get_string_para(std::int32_t code) {
    if (const str_param_row* r = q_.find(by_key, code_key(code))) return r->text;
    const default_text* d = find_default_value(code);
    return d ? std::string(d->text) : std::string();
}

namespace {

// set_para without the changed mark: true when a row changed.
bool store_para(std::int32_t code, std::int32_t value) {
    auto h = p_.find_first(by_key, code_key(code));
    if (h != num_param_table::npos) {
        if (p_[h].value == value && p_.next_same(by_key, h) == num_param_table::npos) return false;
        // A damaged file can repeat a code: every row of it goes, or get_para would go on
        // answering an old value and a conversion would run again at every opening.
        p_.erase_key(by_key, code_key(code));
    } else {
        const default_number* d = find_default_para(code);
        if (d ? d->value == value : value == 0) return false;
    }
    p_.push_back({code, value});
    return true;
}

}  // namespace

void set_para(std::int32_t code, std::int32_t value) {
    if (store_para(code, value)) mark_document_changed();
}

namespace {

// A count row keeps its place: the counts follow every edit and its Undo, and an Undo gives
// back the rows where they stood.
void store_count(std::int32_t code, std::int32_t value) {
    const auto h = p_.find_first(by_key, code_key(code));
    if (h == num_param_table::npos || p_.next_same(by_key, h) != num_param_table::npos) {
        store_para(code, value);
        return;
    }
    if (p_[h].value != value) p_.update(h, [value](num_param_row& r) { r.value = value; });
}

}  // namespace

void store_entity_counts(std::int64_t objects, std::int64_t links) {
    store_count(para::object_count, saturate_int(objects));
    store_count(para::link_count, saturate_int(links));
}

void set_string_para(std::int32_t code, const std::string& text) {
    auto h = q_.find_first(by_key, code_key(code));
    if (h != str_param_table::npos) {
        if (q_[h].text == text && q_.next_same(by_key, h) == str_param_table::npos) return;
        q_.erase_key(by_key, code_key(code));
    } else {
        const default_text* d = find_default_value(code);
        if (d ? d->text == text : text.empty()) return;
    }
    q_.push_back({code, text});
    mark_document_changed();
}

void change_para(std::int32_t code, std::int32_t value) {
    clear_marks();
    marked_para_.erase_key(0, code_key(code));
    marked_para_.push_back({code});
    open_change();
    set_para(code, value);
    record_undo_entry("Change Para");
    marked_para_.clear();
}

}  // namespace mdr
