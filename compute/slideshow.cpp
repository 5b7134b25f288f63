// The slideshow's commands and its settings dialog. A show runs the document's view full
// screen; Close All (textwin/window_menu) ends it and brings the framed view back.
//
// [SECTION] Start and Blank Screen   [SECTION] Next Slide   [SECTION] Settings dialog
// [SECTION] Commands
#include "compute/slideshow.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "entities/object_services.h"
#include "files/paths.h"
#include "files/workflow.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/message_box.h"
#include "platform/gui/windows.h"
#include "render/transitions.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/help/help.h"
#include "shell/help/help_topics.h"
#include "shell/settings/settings.h"
#include "shell/state/change_marks.h"
#include "shell/state/state_tables.h"
#include "shell/ui/dialog_common.h"
#include "shell/ui/sound.h"
#include "textwin/window_menu.h"
#include "view/setting_positions.h"
#include "view/view_window.h"
#include "viewport/invalidation.h"
#include "viewport/setting_positions.h"
#include "viewport/slideshow_state.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

// Held by the "start_document" setting only while start_slideshow creates the view window; the
// user's own value returns right after.
constexpr int start_with_current_file = 2;  // "File" #6
// Taken from both left and right, so the dialog keeps its width: one spanning 600 to 840 goes to
// 100 to 340.
constexpr int dialog_shift_px = 500;        // the settings dialog steps aside for the Test of an effect

// ---------------------------------------------------------------- [SECTION] Start and Blank Screen

void start_slideshow() {
    // Pressed again, Start Slideshow ends the show as Close All does, a pending return point first.
    if (is_slideshow_running()) {
        close_all();
        return;
    }
    // An answer of 3 gives up the start here, before any setting or window has been touched; every
    // other answer goes on.
    if (ask_save_changes() == 3) return;
    // The new view needs the frame as its parent argument. Looked up before the settings change,
    // so this early return has nothing to restore.
    const std::optional<window_id> frame = only_window(main_inst_);
    if (!frame) return;
    // Saved, then set to 0 for the creation of the view below. The stored setting is only
    // borrowed, hence the write back at the end.
    const int scroll_bars = regi_get_int("Menu", menu_pref::scroll_bars);
    regi_set_int("Menu", menu_pref::scroll_bars, 0);
    if (const std::optional<window_id> view = only_window(view_inst_)) {
        // Emptied before the window goes, so that code run by the destruction no longer finds the
        // old view through view_inst_.
        view_inst_.clear();
        gui::destroy_window(*view);
    }
    // Must precede create_view_window, so that whatever asks is_slideshow_running during the
    // creation already gets true.
    set_slideshow_running(true);
    const int start = regi_get_int("File", file_pref::start_document);
    regi_set_int("File", file_pref::start_document, start_with_current_file);
    create_view_window(*frame);
    regi_set_int("Menu", menu_pref::scroll_bars, scroll_bars);
    regi_set_int("File", file_pref::start_document, start);
}

void blank_screen() {
    // The show starts only when the open reports exactly 1; no result or another number leaves
    // things as they are. The running test matters because start_slideshow called during a show
    // would end it.
    const std::optional<int> opened = open_document_file(program_folder_file("blank.mdr", ""));
    if (opened == 1 && !is_slideshow_running()) start_slideshow();
}

// ---------------------------------------------------------------- [SECTION] Next Slide

constexpr std::array<std::string_view, 5> slide_names_ = {"313", "314", "Next", "Back", "Home"};

