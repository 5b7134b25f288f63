// The commands of a rich-text window: the menu rules of win_rich_eh, the popup and editing
// commands on the editor, the insertion into the focused rich-text window and popup 10930.
// The editor is the window itself, so "the control" and "the parent window" are one id.
//
// [SECTION] Tables   [SECTION] Helpers   [SECTION] Commands   [SECTION] Table
// [SECTION] Names and lines   [SECTION] Menu rules   [SECTION] Popup
#include "shell/state/change_marks.h"
#include "textwin/rich_commands.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chrome/toolbar.h"
#include "document/action_codes.h"
#include "document/derived.h"
#include "document/entities.h"
#include "entities/object_services.h"
#include "entities/refresh_view.h"
#include "files/backup.h"
#include "files/desktop_copy.h"
#include "files/web_hooks.h"
#include "levels/level_services.h"
#include "platform/error.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/gui/text_case.h"
#include "platform/gui/windows.h"
#include "platform/richedit/rich_editor.h"
#include "platform/richedit/rtf.h"
#include "render/object_action_hooks.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_tags.h"
#include "shell/seams.h"
#include "shell/state/selection.h"
#include "shell/state/state_tables.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/file_utils.h"
#include "shell/util/lists.h"
#include "textwin/insert_text_dialog.h"
#include "textwin/printing_hooks.h"
#include "textwin/rich_dialogs.h"
#include "textwin/rich_transfer.h"
#include "textwin/rich_window.h"
#include "textwin/text_commands.h"
#include "textwin/title_case.h"
#include "textwin/tools_hooks.h"
#include "textwin/window_manager.h"
#include "textwin/window_menu.h"
#include "viewport/palette.h"

