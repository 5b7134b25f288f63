// The document workflow: the changed flag, the current file and its name, opening a
// document file with its questions, switching the view to a file, the save question and
// the frame's title. Reading and writing the document body belong to the document store;
// this module decides when and under which name that happens.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "shell/state/change_marks.h"
#include "shell/state/state_tables.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Changed flag

// The flag itself (mindarafile_changed_) is the base's, set by mark_document_changed.
// 1 when the document is marked changed, else 0.
int document_modified();
// 1 while the document has changes a save would keep. A locked document counts too: the
// lock guards against edits, not against saving, and changes made before or while locking
// must still be offered for saving.
int needs_save();

// ---------------------------------------------------------------- [SECTION] Current file

// The name under which the opened-files list holds name; name itself when it has no row.
std::string get_opened_location(const std::string& name);

// The sequence number for key: 1 when the opened-files list is empty, the number of the
// first row with that key, else the next number above the highest handed out (which
// becomes the highest).
std::int32_t get_file_sequence(const std::string& key);

// Adds (seq, key, name) at the front of the opened-files list unless a row has seq.
void record_opened_file(std::int32_t seq, const std::string& key, const std::string& name);

// Makes name the current file without loading anything (after a save, or for a file named
// on the command line); nothing when it is current already. listed is the name the
// opened-files row keeps.
void set_current_file(const std::string& name, const std::string& listed);

// True, after the error box "File %s is the open document, use another filename" (title
// "Saving File"), when name is the open document's file under any spelling: a text written
// there would replace the document, which could then be neither reopened nor saved.
bool refuse_open_document_target(const std::string& name);

// ---------------------------------------------------------------- [SECTION] Opening and switching

// The full open: the save question, the question for a missing file, the load, then the
// history, the opened-files list and the recent-file items. A document of the program
// folder opens as its per-user copy (editable_document_name). 1 when the file is now open,
// 0 when the user cancelled at the save question (nothing changed). None when the user
// declined to create a missing file or the load failed: the previous document then stays
// open and current, and the histories are as they were.
std::optional<int> open_document_file(const std::string& name);

// Brings the windows in line with the document just opened, in this order: fonts, View
// menu checks, points, everything marked for the refresh after the event (view, toolbar,
// status items, menu states), the status window's layout, zoom, user colours, level flags,
// toolbar colour and tools, scroll position, opening sound, Overview, Sequencer. Every
// opening path runs it once the document is open.
void restore_window_state();

// Loads name (a program-folder document as its per-user copy) into the view and makes it
// current, leaving the histories and the opened-files list alone. False when the load
// fails; the current file is then unchanged.
bool switch_to_document(const std::string& name);

// ---------------------------------------------------------------- [SECTION] Saving

// What a save of the open document came to.
enum class save_outcome {
    failed,      // the chosen form failed, after reporting why
    handled,     // exported, refused with a message, or handed to another dialog
    saved,       // the document itself was saved under the name, which is now the current file
    needs_name,  // a new document, or one whose file cannot be written (after saying so):
                 // only Save As, which asks for a name, can save it
};

// Writes the open document under entered (the name as typed; name is its full form): an
// enciphered document's name writes an enciphered copy through its dialog instead.
save_outcome save_document_file(const std::string& name, const std::string& entered);

// The File menu's Save of the current document under its own name. needs_name for a new
// document and for one whose file cannot be written; handled when there is no document.
save_outcome save_current_document();

// Asks whether to save a changed document and saves on Yes. 1 saved, 2 No or nothing to
// ask, 3 Cancel. A Yes whose save failed or was cancelled answers 3, so that the caller
// never goes on to drop the changes.
int ask_save_changes();

// ---------------------------------------------------------------- [SECTION] Names and title

// Sets the frame's title for the document name.
void update_window_title(const std::string& name);

// How a file name shows in the title and the recent-file items. A file in the web archive
// folder (setting "URLlog") shows as its address: prefix "http://" while it is fresh (written
// within the last two minutes), else "Archive: ".
struct display_name {
    std::string prefix;
    std::string display;
};
display_name get_display_name(const std::string& name);

// True while a downloaded file is fresh: written within the last two minutes.
bool is_fresh_download(const std::string& name);

// name with ".mdr" added when it has no "." at all. Another extension is kept after the
// error box "File extension must be .mdr" (title "File Name").
std::string ensure_mdr_extension(const std::string& name);

// Registers these routines with the base's hooks and the document store's hooks. Called
// once at start-up.
void register_document_workflow();

}  // namespace mdr
