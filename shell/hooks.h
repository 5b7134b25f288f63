// Routines of higher subsystems that the base calls, and the services the frame asks of
// subsystems not built yet. Each owner registers its routine at start-up; until then the
// member's default answers, and `hooks::shell = {}` puts every default back.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/window_id.h"
#include "shell/frame_services.h"
#include "shell/menu_support.h"
#include "shell/rect.h"
#include "shell/settings.h"

namespace mdr::hooks {

struct shell_hooks;
extern shell_hooks shell;  // the one instance, defined in shell/hooks.cpp

// The method compute_sequence takes for "the document's own method".
constexpr int document_sequence_method = 999;

// Defaults that more than one member shares.
void terminal_box(const std::string& text, const std::string& title);
std::optional<menu_items> main_menu_resource(int menu_id);

struct shell_hooks {
    // ------------------------------------------------------------ [SECTION] Zoom and panels

    // Document units per screen pixel at the current zoom (1300 / zoom percentage). Answered
    // by the view state; until then the value at 100 %.
    std::function<int()> units_per_pixel = [] { return 1300 / 100; };
    // Width of the Sequencer panel in pixels while it is open. Until the Sequencer is built: 0.
    std::function<int()> sequencer_panel_width = [] { return 0; };

    // ------------------------------------------------------------ [SECTION] Document file state

    // Marks the open document changed. Answered by the workflow; until then nothing.
    std::function<void()> set_modified_flag = [] {};
    // The same, also refreshing the toolbar's save state. Answered by the workflow; until
    // then set_modified_flag.
    std::function<void()> mark_document_modified = [] { shell.set_modified_flag(); };
    // True while the document file is locked (Edit > Lock). Answered by the workflow; until then false.
    std::function<bool()> is_file_locked = [] { return false; };

    // ------------------------------------------------------------ [SECTION] Levels

    // True when the level is locked. Answered by the level services; until then bit L of
    // parameter 390 for levels 0..31.
    std::function<bool(int level)> level_is_locked = [](int level) {
        return level >= 0 && level <= 31 && ((static_cast<std::uint32_t>(get_para(para::locked_levels)) >> level) & 1u);
    };
    // True when the level or the file is locked; with warn set the user has been told.
    // Answered by the level services; until then the two tests above and the lock message.
    std::function<bool(int level, bool warn)> check_level_lock = [](int level, bool warn) {
        bool locked = shell.level_is_locked(level) || shell.is_file_locked();
        if (locked && warn) show_locked_message(1);
        return locked;
    };

    // ------------------------------------------------------------ [SECTION] Messages and view

    // An error box with a stop icon. Answered by the error reporter; until then the text goes
    // to the terminal, there being no window to show it in.
    std::function<void(const std::string& text, const std::string& title)> error_box = terminal_box;
    // An information box. Answered by the error reporter; until then the terminal.
    std::function<void(const std::string& text, const std::string& title)> information_box = terminal_box;
    // Repaints the marked entities. Answered by the view's invalidation; until then nothing.
    std::function<void()> invalidate_marked = [] {};
    // Repaints a rectangle of document units. Answered by the view's invalidation; until then nothing.
    std::function<void(const rect& r)> invalidate_rect = [](const rect&) {};
    // Repaints the whole view. Answered by the view's invalidation; until then nothing.
    std::function<void()> redraw_view = [] {};
    // Refreshes the status window's level item. Answered by the status window; until then nothing.
    std::function<void()> refresh_level_status = [] {};
    // Closes the tooltip shown. Until the tooltips are built: nothing.
    std::function<void()> close_tooltip = [] {};
    // Shows a hint in the status window. Answered by the status window; until then nothing.
    std::function<void(const std::string& text)> show_status_text = [](const std::string&) {};
    // Takes the periodic backup when it is due. Answered by the workflow; until then nothing.
    std::function<void()> auto_backup_if_due = [] {};

    // ------------------------------------------------------------ [SECTION] Undo, texts, layout