namespace mdr {

namespace {

namespace re = richedit;

// ---------------------------------------------------------------- [SECTION] Tables

constexpr int bullet_offset_twips = 360;
constexpr int twips_per_point = 20;
constexpr int fixed_pitch_bits = 1;            // the low bits of a pitch-and-family byte

constexpr std::uint32_t all_styles =
    re::char_mask::bold | re::char_mask::italic | re::char_mask::underline | re::char_mask::strike;

// popup item   main-menu command of the same name
struct pass_row {
    int tag;
    int main_tag;
};
const pass_row pass_popupmenu_[] = {
    {menu_tag::rich_cut, menu_tag::cut},
    {menu_tag::rich_copy, menu_tag::copy},
    {menu_tag::rich_paste, menu_tag::paste},
    {menu_tag::rich_delete, menu_tag::delete_marked},
    {menu_tag::rich_find, menu_tag::find_text},
    {menu_tag::rich_replace, menu_tag::replace_text},
};

// Popup menu 10930, in display order.
constexpr int sep = gui::separator_tag;
const gui::menu_row rich_popup_rows[] = {
    {0, menu_tag::rich_cut, "Cu&t\tCtr+X"},
    {0, menu_tag::rich_copy, "&Copy\tCtr+C"},
    {0, menu_tag::rich_paste, "&Paste\tCtr+V"},
    {0, menu_tag::rich_delete, "&Delete\tDel"},
    {0, sep, ""},
    {0, menu_tag::toggle_bullet, "Toggle &Bullet Text\tAlt+L"},
    {0, menu_tag::recolour_text, "Re-co&lor Text"},
    {0, menu_tag::rich_font, "F&ont..."},
    {0, menu_tag::rich_paragraph, "P&aragraph..."},
    {0, sep, ""},
    {0, menu_tag::rich_find, "&Find Text...\tCtr+F2"},
    {0, menu_tag::rich_replace, "&Replace Text..."},
    {0, sep, ""},
    {0, menu_tag::rich_insert_text, "&Insert Text...\tIns"},
    {0, menu_tag::rich_analyze, "A&nalyze..."},
    {0, menu_tag::rich_promote, "Pro&mote\tAlt+F2"},
    {0, menu_tag::rich_dock_undock, "Doc&k/Undock\tCtr+D"},
    {0, sep, ""},
    {0, 0, "Con&vert to"},
    {1, menu_tag::rich_upper_case, "&Upper Case\tAlt+Up"},
    {1, menu_tag::rich_lower_case, "&Lower Case\tAlt+Down"},
    {1, menu_tag::rich_title_case, "&Title"},
    {1, menu_tag::rich_sort_lines, "&Sort"},
    {0, sep, ""},
    {0, menu_tag::style_plain, "Plain\tAlt+P"},
    {0, menu_tag::style_bold, "Bold\tAlt+B"},
    {0, menu_tag::style_italic, "Italic\tAlt+I"},
    {0, menu_tag::style_underline, "Underline\tAlt+U"},
    {0, menu_tag::style_strike, "Strike-out\tAlt+S"},
    {0, sep, ""},
    {0, 0, "S&end to"},
    {1, menu_tag::rich_to_desktop, "Desktop"},
    {1, menu_tag::rich_to_server, "Server"},
    {1, menu_tag::rich_search_engine, "Search Engine"},
    {0, menu_tag::rich_print, "Print"},
};

// ---------------------------------------------------------------- [SECTION] Helpers

void locked_box() { seams::user_output.error_box("File is Locked", "Changing Richtext"); }

// The window's row in wind_inst_: its Object (0 for a file window).
std::optional<text_window_row> rich_row(window_id win) {
    const auto h = wind_inst_.find_first_if(
        [win](const text_window_row& r) { return r.win == win && r.kind == text_kind::rich; });
    if (h == decltype(wind_inst_)::npos) return std::nullopt;
    return wind_inst_[h];
}

std::uint16_t object_of(window_id win) {
    const std::optional<text_window_row> row = rich_row(win);
    return row ? row->ref : 0;
}

bool nothing_selected(window_id control) {
    const re::rich_span s = re::rich_selection(control);
    return s.start == s.end;
}

// Refuses a change of the window's text before anything changes: a locked document, a
// window opened read-only, or an Object in a locked level (its warning). True when refused.
bool refuses_change(window_id control) {
    if (is_file_locked()) {
        locked_box();
        return true;
    }
    if (re::rich_read_only(control)) {
        seams::user_output.error_box("The text is read-only and cannot be changed.", "Changing Richtext");
        return true;
    }
    if (const std::uint16_t ref = object_of(control); ref != 0)
        if (const std::optional<std::int32_t> level = get_object_level(ref))
            if (check_level_lock(*level, true)) return true;
    return false;
}

// The selection of control replaced by text, refused before any change; an Object's window
// marks the document changed.
bool insert_into(window_id control, const std::string& text) {
    if (refuses_change(control)) return false;
    if (!re::replace_rich_selection(control, text)) return false;
    gui::set_focus(control);
    if (object_of(control) != 0) mark_document_changed();
    return true;
}

gui::event menu_event(int tag) {
    gui::event e;
    e.kind = gui::event_kind::menu;
    e.tag = tag;
    return e;
}

// The window's whole text as RTF, streamed whether or not it changed.
std::string whole_rtf(window_id control) { return re::stream_out_rtf(control); }

// What Server and Search Engine send: the selection, else the text as stored (the Object's
// Contents, or the file as last saved), without the edits not yet written back.
std::string selected_or_stored_text(window_id control) {
    if (!nothing_selected(control)) return re::rich_selected_text(control);
    if (const std::uint16_t ref = object_of(control); ref != 0) return get_rich_object_text(ref);
    try {
        return re::rtf_plain_text(re::read_rtf(read_text_file(gui::window_title(control))).document);
    } catch (const numbered_error&) {
        return "";  // a file never saved has no stored text
    }
}

// ---------------------------------------------------------------- [SECTION] Commands

gui::font_spec font_of(const re::char_format& f) {
    gui::font_spec font;
    font.family = f.face;
    // Half a point and more rounds away from zero; an unknown size keeps the dialog's default.
    if (f.height > 0) font.points = (f.height + twips_per_point / 2) / twips_per_point;
    font.bold = (f.effects & re::char_effect::bold) != 0;
    font.italic = (f.effects & re::char_effect::italic) != 0;
    font.fixed_pitch = (f.pitch_and_family & 0x3) == fixed_pitch_bits;
    return font;  // underline and strike-out start cleared whatever the selection has
}

bool font_command(window_id control) {
    const std::optional<gui::font_spec> chosen = gui::choose_font(rich_selection_font(control), control);
    if (!chosen) return false;
    apply_font_to_selection(control, *chosen);
    mark_toolbar_changed();
    gui::set_focus(control);
    return true;
}

bool paragraph_command(window_id control) {
    const bool done = open_paragraph_format_dialog(control);
    mark_toolbar_changed();
    gui::set_focus(control);
    return done;
}

bool toggle_bullet(window_id control) {
    const bool bulleted = re::selection_para_format(control).numbering == 1;
    re::para_format f;
    f.mask = re::para_mask::start_indent | re::para_mask::right_indent | re::para_mask::offset | re::para_mask::numbering;
    f.numbering = bulleted ? 0 : 1;
    f.offset = bulleted ? 0 : bullet_offset_twips;
    re::set_selection_para_format(control, f);
    return true;
}

bool recolour_text(window_id control) {
    gui::event e;
    e.kind = gui::event_kind::user;
    e.message = rich_text_colour_event;
    e.wparam = get_current_color().index;
    gui::send_event(control, e);
    return true;
}

bool insert_text_command(window_id control) {
    open_insert_text_dialog(control);
    gui::set_focus(control);
    return true;
}

// The marked lines leave the text and become child Objects of the window's Object, after
// Close All has written the text back without them.
bool promote(window_id control) {
    if (nothing_selected(control)) {
        seams::user_output.error_box("Mark one or more lines of text to Promote", "Promoting");
        return true;
    }
    const std::uint16_t ref = object_of(control);
    if (ref == 0) return false;
    // Asked before anything changes: a refused Promote must neither keep the lines in the
    // stored text nor make Objects of them.
    if (refuses_change(control)) return true;
    const string_list lines = split_string_reversed(re::rich_selected_text(control), '\n');
    if (!re::rich_clear(control)) return true;
    // Close All stores the text, now without the lines, as "Change RichText"; the window is
    // gone afterwards.
    close_all();
    create_objects_from_lines(ref, lines);
    mark_document_changed();
    refresh_view();
    return true;
}

bool analyze(window_id control) {
    const std::uint16_t ref = object_of(control);
    mark_single_object(ref);
    hooks::tools.analyzer_entry(only_window(main_inst_).value_or(no_window), ref);
    return true;
}

// Upper Case, Lower Case, Title and Sort: the converted selection in its place, then the
// range selected again (from the start to the end of what went in, since a case change can
// change the length: "ß" becomes "SS").
int convert_selection(window_id control, int tag) {
    const re::rich_span s = re::rich_selection(control);
    if (s.start == s.end) return 0;  // nothing to convert, and no undo step for nothing
    const std::string text = re::rich_selected_text(control);
    std::string converted;
    switch (tag) {
        case menu_tag::rich_upper_case: converted = gui::to_upper_text(text); break;
        case menu_tag::rich_lower_case: converted = gui::to_lower_text(text); break;
        case menu_tag::rich_title_case: converted = convert_to_title(text); break;
        default: converted = sort_rich_lines(text); break;
    }
    if (!insert_into(control, converted)) return 0;
    re::set_rich_selection(control, s.start, re::rich_selection(control).end);
    return 0;
}

bool send_to_desktop_command(window_id control) {
    const std::string rtf = whole_rtf(control);
    const std::optional<std::string> path = send_to_desktop(rich_desktop_file_name(gui::window_title(control)));
    if (!path) return false;
    try {
        write_text_file(*path, rtf);
    } catch (const numbered_error& e) {
        report_error("Saving %s", *path, e.number());
    }
    return true;
}

void send_to_server_command(window_id control) {
    hooks::object_actions.run_object_action(action_code::send_to_server, 0, selected_or_stored_text(control));
}

void search_engine_command(window_id control) { hooks::web.search_web(selected_or_stored_text(control)); }

void print_command(window_id control) { hooks::printing.print_text(whole_rtf(control)); }

// The main menu's Cut, Copy, Paste, Delete, Undo and Redo: one call to the editor, after
// which the window is the focused rich-text window again.
template <bool (*edit)(window_id)>
int native(window_id win, int) {
    gui::process_pending_events();
    edit(win);
    focused_wind_.clear();
    focused_wind_.push_back({win, text_kind::rich});
    return 0;
}

bool copy_selection(window_id w) {
    re::rich_copy(w);
    return true;
}

// Delete with nothing selected and marks in the diagram is Close All, after this event: it
// closes this very window, whose command is still running.
int delete_command(window_id win, int tag) {
    if (nothing_selected(win) && get_marked_kind() != 0) {
        give_command_later(menu_tag::close_all);
        return 0;
    }
    return native<re::rich_clear>(win, tag);
}

int new_rich_text(window_id, int) {
    give_command(menu_tag::richtext_editor);
    return 0;
}

int select_all(window_id win) {
    re::set_rich_selection(win, 0, -1);
    return 0;
}

// A handler whose routine tells whether the command completed; one that did not is passed on.
template <bool (*run)(window_id)>
int completes(window_id win, int) {
    return run(win) ? 0 : 1;
}

// The window's own command of another tag, refused as that one is.
template <int own_tag>
int same_as(window_id win, int) {
    (void)rich_menu_command(win, own_tag);
    return 0;
}

// Styles the selection (or what is typed next).
template <std::uint32_t styles, std::uint32_t effects>
int style(window_id win, int) {
    re::char_format f;
    f.mask = styles;
    f.effects = effects;
    re::set_selection_char_format(win, f);
    mark_toolbar_changed();
    return 0;
}

template <int alignment>
int align(window_id win, int) {
    re::para_format f;
    f.mask = re::para_mask::alignment;
    f.alignment = alignment;
    re::set_selection_para_format(win, f);
    return 0;
}

// ---------------------------------------------------------------- [SECTION] Table

namespace tag = menu_tag;
namespace mask = re::char_mask;
namespace effect = re::char_effect;

// The commands of win_rich_eh: the main menu's, the popup's and the keys'. Locked: refused
// while the document is locked; Copy, Find, Replace, Toggle Bullet Text and the keys Ctrl+B
// and Ctrl+I are left out on purpose and still run.
// Tag                            Handler                                      Locked
constexpr text_command_row rich_commands_[] = {
    // The main menu's
    {tag::new_file,               new_rich_text},
    {tag::save,                   answering<save_rich_window>},
    {tag::save_as,                answering<save_rich_window_as>},
    {tag::undo,                   native<re::rich_undo>,                       true},
    {tag::redo,                   native<re::rich_redo>,                       true},
    {tag::cut,                    native<re::rich_cut>,                        true},
    {tag::copy,                   native<copy_selection>},
    {tag::paste,                  native<re::rich_paste>,                      true},
    {tag::delete_marked,          delete_command,                              true},
    {tag::send_to_server,         same_as<tag::rich_to_server>},
    {tag::print,                  same_as<tag::rich_print>},
    {tag::select_texts,           answering<select_all>},
    {tag::find_text,              on_window<open_find_text_dialog>},
    {tag::find_next,              on_window<find_next_in_rich_window>},
    {tag::replace_text,           on_window<open_replace_text_dialog>},
    {tag::insert_object,          same_as<tag::rich_insert_text>},             // Insert
    {tag::align_left,             align<re::para_align::left>},
    {tag::align_centre,           align<re::para_align::center>},
    {tag::align_right,            align<re::para_align::right>},
    {tag::open_from_web,          style<mask::bold, effect::bold>},            // Ctrl+B
    {tag::distribute_vertically,  style<mask::italic, effect::italic>},        // Ctrl+I
    // The popup's and the keys'
    {tag::rich_font,              completes<font_command>,                     true},
    {tag::rich_paragraph,         completes<paragraph_command>,                true},
    {tag::style_plain,            style<all_styles, 0>,                        true},
    {tag::style_bold,             style<mask::bold, effect::bold>,             true},
    {tag::style_italic,           style<mask::italic, effect::italic>,         true},
    {tag::style_underline,        style<mask::underline, effect::underline>,   true},
    {tag::style_strike,           style<mask::strike, effect::strike>,         true},
    {tag::toggle_bullet,          completes<toggle_bullet>},
    {tag::recolour_text,          completes<recolour_text>,                    true},
    {tag::rich_insert_text,       completes<insert_text_command>,              true},
    {tag::rich_promote,           completes<promote>,                          true},
    {tag::rich_dock_undock,       on_window<toggle_dock>},
    {tag::rich_analyze,           completes<analyze>},
    {tag::rich_upper_case,        convert_selection,                           true},
    {tag::rich_lower_case,        convert_selection,                           true},
    {tag::rich_title_case,        convert_selection,                           true},
    {tag::rich_sort_lines,        convert_selection,                           true},
    {tag::rich_to_desktop,        completes<send_to_desktop_command>},
    {tag::rich_to_server,         on_window<send_to_server_command>},
    {tag::rich_search_engine,     on_window<search_engine_command>},
    {tag::rich_print,             on_window<print_command>},
};

}  // namespace

// ---------------------------------------------------------------- [SECTION] Names and lines

std::string rich_desktop_file_name(const std::string& title) {
    std::string name = split_path_lower(title).name;
    while (name.ends_with(".rtf")) name.resize(name.size() - 4);
    return name + ".rtf";
}

std::string sort_rich_lines(const std::string& text) {
    string_list lines = split_string_reversed(text, '\n');
    // First line first again: lines of equal keys keep their order.
    std::reverse(lines.begin(), lines.end());
    const string_list sorted = sort_strings(lines);
    std::string joined;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (i > 0) joined += "\r\n";
        joined += sorted[i];
    }
    return joined;
}

