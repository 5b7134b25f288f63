// The blink tick with its sound, the wheel summed into notches, the scroll bars, and
// dropped files made into Objects.
#include "view/view_events.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "document/action_codes.h"
#include "document/entities.h"
#include "document/hooks.h"
#include "document/records.h"
#include "editing/clipboard/delete_marked.h"
#include "editing/create/folder_import.h"
#include "editing/undo/undo.h"
#include "entities/object_services.h"
#include "files/paths.h"
#include "platform/gui/windows.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_tags.h"
#include "shell/settings/settings.h"
#include "shell/state/change_marks.h"
#include "shell/ui/sound.h"
#include "shell/util/file_utils.h"
#include "shell/util/strings.h"
#include "view/setting_positions.h"
#include "view/view_window.h"
#include "viewport/drawn_rects.h"
#include "viewport/invalidation.h"
#include "viewport/view_mapping.h"
#include "viewport/view_state.h"

namespace mdr {

flag_table none_blink_;

namespace {

constexpr std::uint32_t blink_style = 0x8000;
constexpr int wheel_notch = 120;

// The blink sounds by "Pref" #12, counted from 1.
constexpr std::string_view blink_sounds_[] = {
    "asterisk", "question", "critical stop", "exclamation", "object_blink1.wav", "object_blink2.wav", "object_blink3.wav",
};

void repaint_object(std::uint16_t ref) {
    if (std::optional<rect> r = get_object_rect(ref)) mark_area_changed(*r);
}

// The Objects that blink, in table order, found again only after j_ changed: a tick on a
// large document then costs its blinking Objects alone.
const std::vector<std::uint16_t>& blinking_objects() {
    static std::vector<std::uint16_t> refs;
    static std::optional<std::uint64_t> found_at;
    if (found_at != j_.changes()) {
        refs.clear();
        for (const object_row& o : j_)
            if (o.style & blink_style) refs.push_back(o.ref);
        found_at = j_.changes();
    }
    return refs;
}

void play_blink_sound() {
    if (!none_blink_.empty()) return;
    const int p12 = regi_get_int("Pref", pref::blink_sound);
    if (p12 <= 0 || p12 > static_cast<int>(std::size(blink_sounds_))) return;
    std::string sound(blink_sounds_[p12 - 1]);
    if (sound.find(".wav") != std::string::npos) {
        sound = program_folder_file(sound, "");
        // A missing wave file is silent: the tick must not raise a box every second.
        if (!is_existing_file(sound)) return;
    }
    play_sound_file(sound);
}

// Wheel turns summed per axis until they make whole notches.
struct wheel_sum {
    int vertical = 0;
    int horizontal = 0;
};
wheel_sum& wheel() {
    static wheel_sum w;
    return w;
}

// Adds delta to sum and answers the whole notches it now holds, keeping the rest; a turn
// the other way drops what was summed the first way.
int take_notches(int& sum, int delta) {
    if ((sum > 0 && delta < 0) || (sum < 0 && delta > 0)) sum = 0;
    sum += delta;
    const int notches = sum / wheel_notch;
    sum -= notches * wheel_notch;
    return notches;
}

// One notch; away is true for a turn away from the user.
void wheel_step(int key_state, bool away) {
    if (key_state & gui::control_key) {
        give_command(away ? menu_tag::zoom_out : menu_tag::zoom_in);
    } else if (key_state & gui::shift_key) {
        give_command(away ? menu_tag::level_up : menu_tag::level_down);
    } else {
        change_view_state(view_target_wheel, away ? 1 : 0, 0);
    }
}

}  // namespace

bool toggle_blink(std::uint16_t ref) {
    const ref_text_row* shown = f_.find(by_key, ref);
    if (!shown) return true;
    const std::optional<double> v = parse_real(shown->text);
    return v && *v > 0;
}

gui::result view_blink_tick(window_id view, const gui::event& e) {
    none_blink_.clear();
    none_blink_.push_back({});
    gui::stop_timer(view, e.timer_id);
    const int p5 = regi_get_int("Pref", pref::blink_frequency);
    if (p5 < 4) gui::start_timer(view, e.timer_id, 1000 - 250 * std::max(p5, 0));
    if (p5 >= 4 || !suspend_blink_.empty()) {
        play_blink_sound();
        return 0;
    }
    // Only the toggled Objects are invalidated: a repaint already pending stays pending.
    for (const std::uint16_t ref : blinking_objects()) {
        if (!toggle_blink(ref)) {
            if (toggle_blink_.find(by_key, ref)) {
                toggle_blink_.erase_if([&](const blink_row& b) { return b.ref == ref; });
                repaint_object(ref);
            }
            continue;
        }
        none_blink_.clear();
        toggle_blink_mark(ref);
        repaint_object(ref);
    }
    play_blink_sound();
    return 0;
}

gui::result view_wheel(const gui::event& e) {
    const int key_state = static_cast<int>(e.lparam);
    // The sideways wheel only scrolls sideways, whatever the modifiers.
    for (int n = take_notches(wheel().horizontal, e.x); n != 0; n += n > 0 ? -1 : 1)
        change_view_state(view_target_scroll_x, n > 0 ? gui::scroll_code::line_up : gui::scroll_code::line_down, 0);
    for (int n = take_notches(wheel().vertical, static_cast<int>(e.wparam)); n != 0; n += n > 0 ? -1 : 1)
        wheel_step(key_state, n > 0);
    return 0;
}

void reset_wheel() { wheel() = {}; }

gui::result view_scroll(const gui::event& e) {
    const int position = static_cast<std::int16_t>(e.x);
    change_view_state(e.button == gui::vertical_bar ? view_target_scroll_y : view_target_scroll_x, e.notify, position);
    raise_floating_windows();
    return 0;
}

void view_drop_files(window_id view, const gui::event& e) {
    const gui::screen_point at = gui::cursor_position_in(view);
    const std::optional<view_point> doc = hooks::document.view_device_to_document({at.x, at.y});
    const object_defaults_row saved = object_defaults();
    object_defaults_row open_file = saved;
    open_file.action = action_code::open_file;
    set_object_defaults(open_file);
    std::istringstream names(e.text);
    for (std::string path; std::getline(names, path);) {
        // Only local files with a full name: anything else is no file of this machine.
        if (path.empty() || path.front() != '/' || !doc) continue;
        const std::optional<std::string> id = object_id_from_path(path);
        if (!id) continue;
        const std::optional<std::uint16_t> ref =
            hooks::document.create_object_at(*id, doc->x, doc->y, make_relative_to_document(path), 0);
        if (!ref) continue;
        // Each dropped file is a step of its own: the creation leaves its change open.
        mark_single_object(*ref);
        record_undo_entry("Create Object");
        clear_marks();
        import_folder_tree(path, *ref);
    }
    set_object_defaults(saved);
}

}  // namespace mdr
