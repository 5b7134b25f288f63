// The frame's own commands (the Edit menu's clipboard and select items, the zoom steps and
// fits, Align, the Palette, the dialogs the menus open), the items whose commands are served
// further on, and the gathering of every owner's table.
//
// [SECTION] Handlers   [SECTION] Table   [SECTION] Gathering
#include "frame/command_table.h"

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

#include "chrome/palette_commands.h"
#include "chrome/toolbar_editor.h"
#include "chrome/toolbox_window.h"
#include "compute/recompute.h"
#include "compute/slideshow.h"
#include "document/entities.h"
#include "editing/arrange/arrangement_commands.h"
#include "editing/arrange/fitting_commands.h"
#include "editing/clipboard/clear_snap_dialogs.h"
#include "editing/clipboard/clipboard_commands.h"
#include "editing/entity_commands.h"
#include "editing/marking/select_all.h"
#include "editing/undo/undo_commands.h"
#include "entities/clusters_dialog.h"
#include "entities/entity_menu_commands.h"
#include "entities/find_links_dialog.h"
#include "entities/find_objects_dialog.h"
#include "files/encrypt_dialog.h"
#include "files/favorites.h"
#include "files/file_settings_dialog.h"
#include "files/more_files_dialog.h"
#include "frame/frame.h"
#include "levels/goto_level_dialog.h"
#include "levels/level_dialog.h"
#include "levels/sequence_settings_dialog.h"
#include "levels/shift_dialog.h"
#include "levels/zoom_dialog.h"
#include "platform/gui/events.h"
#include "render/fonts.h"
#include "render/printing.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_support.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/change_marks.h"
#include "shell/state/state_tables.h"
#include "textwin/window_menu.h"
#include "tools/analyzer.h"
#include "tools/checklist_dialog.h"
#include "tools/generate_ideas.h"
#include "tools/questions.h"
#include "tools/random_words.h"
#include "tools/spell_check.h"
#include "view/overview.h"
#include "view/preference_dialog.h"
#include "viewport/view_mapping.h"
#include "viewport/view_state.h"
#include "web/printing.h"
#include "web/web_commands.h"

