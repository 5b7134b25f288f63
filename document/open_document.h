// Opening a document: the loading step alone (an empty document, the new-document
// template, or a file), and the opening that replaces the document in memory and brings
// the windows in line with it. A file that cannot be read or is of a newer format never
// replaces the document already open.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace mdr {

// The name a new, never saved document carries (folder part excluded).
constexpr std::string_view untitled_document_name = "/untitled.mdr";

// Adds the rows of a new document's template at the end of the (emptied) tables: kind 0
// one Object on level 1, kinds 1 and 2 three Objects on levels 1 to 3 (1 with the shadow
// light source set, 2 with the lower-level scale step 25). background is the basic
// background colour, color the palette colour given to the Objects.
void add_template_rows(std::int32_t background, std::int32_t kind, std::int32_t color);

// Replaces the document tables with the document file names: "" gives an empty document;
// a name ending in "/untitled.mdr", while the setting "File" position 2 is below 3, the
// template of a new document; any other name is read from disk, with a progress window
// once that takes long. False after reporting "Loading %s" when the file cannot be read,
// or when the user cancelled the read (nothing reported): the tables then hold the
// document they held before the call, never a part of the file. O(rows of both documents).
bool load_document(const std::string& file);

// Replaces the open document by the one named and restores the window state it saved
// (fonts, menu checks, status, zoom, palette, levels, toolbar, toolbox, scroll position,
// sound). True when the named document is now open. False when the name cannot be
// resolved, the file cannot be read (reported), or it is of a newer format (told to the
// user): the previous document then stays open, unchanged, with its undo steps.
bool open_document(const std::string& name);

}  // namespace mdr

namespace mdr::hooks {

// Higher subsystems that an opening brings in line with the new document. Each answers
// nothing until registered, unless said otherwise.

// Plays the page transition effect (0: none) of the document being replaced.
extern std::function<void(std::int32_t effect)> play_transition_effect;
// The full file name of the document to open, resolved against the open document's
// folder; none when it cannot be (the owner tells the user why). Unlike
// resolve_linked_file the file need not exist: a new document's name is never read, and a
// missing file is reported when it is read. Default: name unchanged, none for "".
extern std::function<std::optional<std::string>(const std::string& name)> resolve_document_name;
// Forgets the item under the mouse.
extern std::function<void()> reset_mouse_over_state;
// Empties the undo and redo queues and the last command's record.
extern std::function<void()> clear_undo_history;
// Empties the view's level history and zoom history.
extern std::function<void()> clear_view_history;
// Ends a suspended redraw of the level range.
extern std::function<void()> release_ltrb_suspend;
// Rebuilds the font slots from the document's parameters.
extern std::function<void()> rebuild_slot_fonts;
// Sets the View menu's check marks from the document's parameters.
extern std::function<void()> sync_view_menu_checks;
// Sets a status window item, and lays the status window out.
extern std::function<void(int item, int value)> set_status_item;
extern std::function<void(int mode)> layout_status_bar;
// A view change (kind 11, 24: zoom to value percent).
extern std::function<void(int kind, int what, std::int32_t value)> apply_view_change;
// Loads the user palette from parameters 400 to 431.
extern std::function<void()> restore_user_colors;
// Loads the hidden and locked levels from parameters 380 and 390.
extern std::function<void()> load_level_masks;
// Has the toolbar select a palette colour.
extern std::function<void(std::int32_t color)> select_toolbar_color;
// Presses a toolbox button of a group, and repaints the toolbox.
extern std::function<void(int group, std::int32_t value)> set_current_tool;
extern std::function<void()> invalidate_toolbox;
// Scrolls the view to the position and level stored in parameters 369 to 371 (fit to the
// window when parameter 437 is 1).
extern std::function<void()> restore_view_position;
// Plays the document's opening sound ("" plays nothing). The owner plays audio files only
// and never builds a command text from the name.
extern std::function<void(const std::string& sound)> play_open_sound;
// Opens (zoom above 50) or closes the Overview window when setting is on.
extern std::function<void(int setting, std::int32_t zoom)> auto_open_overview;
// Recomputes the Sequencer for the new document.
extern std::function<void()> refresh_sequencer_on_load;
// Marks the open document unchanged.
extern std::function<void()> clear_modified_flag;
// The palette index of the colour last picked in the toolbar. Default: 0.
extern std::function<std::int32_t()> current_palette_index;

// Puts the hooks above back to their defaults.
void reset_open_document_hooks();

}  // namespace mdr::hooks
