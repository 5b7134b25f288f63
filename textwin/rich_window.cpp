// The rich-text window: opening one on an Object's rich Contents or an .rtf file, its handler
// win_rich_eh (creation, focus, closing with the write-back, size and move, menu states,
// colour, New/Save/Save As) and the editor's own event rules rich_subclass_eh.
//
// [SECTION] Opening   [SECTION] Closing   [SECTION] Files   [SECTION] Events   [SECTION] Hooks
#include "shell/state/change_marks.h"
#include "textwin/rich_window.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chrome/status_window.h"
#include "chrome/toolbar.h"
#include "controls/tooltips.h"
#include "document/action_table.h"
#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/record_bits.h"
#include "document/rich_text.h"
#include "document/slot_fonts.h"
#include "editing/undo/undo.h"
#include "files/backup.h"
#include "files/hooks.h"
#include "files/paths.h"
#include "files/workflow.h"
#include "levels/level_services.h"
#include "platform/error.h"
#include "platform/gui/cursors.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/gui/windows.h"
#include "platform/richedit/rich_editor.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "shell/ui/error_reporter.h"
#include "shell/ui/window_placement.h"
#include "shell/util/file_utils.h"
#include "shell/util/strings.h"
#include "textwin/hypertext_window.h"
#include "textwin/rich_commands.h"
#include "textwin/rich_transfer.h"
#include "textwin/text_window_animation.h"
#include "textwin/window_manager.h"
#include "textwin/window_menu.h"
#include "viewport/palette.h"
#include "viewport/view_mapping.h"

