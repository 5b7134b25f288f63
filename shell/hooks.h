// Routines of higher subsystems that the base calls. Each owner registers its routine at
// start-up (the comment names it); the member's default answers before that, and
// `hooks::shell = {}` puts every default back.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/entities.h"
#include "document/level_masks.h"
#include "platform/gui/window_id.h"
#include "shell/commands/menu_support.h"
#include "shell/util/rect.h"

namespace mdr::hooks {

struct shell_hooks;
extern shell_hooks shell;  // the one instance, defined in shell/hooks.cpp

// The main menu alone: load_menu_resource's default, which the frame's answer falls back on.
std::optional<menu_items> main_menu_resource(int menu_id);

struct shell_hooks {
    // ------------------------------------------------------------ [SECTION] Zoom and panels

    // Document units per screen pixel at the current zoom (1300 / zoom percentage).
    // Registered by the view state (viewport/view_state); default: the value at 100 %.
    std::function<int()> units_per_pixel = [] { return 1300 / 100; };
    // Width of the Sequencer panel in pixels while it is open. Until the Sequencer is built: 0.
    std::function<int()> sequencer_panel_width = [] { return 0; };

    // ------------------------------------------------------------ [SECTION] Document file state

    // True while the document file is locked (Edit > Lock). Registered by the workflow; default: false.
    std::function<bool()> is_file_locked = [] { return false; };

    // ------------------------------------------------------------ [SECTION] Levels

    // True when the level or the file is locked; with warn set the user has been told.
    // Registered by the level services; default: the level's lock, the file's and the lock message.
    std::function<bool(int level, bool warn)> check_level_lock = [](int level, bool warn) {
        bool locked = level_is_locked(level) || shell.is_file_locked();
        if (locked && warn) show_locked_message(1);
        return locked;
    };

    // ------------------------------------------------------------ [SECTION] Messages and view

    // Refreshes the status window's level item. Registered by the status window (chrome/status_window).
    std::function<void()> refresh_level_status = [] {};
    // Closes the tooltip shown. Registered by the tooltips (controls/tooltips).
    std::function<void()> close_tooltip = [] {};
    // Shows a hint in the status window. Registered by the status window.
    std::function<void(const std::string& text)> show_status_text = [](const std::string&) {};
    // Takes the periodic backup when it is due. Registered by the workflow (files/workflow).
    std::function<void()> auto_backup_if_due = [] {};

    // ------------------------------------------------------------ [SECTION] Undo, texts, layout

    // Value of a formula text ("=...") of an Object. Registered by the formula evaluator
    // (compute/formula_eval); default: none.
    std::function<std::optional<double>(const std::string& formula, std::uint16_t ref)> evaluate_object_text =
        [](const std::string&, std::uint16_t) { return std::optional<double>{}; };
    // Plain text of an Object's rich-text contents. Registered by the rich-text windows
    // (textwin/rich_window); default: the contents.
    std::function<std::string(std::uint16_t ref)> get_rich_object_text = [](std::uint16_t ref) {
        return get_object_contents(ref).value_or("");
    };
    // Plain text of hypertext contents. Registered by the hyperfields (textwin/hyperfields);
    // default: the contents unchanged.
    std::function<std::string(const std::string& contents)> hypertext_to_plain_text = [](const std::string& text) {
        return text;
    };
    // Turns the words of text (and the long or empty lines it takes in) into an Object
    // linked from parent; the lines not used, or none when an Object could not be made.
    // Registered by editing/objects_from_words; default: none.
    std::function<std::optional<std::vector<std::string>>(std::uint16_t parent, const std::string& text,
                                                          const std::vector<std::string>& lines, int index)>
        create_objects_from_words = [](std::uint16_t, const std::string&, const std::vector<std::string>&, int) {
            return std::optional<std::vector<std::string>>{};
        };
    // Lays out the Objects linked from root by a cluster code; moved is the Object whose move
    // asked for it (0 none). Registered by the cluster layouts (editing/cluster_layout).
    std::function<void(std::uint16_t root, int code, std::uint16_t moved)> layout_cluster_tree =
        [](std::uint16_t, int, std::uint16_t) {};
    // Sets the action of new Objects in the stored Object defaults. Registered by the Object
    // services (entities/object_services).
    std::function<void(std::int32_t action)> set_default_object_action = [](std::int32_t) {};

    // ------------------------------------------------------------ [SECTION] Windows, clipboard, palette

    // The level the view shows. Registered by the view state; default: 1, a new view's level.
    std::function<int()> current_view_level = [] { return 1; };
    // Puts an Object's rich-text contents on the clipboard. Registered by the rich-text windows.
    std::function<void(std::uint16_t ref)> copy_object_rich_text = [](std::uint16_t) {};
    // RGB value of the palette's current colour. Registered by the palette (viewport/palette); default: 0.
    std::function<std::int32_t()> get_current_color = [] { return std::int32_t{0}; };
    // A press and release of button (1 left, 2 right) at the cursor. Registered by the view's
    // keys (view/view_keys).
    std::function<void(int button)> click_mouse = [](int) {};
    // Runs a popup item again in its context (Repeat). Answered by the frame's popup dispatch;
    // until then nothing.
    std::function<void(int tag, int int1, int int2, const std::vector<std::string>& texts)> do_popup_command =
        [](int, int, int, const std::vector<std::string>&) {};
    // The description of a menu resource, none for an unknown id. Answered by the frame's
    // popup dispatch, which knows every built-in popup; until then the main menu alone.
    std::function<std::optional<menu_items>(int menu_id)> load_menu_resource = main_menu_resource;

    // ------------------------------------------------------------ [SECTION] Frame: commands and state


    // Let the tooltips show again, and hold them. Registered by the tooltips.
    std::function<void()> resume_tooltips = [] {};
    std::function<void()> suspend_tooltips = [] {};

    // ------------------------------------------------------------ [SECTION] Menus

    // Enables and checks the menu items now, for a menu about to open (refresh_menu_states);
    // everything else marks them for the refresh after the event. Registered by the menu
    // state rules (frame/menu_state_rules).
    std::function<void()> update_menu_states = [] {};
};

}  // namespace mdr::hooks