namespace mdr {

namespace {

// ---------------------------------------------------------------- [SECTION] Handlers

// Opens a dialog of the frame; nothing while there is no frame.
template <auto open>
bool on_frame(int, int) {
    // Each open function makes its own instance of this template, so openers can stand in the
    // table as handlers of one common signature. The cast to void drops whatever an opener
    // returns, so one that reports a result and one that returns nothing both fit. The tag and the
    // key state are not passed on.
    if (const std::optional<window_id> frame = only_window(main_inst_)) (void)open(*frame);
    // True says only that the command was taken, also when there was no frame and nothing opened.
    // A handler such as close_text_box in the File rows returns false instead when it has nothing
    // to do.
    return true;
}

// The marks go first unless Shift alone is held; Ctrl alone keeps to the palette's current
// colour.
bool select_all(int tag, int key_state) {
    // The whole key state is compared, not one bit of it. Shift alone keeps the standing marks, so
    // the new ones join them; Ctrl alone clears them and limits the marking by colour; Shift and
    // Ctrl together match neither test and act like no key at all. Clearing has to come before the
    // marking below, or it would wipe out the marks just made.
    if (key_state != gui::shift_key) clear_marks();
    // One handler serves five rows, and the tag tells mark_all_of_kind which of them was picked.
    // Without a view nothing is marked, though the line above may already have cleared the marks.
    if (only_window(view_inst_)) mark_all_of_kind(tag, key_state == gui::control_key);
    return true;
}

// The Print dialog previews at its own scale: the zoom steps wait for it to close.
bool print_dialog_closed() { return !print_dialog_open(); }

// A step asked for while the Print dialog is open is dropped, not kept for later, and the command
// still returns true.
bool zoom_in(int, int) {
    if (print_dialog_closed()) change_view_state(view_target_zoom, view_code::zoom_in, 0);
    return true;
}

// The counterpart of zoom_in, behind the same test; a change to the condition belongs in both, so
// that neither step can move the view under the dialog's preview.
bool zoom_out(int, int) {
    if (print_dialog_closed()) change_view_state(view_target_zoom, view_code::zoom_out, 0);
    return true;
}

// Sets a fixed value instead of stepping from the current one, so the result does not depend on
// the zoom before it. It does not ask about the Print dialog, and it marks the view as changed
// itself, after the new value has been passed on.
bool zoom_full_size(int, int) {
    change_view_state(view_target_zoom, view_code::set, 100);
    mark_view_changed();
    return true;
}

// Serves the five Palette rows; the tag alone carries the choice. No window is looked for here,
// unlike in the handlers below.
bool palette(int tag, int) {
    do_palette_menu_command(tag);
    return true;
}

// The Zoom menu's fits, the Align menu and Sequence Marked Objects work on the view.
bool fit(int tag, int) {
    // Shared by the window, region, width and height rows, which differ only in the tag handed to
    // fit_view.
    if (only_window(view_inst_)) fit_view(tag);
    return true;
}

// Six rows share this handler, one for each edge or middle line. It tests only for a view; the
// diagram focus and the locked flag stand in the rows, so a new Align row must carry them too.
bool align(int tag, int) {
    if (only_window(view_inst_)) align_marked(tag);
    return true;
}

// Has a single row, so the tag is not needed; the handler is there to put the view test before the
// call.
bool sequence_marked(int, int) {
    if (only_window(view_inst_)) sequence_marked_objects();
    return true;
}

// ---------------------------------------------------------------- [SECTION] Table

using enum focus_rule;
namespace tag = menu_tag;

// Tag                            Rules                                      Focus    Locked
constexpr command_row frame_commands_[] = {
    // Edit
    {tag::undo,                   {plainly<undo_menu_command>}},
    {tag::redo,                   {plainly<redo_menu_command>}},
    {tag::repeat,                 {plainly<repeat_previous_command>}},
    {tag::cut,                    {plainly<cut_menu_command>},               any,     true},
    {tag::copy,                   {plainly<copy_menu_command>}},
    {tag::paste,                  {plainly<paste_menu_command>},             any,     true},
    {tag::delete_marked,          {plainly<delete_menu_command>},            any,     true},
    {tag::select_texts,           {},                                        text},
    {tag::select_objects,         {select_all},                              diagram},
    {tag::select_links,           {select_all},                              diagram},
    {tag::select_objects_and_links, {select_all}},
    {tag::select_shapes,          {select_all},                              diagram},
    {tag::select_current_level,   {select_all},                              diagram},
    // Find
    {tag::find_objects,           {on_frame<open_find_objects>}},
    {tag::find_links,             {on_frame<open_find_links>}},
    {tag::find_text,              {},                                        text},
    {tag::find_next,              {},                                        text},
    {tag::replace_text,           {},                                        text,    true},
    // File
    {tag::more_files,             {on_frame<open_more_files>}},
    {tag::favorite_files,         {on_frame<open_favorite_files>}},
    // View and Zoom
    {tag::overview,               {plainly<overview_menu_command>}},
    {tag::level_dialog,           {on_frame<open_level_dialog>}},
    {tag::goto_level,             {on_frame<open_goto_level_dialog>}},
    {tag::snap,                   {on_frame<open_snap_dialog>}},
    {tag::shift_levels,           {on_frame<open_shift_dialog>},             diagram, true},
    {tag::clear_view,             {on_frame<open_clear_dialog>},             diagram, true},
    {tag::fit_window,             {fit}},
    {tag::fit_region,             {fit}},
    {tag::fit_width,              {fit}},
    {tag::fit_height,             {fit}},
    {tag::zoom_in,                {zoom_in}},
    {tag::zoom_out,               {zoom_out}},
    {tag::zoom_previous,          {plainly<zoom_to_previous>}},
    {tag::zoom_full_size,         {zoom_full_size}},
    {tag::zoom_percent,           {on_frame<open_zoom_dialog>}},
    {tag::align_left,             {align},                                   diagram, true},
    {tag::align_centre,           {align},                                   diagram, true},
    {tag::align_right,            {align},                                   diagram, true},
    {tag::align_top,              {align},                                   diagram, true},
    {tag::align_middle,           {align},                                   diagram, true},
    {tag::align_bottom,           {align},                                   diagram, true},
    // Object
    {tag::clusters,               {on_frame<open_clusters_dialog>},          diagram},
    {tag::sequence_settings,      {on_frame<open_sequence_settings_dialog>}, diagram},
    {tag::sequence_marked,        {sequence_marked},                         diagram, true},
    // Palette
    {tag::first_palette,          {palette}},
    {tag::second_palette,         {palette}},
    {tag::both_palettes,          {palette}},
    {tag::invert_colours,         {palette}},
    {tag::reset_colours,          {palette}},
    // Option and Tools
    {tag::preference,             {on_frame<open_preference_dialog>}},
    {tag::fonts,                  {on_frame<open_font_dialog>}},
    {tag::file_settings,          {on_frame<open_file_settings>}},
    {tag::toolbox,                {plainly<toolbox_command>}},
    {tag::toolbar_editor,         {on_frame<open_toolbar_editor>}},
    {tag::encrypt_decrypt,        {on_frame<encrypt_current_document>}},
};
// Five items from first_palette to reset_colours give a difference of 4. A tag put in between
// makes it 5 and stops the build, a reminder to add its row before raising the number. Only the
// tags are compared, not the rows themselves.
static_assert(tag::reset_colours - tag::first_palette == 4, "a Palette item without a row");

// ---------------------------------------------------------------- [SECTION] Gathering

std::vector<const command_row*> gather() {
    // Holds pointers into the owners' arrays, not copies, so every array handed over here must
    // last as long as the program.
    std::vector<const command_row*> rows;
    // A new owner's function has to be added to this list, or its rows never reach the table. The
    // order here, then the order inside each owner, is the order in which the rules are installed.
    // The spans are temporary, but the addresses taken are those of the rows behind them.
    for (std::span<const command_row> owner : {std::span<const command_row>(frame_commands_), file_command_rows(),
                                               menu_command_rows(), entity_command_rows(),
                                               editing_command_rows(),
                                               window_command_rows(), compute_command_rows(),
                                               slideshow_command_rows(), tools_command_rows(),
                                               checklist_command_rows(), spell_check_command_rows(),
                                               random_words_command_rows(), questions_command_rows(),
                                               analyzer_command_rows(),
                                               web_command_rows(), print_command_rows()})
        for (const command_row& r : owner) rows.push_back(&r);
    // Rows are not compared with each other: a tag present in two tables would stay in twice, and
    // the rules of both rows would be added.
    return rows;
}

}  // namespace

// The first call gathers the rows and later calls return the same ones. The vector is never
// changed afterwards, so the span stays valid.
std::span<const command_row* const> command_table() {
    static const std::vector<const command_row*> rows = gather();
    return rows;
}

// Nothing here remembers an earlier call, so a second one would add every rule again.
void install_command_table() {
    // Empty rules are skipped: a row such as select_texts, written with {}, adds nothing here and
    // only keeps its focus and lock settings in the table. The Back row adds two, close_text_box
    // before file_back, and that order must hold for an open text box to be dealt with first. Each
    // rule captures its handler and tag by value, since the loop variables are gone when it runs;
    // the key state arrives with the call.
    for (const command_row* r : command_table())
        for (command_handler run : r->rules)
            if (run) add_command_rule(r->tag, [run, tag = r->tag](int key_state) { return run(tag, key_state); });
}

}  // namespace mdr
