// The connect commands: the patterns of Links between the marked Objects, the junction
// Object some of them insert, and the undo steps that record exactly what was made.
#include "editing/create/connect_marked.h"
#include "shell/state/change_marks.h"

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "document/action_codes.h"
#include "document/entities.h"
#include "document/entity_codes.h"
#include "document/hooks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "editing/create/link_creation.h"
#include "editing/undo/undo.h"
#include "entities/link_services.h"
#include "entities/object_services.h"
#include "shell/seams.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "viewport/invalidation.h"

namespace mdr {

namespace {

// Positions in the list of link defaults (D1..D14 are 0..13).
constexpr std::size_t tail_mode = 8;   // D9
constexpr std::size_t head_mode = 9;   // D10
constexpr std::size_t end_at_1 = 11;   // D12
constexpr std::size_t end_at_2 = 12;   // D13
constexpr std::size_t line_form = 4;   // D5

struct made_link {
    std::uint16_t ref1, ref2;
    int mode;
};

// The marked Objects that still exist, in marking order.
std::vector<std::uint16_t> marked_objects() {
    std::vector<std::uint16_t> out;
    for (const marked_ref_row& m : marked_obj_)
        if (find_object(m.ref)) out.push_back(m.ref);
    return out;
}

bool needs_exactly_two(std::int32_t variant) {
    return variant == connect_variant::a_b || variant == connect_variant::loop || variant == connect_variant::compound;
}

// A Link into the junction has no arrowhead at the junction and ends at its centre; a
// Link out of it starts there without a tail.
link_defaults into_junction(link_defaults d) {
    d.list[head_mode] = 0;
    d.list[end_at_2] = 1;
    return d;
}
link_defaults out_of_junction(link_defaults d) {
    d.list[tail_mode] = 0;
    d.list[end_at_1] = 1;
    return d;
}

// The junction Object at (x, y), made small, plain and without action, and recorded as its
// own step "Create Object", so that undoing the Links never takes it and undoing it never
// leaves a Link to nothing. None when the current level or the file is locked.
std::optional<std::uint16_t> make_junction(std::int64_t x, std::int64_t y) {
    const bool had_defaults = !obj_defaults_.empty();
    const object_defaults_row saved = object_defaults();
    set_object_defaults({saved.id_prefix, action_code::no_action, 0, 1});
    const std::optional<std::uint16_t> ref =
        hooks::document.create_object_at("", static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), "", 0);
    if (had_defaults)
        set_object_defaults(saved);
    else
        obj_defaults_.clear();
    if (!ref) return std::nullopt;
    clear_marks();
    mark_object(*ref);
    record_undo_entry("Create Object");
    clear_marks();
    return ref;
}

// The point at the integer mean of the Objects' positions, truncated toward zero.
struct sum_point {
    std::int64_t x = 0, y = 0;
    int n = 0;
    void add(std::uint16_t ref) {
        if (const std::optional<object_position> p = get_object_position(ref)) {
            x += p->x;
            y += p->y;
        }
        ++n;
    }
};

// The Objects of the document, in document order, that are among refs.
std::vector<std::uint16_t> in_document_order(const std::vector<std::uint16_t>& refs) {
    const std::unordered_set<std::uint16_t> wanted(refs.begin(), refs.end());
    std::vector<std::uint16_t> out;
    for (const object_row& o : j_)
        if (wanted.contains(o.ref)) out.push_back(o.ref);
    return out;
}

// The Links made, one step "Create Link" with nothing before and exactly these Links after.
void record_links(const std::vector<made_link>& made) {
    if (made.empty()) return;
    clear_marks();
    undo_step step("Create Link");
    for (const made_link& l : made) mark_link(l.ref1, l.ref2);
    step.close();
}

}  // namespace

void connect_marked_objects(std::int32_t variant, int /*count: the marked Objects, counted again here*/) {
    if (variant < connect_variant::a_b || variant > connect_variant::split) return;
    const std::vector<std::uint16_t> m = marked_objects();
    const int n = static_cast<int>(m.size());
    if (n < 2) {
        seams::user_output.error_box("Mark two or more Objects to link", "Creating Link");
        return;
    }
    if (needs_exactly_two(variant) && n != 2) {
        seams::user_output.error_box("Mark exactly two Objects to link", "Creating Link");
        return;
    }

    const link_defaults d = get_link_defaults();
    if (d.list.size() != link_defaults_count) return;
    std::vector<made_link> made;
    auto link = [&](std::uint16_t a, std::uint16_t b, int mode, const link_defaults& with) {
        if (add_link_from_defaults(a, b, with)) made.push_back({a, b, mode});
    };
    bool junction_variant = false;

    switch (variant) {
        case connect_variant::a_b:
            link(m[0], m[1], 2, d);
            break;
        case connect_variant::multi:
            for (int k = 1; k < n; ++k) link(m[0], m[k], n, d);
            break;
        case connect_variant::reverse:
            for (int k = 1; k < n; ++k) link(m[k], m[0], n, d);
            break;
        case connect_variant::chain:
            for (int k = 0; k + 1 < n; ++k) link(m[k], m[k + 1], n, d);
            break;
        case connect_variant::loop: {
            link_defaults curved = d;
            curved.list[line_form] = link_form::curve1;  // the two Links of a loop bow apart
            link(m[0], m[1], 1, curved);
            link(m[1], m[0], 1, curved);
            break;
        }
        case connect_variant::compound: {
            junction_variant = true;
            sum_point p;
            p.add(m[0]);
            p.add(m[1]);
            if (const std::optional<std::uint16_t> x = make_junction(p.x / 2, p.y / 2)) {
                link(m[0], *x, 1, into_junction(d));
                link(*x, m[1], 1, out_of_junction(d));
            }
            break;
        }
        case connect_variant::join: {
            junction_variant = true;
            sum_point p;
            for (std::uint16_t r : {m[0], m[n - 2], m[n - 1]}) p.add(r);
            if (const std::optional<std::uint16_t> x = make_junction(p.x / 3, p.y / 3)) {
                link(*x, m[n - 1], 1, out_of_junction(d));
                const std::vector<std::uint16_t> from(m.begin(), m.end() - 1);
                for (std::uint16_t r : in_document_order(from)) link(r, *x, 1, into_junction(d));
            }
            break;
        }
        case connect_variant::split: {
            junction_variant = true;
            sum_point p;
            for (std::uint16_t r : {m[0], m[1], m[n - 1]}) p.add(r);
            if (const std::optional<std::uint16_t> x = make_junction(p.x / 3, p.y / 3)) {
                link(m[0], *x, 1, into_junction(d));
                const std::vector<std::uint16_t> to(m.begin() + 1, m.end());
                for (std::uint16_t r : in_document_order(to)) link(*x, r, 1, out_of_junction(d));
            }
            break;
        }
    }

    record_links(made);
    mark_formulas_changed();
    clear_marks();
    if (junction_variant) mark_view_changed();
    // The label is edited once the Links are recorded, so its change is a step of its own.
    for (const made_link& l : made) edit_new_link_label(l.ref1, l.ref2, l.mode);
}

}  // namespace mdr
