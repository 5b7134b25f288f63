// The frame window: start-up, its children, and its handler task_win_eh, whose rules run
// in a fixed order for every event; the first rule that handles an event ends it.
//
// [SECTION] Start   [SECTION] Commands   [SECTION] Margins   [SECTION] Handler
#include "frame/frame.h"
#include "web/web_responses.h"

#include <signal.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

#include "chrome/level_tabs.h"
#include "chrome/status_window.h"
#include "chrome/toolbar.h"
#include "chrome/toolbox_release.h"
#include "chrome/toolbox_window.h"
#include "compute/object_actions.h"
#include "compute/training_cards.h"
#include "controls/cursor_hints.h"
#include "controls/tooltips.h"
#include "document/derived.h"
#include "document/entities.h"
#include "document/save_document.h"
#include "document/view_commands.h"
#include "editing/create/connect_marked.h"
#include "editing/create/create_object.h"
#include "editing/create/folder_import.h"
#include "editing/create/objects_from_words.h"
#include "editing/create/text_box.h"
#include "editing/marking/hit_test.h"
#include "editing/marking/mouse_over.h"
#include "entities/cluster_layout.h"
#include "entities/clusters_dialog.h"
#include "entities/find_links_dialog.h"
#include "entities/find_objects_dialog.h"
#include "entities/link_services.h"
#include "entities/object_services.h"
#include "files/backup.h"
#include "files/encrypt_dialog.h"
#include "files/history.h"
#include "files/more_files_dialog.h"
#include "files/paths.h"
#include "files/setting_positions.h"
#include "files/workflow.h"
#include "frame/after_event.h"
#include "frame/command_table.h"
#include "frame/file_commands.h"
#include "frame/help_menu.h"
#include "frame/menu_state_rules.h"
#include "frame/popup_dispatch.h"
#include "frame/setting_positions.h"
#include "frame/single_instance.h"
#include "frame/subsystems.h"
#include "frame/uninstall.h"
#include "levels/goto_level_dialog.h"
#include "levels/sequencer_panel.h"
#include "levels/sequencing.h"
#include "levels/shift_dialog.h"
#include "levels/zoom_dialog.h"
#include "platform/gui/draw.h"
#include "platform/gui/menus.h"
#include "platform/gui/windows.h"
#include "render/background_dialog.h"
#include "render/fonts.h"
#include "render/picture_browser.h"
#include "render/transitions.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_support.h"
#include "shell/commands/menu_tags.h"
#include "shell/commands/popup_menus.h"
#include "shell/help/help.h"
#include "shell/help/help_topics.h"
#include "shell/hooks.h"
#include "shell/settings/settings.h"
#include "shell/state/change_marks.h"
#include "shell/state/state_tables.h"
#include "shell/ui/dialog_common.h"
#include "shell/ui/window_services.h"
#include "shell/util/strings.h"
#include "textwin/hyperfields.h"
#include "textwin/hypertext_window.h"
#include "textwin/rich_commands.h"
#include "textwin/rich_window.h"
#include "textwin/text_window_animation.h"
#include "textwin/window_manager.h"
#include "view/capture_picture.h"
#include "view/overview.h"
#include "view/view_keys.h"
#include "view/view_window.h"
#include "viewport/invalidation.h"
#include "viewport/level_navigation.h"
#include "viewport/palette.h"
#include "viewport/setting_positions.h"
#include "viewport/slideshow_state.h"
#include "viewport/view_layout.h"
#include "viewport/view_mapping.h"
#include "viewport/view_state.h"

