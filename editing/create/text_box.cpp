// The in-place text box: opening and placing it, its keys and menu commands, its close
// timer, and the commits of an Object's ID, a Link's label and a level's name.
#include "editing/create/text_box.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "controls/status_items.h"
#include "controls/tooltips.h"
#include "document/derived.h"
#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "document/slot_fonts.h"
#include "document/view_commands.h"
#include "editing/setting_positions.h"
#include "editing/undo/undo.h"
#include "entities/link_services.h"
#include "entities/object_services.h"
#include "files/workflow.h"
#include "levels/sequencing.h"
#include "platform/gui/clipboard_text.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/draw.h"
#include "platform/gui/line_edit.h"
#include "platform/gui/menus.h"
#include "platform/gui/windows.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_tags.h"
#include "shell/hooks.h"
#include "shell/settings/settings.h"
#include "shell/state/change_marks.h"
#include "shell/state/selection.h"
#include "viewport/drawn_rects.h"
#include "viewport/invalidation.h"
#include "viewport/view_mapping.h"

namespace mdr {

ordered_table<textbox_timer_row> textbox_timer_;
flag_table textbox_keypressed_;
flag_table textbox_made_object_;

namespace {

// ---------------------------------------------------------------- [SECTION] Built-in rows

// Menu commands the box hands to its editor, and what the editor does with each.
struct menu_native_row {
    int tag;
    gui::edit_action action;
};
constexpr std::array menu_native_ = std::to_array<menu_native_row>({
    {menu_tag::undo, gui::edit_action::undo},
    {menu_tag::redo, gui::edit_action::redo},
    {menu_tag::cut, gui::edit_action::cut},
    {menu_tag::copy, gui::edit_action::copy},
    {menu_tag::paste, gui::edit_action::paste},
    {menu_tag::delete_marked, gui::edit_action::clear},
});

// Close delay in ms by "Pref" position 6; the last stands for "Never close".
constexpr std::array close_delays = {3000, 4000, 5000, 7000, 10000, 20000, 10000000};

constexpr std::string_view separators = ";.:/\\|";

// Shapes whose left edge stays put when their ID changes width: Bar, Box, Line2,
// Symbol(angle*), Line1.
constexpr std::array left_anchored_shapes = {160, 161, 167, 170, 172};

constexpr int box_points = 10;
constexpr int max_box_width = 300;
constexpr int commit_margin = 15;

// "Level %" with the level number in place of %.
std::string default_level_name(int level) { return "Level " + std::to_string(level); }

int level_of(std::uint16_t a) { return static_cast<std::int16_t>(a); }

std::optional<window_id> view_window() { return only_window(view_inst_); }

gui::event user_event(int code) {
    gui::event e;
    e.kind = gui::event_kind::user;
    e.message = code;
    return e;
}

std::string box_text(window_id box) { return gui::get_control_text(box, textbox_edit_id); }

// ---------------------------------------------------------------- [SECTION] Taking a new Object out

// Takes back an Object that was made for the box and never named. When nothing else points
// at it yet, its rows go and the open change with them, so no step is left behind; an Object
// that meanwhile got a Link goes by Delete, which keeps the Link's Undo whole.
void discard_new_object(std::uint16_t ref) {
    const std::optional<rect> where = get_object_rect(ref);
    const auto h = j_.find_first(by_key, ref);
    if (h == object_table::npos) return;
    if (b_.find_first(by_from, ref) != link_table::npos || b_.find_first(by_to, ref) != link_table::npos) {
        mark_single_object(ref);
        mark_marked_changed();
        edit_command(edit_code::delete_marked);
        return;
    }
    j_.erase(h);
    bin_.erase_key(by_owner, ref);
    abandon_open_change();
    clear_marks();
    update_level_range();
    if (where) mark_area_changed(*where, commit_margin);
    else mark_view_changed();
}

// The Object of a box goes again only when the box made it, and then only while it has no
// name of its own: untouched with the default ID, or emptied.
// made and typed are the box's flags, read before it closed.
// A made Object that stays is a step of its own; left open, its creation would fall into
// whatever step is recorded next, and a later Undo of that step would take it along.
void record_created_object(std::uint16_t ref) {
    if (is_change_open() && j_.find(by_key, ref)) {
        clear_marks();
        mark_single_object(ref);
        record_undo_entry("Create Object");
        clear_marks();
    }
}

void discard_unnamed_object(const std::string& text, std::uint16_t ref, bool made, bool typed) {
    if (!made) return;
    const bool untouched_default = !typed && text == object_defaults().id_prefix;
    if (untouched_default || text.empty()) {
        discard_new_object(ref);
        return;
    }
    record_created_object(ref);
}

// ---------------------------------------------------------------- [SECTION] Commits

// Splits at sep in typing order, keeping empty items; without a separator the text stays whole.
std::vector<std::string> split_names(const std::string& text, std::optional<char> sep) {
    std::vector<std::string> items;
    if (!sep) return {text};
    std::string::size_type from = 0;
    for (;;) {
        const auto at = text.find(*sep, from);
        items.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 1;
    }
    return items;
}

int id_width(const std::string& id) {
    const std::optional<window_id> view = view_window();
    if (!view) return 0;
    gui::draw_context dc = gui::draw_context::for_window(*view);
    dc.set_font(slot_font(0, 1));
    return dc.text_extent(id).width;
}

void commit_object_box(window_id box, const textbox_row& row) {
    const std::uint16_t ref = row.ref1;
    const std::string text = box_text(box);
    std::vector<std::string> items = split_names(text, textbox_separator());
    const std::string new_id = items.front();
    std::vector<std::string> rest(items.rbegin(), items.rend() - 1);
    const std::optional<object_row> old = get_object(ref);
    if (!old || ref == 0) {
        gui::destroy_window(box);
        return;
    }
    const std::string id = duplicate_id_warning(old->id, new_id) ? old->id.str() : new_id;
    const bool made = !textbox_made_object_.empty();
    if (made && textbox_keypressed_.empty() && id == object_defaults().id_prefix) {
        // Enter on the untouched default: the Object was never named, so it goes unrecorded.
        discard_new_object(ref);
        gui::destroy_window(box);
        return;
    }
    const int w1 = id_width(old->id), w2 = id_width(id);
    object_row changed = *old;
    changed.id = id;
    if (std::find(left_anchored_shapes.begin(), left_anchored_shapes.end(), old->shape) != left_anchored_shapes.end())
        changed.x = clamp_coordinate(std::int64_t{old->x} + (w2 - w1) / 2);
    if (made) {
        // The bracket opened at the creation holds nothing before, so Undo takes the Object out.
        if (!is_change_open()) {
            clear_marks();
            edit_command(edit_code::begin_change);
        }
        set_object(changed);
        clear_marks();
        mark_single_object(ref);
        record_undo_entry("Create Object");
    } else {
        clear_marks();
        mark_single_object(ref);
        undo_step step("Change ID");
        set_object(changed);
        step.close();
    }
    clear_marks();
    mark_document_changed();
    // Its new ID may make it wider (or taller) than where it was drawn: the paint finds out.
    mark_object_changed(ref);
    const gui::screen_rect box_rect = gui::outer_rect(box);
    if (const std::optional<window_id> frame = only_window(main_inst_))
        gui::invalidate(*frame, {box_rect.left - 2, box_rect.top - 2, box_rect.right + 2, box_rect.bottom + 2});
    if (std::optional<label_point_row> label = enum_link_label_points([ref](const label_point_row& l) { return l.ref2 == ref; })) {
        mark_link(label->ref1, label->ref2);
        mark_marked_changed();
        marked_link_.clear();
    }
    gui::destroy_window(box);
    if (!rest.empty()) create_objects_from_lines(ref, rest);
    compute_sequence(document_sequence_method);
    mark_status_changed(status_item::counts);
}

void commit_link_box(window_id box, const textbox_row& row) {
    const std::string label = box_text(box);
    const std::optional<link_row> old = get_link(row.ref1, row.ref2);
    if (!old) {
        gui::destroy_window(box);
        return;
    }
    link_row changed = *old;
    changed.label = label;
    if (old->label.empty()) {
        const link_defaults d = get_link_defaults();
        const std::uint32_t position = d.list.size() > 3 ? static_cast<std::uint32_t>(d.list[3]) : 0;
        changed.label_pos_color = position * 65536u + (old->label_pos_color & 0xFFFFu);
    }
    invalidate_link(row.ref1, row.ref2);
    clear_marks();
    mark_link(row.ref1, row.ref2);
    undo_step step("Change Label");
    replace_link(row.ref1, row.ref2, changed);
    step.close();
    clear_marks();
    mark_document_changed();
    invalidate_link(row.ref1, row.ref2);
    gui::destroy_window(box);
}

void commit_level_box(window_id box, const textbox_row& row) {
    const int level = level_of(row.ref1);
    const std::string text = box_text(box);
    gui::destroy_window(box);
    if (const std::optional<window_id> status = only_window(status_inst_)) gui::invalidate(*status);
    if (text == default_level_name(level)) return;
    set_string_para(para::level_name(level), text);
    mark_status_changed(status_item::level_tabs);
}

void commit(window_id box) {
    const auto h = textbox_inst_.find_first_if([box](const textbox_row& r) { return r.win == box; });
    if (h == decltype(textbox_inst_)::npos) return;
    const textbox_row row = textbox_inst_[h];
    switch (row.kind) {
        case textbox_mode::object_id: commit_object_box(box, row); break;
        case textbox_mode::link_label: commit_link_box(box, row); break;
        case textbox_mode::level_name: commit_level_box(box, row); break;
        default: break;
    }
}

// ---------------------------------------------------------------- [SECTION] The box window

// The close check runs once: an untouched or emptied box goes without writing.
void close_check(window_id box) {
    kill_textbox_timers();
    const auto h = textbox_inst_.find_first_if([box](const textbox_row& r) { return r.win == box; });
    if (h == decltype(textbox_inst_)::npos) return;
    const textbox_row row = textbox_inst_[h];
    const std::string cur = box_text(box);
    const textbox_text_row t = textbox_text(row.kind, row.ref1, row.ref2);
    // A level box opens on the level's own name, which never reads "Level Tab": the untouched
    // default name closes it as well, as its commit would store nothing.
    const bool untouched_level = row.kind == textbox_mode::level_name && cur == default_level_name(level_of(row.ref1));
    if (cur != t.default_text && !cur.empty() && !untouched_level) return;
    const bool made = !textbox_made_object_.empty(), typed = !textbox_keypressed_.empty();
    gui::destroy_window(box);
    if (row.kind == textbox_mode::object_id) discard_unnamed_object(cur, row.ref1, made, typed);
}

// Enter and Delete in an empty box cancel it through Close All; Enter with text commits.
gui::result textbox_subclass_eh(window_id box, const gui::event& e) {
    const bool empty = box_text(box).empty();
    if ((e.key == gui::vk::enter || e.key == gui::vk::del) && e.key_state == 0 && empty) {
        give_command_later(menu_tag::close_all);
        return 0;
    }
    if (e.key == gui::vk::enter && e.key_state == 0) {
        gui::send_event(box, user_event(textbox_event::commit));
        return 0;
    }
    if (textbox_keypressed_.empty()) textbox_keypressed_.push_back({});
    return std::nullopt;
}

// A box made for a new Object takes it out again; a box over an existing one only closes.
void remove_object_of_box(window_id box) {
    const std::optional<textbox_row> row = get_textbox_by_mode(textbox_mode::object_id);
    if (!row || row->win != box) return;
    const gui::screen_rect box_rect = gui::outer_rect(box);
    const bool made = !textbox_made_object_.empty();
    gui::destroy_window(box);
    if (made) discard_new_object(row->ref1);
    if (const std::optional<window_id> frame = only_window(main_inst_)) gui::invalidate(*frame, box_rect);
}

void place_box(window_id box, int mode, int a, int b) {
    const textbox_text_row t = textbox_text(mode, a, b);
    const textbox_anchor_row anchor = textbox_anchor(mode, a, b);
    const gui::font f = slot_font(t.font_slot, 1);
    gui::set_control_font(box, textbox_edit_id, {f.face, box_points, f.weight >= 700, f.italic});
    const gui::text_size size = gui::measure_control_text(box, textbox_edit_id, t.text);
    const int w = std::clamp(size.width + 10, anchor.min_width, max_box_width);
    const int h = size.height;
    const std::optional<window_id> view = view_window();
    const gui::screen_rect v = view ? gui::outer_rect(*view) : gui::screen_rect{};
    int l = anchor.x + 10 + v.left, top = anchor.y - 20 + v.top;
    int r = l + w, bottom = top + h + 1;
    const int dx = std::max(0, r - v.right), dy = std::max(0, v.top + 10 - top);
    l -= dx;
    r -= dx;
    top += dy;
    bottom += dy;
    // One pixel of frame around the editor, which has no border of its own.
    gui::move_control(box, textbox_edit_id, {1, 1, w + 1, h + 1});
    gui::move_window(box, {l - 1, top - 1, r + 1, bottom + 1});
    gui::set_control_text(box, textbox_edit_id, t.text);
    gui::select_control_text(box, textbox_edit_id, 0, 99);
}

gui::result on_create(window_id box, int mode, int a, int b) {
    gui::create_line_edit(box, textbox_edit_id, {1, 0, 101, 18});
    place_box(box, mode, a, b);
    textbox_inst_.clear();
    textbox_inst_.push_back({box, mode, static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b)});
    kill_textbox_timers();
    if (const std::optional<int> delay = textbox_close_delay()) {
        gui::start_timer(box, textbox_close_timer, *delay);
        textbox_timer_.push_back({box, textbox_close_timer});
    }
    gui::raise_window(box);
    gui::focus_control(box, textbox_edit_id);
    return 0;
}

void on_destroy(window_id box) {
    textbox_inst_.erase_if([box](const textbox_row& r) { return r.win == box; });
    kill_textbox_timers();
    textbox_keypressed_.clear();
    textbox_made_object_.clear();
    hooks::shell.resume_tooltips();
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Services

std::optional<int> textbox_close_delay() {
    const int choice = regi_get_int("Pref", pref::textbox_close_after);
    if (choice < 0 || choice >= static_cast<int>(close_delays.size())) return std::nullopt;
    return close_delays[static_cast<std::size_t>(choice)];
}

std::optional<char> textbox_separator() {
    const int choice = regi_get_int("Menu", menu_pref::id_delimiter);
    if (choice < 0 || choice >= static_cast<int>(separators.size())) return std::nullopt;
    return separators[static_cast<std::size_t>(choice)];
}

std::optional<textbox_row> get_textbox_by_mode(int mode) {
    const auto h = textbox_inst_.find_first_if([mode](const textbox_row& r) { return r.kind == mode; });
    if (h == decltype(textbox_inst_)::npos) return std::nullopt;
    return textbox_inst_[h];
}

void kill_textbox_timers() {
    for (const textbox_timer_row& t : textbox_timer_) gui::stop_timer(t.win, t.timer_id);
    textbox_timer_.clear();
}

textbox_anchor_row textbox_anchor(int mode, int a, int b) {
    switch (mode) {
        case textbox_mode::object_id: {
            const std::uint16_t ref = static_cast<std::uint16_t>(a);
            if (const std::optional<rect> r = get_object_rect(ref))
                if (const std::optional<rect> p = doc_to_pixel_rect(*r))
                    return {(p->left + p->right) / 2, (p->top + p->bottom) / 2, 80};
            if (const std::optional<object_position> at = get_object_position(ref))
                if (const std::optional<gui::point> p = doc_to_pixel_point({at->x, at->y})) return {p->x, p->y, 80};
            return {0, 0, 80};
        }
        case textbox_mode::link_label: {
            const std::optional<label_point_row> l =
                get_link_label_point(static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b));
            return l ? textbox_anchor_row{l->hot_x, l->hot_y, 60} : textbox_anchor_row{0, 0, 60};
        }
        default: {
            const std::optional<window_id> status = only_window(status_inst_);
            const std::optional<window_id> view = view_window();
            const gui::screen_point c = view ? gui::cursor_position_in(*view) : gui::screen_point{};
            const int top = status ? gui::outer_rect(*status).top : 0;
            return {std::max(c.x - 60, 2), top - 30, 60};
        }
    }
}

textbox_text_row textbox_text(int mode, int a, int b) {
    switch (mode) {
        case textbox_mode::object_id:
            return {0, get_object_id(static_cast<std::uint16_t>(a)).value_or(""), object_defaults().id_prefix};
        case textbox_mode::link_label: {
            const std::optional<link_row> l = get_link(static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b));
            return {2, l ? l->label : "", get_link_defaults().label};
        }
        default: {
            const int level = level_of(static_cast<std::uint16_t>(a));
            const std::string name = get_string_para(para::level_name(level));
            return {2, name.empty() ? default_level_name(level) : name, "Level Tab"};
        }
    }
}