// The whole name must be a number that fits 32 bits: "313" gives 313, while "Next", "3a", "+5" and
// an empty name give nothing. from_chars stops at the first foreign character, so ptr short of end
// means leftover text.
std::optional<std::int32_t> integer_name(std::string_view name) {
    std::int32_t n = 0;
    const char* end = name.data() + name.size();
    const auto [ptr, ec] = std::from_chars(name.data(), end, n);
    if (name.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
    return n;
}

// The Object the first of names finds on level, in one pass over the Objects: for each name
// the first Object showing its icon and the first carrying it as ID are kept.
std::uint16_t first_found(std::span<const std::string_view> names, std::int32_t level) {
    // A 0 in by_icon or by_id means nothing found yet, which is why 0 can also serve as the answer
    // for no Object.
    struct hits {
        std::optional<std::int32_t> icon;
        std::uint16_t by_icon = 0;
        std::uint16_t by_id = 0;
    };
    // Sized for the longest list used here, slide_names_; names past the fifth would be ignored by
    // the min below.
    std::array<hits, slide_names_.size()> found{};
    const std::size_t n = std::min(names.size(), found.size());
    for (std::size_t i = 0; i < n; ++i) found[i].icon = integer_name(names[i]);
    // The pass cannot stop at the first hit, since a later row may answer an earlier name. With
    // "Home" in row 1 and "Next" in row 9, both are kept and "Next" wins below.
    for (const object_row& o : j_) {
        if (o.level != level) continue;
        for (std::size_t i = 0; i < n; ++i) {
            hits& h = found[i];
            // The test against 0 keeps the first row in table order; later Objects with the same
            // icon do not replace it.
            if (h.by_icon == 0 && h.icon && o.shape == *h.icon) h.by_icon = o.ref;
            if (h.by_id == 0 && o.id == names[i]) h.by_id = o.ref;
        }
    }
    // The order of names decides first, and within one name an icon beats an ID, wherever the
    // Objects stand in the table.
    for (std::size_t i = 0; i < n; ++i) {
        if (found[i].by_icon != 0) return found[i].by_icon;
        if (found[i].by_id != 0) return found[i].by_id;
    }
    return 0;
}

void next_slide() {
    const std::uint16_t ref = next_slide_object(get_view_state().level);
    if (ref == 0) {
        gui::message_box("Cannot find Object named Next, Back, or Home", "Slideshow", gui::box_icon::information,
                         gui::box_buttons::ok);
        return;
    }
    object_action_descriptor(ref);
}

// ---------------------------------------------------------------- [SECTION] Settings dialog

using gui::control_kind;
namespace cs = gui::control_style;
using namespace slideshow_ctl;

// The ids tie these rows to slideshow_eh and on_slideshow_control; a control given another id here
// would no longer reach its case there.
const gui::control_template slideshow_controls[] = {
    {10310, control_kind::static_text, "Closing Effect", 0, 0},
    {effect_list, control_kind::combo_box, "", 0, 1, 1, 2, true},
    {test_effect, control_kind::button, "Test", 0, 3},
    {opening_group, control_kind::group_box, "Opening Effects", 1, 0, 3, 4, true},
    {10311, control_kind::static_text, "Sound file", 2, 0},
    {sound_file, control_kind::edit, "", 2, 1, 1, 2, true},
    {browse, control_kind::button, "&Browse", 3, 1},
    {test_sound, control_kind::button, "Test", 3, 3},
    {disable_effects, control_kind::check_box, "Disable all Effects", 4, 0, 1, 2},
    {gui::ok_id, control_kind::default_button, "OK", 5, 1},
    {gui::cancel_id, control_kind::button, "Cancel", 5, 2},
    {help, control_kind::button, "Help", 5, 3},
};
const gui::dialog_template slideshow_dialog{slideshow_dialog_id, "Slideshow Settings", 240, 110,
                                            gui::dialog_layout::grid, true, slideshow_controls};

// What OK takes from the dialog before it goes.
struct slideshow_choice {
    // Filled while the dialog's controls still exist, because open_slideshow_settings uses it only
    // after the dialog has closed.
    std::int32_t effect = effect::none;
    std::string sound;
};

// Runs play with the effects switch on, whatever it was, and gives it back its value.
template <class F>
void with_effects_on(F play) {
    // A Test must be seen or heard even with all effects disabled. A value of 0 becomes 1 during
    // play and is 0 again afterwards.
    const int was = get_slideshow_effects();
    set_slideshow_effects(1);
    play();
    set_slideshow_effects(was);
}

// The row number serves directly as an index into effect_, which holds because slideshow_eh adds
// the names in table order. No selection, or a row outside the table, counts as effect::none.
std::int32_t selected_effect(window_id dlg) {
    const std::optional<int> row = gui::list_selection(dlg, effect_list);
    if (!row || *row < 0 || *row >= static_cast<int>(effect_.size())) return effect::none;
    return effect_[static_cast<std::size_t>(*row)].code;
}

void browse_sound(window_id dlg) {
    gui::file_dialog_spec desc;
    desc.title = "Select:";
    desc.folder = get_start_folder(gui::get_control_text(dlg, sound_file)).value_or("");
    desc.file_name = "*.wav";
    desc.filters = {{"Wave Files", "*.wav"}, {"Other Files", "*.*"}};
    // A cancelled choice leaves the name as it was; a chosen one keeps its case, as every
    // file name does here.
    if (const std::optional<gui::file_choice> choice = gui::open_file_dialog(desc, dlg))
        gui::set_control_text(dlg, sound_file, choice->path);
}

void test_closing_effect(window_id dlg) {
    const std::int32_t code = selected_effect(dlg);
    with_effects_on([&] {
        // The dialog steps aside so that the effect shows over the view.
        const gui::screen_rect at = gui::outer_rect(dlg);
        // The pending events are processed after the move and before the effect, so that the
        // windows can repaint the uncovered area first.
        gui::move_window(dlg, {at.left - dialog_shift_px, at.top, at.right - dialog_shift_px, at.bottom});
        gui::process_pending_events();
        play_transition_effect(code);
        gui::move_window(dlg, at);
    });
    mark_view_changed();
}

// A result of 0 ends the handling of the click; nullopt passes it on to common_dialog_steps.
gui::result on_slideshow_control(window_id dlg, const gui::event& e, slideshow_choice* choice) {
    if (e.notify != gui::notify_code::clicked) return std::nullopt;
    switch (e.control_id) {
        case browse: browse_sound(dlg); return 0;
        case test_sound:
            with_effects_on([&] { play_sound_file(gui::get_control_text(dlg, sound_file)); });
            return 0;
        case test_effect: test_closing_effect(dlg); return 0;
        // Switches at the click itself; slideshow_choice does not carry it, so it does not wait
        // for OK.
        case disable_effects: toggle_slideshow_effects(); return 0;
        case help: show_help(help_topic::slideshow_settings); return 0;
        case gui::ok_id:
            // Only reads the controls. The nullopt that follows lets common_dialog_steps go on
            // with the OK; choice is null when the call comes from dlg_slideshow_eh.
            if (choice) *choice = {selected_effect(dlg), gui::get_control_text(dlg, sound_file)};
            return std::nullopt;
        default: return std::nullopt;
    }
}

gui::result slideshow_eh(window_id dlg, const gui::event& e, slideshow_choice* choice) {
    if (e.kind == gui::event_kind::create) {
        dialog_open_hook(dlg, slideshow_dialog_id, 0);
        for (const effect_row& r : effect_) gui::add_list_item(dlg, effect_list, r.name);
        // The list must be filled before a row can be selected.
        gui::set_list_selection(dlg, effect_list, effect_list_position(get_para(para::slideshow_effect)));
        gui::set_control_text(dlg, sound_file, get_string_para(para::opening_sound));
        // The box states the opposite of the setting: effects at 0 show it checked.
        gui::set_check(dlg, disable_effects, get_slideshow_effects() == 0 ? 1 : 0);
        return 0;
    }
    // Tests whether a result is present, not its value, so a 0 also counts as handled and returns.
    if (e.kind == gui::event_kind::control)
        if (gui::result r = on_slideshow_control(dlg, e, choice)) return r;
    return common_dialog_steps(dlg, e);
}

// ---------------------------------------------------------------- [SECTION] Commands

bool slideshow_settings_command(int, int) {
    // Without a frame no dialog opens, yet the command still counts as done.
    if (const std::optional<window_id> frame = only_window(main_inst_)) open_slideshow_settings(*frame);
    return true;
}

namespace tag = menu_tag;

// Tag                          Rules
constexpr command_row slideshow_commands_[] = {
    {tag::start_slideshow,      {plainly<start_slideshow>}},
    {tag::next_slide,           {plainly<next_slide>}},
    {tag::slideshow_settings,   {slideshow_settings_command}},
    {tag::blank_screen,         {plainly<blank_screen>}},
};

}  // namespace