namespace mdr {

// Brings up the main window and passes what happens to it on to the rest of the program.
// program_goal calls start_program, which registers the subsystems and command rules before it
// creates the window, because the create event already builds the children through on_create.
// After that task_win_eh sorts events by kind. A menu event first passes pre_dispatch, where a
// text box or focused text window may take it, and then run_command tries the rules for its tag.
// An empty result means "not handled", while 0 ends the event. drag_margin_ and menu_open_ carry
// state from one event to the next.
std::string frame_command_line;
ordered_table<drag_margin_row> drag_margin_;
ordered_table<menu_open_row> menu_open_;

namespace {

// margin_hit_test takes this off y, since the stored Overview height is counted from below the
// toolbar.
constexpr int toolbar_height = 28;

// The map is a function-local static, built on first use, so a rule can be added before this
// file's own globals are constructed. Rules under one tag keep the order they were added in.
std::map<int, std::vector<command_rule>>& command_rules_() {
    static std::map<int, std::vector<command_rule>> rules;
    return rules;
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Start

int initial_frame_state(int l, int t, int r, int b, int sw, int sh) {
    // An empty stored list is padded to four zeros by stored_frame_rect and ends up here, so a
    // first start opens maximized.
    if (l == 0 && t == 0 && r == 0 && b == 0) return frame_state_maximized;
    // The corner must lie in the upper left part of the screen and the bottom edge at least 27
    // pixels above the screen's. On 1024 x 768, (100, 50, 900, 700) is normal because 700 <= 741;
    // with a bottom of 750 the frame opens maximized.
    bool fits = l >= 0 && t >= 0 && l < 400 && t < 300 && l < r && t < b && r <= sw && b <= sh - 27;
    return fits ? frame_state_normal : frame_state_maximized;
}

// The corner is settled first, then the size, so the minimum size wins over the screen edge. On
// 1024 x 768, (2000, -20, 2100, 100) gives left 974, top 0, right 1224 and bottom 200: the frame
// reaches past the right edge but keeps 50 pixels in view.
frame_placement frame_rect_from_settings(int w1, int w2, int w3, int w4, int sw, int sh) {
    frame_placement p;
    // The inner max keeps the upper bound from falling below 0 on a tiny screen; std::clamp is
    // undefined when its bounds are reversed.
    p.left = std::clamp(w1, 0, std::max(0, sw - 50));
    p.top = std::clamp(w2, 0, std::max(0, sh - 50));
    p.right = std::max(std::min(w3, sw), p.left + 250);
    p.bottom = std::max(std::min(w4, sh), p.top + 200);
    return p;
}

namespace {
// The stored "Window" rectangle, padded to four numbers.
std::array<int, 4> stored_frame_rect() {
    std::vector<int> w = regi_get_list("Window");
    // The list is only ever lengthened here: the same "Window" entry also holds values such as the
    // dock width, and the four reads below need indexes 0 to 3 to exist.
    w.resize(std::max<std::size_t>(w.size(), 4), 0);
    return {w[0], w[1], w[2], w[3]};
}
}  // namespace

void place_frame_window(window_id frame) {
    // A maximized frame keeps its place; moving it to the stored rectangle would undo the state
    // start_program chose.
    if (gui::is_maximized(frame)) return;
    gui::process_pending_events();
    auto [w1, w2, w3, w4] = stored_frame_rect();
    frame_placement p = frame_rect_from_settings(w1, w2, w3, w4, gui::screen_width(), gui::screen_height());
    gui::move_window(frame, {p.left, p.top, p.right, p.bottom});
}

namespace {

// The normal start-up sequence; false when a step could not be completed.
bool start_frame(window_id frame) {
    start_dde_service();
    // The frame is entered before any child is created, because code that looks it up through
    // main_inst_, as run_frame_command does, finds nothing until then.
    main_inst_.clear();
    main_inst_.push_back({frame});
    create_status_window(frame);
    restore_subsystem_settings();
    suspend_repeat();
    create_toolbar_window(frame);
    resume_repeat();
    place_frame_window(frame);
    // Dragging the margin far left can store a width as small as 2 (see apply_margin_drag). Here
    // it is raised to 130 before the view is created, so a start never begins with a collapsed
    // docking area; a stored 200 stays 200.
    regi_set_int("Window", window_pref::dock_width, std::max(regi_get_int("Window", window_pref::dock_width), 130));
    create_view_window(frame);
    // Without a view the start counts as failed, and on_create then destroys the frame.
    if (!only_window(view_inst_)) return false;
    schedule_auto_backup(regi_get_int("Backup", backup_pref::interval));
    set_menu_check(menu_tag::sequencer, regi_get_int("Window", window_pref::sequencer_open) != 0 ? 1 : 0);
    mark_toolbar_changed();
    focus_view_window();
    return true;
}

// Three ways out leave no frame: uninstalling, handing the start over, and a failed start_frame.
// The last two destroy the frame here and return 0. An empty result means the children are up and
// creation goes on.
gui::result on_create(window_id frame) {
    install_main_menu(frame);
    if (frame_command_line == "/u") {
        uninstall_program(frame);
        return 0;
    }
    // When the hand-over succeeds, the frame goes before any child or service exists;
    // start_program then reports no_window and program_goal returns without an event loop.
    if (hand_over_start(frame_command_line)) {
        gui::destroy_window(frame);
        return 0;
    }
    if (start_frame(frame)) return std::nullopt;
    gui::destroy_window(frame);
    return 0;
}

}  // namespace

namespace {

// A right press on the title or menu bar: the "Whats this?" popup at the cursor, in the
// context the frame has just recorded (title bar 2, menu bar 5).
void show_frame_whats_this_popup(int, int) {
    // The two position arguments are ignored: the cursor is read afresh, relative to the frame.
    // The context comes from the first row of popup_menu_inst_, so the caller must have replaced
    // that table's contents before the call.
    const std::optional<window_id> frame = only_window(main_inst_);
    if (!frame || popup_menu_inst_.empty()) return;
    const popup_row context = popup_menu_inst_[popup_menu_inst_.first()];
    const gui::screen_point at = gui::cursor_position_in(*frame);
    show_window_popup_menu(*frame, menu_tag::whats_this_popup, at.x, at.y, context.int1, context.int2);
}

}  // namespace

window_id start_program(const std::string& command_line) {
    // A write past the file-size limit then fails with EFBIG, which the save reports and
    // survives; left to the signal, the program would end and take the unsaved work along.
    ::signal(SIGXFSZ, SIG_IGN);
    // Stored before the window is created, since on_create reads it to recognise "/u" and to hand
    // the start over.
    frame_command_line = command_line;
    register_after_event();
    // Every folder's registration, in the order of the subsystem list.
    register_subsystems(frame_command_line);
    // Together with the registrations around it, this has to be done before create_window: the
    // create event runs start_frame, which already restores settings and builds windows.
    install_command_table();
    register_popup_commands();
    register_menu_state_rules();
    register_file_command_hooks();
    auto [l, t, r, b] = stored_frame_rect();
    int state = initial_frame_state(l, t, r, b, gui::screen_width(), gui::screen_height());
    gui::window_spec desc;
    desc.kind = gui::window_kind::frame;
    desc.title = "Mindara Zizi Zadiruvez";
    // This rectangle gets the minimum size but is not fitted to the screen; place_frame_window
    // does that during start_frame. With nothing stored it is 250 x 200 at the origin, and the
    // maximized flag decides what is seen.
    desc.rect = {std::max(0, l), std::max(0, t), std::max(l + 250, r), std::max(t + 200, b)};
    desc.maximized = state == frame_state_maximized;
    desc.on_event = task_win_eh;
    window_id frame = gui::create_window(desc);
    // Start-up is no event of the toolkit's: what it marked is refreshed here.
    refresh_after_event();
    // The handle is tested again because on_create may have destroyed the window while
    // create_window was still running.
    return gui::is_window(frame) ? frame : no_window;
}

// Returns 0 at once when no frame came up, which is also the normal end of a start that was handed
// over.
int program_goal(const std::string& command_line) {
    if (start_program(command_line) == no_window) return 0;
    return gui::run_event_loop();
}

// ---------------------------------------------------------------- [SECTION] Commands

void add_command_rule(int tag, command_rule rule) { command_rules_()[tag].push_back(std::move(rule)); }

void clear_command_rules() { command_rules_().clear(); }

// Start Slideshow (pressed again it ends the show), Next Slide, Blank Screen, Close All
// (Esc), Back, Forward, Level Up and Down, Goto Level, Zoom In and Out, and the slideshow
// popup's items.
bool slideshow_allows(int tag) {
    // A tag missing from this list is swallowed by pre_dispatch during a show. The assertion below
    // pins the count, so adding or removing an entry means changing the 19 as well.
    static constexpr int allowed[] = {
        menu_tag::start_slideshow,
        menu_tag::next_slide,
        menu_tag::blank_screen,
        menu_tag::close_all,
        menu_tag::back,
        menu_tag::forward,
        menu_tag::level_up,
        menu_tag::level_down,
        menu_tag::goto_level,
        menu_tag::zoom_in,
        menu_tag::zoom_out,
        menu_tag::slideshow_next,
        menu_tag::slideshow_back,
        menu_tag::slideshow_forward,
        menu_tag::slideshow_blank_screen,
        menu_tag::slideshow_level_up,
        menu_tag::slideshow_level_down,
        menu_tag::slideshow_goto_level,
        menu_tag::exit_slideshow,
    };
    static_assert(std::size(allowed) == 19);
    return std::find(std::begin(allowed), std::end(allowed), tag) != std::end(allowed);
}

// Sends the mouse to the view until the capture is released, so the click that ends a pick arrives
// there even from outside the view. The capture is still held when this returns.
void set_view_pick_cursor(int cursor) {
    std::optional<window_id> view = only_window(view_inst_);
    if (!view) return;
    gui::set_window_cursor(*view, cursor);
    gui::capture_mouse(*view);
}

void resequence_if_no_seq(int tag) {
    if (tag == menu_tag::no_seq) compute_sequence(document_sequence_method);
}

namespace {

// The rules that run before every command; a value when one of them ends the command.
gui::result pre_dispatch(int tag) {
    // Comes first so that a command blocked by the slideshow has no side effects: it is not
    // remembered for Repeat and does not wake the tooltips.
    if (is_slideshow_running() && !slideshow_allows(tag)) return 0;
    // Opening a menu suspends the tooltips (see the initmenu event); the command picked from it
    // switches them on again.
    hooks::shell.resume_tooltips();
    // Repeat itself is not remembered, or it would replace the very command it is meant to run
    // again.
    if (tag != menu_tag::repeat) remember_command(tag);
    if (!textbox_inst_.empty()) {
        const textbox_row& box = textbox_inst_[textbox_inst_.first()];
        // Only a result of 0 means the text box took the command. An empty result lets it go on to
        // the focused text window and then to the rules; the two calls below work the same way.
        if (pass_menu_to_textbox(box.win, tag) == 0) return 0;
    }
    if (!focused_wind_.empty()) {
        const focused_window_row& f = focused_wind_[focused_wind_.first()];
        if ((f.kind == 1 || f.kind == 2 || f.kind == 3 || f.kind == 5 || f.kind == 6) &&
            pass_menu_to_hypertext_window(f.win, tag) == 0)
            return 0;
    }
    // Unlike the check above, which looks at the first row alone, this searches the whole table
    // for a rich text window.
    auto rich = focused_wind_.find_first_if([](const focused_window_row& r) { return r.kind == text_kind::rich; });
    if (rich != decltype(focused_wind_)::npos && pass_menu_to_rich_window(focused_wind_[rich].win, tag) == 0)
        return 0;
    return std::nullopt;
}

// The rules for the tag come first, in order, and one that returns false passes the command to the
// next. Only when none completes are the pause message, the popup items and the Help menu tried,
// so a rule can take precedence over any of them.
gui::result run_command(int tag, int key_state) {
    auto it = command_rules_().find(tag);
    if (it != command_rules_().end()) {
        // A copy: a command may add rules while it runs.
        std::vector<command_rule> rules = it->second;
        for (const command_rule& rule : rules)
            if (rule(key_state)) return 0;
    }
    if (tag == menu_tag::pause_message) {
        do_popup_command(menu_tag::pause_message, 0, 0, {});
        return 0;
    }
    if (run_popup_item(tag)) return 0;
    if (do_help_menu_command(tag)) return 0;
    return std::nullopt;
}

gui::result dispatch_command(int tag, int key_state) {
    // The condition tests whether r holds a value, not what the value is: a held 0 counts as true
    // and ends the command here.
    if (gui::result r = pre_dispatch(tag)) return r;
    return run_command(tag, key_state);
}

gui::result on_native(window_id frame, const gui::event& e) {
    using namespace gui::native_message;
    auto menu_open = [](int value) {
        return menu_open_.find_first_if([value](const menu_open_row& r) { return r.value == value; }) !=
               decltype(menu_open_)::npos;
    };
    switch (e.message) {
        case menu_loop_start:
            menu_open_.push_back({static_cast<int>(e.wparam)});
            return std::nullopt;
        case menu_loop_end:
            // Empties the whole table rather than removing one row, so no menu still counts as
            // open after a loop has ended, however many starts were recorded.
            menu_open_.clear();
            block_new_obj_.clear();
            block_new_obj_.push_back({});
            return std::nullopt;
        case help:
            // Help goes to the innermost thing in use: an open menu first, then a dialog, then a
            // text window, and the contents page last. A menu can be open while a dialog is up, so
            // the order matters.
            if (menu_open(0)) {
                show_help(help_topic::menu_bar);
                return 0;
            }
            if (menu_open(1)) {
                show_help(help_topic::popup_menu);
                return 0;
            }
            if (!modaldlg_inst_.empty() ||
                modelessdlg_inst_.find_first_if([](const dialog_row& d) {
                    // The sequencer panel stays open during normal work, so it does not count as a
                    // dialog; with nothing else open, help falls through to the text window or
                    // contents topic.
                    return d.dialog_id != sequencer_panel_dialog;
                }) != decltype(modelessdlg_inst_)::npos) {
                if (show_help_for_control(static_cast<long>(e.lparam))) return 0;
                return std::nullopt;
            }
            show_help(focused_wind_.empty() ? help_topic::contents : help_topic::text_window);
            return 0;
        case gui::native_message::training_card:
            if (e.wparam != 0x10) return std::nullopt;
            // A card beyond the table's range is no card at all, never a wrapped one.
            if (e.lparam >= 0 && e.lparam <= 0x7FFFFFFF) do_training_card(static_cast<std::int32_t>(e.lparam));
            return 0;
        case socket_notice:
            http_socket_event();
            return 0;
        case mouse_wheel:
            // With a text window focused the wheel is left unhandled; otherwise the event is
            // passed to the view as it is.
            if (!focused_wind_.empty()) return std::nullopt;
            if (auto view = only_window(view_inst_)) gui::send_event(*view, e);
            return 0;
        case move_size_end: {
            gui::screen_rect r = gui::outer_rect(frame);
            // Pushes a frame dropped past the left or top edge back to 0 without changing its
            // size: (-30, 10, 770, 610) becomes (0, 10, 800, 610). A frame whose left edge is at
            // -100 or beyond is left where it is.
            if (r.left > -100 && (r.left < 0 || r.top < 0))
                gui::move_window(frame, {std::max(r.left, 0), std::max(r.top, 0), std::max(r.left, 0) + r.width(),
                                         std::max(r.top, 0) + r.height()});
            return 0;
        }
        case nc_right_button:
            if (e.wparam != 2 && e.wparam != 5) return std::nullopt;
            // The table is emptied first so that the new row is the first one, which is the row
            // show_frame_whats_this_popup reads.
            popup_menu_inst_.clear();
            popup_menu_inst_.push_back({menu_tag::whats_this_popup, 0, static_cast<std::int32_t>(e.wparam), {}});
            show_frame_whats_this_popup(e.x, e.y);
            return 0;
        default:
            return std::nullopt;
    }
}

}  // namespace

void run_frame_command(int tag, int key_state) {
    if (only_window(main_inst_)) (void)dispatch_command(tag, key_state);
}

namespace {

// The answer to the commands given outside the main menu: now, as a pick runs; later, as a
// pick waiting in the frame's queue.
}  // namespace

// ---------------------------------------------------------------- [SECTION] Margins

std::optional<int> margin_hit_test(int x, int y) {
    // With a dock width of 130 and an Overview height of 200, x from 126 to 134 gives 1, and y
    // from 224 to 232 gives 2 when x is below 126. Near the corner the vertical margin wins
    // because it is tested first.
    int w5 = regi_get_int("Window", window_pref::dock_width);
    int w6 = regi_get_int("Window", window_pref::overview_height);
    if (std::abs(x - w5) < 5) return 1;
    if (std::abs((y - toolbar_height) - w6) < 5 && x < w5) return 2;
    return std::nullopt;
}

// Stores the dropped position; the caller lays the windows out again afterwards, as on_mouse does.
void apply_margin_drag(int mode, int value) {
    if (mode == 1) {
        auto panel = modelessdlg_inst_.find_first_if(
            [](const dialog_row& d) { return d.dialog_id == sequencer_panel_dialog; });
        // Dropping the margin left of 30 closes the sequencer panel and leaves a strip of 2
        // pixels, still wide enough for margin_hit_test to find. With no panel open the value is
        // stored as it is, 20 as 20.
        if (value < 30 && panel != decltype(modelessdlg_inst_)::npos) {
            regi_set_int("Window", window_pref::dock_width, 2);
            gui::destroy_window(modelessdlg_inst_[panel].win);
        } else {
            regi_set_int("Window", window_pref::dock_width, value);
        }
        return;
    }
    // The drop position is counted from the frame's top, the stored height from below the toolbar:
    // 227 is stored as 200, while 60 would give 33 and is raised to 50.
    regi_set_int("Window", window_pref::overview_height, std::max(value - 27, 50));
    mark_view_changed();
}

namespace {

// One inverting line on a window: drawing it again at the same place erases it.
void invert_line(window_id w, gui::point a, gui::point b) {
    gui::draw_context dc = gui::draw_context::for_window(w);
    gui::pen p;
    p.style = gui::pen_style::dot;
    p.width = 1;
    p.col = gui::rgb(192, 192, 192);
    dc.set_pen(p);
    // XOR with the same colour twice restores the pixel: white 255 becomes 63 with 192, and 63
    // becomes 255 again. This needs no saved background, but each line must be drawn exactly
    // twice.
    dc.set_draw_mode(gui::draw_mode::xor_pen);
    dc.line(a, b);
    dc.set_draw_mode(gui::draw_mode::copy);
    dc.flush();
}

// The margin line along the view's side. Child windows cover the frame here, so the part
// of the line over the view is drawn on the view itself, in its own pixels.
void draw_margin_line(window_id frame, int mode, int at) {
    // The position is in the frame's pixels, and the view's rectangle is subtracted for the part
    // drawn on the view. For a view at (130, 28, 930, 628) and mode 1 at 300, the frame's line
    // runs from y 28 to 628 and the view's lies at x 170 from 0 to 600. Erasing works only while
    // the view stays where it was when the line was drawn.
    std::optional<window_id> view = only_window(view_inst_);
    gui::screen_rect r = view ? gui::outer_rect(*view) : gui::client_rect(frame);
    if (mode == 1)
        invert_line(frame, {at, r.top}, {at, r.bottom});
    else
        invert_line(frame, {r.left, at}, {r.right, at});
    if (!view) return;
    if (mode == 1 && at >= r.left && at < r.right)
        invert_line(*view, {at - r.left, 0}, {at - r.left, r.height()});
    if (mode == 2 && at >= r.top && at < r.bottom)
        invert_line(*view, {0, at - r.top}, {r.width(), at - r.top});
}

// A margin drag spans three kinds of event: the press records a row and draws the line, moves
// shift it, and the release erases it and applies the result. The row in drag_margin_ is what
// marks a drag as running.
gui::result on_mouse(window_id frame, const gui::event& e) {
    if (e.kind == gui::event_kind::mousedown && e.button == 0) {
        if (auto mode = margin_hit_test(e.x, e.y)) {
            gui::set_window_cursor(frame, *mode == 1 ? gui::size_we_cursor : gui::size_ns_cursor);
            // Captured so that moves and the release still arrive here when the mouse is over a
            // child window or outside the frame.
            gui::capture_mouse(frame);
            drag_margin_.clear();
            drag_margin_.push_back({*mode, *mode == 1 ? e.x : e.y});
            draw_margin_line(frame, *mode, *mode == 1 ? e.x : e.y);
            return 0;
        }
    }
    if (e.kind == gui::event_kind::mousedown && e.button == 1 &&
        menu_open_.find_first_if([](const menu_open_row& r) { return r.value == 0; }) != decltype(menu_open_)::npos) {
        show_help(help_topic::menu_bar);
        return 0;
    }
    if (e.kind == gui::event_kind::mousemove) {
        if (!drag_margin_.empty()) {
            auto h = drag_margin_.first();
            // A copy, because the old position is still needed to erase the line after the row has
            // been replaced.
            drag_margin_row old = drag_margin_[h];
            int now = old.mode == 1 ? e.x : e.y;
            drag_margin_.replace(h, {old.mode, now});
            // Old line first, then the new one. If the position has not changed, the pair erases
            // and redraws the same line, so it stays visible.
            draw_margin_line(frame, old.mode, old.position);
            draw_margin_line(frame, old.mode, now);
            return 0;
        }
        if (auto mode = margin_hit_test(e.x, e.y)) {
            gui::set_window_cursor(frame, *mode == 1 ? gui::size_we_cursor : gui::size_ns_cursor);
            return 0;
        }
    }
    if (e.kind == gui::event_kind::mouseup && !drag_margin_.empty()) {
        drag_margin_row drag = drag_margin_[drag_margin_.first()];
        drag_margin_.clear();
        // Has to happen before the layout calls below: once the view has moved, the second drawing
        // would miss the first and leave a stray line.
        draw_margin_line(frame, drag.mode, drag.position);  // erase the last line
        gui::set_window_cursor(frame, gui::arrow_cursor);
        gui::release_mouse();
        // The release point counts, not the last recorded move, in case the mouse went on between
        // the two.
        apply_margin_drag(drag.mode, drag.mode == 2 ? e.y : e.x);
        layout_view_window();
        place_overview_window();
        place_sequencer_panel();
        return 0;
    }
    return std::nullopt;
}

// An empty result lets the close go ahead; 0 keeps the program open. The order matters: text
// windows hand over their text, then the save question is asked, and settings are stored only once
// Cancel is ruled out.
gui::result on_close_request(window_id frame) {
    auto_backup_if_due();
    // The text windows close first, as Esc closes them: an Object's text reaches the
    // document before the save question, and a text file asks about its own changes. One
    // kept open (its question cancelled, or its save failed) keeps the program open.
    if (has_open_text_windows()) {
        close_all_text_windows();
        if (has_open_text_windows()) return 0;
    }
    int answer = ask_save_changes();
    if (answer == 3) return 0;  // Cancel keeps the program open
    save_subsystem_settings(frame);
    gui::process_pending_events();
    quit_help();
    // Yes has normally saved already; Save runs again only for changes still unsaved.
    if (answer == 1 && needs_save()) {
        gui::event save;
        save.kind = gui::event_kind::menu;
        save.tag = menu_tag::save;
        // Sent as an ordinary menu event, so Save goes through dispatch_command like a pick from
        // the menu. Its outcome is read from needs_save below, not from the event's result.
        gui::send_event(frame, save);
        // The changes stay when the save did not happen (failed or cancelled): the frame
        // stays open, so nothing is lost.
        if (needs_save()) return 0;
    }
    return std::nullopt;
}

gui::result on_destroy() {
    stop_dde_service();
    // The ids are copied out before the windows are destroyed and the tables emptied. If the
    // toolbar or the view is missing, as after a start that was handed over, nothing is destroyed
    // here and the event counts as not handled.
    std::optional<window_id> toolbar = only_window(tbar_inst_);
    std::optional<window_id> view = only_window(view_inst_);
    if (!toolbar || !view) return std::nullopt;
    gui::destroy_window(*toolbar);
    gui::destroy_window(*view);
    tbar_inst_.clear();
    view_inst_.clear();
    return 0;
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Handler

gui::result task_win_eh(window_id frame, const gui::event& e) {
    using gui::event_kind;
    switch (e.kind) {
        case event_kind::create:
            return on_create(frame);
        case event_kind::update: {
            gui::draw_context dc = gui::draw_context::for_window(frame);
            dc.fill_rect(e.left, e.top, e.right, e.bottom, gui::black);
            return 0;
        }
        case event_kind::move:
            // A move can arrive during start-up before the view exists, and the panel is left
            // alone until it does.
            if (only_window(view_inst_)) place_sequencer_panel();
            return std::nullopt;
        case event_kind::mousedown:
        case event_kind::mousemove:
        case event_kind::mouseup:
            return on_mouse(frame, e);
        case event_kind::menu:
            return dispatch_command(e.tag, e.key_state);
        case event_kind::native:
            return on_native(frame, e);
        case event_kind::getfocus: {
            hooks::shell.resume_tooltips();
            // When the frame gets the focus back, it passes it to the text window that had it. The
            // row in focused_wind_ may name a window that is already closed, so it is checked
            // against wind_inst_ first.
            if (!focused_wind_.empty()) {
                window_id w = focused_wind_[focused_wind_.first()].win;
                if (wind_inst_.find_first_if([w](const text_window_row& r) { return r.win == w; }) !=
                    decltype(wind_inst_)::npos) {
                    set_focus_quietly(w);
                    return 0;
                }
            }
            return std::nullopt;
        }
        case event_kind::character:
            if (auto view = only_window(view_inst_)) gui::send_event(*view, e);
            return 0;
        case event_kind::keydown:
            // Alt combinations stay with the toolkit; other keys move the focus to the view and
            // are passed on to it.
            if (e.key_state == gui::alt_key) return std::nullopt;
            focus_view_window();
            if (auto view = only_window(view_inst_)) gui::send_event(*view, e);
            return 0;
        case event_kind::keyup:
            // Enter stands in for a mouse click while an object is waiting to be placed; at other
            // times its release is left unhandled.
            if (e.key == 13 && !create_obj_later_.empty()) {
                simulate_mouse_click(1);
                return 0;
            }
            return std::nullopt;
        case event_kind::size:
            // The same order as after a margin drag, with the toolbar and the status bar added,
            // since their extent follows the frame's size.
            layout_view_window();
            place_overview_window();
            place_sequencer_panel();
            place_toolbar_window();
            layout_status_bar(0);
            focus_view_window();
            return 0;
        case event_kind::timer:
            handle_tooltip_timer(e.timer_id, clear_mouse_over);
            return 0;
        case event_kind::initmenu:
            auto_backup_if_due();
            // With a text window focused, that window is told about the opening menu and
            // update_menu_states is skipped. The tooltips are suspended on both paths, and the
            // next command let through or focus change resumes them.
            if (!focused_wind_.empty()) {
                close_tooltip();
                suspend_tooltips();
                gui::event user;
                user.kind = event_kind::user;
                user.message = 4;
                gui::send_event(focused_wind_[focused_wind_.first()].win, user);
                return 0;
            }
            close_tooltip();
            suspend_tooltips();
            // During a slideshow the menu states are not refreshed; pre_dispatch filters the
            // commands by tag instead.
            if (is_slideshow_running()) return std::nullopt;
            update_menu_states();
            return 0;
        case event_kind::closerequest:
            if (gui::result r = on_close_request(frame)) return r;
            return std::nullopt;
        case event_kind::destroy:
            return on_destroy();
        default:
            return std::nullopt;
    }
}

}  // namespace mdr
