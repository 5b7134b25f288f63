// The key rules of the view window, the tables behind them, and the clicks and pointer
// moves the keys make as the view's own mouse events.
#include "view/view_keys.h"

#include <cctype>
#include <optional>
#include <string>

#include "document/view_commands.h"
#include "editing/create/text_box.h"
#include "entities/object_services.h"
#include "files/backup.h"
#include "files/workflow.h"
#include "levels/shift_command.h"
#include "platform/gui/cursors.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/line_edit.h"
#include "platform/gui/menus.h"
#include "platform/gui/windows.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_tags.h"
#include "shell/hooks.h"
#include "shell/state/change_marks.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "viewport/hooks.h"
#include "viewport/invalidation.h"
#include "viewport/slideshow_state.h"
#include "viewport/view_mapping.h"
#include "viewport/view_state.h"

namespace mdr {

// key             bar  code  mouse  dx  dy
const std::array<key_to_sbar_row, 5> key_to_sbar_{{
    {gui::vk::left, 0, 1, 1, -4, 0},
    {gui::vk::right, 0, 2, 1, 4, 0},
    {gui::vk::up, 1, 1, 1, 0, -4},
    {gui::vk::down, 1, 2, 1, 0, 4},
    {gui::vk::enter, 0, 0, 2, 0, 0},
}};

// Tried in order after the move of marked entities by Shift and an arrow; a modifier sum
// the row does not accept passes the key on.
// key             match                      flags  command
const std::array<view_key_command_row, 10> view_key_commands_{{
    {gui::vk::right, key_flags_match::exactly, 1, menu_tag::mark_effects},
    {gui::vk::left, key_flags_match::exactly, 1, menu_tag::mark_causes},
    {gui::vk::right, key_flags_match::with_ctrl, 0, menu_tag::align_right},
    {gui::vk::left, key_flags_match::with_ctrl, 0, menu_tag::align_left},
    {gui::vk::up, key_flags_match::exactly, 2, menu_tag::align_top},
    {gui::vk::down, key_flags_match::exactly, 2, menu_tag::align_bottom},
    {gui::vk::prior, key_flags_match::exactly, 0, menu_tag::level_up},
    {gui::vk::next, key_flags_match::exactly, 0, menu_tag::level_down},
    {gui::vk::del, key_flags_match::any, 0, menu_tag::delete_marked},
    {gui::vk::home, key_flags_match::exactly, 2, menu_tag::home_file},
}};

namespace {

// Where clicks from keys land: the pointer as last seen over the view, or as the arrows
// moved it during a pick; none before the mouse has been over the view.
std::optional<gui::screen_point>& key_pointer() {
    static std::optional<gui::screen_point> p;
    return p;
}

// The left button was pressed from Enter and waits for its release.
bool& key_button_down() {
    static bool down = false;
    return down;
}

gui::screen_point pointer_in(window_id view) {
    if (key_pointer()) return *key_pointer();
    return gui::cursor_position_in(view);
}

void post_mouse(window_id view, gui::event_kind kind, int button) {
    const gui::screen_point p = pointer_in(view);
    gui::event e;
    e.kind = kind;
    e.x = p.x;
    e.y = p.y;
    e.button = button;
    gui::post_event(view, e);
}

// The pointer moves as far as the view's own pointer goes: the desktop's pointer stays.
void move_key_pointer(window_id view, int dx, int dy) {
    const gui::screen_point p = pointer_in(view);
    key_pointer() = gui::screen_point{p.x + dx, p.y + dy};
    post_mouse(view, gui::event_kind::mousemove, 0);
}

const key_to_sbar_row* find_key_row(int key) {
    for (const key_to_sbar_row& r : key_to_sbar_)
        if (r.key == key) return &r;
    return nullptr;
}

// The row's pointer input during a pick.
void drive_pick(window_id view, const key_to_sbar_row& r) {
    if (r.mouse_flags == 1) {
        move_key_pointer(view, r.dx, r.dy);
    } else if (r.mouse_flags == 2) {
        key_button_down() = true;
        post_mouse(view, gui::event_kind::mousedown, 0);
    }
}

bool is_letter_or_digit(int key) { return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'); }

// The key's character in the case the keyboard gives it: Shift or Caps Lock make capitals.
// Caps Lock shows only in the typed text, which is a capital while Shift is up.
char typed_character(const gui::event& e) {
    const char c = static_cast<char>(e.key);
    const bool typed_capital = e.text.size() == 1 && std::isupper(static_cast<unsigned char>(e.text[0]));
    const bool upper = e.key_state == gui::shift_key || typed_capital;
    return upper ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// A new Object at the pointer whose ID editor starts with the typed character.
void type_new_object(window_id view, const gui::event& e) {
    gui::release_mouse();
    const std::string text(1, typed_character(e));
    const std::optional<std::uint16_t> ref = create_object_at_cursor(object_defaults().id_prefix, "");
    if (!ref) return;
    create_obj_later_.clear();
    gui::set_window_cursor(view, gui::cursor_code::arrow);
    // The ID editor exists once the creation returns. The character goes in before any queued
    // input runs, with the caret after it: the keys typed next land behind it, in order.
    if (!textbox_inst_.empty()) {
        const window_id box = textbox_inst_[textbox_inst_.first()].win;
        gui::set_control_text(box, textbox_edit_id, text);
        gui::select_control_text(box, textbox_edit_id, 1, 1);
    }
    move_key_pointer(view, 0, 10);
}

bool may_type_object(const gui::event& e) {
    // Ctrl or Alt with a letter is a command, never typing.
    if (e.key_state != 0 && e.key_state != gui::shift_key) return false;
    return is_letter_or_digit(e.key) && !is_slideshow_running() && wind_inst_.empty() &&
           !hooks::shell.is_file_locked();
}

// A key that types text (no Ctrl or Alt) while the in-place box is open belongs in the box,
// whatever took the keyboard from it meanwhile.
bool types_into_open_box(const gui::event& e) {
    if (textbox_inst_.empty() || (e.key_state != 0 && e.key_state != gui::shift_key) || e.text.empty()) return false;
    const unsigned char c = static_cast<unsigned char>(e.text[0]);
    return c >= 0x20 && c != 0x7F;
}

bool flags_match(const view_key_command_row& r, int flags) {
    switch (r.match) {
        case key_flags_match::exactly: return flags == r.flags;
        case key_flags_match::with_ctrl: return (flags & gui::control_key) != 0;
        case key_flags_match::any: return true;
    }
    return false;
}

// Shift and an arrow move what is marked by 5 units, as the Shift dialog's buttons do.
bool shift_marked(int key) {
    int button = 0;
    switch (key) {
        case gui::vk::left: button = shift_button::left; break;
        case gui::vk::up: button = shift_button::up; break;
        case gui::vk::down: button = shift_button::down; break;
        case gui::vk::right: button = shift_button::right; break;
        default: return false;
    }
    if (get_marked_kind() == 0) return false;
    if (do_shift_command(button, 5)) {
        // The Links of moved Objects move with them, so more than the marked areas changes.
        mark_view_changed();
        mark_document_changed();
    }
    return true;
}

// The keys that name a command rather than a character.
gui::result command_key(const gui::event& e) {
    if (e.key_state == gui::shift_key && shift_marked(e.key)) return 0;
    for (const view_key_command_row& r : view_key_commands_) {
        if (r.key != e.key || !flags_match(r, e.key_state)) continue;
        give_command(r.tag);
        return 0;
    }
    return std::nullopt;
}

void zoom_by_command(int tag) {
    push_zoom();
    give_command(tag);
}

}  // namespace

gui::result view_keydown(window_id view, const gui::event& e) {
    const key_to_sbar_row* row = find_key_row(e.key);
    if (row && (!same_as_.empty() || !create_obj_later_.empty())) {
        drive_pick(view, *row);
        return 0;
    }
    if (row && e.key_state == 0) {
        if (row->scroll_code != 0) change_view_state(row->bar, row->scroll_code, 0);
        return 0;
    }
    if (e.key == gui::vk::del && !create_obj_later_.empty()) {
        view_click_mouse(2);
        return 0;
    }
    if (e.key == gui::vk::enter) {
        view_click_mouse(1);
        return 0;
    }
    // Both the keypad's keys and the main keyboard's "+" and "-" come as add and subtract.
    if (e.key == gui::vk::add) return zoom_by_command(menu_tag::zoom_in), 0;
    if (e.key == gui::vk::subtract) return zoom_by_command(menu_tag::zoom_out), 0;
    if (e.key == gui::vk::equals && e.key_state == gui::control_key) return zoom_by_command(menu_tag::zoom_full_size), 0;
    if (e.key == gui::vk::equals && e.key_state == gui::shift_key) return zoom_by_command(menu_tag::zoom_in), 0;
    if (types_into_open_box(e) && type_into_textbox(e)) return 0;
    if (may_type_object(e)) {
        type_new_object(view, e);
        return 0;
    }
    return command_key(e);
}

gui::result view_keyup(window_id, const gui::event& e) {
    auto_backup_if_due();
    // Enter's release ends a click begun by its press, for either kind of pick.
    if (e.key == gui::vk::enter && (!create_obj_later_.empty() || !same_as_.empty())) {
        view_click_mouse(1);
        return 0;
    }
    if (e.key == gui::vk::escape && (!create_obj_later_.empty() || !same_as_.empty())) {
        view_click_mouse(2);
        return 0;
    }
    if (e.key == gui::vk::apps) {
        view_click_mouse(2);
        return 0;
    }
    return std::nullopt;
}

void note_view_pointer(int x, int y) { key_pointer() = gui::screen_point{x, y}; }

bool view_click_mouse(int button) {
    const std::optional<window_id> view = only_window(view_inst_);
    if (!view || (button != 1 && button != 2)) return false;
    const int b = button == 1 ? 0 : 1;
    if (b == 0 && key_button_down()) {
        key_button_down() = false;
    } else {
        post_mouse(*view, gui::event_kind::mousedown, b);
    }
    post_mouse(*view, gui::event_kind::mouseup, b);
    return true;
}

void register_view_keys() {
    key_pointer().reset();
    key_button_down() = false;
    hooks::shell.click_mouse = [](int button) { view_click_mouse(button); };
}

}  // namespace mdr
