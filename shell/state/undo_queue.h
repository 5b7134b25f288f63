// The undo database (undo and redo queues, the loaded entry, the staging tables) and the
// edit bracket that every undoable change passes through: an undo_step (or open_change()
// and record_undo_entry(name)) around the change. None of it is saved with the document.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "document/undo_records.h"
#include "platform/tables/ordered_table.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Tables

// Entry kinds.
namespace undo_kind {
constexpr std::int32_t cut = 1;
constexpr std::int32_t paste = 3;
constexpr std::int32_t delete_marked = 4;
constexpr std::int32_t clear = 5;
constexpr std::int32_t named_step = 8;
}  // namespace undo_kind

struct undo_entry_row {
    std::int32_t kind = 0;
    std::string name;
    // While the entry is the loaded one its lists live in before_ and after_ and these are
    // empty: loading moves them, never copies.
    std::vector<record_row> before;
    std::vector<record_row> after;
};

struct last_do_row {
    std::int32_t kind = 0;
    std::string name;
};

extern ordered_table<undo_entry_row> undoq_;  // newest first
extern ordered_table<undo_entry_row> redoq_;  // newest first
extern ordered_table<last_do_row> last_do_;   // at most one row: the loaded entry
extern ordered_table<record_row> before_;
extern ordered_table<record_row> after_;
extern ordered_table<record_row> clipbd_;

// Empties the six tables and forgets the loaded entry and any open change (tests, start).
void clear_undo_tables();

// ---------------------------------------------------------------- [SECTION] The bracket

// Opens a change: marks the document changed, records a change left open as its own step
// and snapshots the marked entities into before_.
void open_change();

// Records a change still open as a step of its own, as another command starts.
void close_open_change();

// Closes the open change and pushes it as a step named name, holding the marked entities'
// rows before and after. Without an open change nothing is recorded, so that no rows of
// another step are mixed into it.
void record_undo_entry(const std::string& name);

// One undoable change, the bracket around it as an object: making it opens the change
// (snapshotting the marked entities), and it records the step under its name when its scope
// ends, or earlier at close() when what follows must stay out of the step. A change left by
// an exception stays open, as an unrecorded bracket always has: the next command records it
// unnamed.
class undo_step {
public:
    explicit undo_step(std::string name);
    undo_step(const undo_step&) = delete;
    undo_step& operator=(const undo_step&) = delete;
    ~undo_step() noexcept(false);  // the recording may fail, as it may without the object

    // Records the step now; nothing at scope end then.
    void close();

private:
    std::string name_;
    int exceptions_;  // uncaught at the opening
    bool closed_ = false;
};

// Drops the open change without a step, as when what it was opened for is taken back
// before it was ever kept. Nothing when no change is open.
void abandon_open_change();

// True between the opening of a change and its recording.
bool is_change_open();

// After the queues change: the toolbar refreshes the menu's states (the Undo and Redo items
// among them) and takes its Undo and Redo buttons from them.
void refresh_undo_buttons();

// Replaces the row of last_do_.
void set_last_do(std::int32_t kind, const std::string& name);

// Drops the oldest entry when the queue holds more than 10 + 10 x "Pref" #7 entries; one
// entry per call at most, so a lowered limit is reached only as Undo takes entries off.
void trim_undo_queue();
std::size_t undo_queue_limit();

// For the commands that push an entry of their own kind (Cut, Delete, Paste, Clear):
// begin_new_entry records a change left open as its own step, puts the loaded entry's
// lists back and empties before_ and after_; the command then fills them and calls
// push_loaded_entry, which makes them the new loaded entry, trims the queue, empties
// the redo queue and has the status window count the Objects and Links again.
void begin_new_entry();
void push_loaded_entry(std::int32_t kind, const std::string& name);

// Undo and Redo move entries between the queues: unload_entry puts the loaded lists back
// into their entry; load_newest_entry makes the newest undoq_ entry the loaded one (moving
// its lists into before_ and after_, setting last_do_). Both do nothing when already done.
void unload_entry();
void load_newest_entry();

// The name of the newest undo (redo false) or redo entry; none when that queue is empty.
std::optional<std::string> newest_undo_step_name(bool redo);

// Empties last_do_, undoq_ and redoq_, as opening or creating a document does; a change
// left open belongs to the old document and is dropped.
void clear_undo_history();

// ---------------------------------------------------------------- [SECTION] Record operations

// The attachments of an Object (picture, picture file, cluster code), of a Shape (Bezier
// controls, point list) or of a Link (curve controls): every row of each kind, by owner
// key and kind, so that a Shape's rows never pass for an Object's of the same number.
void snapshot_object_attachments(std::uint16_t ref, ordered_table<record_row>& to);
void snapshot_shape_attachments(std::uint16_t ref, ordered_table<record_row>& to);
void snapshot_link_attachments(std::uint16_t ref1, std::uint16_t ref2, ordered_table<record_row>& to);

// The first attachment with that key and kind into clipbd_.
void copy_bin_to_clipboard(std::uint32_t key, std::int32_t kind);
// The points of level inside the rectangle (bounds included, either order) into clipbd_.
void copy_points_in_rect(std::int32_t level, std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b);
// The records, in list order; the moving forms take them (with their places) without
// copying, the copying forms take records that never stood in a table.
void list_to_before(std::vector<record_row>&& list);
void list_to_after(std::vector<record_row>&& list);
void list_to_before(const std::vector<document_record>& list);
void list_to_after(const std::vector<document_record>& list);

// The records of a staging table, in order (copies).
std::vector<document_record> records_of(const ordered_table<record_row>& t);

}  // namespace mdr
