// Routines of higher subsystems that the document store calls while it opens, saves and
// serves the view. Each owner registers its routine at start-up (the comment names it); the
// member's default answers before that, and `hooks::document = {}` puts every default back.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "document/para_codes.h"
#include "document/params.h"
#include "document/pictures.h"
#include "document/view_commands.h"
#include "shell/util/numeric.h"

namespace mdr::hooks {

// What the view shows, as a save stores it.
struct view_state {
    std::int32_t level = 1;
    std::int32_t zoom = 100;
    std::int32_t scroll_x = 0;
    std::int32_t scroll_y = 0;
};

struct document_hooks {
    // ------------------------------------------------------------ [SECTION] Opening

    // Plays the page transition effect (0 none) of the document being replaced. Registered
    // by the transitions (render/transitions).
    std::function<void(std::int32_t effect)> play_transition_effect = [](std::int32_t) {};
    // The full name of the document to open, resolved against the open document's folder;
    // none when it cannot be, the owner telling the user why. Registered by the path
    // services (files/paths); default: the name unchanged, none for "".
    std::function<std::optional<std::string>(const std::string& name)> resolve_document_name =
        [](const std::string& name) { return name.empty() ? std::nullopt : std::optional<std::string>(name); };
    // Forgets the item under the mouse. Registered by the mouse-over feedback (editing/mouse_over).
    std::function<void()> reset_mouse_over_state = [] {};
    // Empties the view's level and zoom histories. Registered by the view mapping (viewport/view_mapping).
    std::function<void()> clear_view_history = [] {};
    // Ends the hold on storing text-window rectangles once at most one text window is
    // open. Registered by the text-window manager (textwin/window_manager).
    std::function<void()> release_ltrb_suspend = [] {};
    // The palette index last picked, for a new document's template. Registered by the
    // palette (viewport/palette); default: the one the document stored.
    std::function<std::int32_t()> current_palette_index = [] { return get_para(para::current_colour); };

    // ------------------------------------------------------------ [SECTION] Saving

    // Sets the view's cursor and the status hint (11, 6: wait; 11521, 6: normal). Registered
    // by the cursor hints (controls/cursor_hints).
    std::function<void(int cursor, int hint)> set_cursor_and_hint = [](int, int) {};
    // Closes every text window. Registered by the text-window manager.
    std::function<void()> close_all_text_windows = [] {};
    // What the view shows. Registered by the view state (viewport/view_state); default: what
    // the document stored, so a save changes nothing of it.
    std::function<view_state()> get_view_state = [] {
        return view_state{saturate_int(std::int64_t{get_para(para::current_level)} + 1), get_para(para::zoom), get_para(para::scroll_x), get_para(para::scroll_y)};
    };
    // The pressed button of a toolbox group. Registered by the toolbox (render/toolbox_tools);
    // default: what the document stored.
    std::function<std::int32_t(int group)> current_tool = [](int group) {
        return group == 4   ? get_para(para::object_tool)
               : group == 5 ? get_para(para::link_form_tool)
               : group == 3 ? saturate_int(std::int64_t{get_para(para::point_style_tool)} + 1)
                            : 0;
    };
    // The built-in palette colour i (0..31). Registered by the palette; default: none, so no
    // user colour is dropped.
    std::function<std::optional<std::int32_t>(int i)> get_default_palette_color = [](int) {
        return std::optional<std::int32_t>{};
    };
    // Opens Object ref's text window again after a save; never the Object's action.
    // Registered by the hypertext windows (textwin/hypertext_window).
    std::function<void(std::uint16_t ref)> reopen_text_window = [](std::uint16_t) {};

    // ------------------------------------------------------------ [SECTION] Files a document names

    // The full path of a file a document names, or none when it does not exist. Registered
    // by the path services (files/paths); default: none.
    std::function<std::optional<std::string>(const std::string& name)> resolve_linked_file = [](const std::string&) {
        return std::optional<std::string>{};
    };
    // The path of a data file of the program folder. Registered by the path services;
    // default: the folder MDR_DATA_DIR names, else the source tree's data/.
    std::function<std::string(const std::string& name)> program_folder_file = default_program_folder_file;

    // ------------------------------------------------------------ [SECTION] The view

    // The size of the view's client area in pixels. Registered by the view window
    // (view/view_window); default: none.
    std::function<std::optional<view_point>()> view_client_size = [] { return std::optional<view_point>{}; };
    // A client-area point (pixels) in document coordinates, and back. Registered by the hit
    // test (editing/hit_test) at the current level's mapping; default: none.
    std::function<std::optional<view_point>(view_point device)> view_device_to_document = [](view_point) {
        return std::optional<view_point>{};
    };
    std::function<std::optional<view_point>(view_point doc)> view_document_to_device = [](view_point) {
        return std::optional<view_point>{};
    };
    // The mouse cursor relative to the view's client area. Registered by the view window;
    // default: none.
    std::function<std::optional<view_point>()> view_cursor_position = [] { return std::optional<view_point>{}; };
    // Creates an Object (id, place, contents, mode), answering its Ref. Registered by the
    // Object creation (editing/create_object); default: none.
    std::function<std::optional<std::uint16_t>(const std::string& id, std::int32_t x, std::int32_t y,
                                               const std::string& contents, int mode)>
        create_object_at = [](const std::string&, std::int32_t, std::int32_t, const std::string&, int) {
            return std::optional<std::uint16_t>{};
        };
};

// The one instance, defined in document/hooks.cpp.
extern document_hooks document;

}  // namespace mdr::hooks
