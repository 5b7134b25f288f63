// What the frame window asks of the subsystems that own its children and its commands.
// Each owner registers its routine at start-up; until then a stand-in answers: the status
// window, toolbar and view are plain windows of their proper place and size, and the
// other routines do nothing or answer "no".
#pragma once

#include <functional>
#include <string>

#include "platform/gui/window_id.h"

namespace mdr::frame {

// ---------------------------------------------------------------- [SECTION] Child windows

// Each creates its window under the frame and records it in its state table.
extern std::function<void(window_id frame)> create_status_window;
extern std::function<void(window_id frame)> create_toolbar_window;
extern std::function<void(window_id frame)> create_view_window;

// Fit the children into the frame after a size, move or margin drag.
extern std::function<void()> layout_view_window;
extern std::function<void()> place_toolbar_window;
extern std::function<void(int flag)> layout_status_bar;
extern std::function<void()> place_sequencer_panel;
extern std::function<void()> place_overview_window;

// ---------------------------------------------------------------- [SECTION] Commands and state

extern std::function<bool()> is_slideshow_running;
extern std::function<void()> resume_tooltips;
extern std::function<void()> suspend_tooltips;
extern std::function<void(int timer_id)> handle_tooltip_timer;

// A text box or focused text window is offered the command first: 0 = it took it.
extern std::function<int(window_id w, int tag)> pass_menu_to_textbox;
extern std::function<int(window_id w, int tag)> pass_menu_to_hypertext_window;
extern std::function<int(window_id w, int tag)> pass_menu_to_rich_window;

// Catch-all command owners, tried in this order after the per-tag commands.
extern std::function<bool(int tag)> do_window_menu_command;
extern std::function<bool(int tag)> run_popup_item;
extern std::function<bool(int tag)> do_help_menu_command;

extern std::function<void(int topic)> show_help;
extern std::function<bool(long control)> show_help_for_control;
extern std::function<void(long card)> do_training_card;
extern std::function<void()> http_socket_event;
extern std::function<void(int x, int y)> show_whats_this_popup;

// ---------------------------------------------------------------- [SECTION] Document workflow

extern std::function<void(int frequency_index)> schedule_auto_backup;
// 1 Yes, 2 No, 3 Cancel; no question (answer 2) when nothing needs saving.
extern std::function<int()> ask_save_changes;
// True while the document has changes that a save would keep.
extern std::function<bool()> needs_save;
extern std::function<void()> quit_help;

// ---------------------------------------------------------------- [SECTION] Start-up and menus

extern std::function<void()> start_dde_service;
extern std::function<void()> stop_dde_service;
// Hands a command-line switch to a running instance; false when none answers.
extern std::function<bool(const std::string& command_switch)> hand_over_to_running_instance;
extern std::function<bool(const std::string& command_switch)> is_command_line_switch;
extern std::function<void(window_id frame)> uninstall_program;
extern std::function<void()> update_menu_states;

// Puts every service back to its stand-in.
void reset_services();

}  // namespace mdr::frame
