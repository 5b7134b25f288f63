// The Window menu's commands: Open All, Open Connected, Close All (the Esc chain), Cascade,
// the tiles and Original Position.
#include "shell/state/change_marks.h"
#include "textwin/window_menu.h"

#include <cmath>
#include <optional>

#include "document/action_codes.h"
#include "document/entities.h"
#include "document/points.h"
#include "document/view_commands.h"
#include "editing/create/text_box.h"
#include "editing/linked_texts.h"
#include "entities/object_property_rules.h"
#include "entities/object_services.h"
#include "files/file_state.h"
#include "files/history.h"
#include "files/paths.h"
#include "files/web_hooks.h"
#include "files/workflow.h"
#include "levels/sequencing.h"
#include "platform/gui/windows.h"
#include "render/object_action_hooks.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "textwin/setting_positions.h"
#include "textwin/window_manager.h"
#include "view/setting_positions.h"
#include "view/view_window.h"
#include "viewport/setting_positions.h"
#include "viewport/slideshow_state.h"
#include "viewport/view_layout.h"
#include "viewport/view_state.h"

namespace mdr {

// Opens, arranges and closes the text windows as a group, and runs the Esc chain. Commands enter
// through window_command_rows and mostly work on a copied list of refs or windows, because opening
// and closing change the tables being read. The arranging commands record their tag in
// last_openall_format_, and open_all ends by running the arrangement recorded there. suspend_ltrb_
// is shared with the window manager: arrange puts a row in it before moving anything, and
// original_position clears it only after the Objects' windows have closed, so arranged positions
// do not replace the stored rectangles.
ordered_table<last_openall_format_row> last_openall_format_;

namespace {

constexpr int toolbar_top_offset = 28;
constexpr int start_with_last_opened_file = 2;  // "File" #6

// Clearing first keeps the table at one row at most, which last_openall_format relies on when it
// reads the first row.
void set_last_openall_format(int tag) {
    last_openall_format_.clear();
    last_openall_format_.push_back({tag});
}

// "Text" #2 reads "Can open many" for as long as it lives, and is set back however the
// scope is left.
class many_text_windows {
public:
    many_text_windows() : old_(regi_get_int("Text", text_pref::floating_windows)) { regi_set_int("Text", text_pref::floating_windows, 1); }
    ~many_text_windows() { regi_set_int("Text", text_pref::floating_windows, old_); }
    // A copy would have its own destructor and write the old setting back a second time, possibly
    // while the first scope still needs the value 1.
    many_text_windows(const many_text_windows&) = delete;
    many_text_windows& operator=(const many_text_windows&) = delete;

private:
    int old_;
};

bool opens_a_text_window(int action) {
    return action == action_code::open_hypertext || action == action_code::open_rich_text ||
           action == action_code::open_text_file || action == action_code::open_program;
}

// ---------------------------------------------------------------- [SECTION] Opening

void arrange_as_last_chosen();

void open_all() {
    repeat_suspension no_repeat;
    // Read once, so that an action which changes the level does not change which Objects the rest
    // of the loop accepts.
    const int level = get_view_state().level;
    if (only_window(view_inst_)) recompute_sequence();
    set_dock_mode(0);
    // The refs first: an opening may change the sequence being walked.
    std::vector<std::uint16_t> refs;
    for (const object_sequence_item& item : object_sequence_entries()) refs.push_back(item.ref);
    for (std::uint16_t ref : refs) {
        // Looked up again on each turn, because the action of an earlier Object may have removed
        // this one.
        const object_row* o = find_object(ref);
        if (!o || o->level != level || !opens_a_text_window(o->action) || is_empty_text(o->contents)) continue;
        const std::size_t before = wind_inst_.size();
        // With 30 rows already registered the remaining refs are passed over silently. If the 29
        // present become 30 below, the message appears once and later refs end here.
        if (before >= max_text_windows) continue;
        // The action may change the Object table, so it gets a copy of the row and not references
        // into it.
        const object_row target = *o;
        {
            // This inner scope puts the setting back before the window is restored and before the
            // error box can appear.
            many_text_windows many;
            hooks::object_actions.run_object_action(target.action, target.ref, target.contents);
        }
        restore_object_text_window(ref);
        if (wind_inst_.size() >= max_text_windows)
            seams::user_output.error_box("Max 30 Textwindows reached", "Opening Textwindows");
    }
    arrange_as_last_chosen();
}

void open_connected() {
    repeat_suspension no_repeat;
    many_text_windows many;
    if (only_window(view_inst_)) open_texts_linked_from_marked();
}

// ---------------------------------------------------------------- [SECTION] The Esc chain

// Rules 2 and 3: an Object's or a Link's text box closes without writing, and the command
// ends there. An Object that outlives its box is left marked alone.
bool close_text_box() {
    if (textbox_inst_.empty()) return false;
    // Copied before the close, since its kind and ref are still needed once the box is gone.
    const textbox_row box = textbox_inst_[textbox_inst_.first()];
    if (!close_textbox_for_close_all()) return false;
    if (box.kind == textbox_mode::object_id && find_object(box.ref1)) {
        mark_single_object(box.ref1);
        mark_marked_changed();
    }
    return true;
}

// Rule 5: back to the document a gosub-style action left, at its scroll position and level.
bool return_from_visit() {
    // A pending return waits while a text window is open. In an ordinary document with two windows
    // open, one Close All closes them and the next one goes back.
    if (!wind_inst_.empty() || gosub_.empty()) return false;
    const return_point_row back = gosub_.take(gosub_.first());
    // A document that did not open leaves the title, scroll and level of the one still shown.
    if (!return_to_document(back.file)) return true;
    update_window_title(back.file);
    change_view_state(view_target_scroll_x, view_code::thumb_position, back.scroll_x);
    change_view_state(view_target_scroll_y, view_code::thumb_position, back.scroll_y);
    // The ref is looked up after the document has been opened, so it is resolved there. If it has
    // no level there, the view keeps the level it has.
    if (const std::optional<std::int32_t> level = get_object_level(back.ref))
        change_view_state(view_target_level, view_code::set, *level);
    mark_view_changed();
    return true;
}

bool is_blank_screen() {
    const std::optional<current_file> current = current_file_name();
    if (!current) return false;
    // Compared as file keys against both places the blank document can be found: the path
    // program_folder_file gives and the installed folder.
    const std::string key = file_key(current->full_name);
    return key == file_key(program_folder_file("blank.mdr", "")) || key == file_key(installed_folder() + "blank.mdr");
}

// Rule 7: the slideshow's view gives way to an ordinary one showing the same document.
void end_slideshow() {
    set_menu_check(menu_tag::start_slideshow, 0);
    if (const std::optional<window_id> view = only_window(view_inst_)) {
        // The registry is emptied before the window is destroyed, so code that runs during the
        // destruction no longer finds it as the view.
        view_inst_.clear();
        gui::destroy_window(*view);
    }
    if (const std::optional<window_id> frame = only_window(main_inst_)) {
        const int start = regi_get_int("File", file_pref::start_document);
        // The start setting is switched only while the new view is created, so the view does not
        // follow the user's own start choice; that choice is written back right after.
        regi_set_int("File", file_pref::start_document, start_with_last_opened_file);
        create_view_window(*frame);
        regi_set_int("File", file_pref::start_document, start);
    }
    layout_view_window();
}

}  // namespace

// Each step that acts ends the command, so one call undoes one thing and the order decides what
// goes first. On the blank screen it ends even when going back is impossible, leaving text windows
// and marks alone.
void close_all() {
    clear_temporary_line();
    if (close_text_box()) return;
    if (hooks::web.stop_download()) return;
    if (return_from_visit()) return;
    if (is_blank_screen()) {
        // Back, which goes nowhere while a text box is still open (a level's name).
        if (textbox_inst_.empty() && can_go_back()) go_back_or_forward(0);
        return;
    }
    if (is_slideshow_running()) {
        end_slideshow();
        return;
    }
    close_all_text_windows();
    clear_marks();
}

namespace {

// ---------------------------------------------------------------- [SECTION] Arranging

std::vector<window_id> registered_windows() {
    std::vector<window_id> out;
    for (const text_window_row& r : wind_inst_) out.push_back(r.win);
    return out;
}

// The tag is recorded before the count is checked, so a choice made with one window or none still
// decides how the next Open All arranges. False means nothing was moved.
bool arrange(int tag, int) {
    set_last_openall_format(tag);
    const std::vector<window_id> windows = registered_windows();
    const int n = static_cast<int>(windows.size());
    const std::optional<window_id> view = only_window(view_inst_);
    if (n <= 1 || !view) return false;
    // Set before the first move and left in place on return, so that rectangles stored later do
    // not take over the arranged positions.
    if (suspend_ltrb_.empty()) suspend_ltrb_.push_back({});
    const gui::screen_rect r = gui::outer_rect(*view);
    const int top_offset = regi_get_int("Menu", menu_pref::toolbar) != 0 ? toolbar_top_offset : 0;
    const int panel = hooks::shell.sequencer_panel_width();
    for (int i = 0; i < n; ++i) {
        // Cascade follows registry order, so the last registered window is raised last. The tiles
        // run backwards: with three windows, places 0, 1 and 2 go to windows 2, 1 and 0.
        const window_id w = tag == menu_tag::cascade ? windows[i] : windows[n - 1 - i];
        // A window that has gone leaves its place empty, since n is not counted again.
        if (!gui::is_window(w)) continue;
        move_text_window_client(w, arranged_window_rect(tag, i, n, r.height(), r.right, panel, top_offset));
        gui::raise_window(w);
    }
    return true;
}

void original_position() {
    set_last_openall_format(menu_tag::original_position);
    std::vector<std::uint16_t> refs;
    // Collected before the close, which removes the rows. File windows contribute 0, which
    // activate_objects skips.
    for (const text_window_row& r : wind_inst_) refs.push_back(r.ref);
    close_object_text_windows();
    // Events left over from closing are handled while storing is still held; clearing the hold
    // first would let them store arranged positions.
    gui::process_pending_events();
    suspend_ltrb_.clear();
    many_text_windows many;
    activate_objects(refs);
}

// Open All ends in the arrangement chosen last; Cascade and the tiles leave fewer than two
// windows where they are.
void arrange_as_last_chosen() {
    const int tag = last_openall_format();
    if (tag == menu_tag::original_position)
        original_position();
    else
        (void)arrange(tag, 0);
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Operations

int last_openall_format() {
    return last_openall_format_.empty() ? menu_tag::original_position
                                        : last_openall_format_[last_openall_format_.first()].tag;
}

void reset_window_menu() { last_openall_format_.clear(); }

std::span<const command_row> window_command_rows() {
    // Static, because the returned span only points at the rows and must stay valid after the
    // call.
    static constexpr command_row rows[] = {
        {menu_tag::open_all,          {plainly<open_all>}},
        {menu_tag::open_connected,    {plainly<open_connected>}},
        {menu_tag::close_all,         {plainly<close_all>}},
        {menu_tag::cascade,           {arrange},                     focus_rule::text},
        {menu_tag::horizontal_tile,   {arrange},                     focus_rule::text},
        {menu_tag::vertical_tile,     {arrange},                     focus_rule::text},
        {menu_tag::original_position, {plainly<original_position>}, focus_rule::text},
    };
    return rows;
}

void restore_object_text_window(std::uint16_t ref) {
    const auto h = wind_inst_.find_first_if([ref](const text_window_row& r) { return r.ref == ref; });
    if (h == decltype(wind_inst_)::npos) return;
    const window_id w = wind_inst_[h].win;
    // A docked window has no title bar and is left as it is.
    if (gui::is_window(w) && gui::is_captioned(w)) gui::restore_window(w);
}

gui::screen_rect arranged_window_rect(int tag, int i, int n, int view_height, int view_right, int panel_width,
                                      int top_offset) {
    if (n < 1) return {};
    if (tag == menu_tag::cascade) {
        // Dividing by n - 1 lets the last window reach the full offset, and 1 stands in for a
        // single window to avoid dividing by zero. With view_height 630, top_offset 0 and n = 4,
        // step_y is 300 / 3 = 100, so the tops are 24, 124, 224 and 324.
        const int steps = n > 1 ? n - 1 : 1;
        const double step_y = static_cast<double>((view_height - 30 - top_offset) / 2) / steps;
        const double step_x = static_cast<double>((view_right - 2 * panel_width - 20) / 2) / steps;
        const double left = i * step_x + panel_width + 5;
        const double top = i * step_y + top_offset + 24;
        const double right = left + view_right / 2;
        const double bottom = top + view_height / 2;
        // Rounding comes last, so fractions do not add up over the steps. With view_right 1040,
        // panel_width 100 and n = 4, step_x is 136.67; window 1 has left 241.67, stored as 242,
        // and right 761.67, stored as 762.
        auto round = [](double v) { return static_cast<int>(std::lround(v)); };
        return {round(left), round(top), round(right), round(bottom)};
    }
    if (tag == menu_tag::horizontal_tile) {
        // For height 600, n = 4 and top_offset 28, rows are 150 high; window 1 runs from 202 to
        // 325 and window 2 starts at 352, leaving 27 pixels between client areas.
        const int row_height = view_height / n;
        const int top = i * row_height + top_offset + 24;
        return {panel_width + 5, top, view_right, top + row_height - 27};
    }
    if (tag == menu_tag::vertical_tile) {
        // For view_right 1000, panel_width 100 and n = 3, columns are 300 wide; window 1 runs from
        // 405 to 697 and window 2 starts at 705.
        const int column_width = (view_right - panel_width) / n;
        const int left = i * column_width + panel_width + 5;
        return {left, top_offset + 24, left + column_width - 8, view_height + 24};
    }
    return {};
}

void close_object_text_windows() {
    // Gathered first, because closing changes wind_inst_ and would disturb a walk over it.
    std::vector<window_id> windows;
    for (const text_window_row& r : wind_inst_)
        if (r.ref != 0) windows.push_back(r.win);
    close_text_windows(windows);
}

void activate_objects(const std::vector<std::uint16_t>& refs) {
    for (std::uint16_t ref : refs)
        if (ref != 0) object_action_descriptor(ref);
}

bool return_to_document(const std::string& file) {
    const std::optional<current_file> current = current_file_name();
    if (current && current->full_name == file) return true;
    open_document_file(get_opened_location(file));
    const std::optional<current_file> now = current_file_name();
    // Success is judged by what is current now, compared with the location that was passed to the
    // open and not with the name as given.
    return now && now->full_name == get_opened_location(file);
}

}  // namespace mdr