gui::font_spec rich_selection_font(window_id control) { return font_of(re::selection_char_format(control)); }

void apply_font_to_selection(window_id control, const gui::font_spec& font) {
    re::char_format f;
    f.mask = re::char_mask::size | re::char_mask::face | re::char_mask::offset | re::char_mask::charset |
             re::char_mask::bold | re::char_mask::italic | re::char_mask::underline | re::char_mask::strike |
             re::char_mask::protect;
    if (font.bold) f.effects |= re::char_effect::bold;
    if (font.italic) f.effects |= re::char_effect::italic;
    if (font.strike_out) f.effects |= re::char_effect::strike;
    if (font.underline) f.effects |= re::char_effect::underline;
    f.height = font.points * twips_per_point;
    f.offset = 0;
    f.pitch_and_family = font.fixed_pitch ? fixed_pitch_bits : 0;
    f.face = font.family;
    re::set_selection_char_format(control, f);
}

// ---------------------------------------------------------------- [SECTION] Menu rules

int rich_menu_command(window_id win, int tag) {
    // The popup's Cut, Copy, Paste, Delete, Find and Replace reach the window as the main
    // menu's commands, refused as those are.
    const auto p = std::find_if(std::begin(pass_popupmenu_), std::end(pass_popupmenu_),
                                [tag](const pass_row& r) { return r.tag == tag; });
    if (p != std::end(pass_popupmenu_)) {
        const gui::result r = gui::send_event(win, menu_event(p->main_tag));
        mark_toolbar_changed();
        return r && *r == 0 ? 0 : 1;
    }
    return run_text_command(rich_commands_, win, tag, locked_box);
}

bool insert_text_in_rich_window(const std::string& text) {
    const auto f = focused_wind_.find_first_if([](const focused_window_row& r) { return r.kind == text_kind::rich; });
    if (f == decltype(focused_wind_)::npos || !gui::is_window(focused_wind_[f].win)) {
        seams::user_output.error_box("No Textwindow selected", "Insert");
        return false;
    }
    return insert_into(rich_control(focused_wind_[f].win), text);
}

// ---------------------------------------------------------------- [SECTION] Popup

void show_rich_popup_menu(window_id win, int x, int y) {
    const gui::screen_point at = gui::client_to_screen(win, {x, y});
    gui::track_popup_menu(win, rich_popup_rows, at.x, at.y);
}

}  // namespace mdr
