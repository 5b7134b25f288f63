// Routines of higher subsystems that the base calls. Each owner registers its routine at
// start-up; until then the default below answers (tests register recording fakes).
// Defaults that do nothing are marked "until registered".
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/rect.h"

namespace mdr::hooks {

// ---------------------------------------------------------------- [SECTION] Zoom and panels

// Document units per screen pixel at the current zoom: 1300 / zoom percentage. The zoom
// owner registers it; unregistered it answers for 100 %.
extern std::function<int()> units_per_pixel;

// Width of the Sequencer panel in pixels while it is open, else 0.
extern std::function<int()> sequencer_panel_width;

// ---------------------------------------------------------------- [SECTION] Document file state

// Marks the open document changed (the save prompt will ask). Until registered: nothing.
extern std::function<void()> set_modified_flag;

// The same, also refreshing the toolbar's save state. Default: set_modified_flag.
extern std::function<void()> mark_document_modified;

// True while the document file is locked (Edit > Lock checked). Default: false.
extern std::function<bool()> is_file_locked;

// ---------------------------------------------------------------- [SECTION] Levels

// True when the level is locked. Default: bit L of document parameter 390 for levels 0..31.
extern std::function<bool(int level)> level_is_locked;

// True when the level or the document file is locked; with warn set it has already told
// the user. Default: level_is_locked or is_file_locked, then show_locked_message(1).
extern std::function<bool(int level, bool warn)> check_level_lock;

// ---------------------------------------------------------------- [SECTION] Messages and view

// An error box with a stop icon: text and title. Until registered: written to stderr.
extern std::function<void(const std::string& text, const std::string& title)> error_box;

// An information box (information icon, OK button): text and title. Until registered:
// written to stderr.
extern std::function<void(const std::string& text, const std::string& title)> information_box;

// Repaints the marked entities; repaints a rectangle of document units. Until registered:
// nothing (there is no view).
extern std::function<void()> invalidate_marked;
extern std::function<void(const rect& r)> invalidate_rect;

// Refreshes the status window's level item after parameters 50 and 51 changed. Until
// registered: nothing.
extern std::function<void()> refresh_level_status;

// ---------------------------------------------------------------- [SECTION] Undo bracket

// Starts an undoable command of the kind given (snapshots the marked entities), and ends
// it recording a step under name. Until registered: nothing (no undo yet).
extern std::function<void(int kind)> edit_command;
extern std::function<void(const std::string& name)> record_undo_entry;

// ---------------------------------------------------------------- [SECTION] Object texts

// Value of a formula text ("=..."), or none when it cannot be computed. Until registered:
// none.
extern std::function<std::optional<double>(const std::string& formula, std::uint16_t ref)> evaluate_object_text;

// Plain text of an Object's rich-text contents. Until registered: the contents unchanged.
extern std::function<std::string(std::uint16_t ref)> get_rich_object_text;

// Plain text of hypertext contents (fields removed). Until registered: unchanged.
extern std::function<std::string(const std::string& contents)> hypertext_to_plain_text;

// ---------------------------------------------------------------- [SECTION] Palette

// RGB value of the palette's current colour. Until registered: 0.
extern std::function<std::int32_t()> get_current_color;

// ---------------------------------------------------------------- [SECTION] Undo queue, layout, focus

// The newest undo (redo = false) or redo step's name. Until registered: none.
extern std::function<std::optional<std::string>(bool redo)> newest_undo_step_name;

// Turns the words of text (and, when it is short, of following lines) into Objects linked
// from parent; answers the lines it did not use, or none when an Object could not be
// made. Until registered: fails.
extern std::function<std::optional<std::vector<std::string>>(std::uint16_t parent, const std::string& text,
                                                             const std::vector<std::string>& lines, int index)>
    create_objects_from_words;

// Lays out the Objects linked from root by a cluster code. Until registered: nothing.
extern std::function<void(std::uint16_t root, int code)> layout_cluster_tree;

// Sets the action given to new Objects. Until registered: nothing.
extern std::function<void(std::int32_t action)> set_default_object_action;

// The user's default text window type (0 hypertext, 1 rich text). Default: the setting
// "Text" position 1.
extern std::function<int()> default_text_window_type;

// Processes the window events waiting, so a layout shows before the next step. Until
// registered: nothing.
extern std::function<void()> process_pending_events;

// Gives a window the focus without the usual focus events. Until registered: nothing.
extern std::function<void(std::uint32_t window)> set_focus_quietly;

// The level the view shows. Until registered: 1, the level a new view opens on.
extern std::function<int()> current_view_level;

// ---------------------------------------------------------------- [SECTION] Clipboard

// Puts an Object's rich-text contents on the clipboard. Until registered: nothing.
extern std::function<void(std::uint16_t ref)> copy_object_rich_text;

// Puts a plain text on the clipboard, replacing its contents. Until registered: nothing.
extern std::function<void(const std::string& text)> put_clipboard_text;

// Puts every hook of the base back to its default: these, and those declared beside the
// routines that call them (settings, dates, sound, window services, pictures).
void reset_all();

}  // namespace mdr::hooks