    // Starts an undoable command of a kind (snapshots the marked entities). Until the undo
    // queue is built: nothing.
    std::function<void(int kind)> edit_command = [](int) {};
    // Ends it, recording a step under name. Until the undo queue is built: nothing.
    std::function<void(const std::string& name)> record_undo_entry = [](const std::string&) {};
    // The newest undo (redo false) or redo step's name. Until the undo queue is built: none.
    std::function<std::optional<std::string>(bool redo)> newest_undo_step_name = [](bool) {
        return std::optional<std::string>{};
    };
    // Value of a formula text ("=..."). Until the calculator is built: none.
    std::function<std::optional<double>(const std::string& formula, std::uint16_t ref)> evaluate_object_text =
        [](const std::string&, std::uint16_t) { return std::optional<double>{}; };
    // Plain text of an Object's rich-text contents. Until rich text is built: the contents.
    std::function<std::string(std::uint16_t ref)> get_rich_object_text = [](std::uint16_t ref) {
        return get_object_contents(ref).value_or("");
    };
    // Plain text of hypertext contents. Registered by the hyperfields (register_hyperfields);
    // until then the contents unchanged.
    std::function<std::string(const std::string& contents)> hypertext_to_plain_text = [](const std::string& text) {
        return text;
    };
    // Turns the words of text (and the long or empty lines it takes in) into an Object
    // linked from parent; the lines not used, or none when an Object could not be made.
    // Answered by editing/objects_from_words; default: none.
    std::function<std::optional<std::vector<std::string>>(std::uint16_t parent, const std::string& text,
                                                          const std::vector<std::string>& lines, int index)>
        create_objects_from_words = [](std::uint16_t, const std::string&, const std::vector<std::string>&, int) {
            return std::optional<std::vector<std::string>>{};
        };
    // Lays out the Objects linked from root by a cluster code; moved is the Object whose move
    // asked for it (0 none). Registered by the cluster layouts (editing/cluster_layout);
    // nothing until then.
    std::function<void(std::uint16_t root, int code, std::uint16_t moved)> layout_cluster_tree =
        [](std::uint16_t, int, std::uint16_t) {};
    // Sets the action of new Objects in the stored Object defaults. Answered by
    // editing/objects_from_words; default: nothing.
    std::function<void(std::int32_t action)> set_default_object_action = [](std::int32_t) {};
    // The user's text window type (0 hypertext, 1 rich text). Until text windows are built:
    // the setting "Text" position 1.
    std::function<int()> default_text_window_type = [] { return regi_get_int("Text", 1); };
    // The document's text-window font (slot 3). Until text windows are built: none.
    std::function<std::optional<gui::font_spec>()> text_window_font = [] { return std::optional<gui::font_spec>{}; };
    // Computes the sequence again by a method (document_sequence_method: the document's
    // own, parameter 217) and refreshes the Sequencer. Registered by the sequencing
    // (register_sequencing); until then nothing.
    std::function<void(int method)> compute_sequence = [](int) {};

    // ------------------------------------------------------------ [SECTION] Windows, clipboard, palette

    // Processes the window events waiting. Until registered: nothing.
    std::function<void()> process_pending_events = [] {};
    // Gives a window the focus without focus events. Answered by the frame; until then nothing.
    std::function<void(std::uint32_t window)> set_focus_quietly = [](std::uint32_t) {};
    // The level the view shows. Answered by the view state; until then 1, a new view's level.
    std::function<int()> current_view_level = [] { return 1; };
    // Puts an Object's rich-text contents on the clipboard. Until rich text is built: nothing.
    std::function<void(std::uint16_t ref)> copy_object_rich_text = [](std::uint16_t) {};
    // Puts a plain text on the clipboard. Until the clipboard is built: nothing.
    std::function<void(const std::string& text)> put_clipboard_text = [](const std::string&) {};
    // RGB value of the palette's current colour. Answered by the palette; until then 0.
    std::function<std::int32_t()> get_current_color = [] { return std::int32_t{0}; };
    // A press and release of button (1 left, 2 right) at the cursor. Until the mouse
    // simulation is built: nothing.
    std::function<void(int button)> click_mouse = [](int) {};
    // Runs a popup item again in its context (Repeat). Answered by the frame's popup dispatch;
    // until then nothing.
    std::function<void(int tag, int int1, int int2, const std::vector<std::string>& texts)> do_popup_command =
        [](int, int, int, const std::vector<std::string>&) {};
    // The description of a menu resource, none for an unknown id. Answered by the frame's
    // popup dispatch, which knows every built-in popup; until then the main menu alone.
    std::function<std::optional<menu_items>(int menu_id)> load_menu_resource = main_menu_resource;
    // The time now; tests set it. Default: the system clock.
    std::function<std::chrono::system_clock::time_point()> current_time = [] {
        return std::chrono::system_clock::now();
    };

    // ------------------------------------------------------------ [SECTION] Sound

    // Plays a system sound. Until sound is built: nothing.
    std::function<void(int kind)> play_system_sound = [](int) {};
    // Plays a short wave file; false when it cannot. Until sound is built: true.
    std::function<bool(const std::string& path)> play_wave_file = [](const std::string&) { return true; };
    // Plays an audio file (a local name, never a URL or a command); the error text when it
    // cannot. Until sound is built: none.
    std::function<std::optional<std::string>(const std::string& path)> play_media_file = [](const std::string&) {
        return std::optional<std::string>{};
    };

