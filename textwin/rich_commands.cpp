// The commands of a rich-text window: the menu rules of win_rich_eh, the popup and editing
// commands on the editor, the insertion into the focused rich-text window and popup 10930.
// The editor is the window itself, so "the control" and "the parent window" are one id.
//
// [SECTION] Tables   [SECTION] Helpers   [SECTION] Commands   [SECTION] Names and lines
// [SECTION] Menu rules   [SECTION] Popup
#include "shell/change_marks.h"
#include "textwin/rich_commands.h"

#include <algorithm>
#include <array>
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
#include "shell/command_bus.h"
#include "shell/error_reporter.h"
#include "shell/file_utils.h"
#include "shell/lists.h"
#include "shell/menu_tags.h"
#include "shell/seams.h"
#include "shell/selection.h"
#include "shell/state_tables.h"
#include "textwin/insert_text_dialog.h"
#include "textwin/printing_hooks.h"
#include "textwin/rich_dialogs.h"
#include "textwin/rich_transfer.h"
#include "textwin/rich_window.h"
#include "textwin/title_case.h"
#include "textwin/tools_hooks.h"
#include "textwin/window_manager.h"
#include "textwin/window_menu.h"
#include "viewport/palette.h"

namespace mdr {

namespace {

namespace re = richedit;

// ---------------------------------------------------------------- [SECTION] Tables

constexpr std::int32_t rich_text_kind = 7;     // the Kind of a rich-text window in the window tables
constexpr int recolour_selection_event = 11;   // e_user(11, palette index) to the window
constexpr int bullet_offset_twips = 360;
constexpr int twips_per_point = 20;
constexpr int fixed_pitch_bits = 1;            // the low bits of a pitch-and-family byte

bool copy_selection(window_id w) {
    re::rich_copy(w);
    return true;
}

// main-menu command   one call to the editor
struct native_row {
    int tag;
    bool (*run)(window_id);
};
const native_row menu_native_[] = {
    {menu_tag::undo, re::rich_undo},
    {menu_tag::redo, re::rich_redo},
    {menu_tag::cut, re::rich_cut},
    {menu_tag::copy, copy_selection},
    {menu_tag::paste, re::rich_paste},
    {menu_tag::delete_marked, re::rich_clear},
};

constexpr std::uint32_t all_styles =
    re::char_mask::bold | re::char_mask::italic | re::char_mask::underline | re::char_mask::strike;

// command   the styles it sets   their effects
struct style_row {
    int tag;
    std::uint32_t mask;
    std::uint32_t effects;
};
const style_row menu_style_[] = {
    {menu_tag::style_plain, all_styles, 0},
    {menu_tag::style_bold, re::char_mask::bold, re::char_effect::bold},
    {menu_tag::style_italic, re::char_mask::italic, re::char_effect::italic},
    {menu_tag::style_underline, re::char_mask::underline, re::char_effect::underline},
    {menu_tag::style_strike, re::char_mask::strike, re::char_effect::strike},
    {menu_tag::open_from_web, re::char_mask::bold, re::char_effect::bold},                // the key Ctrl+B
    {menu_tag::distribute_vertically, re::char_mask::italic, re::char_effect::italic},  // the key Ctrl+I
};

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

// main-menu alignment   the paragraphs' alignment
struct alignment_row {
    int tag;
    int alignment;
};
const alignment_row menu_alignment_[] = {
    {menu_tag::align_left, re::para_align::left},
    {menu_tag::align_centre, re::para_align::center},
    {menu_tag::align_right, re::para_align::right},
};

// Refused while the document is locked. Copy, Find, Replace, Toggle Bullet Text and the keys
// Ctrl+B and Ctrl+I are left out on purpose and still run.
constexpr std::array<int, 19> locked_commands_ = {
    menu_tag::cut,           menu_tag::paste,          menu_tag::delete_marked,   menu_tag::undo,
    menu_tag::redo,          menu_tag::recolour_text,  menu_tag::rich_font,       menu_tag::rich_paragraph,
    menu_tag::rich_insert_text, menu_tag::rich_promote, menu_tag::rich_upper_case, menu_tag::rich_lower_case,
    menu_tag::rich_title_case, menu_tag::rich_sort_lines, menu_tag::style_plain,   menu_tag::style_bold,
    menu_tag::style_italic,  menu_tag::style_underline, menu_tag::style_strike,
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
        [win](const text_window_row& r) { return r.win == win && r.kind == rich_text_kind; });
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
    e.message = recolour_selection_event;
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
bool convert_selection(window_id control, int tag) {
    const re::rich_span s = re::rich_selection(control);
    if (s.start == s.end) return true;  // nothing to convert, and no undo step for nothing
    const std::string text = re::rich_selected_text(control);
    std::string converted;
    switch (tag) {
        case menu_tag::rich_upper_case: converted = gui::to_upper_text(text); break;
        case menu_tag::rich_lower_case: converted = gui::to_lower_text(text); break;
        case menu_tag::rich_title_case: converted = convert_to_title(text); break;
        default: converted = sort_rich_lines(text); break;
    }
    if (!insert_into(control, converted)) return true;
    re::set_rich_selection(control, s.start, re::rich_selection(control).end);
    return true;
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

bool send_command(window_id control, int tag) {
    switch (tag) {
        case menu_tag::rich_to_desktop: return send_to_desktop_command(control);
        case menu_tag::rich_to_server:
            hooks::object_actions.run_object_action(action_code::send_to_server, 0, selected_or_stored_text(control));
            return true;
        case menu_tag::rich_search_engine: hooks::web.search_web(selected_or_stored_text(control)); return true;
        default: hooks::printing.print_text(whole_rtf(control)); return true;
    }
}

template <class Row>
const Row* find_row(const auto& table, int tag) {
    const auto it = std::find_if(std::begin(table), std::end(table), [tag](const Row& r) { return r.tag == tag; });
    return it == std::end(table) ? nullptr : &*it;
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Names and lines

bool is_rich_text_changing_command(int tag) {
    return std::find(locked_commands_.begin(), locked_commands_.end(), tag) != locked_commands_.end();
}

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

// ---------------------------------------------------------------- [SECTION] Commands

bool do_rich_command(window_id control, int tag) {
    if (const pass_row* p = find_row<pass_row>(pass_popupmenu_, tag); p) {
        const gui::result r = gui::send_event(control, menu_event(p->main_tag));
        mark_toolbar_changed();
        return r && *r == 0;
    }
    if (is_rich_text_changing_command(tag) && is_file_locked()) {
        locked_box();
        return true;
    }
    if (tag == menu_tag::rich_font) return font_command(control);
    if (tag == menu_tag::rich_paragraph) return paragraph_command(control);
    if (const style_row* s = find_row<style_row>(menu_style_, tag); s) {
        re::char_format f;
        f.mask = s->mask;
        f.effects = s->effects;
        re::set_selection_char_format(control, f);
        mark_toolbar_changed();
        return true;
    }
    switch (tag) {
        case menu_tag::toggle_bullet: return toggle_bullet(control);
        case menu_tag::recolour_text: return recolour_text(control);
        case menu_tag::rich_insert_text: return insert_text_command(control);
        case menu_tag::rich_promote: return promote(control);
        case menu_tag::rich_dock_undock: toggle_dock(control); return true;
        case menu_tag::rich_analyze: return analyze(control);
        case menu_tag::rich_upper_case:
        case menu_tag::rich_lower_case:
        case menu_tag::rich_title_case:
        case menu_tag::rich_sort_lines: return convert_selection(control, tag);
        case menu_tag::rich_to_desktop:
        case menu_tag::rich_to_server:
        case menu_tag::rich_search_engine:
        case menu_tag::rich_print: return send_command(control, tag);
        default: return false;
    }
}

// ---------------------------------------------------------------- [SECTION] Menu rules

int rich_menu_command(window_id win, int tag) {
    const window_id control = rich_control(win);
    if (is_rich_text_changing_command(tag) && is_file_locked()) {
        locked_box();
        return 0;
    }
    if (tag == menu_tag::delete_marked && nothing_selected(control) && get_marked_kind() != 0) {
        give_command_later(menu_tag::close_all);
        return 0;
    }
    if (const native_row* n = find_row<native_row>(menu_native_, tag); n) {
        gui::process_pending_events();
        n->run(control);
        focused_wind_.clear();
        focused_wind_.push_back({win, rich_text_kind});
        return 0;
    }
    switch (tag) {
        // The window's own file commands: the window answers them before these rules.
        case menu_tag::new_file:
        case menu_tag::save:
        case menu_tag::save_as: return 1;
        case menu_tag::send_to_server: do_rich_command(control, menu_tag::rich_to_server); return 0;
        case menu_tag::print: do_rich_command(control, menu_tag::rich_print); return 0;
        case menu_tag::select_texts: re::set_rich_selection(control, 0, -1); return 0;
        case menu_tag::find_text: open_find_text_dialog(win); return 0;
        case menu_tag::find_next: find_next_in_rich_window(win); return 0;
        case menu_tag::replace_text: open_replace_text_dialog(win); return 0;
        case menu_tag::insert_object: do_rich_command(control, menu_tag::rich_insert_text); return 0;
        default: break;
    }
    if (const alignment_row* a = find_row<alignment_row>(menu_alignment_, tag); a) {
        re::para_format f;
        f.mask = re::para_mask::alignment;
        f.alignment = a->alignment;
        re::set_selection_para_format(control, f);
        return 0;
    }
    return do_rich_command(control, tag) ? 0 : 1;
}

bool insert_text_in_rich_window(const std::string& text) {
    const auto f = focused_wind_.find_first_if([](const focused_window_row& r) { return r.kind == rich_text_kind; });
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