bool do_slideshow_command(int tag) {
    switch (tag) {
        case menu_tag::start_slideshow: start_slideshow(); return true;
        case menu_tag::next_slide: next_slide(); return true;
        case menu_tag::slideshow_settings: slideshow_settings_command(tag, 0); return true;
        case menu_tag::blank_screen: blank_screen(); return true;
        default: return false;
    }
}

std::uint16_t find_slide_object(std::string_view name, std::int32_t level) {
    // A span of one over the parameter itself, which outlives the call, so both lookups share the
    // same matching rules.
    return first_found(std::span<const std::string_view>(&name, 1), level);
}

std::uint16_t next_slide_object(std::int32_t level) { return first_found(slide_names_, level); }

bool open_slideshow_settings(window_id window) {
    // Checked first, since slideshow_eh preselects the row of this code.
    if (!effect_list_position(get_para(para::slideshow_effect))) return false;
    slideshow_choice choice;
    const int answer = gui::run_modal_dialog(slideshow_dialog, window, [&choice](window_id dlg, const gui::event& e) {
        return slideshow_eh(dlg, e, &choice);
    });
    // Both parameters are written only past this point, so any other answer leaves the document's
    // settings alone.
    if (answer != gui::ok_id) return false;
    set_para(para::slideshow_effect, choice.effect);
    set_string_para(para::opening_sound, choice.sound);
    mark_toolbar_changed();
    return true;
}

// With no choice to fill, OK stores nothing through this entry.
gui::result dlg_slideshow_eh(window_id dlg, const gui::event& e) { return slideshow_eh(dlg, e, nullptr); }

// The rows are a constant table of static lifetime, so the span stays valid for its caller.
std::span<const command_row> slideshow_command_rows() { return slideshow_commands_; }

}  // namespace mdr