    // ------------------------------------------------------------ [SECTION] Frame: child windows

    // Each creates its window under the frame and records it: the status window and the
    // toolbar answer; until then none is made.
    std::function<void(window_id frame)> create_status_window = [](window_id) {};
    std::function<void(window_id frame)> create_toolbar_window = [](window_id) {};
    // Fit the children into the frame after a size, an open or a margin drag; the status
    // window's flag 1 after an open. Answered by the toolbar and the status window; until
    // then nothing.
    std::function<void()> place_toolbar_window = [] {};
    std::function<void(int flag)> layout_status_bar = [](int) {};
    std::function<void()> place_sequencer_panel = [] {};
    std::function<void()> place_overview_window = [] {};

    // ------------------------------------------------------------ [SECTION] Frame: commands and state

    // True during a slideshow. Until the slideshow is built: false.
    std::function<bool()> is_slideshow_running = [] { return false; };
    // Drops the pending download; false when none was pending. Until the web transfers are
    // built: none is.
    std::function<bool()> stop_download = [] { return false; };
    // The tooltips. Until they are built: nothing.
    std::function<void()> resume_tooltips = [] {};
    std::function<void()> suspend_tooltips = [] {};
    std::function<void(int timer_id)> handle_tooltip_timer = [](int) {};
    // A text box or focused text window is offered a command first: 0 = it took it. Answered
    // by the text box and the text windows; until registered: 1, passed on.
    std::function<int(window_id w, int tag)> pass_menu_to_textbox = [](window_id, int) { return 1; };
    std::function<int(window_id w, int tag)> pass_menu_to_hypertext_window = [](window_id, int) { return 1; };
    std::function<int(window_id w, int tag)> pass_menu_to_rich_window = [](window_id, int) { return 1; };
    // Catch-all command owners, tried in this order after the per-tag commands (the popup
    // items between them). Until the Window menu and help are built: not taken.
    std::function<bool(int tag)> do_window_menu_command = [](int) { return false; };
    std::function<bool(int tag)> do_help_menu_command = [](int) { return false; };
    // Help, training cards, the HTTP socket, What's This. Until they are built: nothing.
    std::function<void(int topic)> show_help = [](int) {};
    std::function<bool(long control)> show_help_for_control = [](long) { return false; };
    std::function<void(long card)> do_training_card = [](long) {};
    std::function<void()> http_socket_event = [] {};
    std::function<void(int x, int y)> show_whats_this_popup = [](int, int) {};
    std::function<void()> quit_help = [] {};

    // ------------------------------------------------------------ [SECTION] Frame: start-up and menus

    // The single-instance channel. Until DDE is built: nothing, and no instance answers.
    std::function<void()> start_dde_service = [] {};
    std::function<void()> stop_dde_service = [] {};
    std::function<bool(const std::string& command_switch)> hand_over_to_running_instance = [](const std::string&) {
        return false;
    };
    std::function<bool(const std::string& command_switch)> is_command_line_switch = [](const std::string&) {
        return false;
    };
    // Uninstalls the program. Stand-in until the uninstaller is built: closes the frame.
    std::function<void(window_id frame)> uninstall_program = stand_in::uninstall_program;
    // Enables and checks the menu items. Until the menu state rules are built: nothing.
    std::function<void()> update_menu_states = [] {};

    // ------------------------------------------------------------ [SECTION] Window state after an open

    // Sets the View menu's checks from the document. Until the menu state rules are built: nothing.
    std::function<void()> sync_view_menu_checks = [] {};
    // Sets a status window item. Answered by the status window; until then nothing.
    std::function<void(int item, int value)> set_status_item = [](int, int) {};
    // Presses a toolbox button of a group, and repaints the toolbox. Until the toolbox is
    // built: nothing.
    std::function<void(int group, std::int32_t value)> set_current_tool = [](int, std::int32_t) {};
    std::function<void()> invalidate_toolbox = [] {};
    // Plays the document's opening sound ("" none); audio files only, never a command text.
    // Until sound is built: nothing.
    std::function<void(const std::string& sound)> play_open_sound = [](const std::string&) {};
    // With setting on, opens the Overview for a stored zoom of 50 or less and closes it
    // above 50. Until the Overview is built: nothing.
    std::function<void(int setting, std::int32_t zoom)> auto_open_overview = [](int, std::int32_t) {};
    // Recomputes the Sequencer for a new document. Until the Sequencer is built: nothing.
    std::function<void()> refresh_sequencer_on_load = [] {};
};

}  // namespace mdr::hooks