void open_textbox(window_id parent, int mode, int a, int b, bool made_object) {
    if (mode == 0) return;
    if (!textbox_inst_.empty()) {
        const window_id open = textbox_inst_[textbox_inst_.first()].win;
        gui::send_event(open, user_event(textbox_event::commit));
        // A box whose commit could not find its row still goes.
        if (gui::is_window(open)) gui::destroy_window(open);
        textbox_inst_.clear();
    }
    suspend_tooltips();
    close_tooltip();
    gui::window_spec desc;
    desc.kind = gui::window_kind::child;
    desc.parent = parent;
    desc.rect = {100, 80, 400, 103};
    desc.on_event = [mode, a, b, made_object](window_id box, const gui::event& e) -> gui::result {
        if (e.kind == gui::event_kind::create) {
            if (made_object) textbox_made_object_.push_back({});
            return on_create(box, mode, a, b);
        }
        return win_textbox_eh(box, e);
    };
    gui::create_window(desc);
}

int pass_menu_to_textbox(window_id box, int tag) {
    gui::event e;
    e.kind = gui::event_kind::menu;
    e.tag = tag;
    const gui::result r = gui::send_event(box, e);
    return r && *r == 0 ? 0 : 1;
}

gui::result win_textbox_eh(window_id box, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::keydown:
            return e.control_id == textbox_edit_id ? textbox_subclass_eh(box, e) : std::nullopt;
        case gui::event_kind::menu: {
            for (const menu_native_row& m : menu_native_)
                if (m.tag == e.tag) {
                    gui::run_edit_action(box, textbox_edit_id, m.action);
                    return 0;
                }
            return 1;
        }
        case gui::event_kind::timer:
            if (e.timer_id == textbox_close_timer) close_check(box);
            return 0;
        case gui::event_kind::user:
            switch (e.message) {
                case textbox_event::commit: commit(box); break;
                case textbox_event::remove_object: remove_object_of_box(box); break;
                case textbox_event::copy_whole: gui::set_clipboard_text(box_text(box)); break;
                case textbox_event::paste_whole:
                    if (const std::optional<std::string> t = gui::clipboard_text())
                        gui::set_control_text(box, textbox_edit_id, *t);
                    break;
                default: break;
            }
            return 0;
        case gui::event_kind::update: {
            gui::focus_control(box, textbox_edit_id);
            gui::draw_context dc = gui::draw_context::for_window(box);
            const gui::screen_rect c = gui::client_rect(box);
            dc.fill_rect(0, 0, c.width(), c.height(), gui::white);
            dc.set_pen({1, gui::pen_style::solid, gui::black});
            dc.set_brush({gui::brush_style::hollow, gui::white});
            dc.rectangle(0, 0, c.width(), c.height());
            dc.flush();
            return 0;
        }
        case gui::event_kind::destroy: on_destroy(box); return 0;
        default: return std::nullopt;
    }
}

bool close_textbox_for_close_all() {
    if (textbox_inst_.empty()) return false;
    const textbox_row row = textbox_inst_[textbox_inst_.first()];
    if (row.kind == textbox_mode::level_name) return false;
    const bool made = !textbox_made_object_.empty();
    gui::destroy_window(row.win);
    if (row.kind == textbox_mode::object_id && made) {
        const std::optional<std::string> id = get_object_id(row.ref1);
        if (id && *id == object_defaults().id_prefix) discard_new_object(row.ref1);
    }
    return true;
}

bool commit_open_textbox() {
    if (textbox_inst_.empty()) return false;
    gui::send_event(textbox_inst_[textbox_inst_.first()].win, user_event(textbox_event::commit));
    return true;
}

bool type_into_textbox(const gui::event& key) {
    if (textbox_inst_.empty()) return false;
    gui::type_into_control(textbox_inst_[textbox_inst_.first()].win, textbox_edit_id, key.key, key.key_state, key.text);
    return true;
}

void textbox_object_recorded() { textbox_made_object_.clear(); }

void keep_object_of_box(std::uint16_t ref) {
    if (textbox_made_object_.empty()) return;
    record_created_object(ref);
    textbox_object_recorded();
}

}  // namespace mdr
