// Stand-ins for the frame's services until their owners register them.
#include "shell/frame_services.h"

#include "platform/gui/windows.h"
#include "shell/settings.h"
#include "shell/state_tables.h"

namespace mdr::frame {

namespace {

constexpr int toolbar_height = 28;
constexpr int status_height = 22;

// The frame's client area split as the frame lays it out: the toolbar on top, the status
// window at the bottom, the left docking area ("Window" #5 wide) and the view.
gui::screen_rect frame_client() {
    std::optional<window_id> f = only_window(main_inst_);
    return f ? gui::client_rect(*f) : gui::screen_rect{};
}

window_id stand_in(window_id frame, const gui::screen_rect& r) {
    return gui::create_window({gui::window_kind::child, frame, "", r, false, true, {}});
}

gui::screen_rect view_rect() {
    gui::screen_rect c = frame_client();
    int dock = std::max(0, regi_get_int("Window", 5));
    return {std::min(dock, c.right), toolbar_height, c.right, std::max(toolbar_height, c.bottom - status_height)};
}

void make_status(window_id frame) {
    gui::screen_rect c = gui::client_rect(frame);
    status_inst_.push_back({stand_in(frame, {0, c.bottom - status_height, c.right, c.bottom})});
}
void make_toolbar(window_id frame) {
    gui::screen_rect c = gui::client_rect(frame);
    tbar_inst_.push_back({stand_in(frame, {0, 0, c.right, toolbar_height})});
}
void make_view(window_id frame) { view_inst_.push_back({stand_in(frame, view_rect())}); }

void fit_view() {
    if (auto v = only_window(view_inst_)) gui::move_window(*v, view_rect());
}
void fit_toolbar() {
    if (auto t = only_window(tbar_inst_)) gui::move_window(*t, {0, 0, frame_client().right, toolbar_height});
}
void fit_status(int) {
    gui::screen_rect c = frame_client();
    if (auto s = only_window(status_inst_)) gui::move_window(*s, {0, c.bottom - status_height, c.right, c.bottom});
}

void nothing() {}
void ignore_int(int) {}
void ignore_long(long) {}
void ignore_xy(int, int) {}
bool no() { return false; }
bool not_taken(int) { return false; }
bool no_control_help(long) { return false; }
int pass_on(window_id, int) { return 1; }
int nothing_to_save() { return 2; }
bool no_text(const std::string&) { return false; }
void destroy_frame(window_id frame) { gui::destroy_window(frame); }

}  // namespace

std::function<void(window_id)> create_status_window;
std::function<void(window_id)> create_toolbar_window;
std::function<void(window_id)> create_view_window;
std::function<void()> layout_view_window;
std::function<void()> place_toolbar_window;
std::function<void(int)> layout_status_bar;
std::function<void()> place_sequencer_panel;
std::function<void()> place_overview_window;
std::function<bool()> is_slideshow_running;
std::function<void()> resume_tooltips;
std::function<void()> suspend_tooltips;
std::function<void(int)> handle_tooltip_timer;
std::function<int(window_id, int)> pass_menu_to_textbox;
std::function<int(window_id, int)> pass_menu_to_hypertext_window;
std::function<int(window_id, int)> pass_menu_to_rich_window;
std::function<bool(int)> do_window_menu_command;
std::function<bool(int)> run_popup_item;
std::function<bool(int)> do_help_menu_command;
std::function<void(int)> show_help;
std::function<bool(long)> show_help_for_control;
std::function<void(long)> do_training_card;
std::function<void()> http_socket_event;
std::function<void(int, int)> show_whats_this_popup;
std::function<void(int)> schedule_auto_backup;
std::function<int()> ask_save_changes;
std::function<bool()> needs_save;
std::function<void()> quit_help;
std::function<void()> start_dde_service;
std::function<void()> stop_dde_service;
std::function<bool(const std::string&)> hand_over_to_running_instance;
std::function<bool(const std::string&)> is_command_line_switch;
std::function<void(window_id)> uninstall_program;
std::function<void()> update_menu_states;

void reset_services() {
    create_status_window = make_status;
    create_toolbar_window = make_toolbar;
    create_view_window = make_view;
    layout_view_window = fit_view;
    place_toolbar_window = fit_toolbar;
    layout_status_bar = fit_status;
    place_sequencer_panel = nothing;
    place_overview_window = nothing;
    is_slideshow_running = no;
    resume_tooltips = nothing;
    suspend_tooltips = nothing;
    handle_tooltip_timer = ignore_int;
    pass_menu_to_textbox = pass_on;
    pass_menu_to_hypertext_window = pass_on;
    pass_menu_to_rich_window = pass_on;
    do_window_menu_command = not_taken;
    run_popup_item = not_taken;
    do_help_menu_command = not_taken;
    show_help = ignore_int;
    show_help_for_control = no_control_help;
    do_training_card = ignore_long;
    http_socket_event = nothing;
    show_whats_this_popup = ignore_xy;
    schedule_auto_backup = ignore_int;
    ask_save_changes = nothing_to_save;
    needs_save = no;
    quit_help = nothing;
    start_dde_service = nothing;
    stop_dde_service = nothing;
    hand_over_to_running_instance = no_text;
    is_command_line_switch = no_text;
    uninstall_program = destroy_frame;
    update_menu_states = nothing;
}

namespace {
const bool services_set = (reset_services(), true);
}

}  // namespace mdr::frame