namespace mdr {

namespace {

namespace re = richedit;

// One row per open rich-text window: its file (the title, kept as bytes), the packed
// rectangle it opened with, which tells a moved window from one left where it was, and what
// of the text the editor could not keep (the reader's words), which writing it drops.
struct rich_window_row {
    window_id win = no_window;
    // Zero marks a window on a file. Any other value is the Object the text is written back to,
    // and close_request chooses between the two ways of closing by this alone.
    std::uint16_t ref = 0;
    std::string file;
    // The packed rectangle read back from the window once it exists, after a docked window has
    // lost its caption, so write_back compares like with like.
    std::uint32_t opened_geometry = 0;
    std::vector<std::string> unkept;
};
// A row is added only after the editor has been created and is erased when the window is
// destroyed. Until it is added, rich_row finds nothing for the window and rich_window_ref gives 0.
ordered_table<rich_window_row> rich_windows_;

// creation_data: what the window being created registers in its e_create.
struct creation_row {
    std::uint16_t ref = 0;
};
// Holds one row while open_rich_text_window is inside create_rich_editor and is empty otherwise.
// It is the way the ref reaches the create event, which arrives before the caller knows the
// window's id.
ordered_table<creation_row> creation_data_;

constexpr int menu_opening_message = 4;
constexpr int maximized_state = 2;
constexpr int ctrl_d = 4;
// What is left of the stored contents after this many characters tells an empty window.
constexpr std::size_t rtf_header_length = 76;

const gui::screen_rect provisional_rect{30, 50, 430, 300};

// Gives a copy, so changing the result leaves the table as it was. A change has to go through
// update, or through take and push_back as in save_rich_window_as.
std::optional<rich_window_row> rich_row(window_id win) {
    auto h = rich_windows_.find_first_if([win](const rich_window_row& r) { return r.win == win; });
    if (h == rich_windows_.npos) return std::nullopt;
    return rich_windows_[h];
}

// Runs twice for a new window, from its create event and again after creation. The search for an
// existing row keeps the second call from adding a duplicate.
void register_window_row(window_id win, std::uint16_t ref) {
    if (wind_inst_.find_first_if([win](const text_window_row& r) { return r.win == win; }) == wind_inst_.npos)
        wind_inst_.push_back({win, ref, text_kind::rich});
}

bool is_focused_text_window(window_id win) {
    return focused_wind_.find_first_if([win](const focused_window_row& r) { return r.win == win; }) !=
           focused_wind_.npos;
}

}  // namespace

// A setting of 1 takes the Object's own colour. From 2 up the setting picks a parameter that holds
// the palette number: 2 reads parameter 1, 3 reads parameter 3, 4 reads parameter 5. The upper
// bound keeps 2 * choice - 3 at 1,999,997 or less, so the cast to 32 bits cannot lose anything.
// Zero, negative and larger settings give white.
gui::colour rich_window_background(int object_colour) {
    const std::int64_t choice = get_para(para::rich_text_colour);
    if (choice == 1) return get_palette_color(object_colour);
    if (choice >= 2 && choice <= 1'000'000) return get_palette_color(get_para(static_cast<std::int32_t>(2 * choice - 3)));
    return gui::white;
}

namespace {

gui::point view_mouse_position() {
    const std::optional<window_id> view = only_window(view_inst_);
    if (!view) return {0, 0};
    const gui::screen_point p = gui::cursor_position_in(*view);
    return {p.x, p.y};
}

// The focus table is filled before set_focus, so code that runs during the focus change already
// sees this window as the focused one. The getfocus event is then sent explicitly, which leads
// through win_rich_eh to on_getfocus and its caption and row order work.
void focus_new_window(window_id win) {
    focused_wind_.clear();
    focused_wind_.push_back({win, text_kind::rich});
    gui::set_focus(win);
    gui::event e;
    e.kind = gui::event_kind::getfocus;
    gui::send_event(win, e);
}

gui::result on_getfocus(window_id win);

}  // namespace

// ---------------------------------------------------------------- [SECTION] Opening

window_id open_rich_text_window(std::uint16_t ref, const std::string& file_name, int kind, int flag) {
    if (kind != rich_open::normal) return no_window;
    const std::optional<window_id> frame = only_window(main_inst_);
    if (!frame) return no_window;
    // An Object has at most one window. If it is open already, that window is brought forward and
    // returned, but no_window comes back when it has the focus already, so that result does not
    // always mean a failure.
    if (ref > 0) {
        if (const std::optional<window_id> open = bring_text_window_row_to_end(ref)) {
            if (is_focused_text_window(*open)) return no_window;
            gui::invalidate(*open);
            gui::set_focus(*open);
            gui::raise_window(*open);
            return *open;
        }
    }
    std::optional<object_row> obj;
    std::string text;
    if (ref > 0) {
        obj = get_object(ref);
        if (!obj) return no_window;
        text = text_to_rtf(obj->contents);
    } else {
        const std::optional<std::string> loaded = load_text_window_file(file_name);
        if (!loaded) return no_window;
        text = *loaded;
    }
    // A file has no Object, so a default row stands in for position, geometry and style, with word
    // wrap switched on. The code below can then treat both kinds alike.
    const object_row o = obj.value_or(object_row{.style = object_style::word_wrap});
    // A locked level counts as a locked document: the window cannot take an edit it would
    // drop at closing.
    const bool read_only =
        flag == 1 || (ref > 0 && ((o.style & object_style::read_only) != 0 || is_file_locked() || check_level_lock(o.level, false)));
    // A file window is placed with dock mode 0 whatever the current mode is. The mode is put back
    // right after the rectangle is computed, so no return may be added between the two
    // set_dock_mode calls.
    const int dock_mode = get_dock_mode();
    if (ref == 0) set_dock_mode(0);
    const text_window_place place = get_text_window_rect(*frame, o.x, o.y, o.geometry);
    if (ref == 0) set_dock_mode(dock_mode);
    animate_text_window(view_mouse_position(), place.outer, true);

    re::rich_details d;
    d.parent = *frame;
    // A rectangle without positive width is replaced by the provisional one. Only the left and
    // right edges are tested.
    d.rect = place.outer.right > place.outer.left ? place.outer : provisional_rect;
    d.title = file_name;
    d.captioned = true;
    d.read_only = read_only;
    d.word_wrap = (o.style & object_style::word_wrap) != 0;
    if (ref > 0) d.background = rich_window_background(o.color);
    d.on_event = win_rich_eh;
    creation_data_.clear();
    creation_data_.push_back({ref});
    const window_id win = re::create_rich_editor(d);
    // Cleared before the result is tested, so a failed creation leaves no ref behind for the next
    // window to pick up.
    creation_data_.clear();
    if (win == no_window) return no_window;
    register_window_row(win, ref);
    // The caption goes before pack_window_rect is called below. Taken in the other order, the
    // recorded rectangle could differ from the one read at closing, and an untouched window would
    // count as moved.
    if (place.docked) gui::set_captioned(win, false);
    rich_windows_.push_back({win, ref, ref == 0 ? file_name : std::string(), pack_window_rect(win)});
    focus_new_window(win);
    apply_font_to_selection(win, slot_font_spec(text_window_font_slot));
    re::stream_report report = re::stream_in_rtf(win, text);
    std::vector<std::string> unkept = std::move(report.warnings);
    // This must follow both the font and the text. If loading left the flag set, closing an
    // untouched file window would ask to save it, and closing an untouched Object window would go
    // on to store it.
    re::set_rich_modified(win, false);
    // A text read only in part says so once the opening is over, or it would seem empty or
    // whole when it is not.
    if (report.cut) {
        std::string told = "Only part of the text could be read:";
        for (const std::string& w : unkept) told += "\n" + w;
        // The text is captured by value because the call runs after this function has returned. It
        // is also built before unkept is moved into the table row below.
        gui::post_call([told] { gui::message_box(told, "Richtext", gui::box_icon::warning, gui::box_buttons::ok); });
    }
    if (!unkept.empty())
        rich_windows_.update(rich_windows_.find_first_if([win](const rich_window_row& r) { return r.win == win; }),
                             [&unkept](rich_window_row& r) { r.unkept = std::move(unkept); });
    return win;
}

// ---------------------------------------------------------------- [SECTION] Closing

namespace {

// Asks before a changed text is written without what the editor could not keep of it; the
// box's answer, Yes when there is nothing to lose.
int ask_before_dropping(window_id win, const std::string& question, gui::box_buttons buttons) {
    // A window without a row, or with an empty list, answers Yes without showing a box, so callers
    // need to test only the answer. The caller chooses the buttons: closing offers Cancel, saving
    // a file only Yes and No.
    const std::optional<rich_window_row> row = rich_row(win);
    if (!row || row->unkept.empty()) return gui::box_answer::yes;
    std::string text = "The text holds content this editor cannot keep:";
    for (const std::string& w : row->unkept) text += "\n" + w;
    return gui::message_box(text + "\n\n" + question, "Richtext", gui::box_icon::warning, buttons, win);
}

// The write-back of an Object window into its Object; false keeps the window open (its text
// could not be taken out of the editor).
bool write_back(window_id win, std::uint16_t ref) {
    const std::optional<rich_window_row> row = rich_row(win);
    const std::optional<object_row> old = get_object(ref);
    // With the Object gone, or the document or its level locked, nothing is stored and the window
    // may still close. Each path that returns true calls release_ltrb_suspend first; the paths
    // that return false do not, since the window stays.
    if (!old || is_file_locked() || check_level_lock(old->level, false)) {
        release_ltrb_suspend();
        return true;
    }
    bool modified = re::rich_modified(win);
    // No question is asked for a join_richtext Object, because its stored contents are kept below
    // instead of the editor's text.
    if (modified && old->action != action_code::join_richtext) {
        const int answer = ask_before_dropping(win, "Store the changed text without it?", gui::box_buttons::yes_no_cancel);
        // No closes the window and keeps the text as it was; Cancel keeps the window.
        if (answer == gui::box_answer::cancel) return false;
        modified = answer == gui::box_answer::yes;
    }
    // An unmodified text comes back as the old contents without being streamed, so merely opening
    // and closing a window never rewrites the RTF. No value means that a modified text streamed
    // out empty; the window then stays open.
    const std::optional<std::string> streamed = rich_window_rtf(modified ? 1 : 0, ref, win, old->contents);
    if (!streamed) return false;
    std::string contents = old->action == action_code::join_richtext ? old->contents.str() : *streamed;
    // A picture reads as no text: the window is empty only when it holds nothing at all.
    if (re::rich_length(win) == 0 && re::rich_plain_text(win).empty()) contents.clear();
    const std::uint32_t geometry = pack_window_rect(win);
    // The comparison is with the rectangle the window opened with, since placement may have put it
    // somewhere other than the Object's stored geometry. The stored geometry serves only when the
    // window has no row.
    const bool moved = geometry != (row ? row->opened_geometry : old->geometry);
    // A changed text is always a reason to store. A move alone counts only with dock mode 0 and
    // suspend_ltrb_ empty: a window dragged in that state with its text untouched stores the new
    // geometry and the old contents. The test below then skips a store that would change neither.
    const bool store = modified || (get_dock_mode() == 0 && suspend_ltrb_.empty() && moved);
    if (!store || (contents == old->contents && geometry == old->geometry)) {
        release_ltrb_suspend();
        return true;
    }
    // The min keeps substr within range, as a start beyond the end would throw. Contents of 100
    // characters pass on their last 24, contents of 50 pass on an empty string.
    remember_default_size(win, contents.substr(std::min(rtf_header_length, contents.size())));
    mark_document_changed();
    clear_marks();
    mark_object(ref);
    undo_step step("Change RichText");
    // Starting from a copy of the old row keeps all its other fields. Only geometry and contents
    // are replaced, inside the undo step, so one undo step covers both.
    object_row changed = *old;
    changed.geometry = geometry;
    changed.contents = contents;
    set_object(changed);
    step.close();
    clear_marks();
    if (const std::optional<window_id> frame = only_window(main_inst_)) {
        // The closing animation is aimed at the Object's place in the view. If that point cannot
        // be converted to pixels, the document coordinates are used unconverted.
        const gui::point from = doc_to_pixel_point({old->x, old->y}).value_or(gui::point{old->x, old->y});
        animate_text_window(from, get_text_window_rect(*frame, old->x, old->y, geometry).rect, false);
    }
    release_ltrb_suspend();
    return true;
}

// The close request: true keeps the window open.
bool close_request(window_id win) {
    const std::optional<rich_window_row> row = rich_row(win);
    if (!row) return false;
    if (row->ref == 0) {
        if (!re::rich_modified(win)) return false;
        const int answer = gui::message_box(insert_argument("File %s has been changed, save it?", row->file), "Save File",
                                            gui::box_icon::question, gui::box_buttons::yes_no_cancel, win);
        // Cancel, a cancelled Save As or a failed write keep the window and its text.
        if (answer == gui::box_answer::no) return false;
        if (answer != gui::box_answer::yes) return true;
        save_rich_window_as(win);
        // save_rich_window_as returns 0 whether the file was written or not, so its result cannot
        // decide here. The modified flag can: save_rich_file clears it only after a successful
        // write, so a cancelled dialog leaves it set and the window open.
        return re::rich_modified(win);
    }
    return !write_back(win, row->ref);
}

// The rows go only at destruction, because the close request before it still needs the ref and the
// opening rectangle. A row left behind would let later searches return a window that no longer
// exists.
void window_destroyed(window_id win) {
    wind_inst_.erase_if([win](const text_window_row& r) { return r.win == win; });
    focused_wind_.erase_if([win](const focused_window_row& r) { return r.win == win; });
    rich_windows_.erase_if([win](const rich_window_row& r) { return r.win == win; });
    mark_toolbar_changed();
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Files

// The chosen name keeps its case: the file system tells names apart.
int save_rich_window_as(window_id win) {
    // 1 means this is not a file window and nothing was tried. 0 covers all the rest, including a
    // cancelled dialog and a failed write.
    if (!is_rich_file_window(win)) return 1;
    gui::file_dialog_spec d;
    d.title = "Save as Filename:";
    d.filters = {{"Richtext file", "*.rtf"}};
    d.default_extension = "rtf";
    d.folder = document_dialog_folder();
    const std::optional<gui::file_choice> chosen = gui::save_file_dialog(d, win);
    if (!chosen || !save_rich_file(win, chosen->path)) return 0;
    auto h = rich_windows_.find_first_if([win](const rich_window_row& r) { return r.win == win; });
    // The row is taken out, given the new path and added again at the end, so that a later Save
    // writes to the chosen file.
    if (h != rich_windows_.npos) {
        rich_window_row row = rich_windows_.take(h);
        row.file = chosen->path;
        rich_windows_.push_back(row);
    }
    gui::set_window_title(win, chosen->path);
    return 0;
}

int save_rich_window(window_id win) {
    const std::optional<rich_window_row> row = rich_row(win);
    // Only the ending is compared, so a full path to untitled.rtf matches too. Such a window, like
    // an Object window, gets 1 and nothing is written.
    if (!row || row->ref != 0 || row->file.ends_with("untitled.rtf")) return 1;
    save_rich_file(win, row->file);
    return 0;
}

bool save_rich_file(window_id win, const std::string& file_name) {
    if (file_name.ends_with("untitled.rtf")) {
        seams::user_output.error_box("Cannot save as untitled.rtf", "Saving File");
        return false;
    }
    if (!is_rich_file_window(win) || refuse_read_only_file(file_name) || refuse_open_document_target(file_name))
        return false;
    // This comes after the checks that could refuse the target, so the user is not asked about a
    // save that cannot happen, and before the write, which drops the unkept content. No leaves the
    // file and the modified flag untouched.
    if (ask_before_dropping(win, "Save the text without it?", gui::box_buttons::yes_no) != gui::box_answer::yes) return false;
    try {
        write_text_file(file_name, re::stream_out_rtf(win));
    } catch (const numbered_error& e) {
        // The modified flag is still set here, so after a failed write the window goes on counting
        // as unsaved and closing it asks again.
        report_error("Saving %s", file_name, e.number());
        return false;
    }
    re::set_rich_modified(win, false);
    // What was left out is gone from the file now: later saves lose nothing more.
    rich_windows_.update(rich_windows_.find_first_if([win](const rich_window_row& r) { return r.win == win; }),
                         [](rich_window_row& r) { r.unkept.clear(); });
    return true;
}

// 0 is returned both for a file window and for a window that is not in the table. Use
// is_rich_file_window to tell them apart.
std::uint16_t rich_window_ref(window_id win) {
    const std::optional<rich_window_row> row = rich_row(win);
    return row ? row->ref : 0;
}

bool is_rich_file_window(window_id win) {
    const std::optional<rich_window_row> row = rich_row(win);
    return row && row->ref == 0;
}

// The window is its own editor control, which is why one id is passed as win in some functions and
// as control in others.
window_id rich_control(window_id win) { return win; }

// ---------------------------------------------------------------- [SECTION] Status and menus

void show_rich_caret_position(window_id control) {
    const int start = re::rich_selection(control).start;
    // The editor counts lines from 0 and the status shows them from 1, while the position stays a
    // plain character offset. A caret at the very start gives "Line=1  Pos=0".
    const int line = re::rich_line_from_char(control, start) + 1;
    show_status_text("Line=" + std::to_string(line) + "  Pos=" + std::to_string(start));
}

void update_rich_menu_states(window_id control) {
    if (const std::optional<window_id> frame = only_window(main_inst_))
        gui::set_menu_item_caption(*frame, menu_tag::undo, "Undo Richtext\tCtr+Z");
    // Save and Save As are for file windows only; an Object's text is stored when its window
    // closes.
    const int file_window = is_rich_file_window(control) ? 1 : 0;
    set_menu_enabled(menu_tag::save, file_window);
    set_menu_enabled(menu_tag::save_as, file_window);
    set_menu_enabled(menu_tag::undo, re::rich_can_undo(control) ? 1 : 0);
    set_menu_enabled(menu_tag::redo, re::rich_can_redo(control) ? 1 : 0);
    set_menu_enabled(menu_tag::paste, re::rich_can_paste(control) ? 1 : 0);
    const re::rich_span s = re::rich_selection(control);
    const int selected = s.start != s.end ? 1 : 0;
    set_menu_enabled(menu_tag::cut, selected);
    set_menu_enabled(menu_tag::copy, selected);
    set_menu_enabled(menu_tag::align_left, 1);
    set_menu_enabled(menu_tag::align_centre, 1);
    set_menu_enabled(menu_tag::align_right, 1);
}

// ---------------------------------------------------------------- [SECTION] Events

namespace {

gui::result on_getfocus(window_id win) {
    if (!textbox_inst_.empty()) close_all();
    // All captions are made inactive first and this window's is activated at the end, so exactly
    // one rich or other text window in the table looks active.
    for (const text_window_row& r : wind_inst_) gui::set_caption_active(r.win, false);
    auto h = wind_inst_.find_first_if([win](const text_window_row& r) { return r.win == win; });
    // Moving the row to the end keeps wind_inst_ in order of focus, with the window focused last
    // at the back.
    if (h != wind_inst_.npos) wind_inst_.push_back(wind_inst_.take(h));
    focused_wind_.clear();
    focused_wind_.push_back({win, text_kind::rich});
    gui::set_caption_active(win, true);
    return 0;
}

gui::result on_native(window_id win, const gui::event& e) {
    if (e.message == gui::native_message::move_size_end) {
        if (!handle_text_window_move(win)) {
            keep_window_inside_parent(win);
            gui::invalidate(win);
        }
        return 0;
    }
    if (e.message == gui::native_message::size && e.wparam == maximized_state) maximize_text_window(win);
    return std::nullopt;
}

gui::result on_user(window_id win, const gui::event& e) {
    if (e.message == menu_opening_message) {
        refresh_menu_states();
        update_rich_menu_states(win);
        return 0;
    }
    // wparam carries a palette number. The mask limits the change to colour, so font and style in
    // the selection stay. Afterwards the selection collapses to its end: 5 to 12 becomes a caret
    // at 12.
    if (e.message == rich_text_colour_event) {
        re::char_format f;
        f.mask = re::char_mask::colour;
        f.colour = get_palette_color(static_cast<int>(e.wparam));
        re::set_selection_char_format(win, f);
        const int end = re::rich_selection(win).end;
        re::set_rich_selection(win, end, end);
        mark_toolbar_changed();
        gui::set_focus(win);
        return 0;
    }
    return std::nullopt;
}

// The command's own result is dropped and no value is returned, so the key that started it still
// goes on to the editor's normal handling.
gui::result run_command(window_id control, int tag) {
    (void)rich_menu_command(control, tag);
    mark_toolbar_changed();
    return std::nullopt;
}

gui::result on_keydown(window_id control, const gui::event& e) {
    if (e.key == gui::vk::tab && e.key_state == gui::control_key) {
        switch_to_next_text_window(control);
        return 0;
    }
    // Function key codes are consecutive, so this is Alt+F2. The command is posted, not called,
    // and therefore runs after this key event has been dealt with, through the menu case of
    // win_rich_eh.
    if (e.key == gui::vk::f1 + 1 && e.key_state == gui::alt_key) {
        gui::event promote;
        promote.kind = gui::event_kind::menu;
        promote.tag = menu_tag::rich_promote;
        gui::post_event(control, promote);
        return 0;
    }
    // Delete belongs to the editor while text is selected. With only a caret in the text and
    // something marked in the document, the key is kept from the editor and close_all is queued
    // instead.
    if (e.key == gui::vk::del && e.key_state == 0) {
        const re::rich_span s = re::rich_selection(control);
        if (s.start == s.end && get_marked_kind() != 0) {
            give_command_later(menu_tag::close_all);
            return 0;
        }
    }
    show_rich_caret_position(control);
    // Any key that gets this far in an Object window marks the document changed, cursor keys
    // included, unless the Object's level is locked. File windows have ref 0 and leave the
    // document alone.
    if (const std::uint16_t ref = rich_window_ref(control); ref != 0) {
        const std::optional<object_row> obj = get_object(ref);
        if (obj && !check_level_lock(obj->level, true)) mark_document_changed();
    }
    return std::nullopt;
}

gui::result on_keyup(window_id control, const gui::event& e) {
    if (e.key_state == gui::alt_key && e.key == gui::vk::up) return run_command(control, menu_tag::rich_upper_case);
    if (e.key_state == gui::alt_key && e.key == gui::vk::down) return run_command(control, menu_tag::rich_lower_case);
    mark_toolbar_changed();
    return std::nullopt;
}

}  // namespace

// A result of 0 ends the event here; no value lets the editor carry on with it. A case that must
// not disturb typing or selecting has to return no value.
gui::result rich_subclass_eh(window_id control, const gui::event& e) {
    using gui::event_kind;
    switch (e.kind) {
        case event_kind::getfocus: gui::set_window_cursor(control, gui::cursor_code::ibeam); return 0;
        case event_kind::mousedown:
            // The first click in a window that lacks the focus only activates it. It returns 0, so
            // that click neither moves the caret nor opens the popup menu.
            if (!focused_wind_.empty() && focused_wind_[focused_wind_.first()].win != control) {
                gui::raise_window(control);
                on_getfocus(control);
                return 0;
            }
            if (e.button == 1) {
                show_rich_popup_menu(control, e.x, e.y);
                return 0;
            }
            // The table works as a flag: one row while the button is down, none after mouseup.
            // Capturing the mouse makes the release arrive here even when it happens outside the
            // window, so the flag is cleared and the capture ended.
            suspend_blink_.clear();
            suspend_blink_.push_back({});
            gui::capture_mouse(control);
            show_rich_caret_position(control);
            return std::nullopt;
        case event_kind::mouseup:
            gui::release_mouse();
            suspend_blink_.clear();
            mark_toolbar_changed();
            return std::nullopt;
        case event_kind::mousemove: close_tooltip(); return std::nullopt;
        case event_kind::keydown: return on_keydown(control, e);
        case event_kind::keyup: return on_keyup(control, e);
        case event_kind::character:
            if (e.key != ctrl_d) return std::nullopt;
            (void)rich_menu_command(control, menu_tag::rich_dock_undock);
            // Docking closes and reopens the window: a window gone takes no character.
            return gui::is_window(control) ? std::nullopt : gui::result{0};
        default: return std::nullopt;
    }
}

gui::result win_rich_eh(window_id win, const gui::event& e) {
    using gui::event_kind;
    switch (e.kind) {
            case event_kind::create:
                if (!creation_data_.empty()) register_window_row(win, creation_data_[creation_data_.first()].ref);
                return 0;
            case event_kind::getfocus:
                // Called only for the cursor shape; its result is ignored because on_getfocus
                // supplies the answer.
                rich_subclass_eh(win, e);
                return on_getfocus(win);
            case event_kind::mousedown: case event_kind::mousemove: case event_kind::mouseup:
            case event_kind::keydown: case event_kind::keyup: case event_kind::character:
                return rich_subclass_eh(win, e);
            case event_kind::closerequest:
                // Returning 0 stops the close. With no value the default handling goes on to
                // destroy the window, and the destroy event then clears its rows.
                if (close_request(win)) return 0;
                return std::nullopt;
            case event_kind::destroy: window_destroyed(win); return std::nullopt;
            case event_kind::size: gui::raise_window(win); return std::nullopt;
            case event_kind::native: return on_native(win, e);
            case event_kind::user: return on_user(win, e);
            case event_kind::menu: return rich_menu_command(win, e.tag);
            default: return std::nullopt;
    }
}

int pass_menu_to_rich_window(window_id win, int tag) { return send_menu_to_text_window(win, tag); }

// ---------------------------------------------------------------- [SECTION] Hooks

void register_rich_windows() {
    rich_windows_.clear();
    creation_data_.clear();
    hooks::shell.get_rich_object_text = get_rich_object_text;
    hooks::shell.copy_object_rich_text = copy_object_rich_text;
    // Opening through this hook always means a file, so ref is 0. Any non-zero read_only becomes
    // the flag 1, and the window id is not handed back to the caller.
    hooks::files.open_rich_text_window = [](const std::string& file, int read_only) {
        open_rich_text_window(0, file, rich_open::normal, read_only != 0 ? 1 : 0);
    };
}

}  // namespace mdr
