// Routines of higher subsystems that the document store calls while it opens, saves and
// serves the view. Each owner registers its routine at start-up; until then the member's
// default answers, and `hooks::document = {}` puts every default back.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "document/para_codes.h"
#include "document/params.h"
#include "document/pictures.h"
#include "document/view_commands.h"
#include "shell/numeric.h"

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

    // Plays the page transition effect (0 none) of the document being replaced. Until the
    // slideshow is built: nothing.
    std::function<void(std::int32_t effect)> play_transition_effect = [](std::int32_t) {};
    // The full name of the document to open, resolved against the open document's folder
    // (the file need not exist); none when it cannot be, the owner telling the user why.
    // Until registered: the name unchanged, none for "".
    std::function<std::optional<std::string>(const std::string& name)> resolve_document_name =
        [](const std::string& name) { return name.empty() ? std::nullopt : std::optional<std::string>(name); };
    // Forgets the item under the mouse. Until the mouse-over feedback is built: nothing.
    std::function<void()> reset_mouse_over_state = [] {};
    // Empties the undo and redo queues. Until the undo queue is built: nothing.
    std::function<void()> clear_undo_history = [] {};
    // Empties the view's level and zoom histories. Answered by the view mapping; until then nothing.
    std::function<void()> clear_view_history = [] {};
    // Ends the hold on storing text-window rectangles once at most one text window is
    // open. Answered by the text-window manager; until then nothing.
    std::function<void()> release_ltrb_suspend = [] {};
    // Marks the open document unchanged. Answered by the workflow; until then nothing.
    std::function<void()> clear_modified_flag = [] {};
    // The palette index last picked, for a new document's template. Answered by the
    // palette; until then the one the document stored.
    std::function<std::int32_t()> current_palette_index = [] { return get_para(para::current_colour); };

    // ------------------------------------------------------------ [SECTION] Saving

    // Sets the view's cursor and the status hint (11, 6: wait; 11521, 6: normal). Until the
    // status window is built: nothing.
    std::function<void(int cursor, int hint)> set_cursor_and_hint = [](int, int) {};
    // Stores the hidden and locked levels in parameters 380 and 390. Answered by the level
    // services; until then nothing.
    std::function<void()> save_level_masks = [] {};
    // Closes every text window. Answered by the text-window manager; until then nothing.
    std::function<void()> close_all_text_windows = [] {};
    // What the view shows. Answered by the view state; until then what the document
    // stored, so a save changes nothing of it.
    std::function<view_state()> get_view_state = [] {
        return view_state{saturate_int(std::int64_t{get_para(para::current_level)} + 1), get_para(para::zoom), get_para(para::scroll_x), get_para(para::scroll_y)};
    };
    // The pressed button of a toolbox group. Until the toolbox is built: what the document stored.
    std::function<std::int32_t(int group)> current_tool = [](int group) {
        return group == 4   ? get_para(para::object_tool)
               : group == 5 ? get_para(para::link_form_tool)
               : group == 3 ? saturate_int(std::int64_t{get_para(para::point_style_tool)} + 1)
                            : 0;
    };
    // Refreshes the toolbar's buttons (Save follows the changed flag). Until the toolbar is
    // built: nothing.
    std::function<void()> update_toolbar_buttons = [] {};
    // The built-in palette colour i (0..31). Answered by the palette; until then none, so
    // no user colour is dropped.
    std::function<std::optional<std::int32_t>(int i)> get_default_palette_color = [](int) {
        return std::optional<std::int32_t>{};
    };
    // Opens Object ref's text window again after a save; never the Object's action.
    // Answered by the hypertext windows; until registered: nothing.
    std::function<void(std::uint16_t ref)> reopen_text_window = [](std::uint16_t) {};

    // ------------------------------------------------------------ [SECTION] Files a document names

    // The full path of a file a document names, or none when it does not exist. Answered
    // by the path services (files/linked_files); until then none.
    std::function<std::optional<std::string>(const std::string& name)> resolve_linked_file = [](const std::string&) {
        return std::optional<std::string>{};
    };
    // The open document's folder (none for an untitled one). Answered by the path
    // services; until then none.
    std::function<std::optional<std::string>()> document_folder = [] { return std::optional<std::string>{}; };
    // The path of a data file of the program folder. Answered by the path services; until
    // then the folder MDR_DATA_DIR names, else the source tree's data/.
    std::function<std::string(const std::string& name)> program_folder_file = default_program_folder_file;

    // ------------------------------------------------------------ [SECTION] The view

    // The view's answer to a view command. Until the view window exists: none, so every
    // view service fails as it does without a view.
    std::function<std::optional<long>(std::int32_t command, std::int32_t data)> view_command =
        [](std::int32_t, std::int32_t) { return std::optional<long>{}; };
    // The size of the view's client area in pixels. Answered by the view window; until then none.
    std::function<std::optional<view_point>()> view_client_size = [] { return std::optional<view_point>{}; };
    // A client-area point (pixels) in document coordinates, and back. Answered by the hit
    // test at the current level's mapping; until then none.
    std::function<std::optional<view_point>(view_point device)> view_device_to_document = [](view_point) {
        return std::optional<view_point>{};
    };
    std::function<std::optional<view_point>(view_point doc)> view_document_to_device = [](view_point) {
        return std::optional<view_point>{};
    };
    // The mouse cursor relative to the view's client area. Until the view commands are built: none.
    std::function<std::optional<view_point>()> view_cursor_position = [] { return std::optional<view_point>{}; };
    // Creates an Object (id, place, contents, mode), answering its Ref. Until Object
    // creation is built: none.
    std::function<std::optional<std::uint16_t>(const std::string& id, std::int32_t x, std::int32_t y,
                                               const std::string& contents, int mode)>
        create_object_at = [](const std::string&, std::int32_t, std::int32_t, const std::string&, int) {
            return std::optional<std::uint16_t>{};
        };
};

// The one instance, defined in document/hooks.cpp.
extern document_hooks document;

}  // namespace mdr::hooks
