// The Sequencer panel: its window docked in the frame's left strip, its placement and width,
// the refill of its list from the computed sequence, the drawing of its lines, and what its
// controls and a click on a line do.
//
// [SECTION] Methods   [SECTION] Window   [SECTION] List   [SECTION] Events
#include "levels/sequencer_panel.h"
#include "shell/state/change_marks.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "controls/list_view.h"
#include "controls/list_view_events.h"
#include "document/derived.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/sequence_table.h"
#include "levels/outline_text.h"
#include "levels/sequencer_editing.h"
#include "levels/sequencing.h"
#include "levels/setting_positions.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/docked_dialog.h"
#include "platform/gui/host_controls.h"
#include "platform/gui/list_control.h"
#include "platform/gui/list_row_painter.h"
#include "platform/gui/windows.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/help/help.h"
#include "shell/help/help_topics.h"
#include "shell/hooks.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "shell/ui/dialog_common.h"
#include "viewport/sequencer_flags.h"
#include "viewport/setting_positions.h"
#include "viewport/view_layout.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Methods

// Index, Code, Caption: the chooser's order.
const method_row method_[11] = {
    {0, sequence_method::smart, "Smart Seq"},
    {1, sequence_method::alphabetic, "Alphabetic"},
    {2, sequence_method::directional, "Directional"},
    {3, sequence_method::historical, "Historical"},
    {4, sequence_method::manual_1, "Manual 1"},
    {5, sequence_method::manual_1 + 1, "Manual 2"},
    {6, sequence_method::manual_1 + 2, "Manual 3"},
    {7, sequence_method::manual_4, "Manual 4"},
    {8, sequence_method::random, "Random"},
    {9, sequence_method::size, "Size Seq"},
    {10, sequence_method::no_seq, "(No Seq)"},
};

std::optional<int> method_index(int code) {
    for (const method_row& r : method_)
        if (r.code == code) return r.index;
    return std::nullopt;
}

bool is_manual_method(int method) { return method >= sequence_method::manual_1 && method <= sequence_method::manual_4; }

namespace {

constexpr int panel_dialog = sequencer_panel_dialog;
constexpr int analyzer_dialog = 10393;
// The list stretches to the panel's right edge less this, and stops this far above the bottom.
constexpr int list_right_margin = 4;
constexpr int list_bottom_margin = 25;
constexpr int bottom_row_margin = 3;
// Room the list's vertical scroll bar takes from its one column.
constexpr int list_scroll_bar = 18;
constexpr int panel_font_points = 8;
constexpr int smallest_font_points = 6;
// The narrowest button of the top row, in pixels, to be hit with the mouse.
constexpr int min_button = 12;
constexpr const char* list_class = "SequencerList";

using gui::control_kind;
// id, kind, caption, grid cells (unused), style, x, y, cx, cy in dialog units
constexpr gui::control_template panel_controls_[] = {
    gui::fixed_control(seq_ctl::close, control_kind::button, "x", 3, 3, 11, 13),
    gui::fixed_control(seq_ctl::method, control_kind::combo_box, "", 16, 3, 49, 191),
    gui::fixed_control(seq_ctl::widen, control_kind::button, ">>", 67, 3, 13, 12),
    gui::fixed_control(seq_ctl::seqno, control_kind::check_box, "Seq#", 5, 18, 31, 10, gui::control_style::three_state),
    gui::fixed_control(seq_ctl::curr_lev, control_kind::check_box, "Curr Lev", 39, 18, 42, 10),
    gui::fixed_control(seq_ctl::list, control_kind::host, list_class, 2, 33, 75, 114),
    gui::fixed_control(seq_ctl::count, control_kind::edit, "Total items:", 6, 151, 53, 12, gui::control_style::read_only),
    gui::fixed_control(seq_ctl::settings, control_kind::button, "...", 62, 150, 15, 12),
    gui::fixed_control(seq_ctl::help, control_kind::button, "Help", 92, 150, 27, 12),
    gui::fixed_control(seq_ctl::up, control_kind::button, "Up", 98, 4, 13, 10),
    gui::fixed_control(seq_ctl::left, control_kind::button, "<", 88, 11, 9, 10),
    gui::fixed_control(seq_ctl::dn, control_kind::button, "Dn", 98, 18, 13, 10),
    gui::fixed_control(seq_ctl::right, control_kind::button, ">", 112, 11, 10, 10),
};

const gui::dialog_template panel_template_{panel_dialog, "", 88, 165, gui::dialog_layout::fixed, true, panel_controls_};

// The four editing buttons and the commands they run.
constexpr std::array<std::pair<int, int>, 4> button_commands_{{
    {seq_ctl::up, menu_tag::seq_move_up},
    {seq_ctl::dn, menu_tag::seq_move_down},
    {seq_ctl::left, menu_tag::seq_indent_left},
    {seq_ctl::right, menu_tag::seq_indent_right},
}};

window_id list_host(window_id panel) { return gui::host_window(panel, seq_ctl::list); }

std::optional<window_id> list_window(window_id panel) {
    const window_id host = list_host(panel);
    if (host == no_window) return std::nullopt;
    return lv_get_control_window(host);
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Window

std::optional<window_id> sequencer_panel_window() {
    auto h = modelessdlg_inst_.find_first_if([](const dialog_row& d) { return d.dialog_id == panel_dialog; });
    if (h == decltype(modelessdlg_inst_)::npos || !gui::is_window(modelessdlg_inst_[h].win)) return std::nullopt;
    return modelessdlg_inst_[h].win;
}

int get_sequencer_panel_width() { return sequencer_panel_window() ? sequencer_column_width() : 0; }

bool overview_is_docked() { return only_window(oview_inst_).has_value() && regi_get_int("Window", window_pref::overview_docked) == 1; }

void close_docked_overview() {
    if (!overview_is_docked()) return;
    if (const std::optional<window_id> o = only_window(oview_inst_)) gui::destroy_window(*o);
}

bool close_sequencer_panel() {
    const std::optional<window_id> panel = sequencer_panel_window();
    if (!panel) return false;
    gui::destroy_window(*panel);
    layout_view_window();
    return true;
}

void enable_sequencer_controls(window_id panel, int method) {
    const int manual = is_manual_method(method) ? 1 : 0;
    enable_dialog_control(panel, seq_ctl::curr_lev, 1 - manual);
    for (const auto& [id, command] : button_commands_) enable_dialog_control(panel, id, manual);
}

namespace {

void register_list_class();

}  // namespace

std::optional<window_id> open_sequencer_panel(window_id parent) {
    register_list_class();
    const window_id panel = gui::create_modeless_dialog(panel_template_, parent, dlg_seq_eh);
    if (panel == no_window || !gui::is_window(panel)) return std::nullopt;
    gui::dock_dialog(panel, parent);
    return panel;
}

void place_sequencer_panel() {
    const std::optional<window_id> frame = only_window(main_inst_);
    if (!frame) return;
    if (!sequencer_panel_window() && is_menu_checked(menu_tag::sequencer)) open_sequencer_panel(*frame);
    const std::optional<window_id> panel = sequencer_panel_window();
    if (!panel) return;
    // The strip the view leaves free: beside the view from its top (below a docked
    // Overview) to its bottom, which keeps clear of the toolbar and the status window.
    const std::optional<window_id> view = only_window(view_inst_);
    const gui::screen_rect area = view ? gui::outer_rect(*view) : gui::client_rect(*frame);
    const int top = area.top + (overview_is_docked() ? regi_get_int("Window", window_pref::overview_height) : 0);
    gui::move_window(*panel, {0, top, sequencer_column_width(), std::max(area.bottom, top + 1)});
    focus_view_window();
}

// ---------------------------------------------------------------- [SECTION] List

std::string sequencer_line_text(int index, const std::string& text, int method, int seqno_on) {
    if (seqno_on != 1 || method == sequence_method::smart || is_manual_method(method)) return text;
    // Two characters wide as a rule; a number of three or more digits widens the field.
    char number[16];
    std::snprintf(number, sizeof number, "%2d", index + 1);
    return std::string(number) + " " + text;
}

namespace {

// One line: its text from x = 3, and a 1-pixel frame that is black on the selected line
// and white elsewhere, the list's only selection mark.
void paint_line(gui::draw_context& dc, const gui::owner_item& item) {
    const std::string shown =
        sequencer_line_text(item.index, item.text, get_para(para::sequence_method), get_show_seqno().on);
    gui::brush hollow;
    hollow.style = gui::brush_style::hollow;
    dc.set_brush(hollow);
    gui::pen frame;
    frame.width = 1;
    frame.col = item.selected ? gui::black : gui::white;
    dc.set_pen(frame);
    dc.draw_text(3, 0, item.width, item.height, shown, 0);
    dc.rectangle(2, 0, item.width, item.height);
}

// Only a click, a double-click or Enter on a line acts on its Object: a line reached with
// the arrow keys or selected by the program runs nothing.
void act_on_line(bool activate_only) {
    ensure_sequence_for_lines();
    const std::optional<int> index = get_sequencer_selection();
    if (!index) return;
    const std::optional<sequence_entry> e = get_sequence_object(*index + 1);
    if (!e) return;
    const int click = regi_get_int("Pref", pref::sequencer_click);
    if (!activate_only && (click == 0 || click == 2)) {
        hooks::shell.do_popup_command(menu_tag::locate_object, e->ref, 0, {});
        focus_view_window();
    }
    if (activate_only || click == 1 || click == 2)
        hooks::shell.do_popup_command(menu_tag::activate_object, e->ref, 0, {});
}

// Whether the list has the keyboard focus: the dialog hears Enter as a press of its default
// button, id 0, and Enter on the list activates the selected line.
bool list_focused_ = false;

bool on_list_event(window_id host, const lv_event& e) {
    const std::optional<window_id> list = lv_get_control_window(host);
    const bool on_line = list && gui::list_row_at_point(*list, e.point).has_value();
    switch (e.kind) {
        case lv_event_kind::click:
            if (on_line) act_on_line(false);
            break;
        case lv_event_kind::dblclick:
            if (on_line) act_on_line(true);
            break;
        case lv_event_kind::return_key: act_on_line(true); break;
        case lv_event_kind::rclick: show_sequencer_popup(); break;
        case lv_event_kind::setfocus: list_focused_ = true; break;
        case lv_event_kind::losefocus: list_focused_ = false; break;
        default: break;
    }
    return false;
}

gui::result list_class_eh(window_id host, const gui::event& e) {
    if (e.kind == gui::event_kind::create) {
        lv_create(host, lv_report_view, {lv_style::single_selection, lv_style::show_selection_always},
                  {{"", 1000, lv_alignment::left}}, {}, 0, 0, on_list_event);
        if (const std::optional<window_id> list = lv_get_control_window(host))
            gui::set_list_row_painter(*list, sequencer_line_height, paint_line);
        return 0;
    }
    return lv_handle_event(host, e);
}

void register_list_class() {
    if (!gui::is_host_class(list_class)) gui::register_host_class(list_class, list_class_eh);
}

// Replaces every line at once: one model reset, whatever the count.
void fill_lines(window_id host, const std::vector<std::string>& lines) {
    lv_delete_all_items(host);
    lv_info_row* info = lv_find_info(host);
    if (!info || lines.empty()) return;
    std::vector<gui::list_row> rows(lines.size());
    info->item_order.resize(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        rows[i].id = static_cast<std::int32_t>(i);
        rows[i].texts = {lines[i]};
        info->item_order[i] = static_cast<std::int32_t>(i);
    }
    gui::set_list_rows(info->list_win, std::move(rows));
}

void set_count(window_id panel, std::size_t n) {
    gui::set_control_text(panel, seq_ctl::count, "Total items: " + std::to_string(n));
}

}  // namespace

void ensure_sequence_for_lines() {
    const std::optional<window_id> panel = sequencer_panel_window();
    const std::optional<window_id> list = panel ? list_window(*panel) : std::nullopt;
    if (!obj_seq_.empty() || !list || gui::list_row_count(*list) == 0) return;
    const std::optional<int> selected = get_sequencer_selection();
    compute_sequence(document_sequence_method);
    if (selected) select_sequencer_line(*selected);
}

std::vector<std::string> sequencer_lines() {
    std::vector<std::string> out;
    const std::optional<window_id> panel = sequencer_panel_window();
    const std::optional<window_id> list = panel ? list_window(*panel) : std::nullopt;
    if (!list) return out;
    const int n = gui::list_row_count(*list);
    out.reserve(static_cast<std::size_t>(n));
    for (int r = 0; r < n; ++r) {
        const std::string* t = gui::list_text_at(*list, r, 0);
        out.push_back(t ? *t : std::string());
    }
    return out;
}

std::optional<int> get_sequencer_selection() {
    const std::optional<window_id> panel = sequencer_panel_window();
    const std::optional<window_id> list = panel ? list_window(*panel) : std::nullopt;
    if (!list) return std::nullopt;
    const std::vector<int> rows = gui::list_selected_rows(*list);
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

void select_sequencer_line(int index) {
    const std::optional<window_id> panel = sequencer_panel_window();
    if (!panel) return;
    const window_id host = list_host(*panel);
    if (host == no_window || !lv_find_info(host)) return;
    if (index < 0 || index >= lv_get_item_count(host)) {
        lv_select_items(host, lv_get_selected_items(host), 0);
        return;
    }
    lv_select_items(host, {index}, 1);
    lv_focus_item(host, index, 1);
    lv_ensure_visible(host, index);
}

void refresh_sequencer_panel() {
    const std::optional<window_id> panel = sequencer_panel_window();
    if (!panel) return;
    const int method = get_para(para::sequence_method);
    const std::optional<int> index = method_index(method);
    if (gui::list_selection(*panel, seq_ctl::method) != index) gui::set_list_selection(*panel, seq_ctl::method, index);
    if (modaldlg_inst_.find_first_if([](const dialog_row& d) { return d.dialog_id == analyzer_dialog; }) !=
        decltype(modaldlg_inst_)::npos)
        return;
    if (gui::outer_rect(*panel).width() <= 20) return;
    const window_id host = list_host(*panel);
    if (host == no_window || !lv_find_info(host)) return;
    const std::optional<int> remembered = get_sequencer_selection();
    fill_lines(host, {});
    set_count(*panel, 0);
    // A method no row names shows nothing until the user picks one.
    if (!index) return;
    const int mode = method == sequence_method::smart || is_manual_method(method) ? 9 : 0;
    const std::vector<std::string> lines = get_sequence_text(mode);
    if (lines.empty()) return;
    fill_lines(host, lines);
    if (remembered && *remembered < static_cast<int>(lines.size())) select_sequencer_line(*remembered);
    set_count(*panel, lines.size());
}

// ---------------------------------------------------------------- [SECTION] Events

namespace {

// Dialog units in pixels, fixed so that the template's 88 units make the 130-pixel column
// and the wide part fits 190 pixels whatever the desktop's font; eighths of a line high.
gui::screen_rect pixels_of(const gui::control_template& c) {
    constexpr int x_num = sequencer_narrow_width, x_den = 88, y_num = 13, y_den = 8;
    // The chooser's template height is its drop-down list's; the closed box is one line.
    const int cy = c.id == seq_ctl::method ? 12 : c.cy;
    return {c.x * x_num / x_den, c.y * y_num / y_den, (c.x + c.cx) * x_num / x_den, (c.y + cy) * y_num / y_den};
}

const gui::control_template& template_of(int id) {
    return *std::find_if(std::begin(panel_controls_), std::end(panel_controls_),
                         [id](const gui::control_template& c) { return c.id == id; });
}

// The rows of the narrow part and the editing buttons beside it, each control as wide as its
// caption needs in the panel's font (and no narrower than its template): the two buttons of
// the top row at its ends with the chooser between them, the boxes side by side, the count
// beside the settings button at the bottom, and the editing buttons in the wide part.
struct panel_rows {
    std::vector<std::pair<int, gui::screen_rect>> places;
    bool fits = true;  // every row keeps inside its part
};

panel_rows rows_of(window_id panel) {
    constexpr int gap = 1, edge = 2;
    const gui::screen_rect o = gui::client_rect(panel);
    const int right = std::min(o.width(), sequencer_narrow_width) - edge;
    panel_rows rows;
    // A control from left on its template's lines, as wide as it needs.
    auto at = [panel](int id, int left) {
        const gui::screen_rect t = pixels_of(template_of(id));
        return gui::screen_rect{left, t.top, left + std::max(t.width(), gui::caption_width(panel, id)), t.bottom};
    };
    auto put = [&rows](int id, const gui::screen_rect& r) { rows.places.emplace_back(id, r); };
    auto ending_at = [](gui::screen_rect r, int at) { return gui::screen_rect{at - r.width(), r.top, at, r.bottom}; };

    // The top row's buttons give the chooser what their captions leave over.
    auto button = [panel](int id, int left) {
        const gui::screen_rect t = pixels_of(template_of(id));
        return gui::screen_rect{left, t.top, left + std::max(gui::caption_width(panel, id), min_button), t.bottom};
    };
    const gui::screen_rect close = button(seq_ctl::close, edge);
    const gui::screen_rect widen = ending_at(button(seq_ctl::widen, 0), right);
    const gui::screen_rect method = pixels_of(template_of(seq_ctl::method));
    put(seq_ctl::close, close);
    put(seq_ctl::widen, widen);
    put(seq_ctl::method, {close.right + gap, method.top, widen.left - gap, method.bottom});
    rows.fits = widen.left - close.right - 2 * gap >= gui::caption_width(panel, seq_ctl::method);

    const gui::screen_rect seqno = at(seq_ctl::seqno, pixels_of(template_of(seq_ctl::seqno)).left);
    const gui::screen_rect curr_lev =
        at(seq_ctl::curr_lev, std::max(pixels_of(template_of(seq_ctl::curr_lev)).left, seqno.right + gap));
    put(seq_ctl::seqno, seqno);
    put(seq_ctl::curr_lev, curr_lev);
    rows.fits = rows.fits && curr_lev.right <= right;

    const int bottom = o.bottom - bottom_row_margin;
    auto on_bottom = [bottom](gui::screen_rect r) { return gui::screen_rect{r.left, bottom - r.height(), r.right, bottom}; };
    const gui::screen_rect settings = on_bottom(ending_at(at(seq_ctl::settings, 0), right));
    const gui::screen_rect count = pixels_of(template_of(seq_ctl::count));
    put(seq_ctl::settings, settings);
    put(seq_ctl::count, on_bottom({count.left, count.top, settings.left - gap - 1, count.bottom}));
    put(seq_ctl::help, on_bottom(at(seq_ctl::help, pixels_of(template_of(seq_ctl::help)).left)));

    // "<", "Up" over "Dn", ">", one after the other beyond the narrow part.
    const gui::screen_rect left = at(seq_ctl::left, pixels_of(template_of(seq_ctl::left)).left);
    const gui::screen_rect up = at(seq_ctl::up, left.right + gap), dn = at(seq_ctl::dn, left.right + gap);
    const int column = std::max(up.width(), dn.width());
    const gui::screen_rect indent = at(seq_ctl::right, left.right + gap + column + gap);
    put(seq_ctl::left, left);
    put(seq_ctl::up, {up.left, up.top, up.left + column, up.bottom});
    put(seq_ctl::dn, {dn.left, dn.top, dn.left + column, dn.bottom});
    put(seq_ctl::right, indent);
    rows.fits = rows.fits && indent.right <= sequencer_wide_width - edge;
    return rows;
}

void lay_out(window_id panel) {
    const gui::screen_rect o = gui::client_rect(panel);
    gui::screen_rect list = pixels_of(template_of(seq_ctl::list));
    // The list fills the panel down to the bottom row.
    list.right = std::max(list.left + 1, o.right - list_right_margin);
    list.bottom = std::max(list.top + 1, o.bottom - list_bottom_margin);
    gui::move_control(panel, seq_ctl::list, list);
    for (const auto& [id, r] : rows_of(panel).places) gui::move_control(panel, id, r);
    const window_id host = list_host(panel);
    if (host != no_window && lv_find_info(host))
        lv_set_column(host, 1, {"", std::max(1, gui::client_rect(host).width() - list_scroll_bar), lv_alignment::left});
}

// The panel's font: the template's size, or a smaller one where the desktop's face is so wide
// that a caption would not fit its row, the chooser's longest method included.
void choose_font(window_id panel) {
    for (int points = panel_font_points; points >= smallest_font_points; --points) {
        for (const gui::control_template& c : panel_controls_) gui::set_control_font(panel, c.id, {"Sans", points});
        if (rows_of(panel).fits) return;
    }
}

void on_create(window_id panel) {
    for (const method_row& r : method_) gui::add_list_item(panel, seq_ctl::method, r.caption);
    choose_font(panel);
    lay_out(panel);
    gui::set_list_selection(panel, seq_ctl::method, method_index(get_para(para::sequence_method)));
    gui::set_check(panel, seq_ctl::seqno, get_show_seqno().state);
    gui::set_check(panel, seq_ctl::curr_lev, get_curr_lev_only());
    gui::set_control_text(panel, seq_ctl::count, "Tot items = 0");
    dialog_open_hook(panel, panel_dialog, 1);
    resume_repeat();
    enable_sequencer_controls(panel, get_para(para::sequence_method));
    if (only_window(view_inst_)) {
        compute_sequence(document_sequence_method);
        select_sequencer_line(0);
    }
}

void send_margin_press() {
    const std::optional<window_id> frame = only_window(main_inst_);
    if (!frame) return;
    gui::event press;
    press.kind = gui::event_kind::mousedown;
    press.x = regi_get_int("Window", window_pref::dock_width);
    press.y = 100;
    press.button = 0;
    press.key_state = 0;
    gui::send_event(*frame, press);
}

void toggle_width(window_id panel) {
    const bool widen = gui::get_control_text(panel, seq_ctl::widen) == ">>";
    gui::set_control_text(panel, seq_ctl::widen, widen ? "<<" : ">>");
    regi_set_int("Window", window_pref::dock_width, widen ? sequencer_wide_width : sequencer_narrow_width);
    layout_view_window();
    place_overview_window();
    place_sequencer_panel();
}

gui::result on_control(window_id panel, const gui::event& e) {
    const int id = e.control_id;
    if (id == 0 && e.notify == gui::notify_code::clicked) {
        if (list_focused_) act_on_line(true);
        return 0;
    }
    if (id == seq_ctl::method) {
        if (e.notify != gui::notify_code::selection_changed) return 0;
        const std::optional<int> index = gui::list_selection(panel, seq_ctl::method);
        if (!index || *index < 0 || *index >= static_cast<int>(std::size(method_))) return 0;
        const int code = method_[*index].code;
        set_para(para::sequence_method, code);
        enable_sequencer_controls(panel, code);
        recompute_sequence();
        focus_view_window();
        return 0;
    }
    if (id == seq_ctl::seqno) {
        set_show_seqno(get_check_state(panel, seq_ctl::seqno));
        // Shown numbers need the Temporary Links of a computed sequence; hidden, the Sequencer
        // alone shows it again.
        if (get_show_seqno().on == 1) recompute_sequence();
        else refresh_sequencer();
        focus_view_window();
        return 0;
    }
    if (id == seq_ctl::curr_lev) {
        set_curr_lev_only(get_check_state(panel, seq_ctl::curr_lev));
        recompute_sequence();
        focus_view_window();
        return 0;
    }
    for (const auto& [button, command] : button_commands_) {
        if (id != button) continue;
        run_sequencer_button(command);
        if (const std::optional<window_id> list = list_window(panel)) gui::set_focus(*list);
        return 0;
    }
    switch (id) {
        case seq_ctl::settings: give_command_later(menu_tag::sequence_settings); return 0;
        case seq_ctl::widen: toggle_width(panel); return 0;
        case seq_ctl::help: show_help(help_topic::sequencer); return 0;
        // The dialog's own handling of its cancel id destroys it, after this handler returns.
        case seq_ctl::close: return std::nullopt;
        default: return std::nullopt;
    }
}

}  // namespace

gui::result dlg_seq_eh(window_id panel, const gui::event& e) {
    using gui::event_kind;
    switch (e.kind) {
        case event_kind::mousemove:
            if (e.x > regi_get_int("Window", window_pref::dock_width) - 6) {
                gui::set_window_cursor(panel, gui::size_we_cursor);
                return 0;
            }
            return std::nullopt;
        case event_kind::mousedown:
            if (e.x > regi_get_int("Window", window_pref::dock_width) - 6) {
                send_margin_press();
                return 0;
            }
            return std::nullopt;
        case event_kind::create: on_create(panel); return 0;
        case event_kind::size: lay_out(panel); return 0;
        case event_kind::control: return on_control(panel, e);
        case event_kind::destroy:
            close_docked_overview();
            dialog_close_hook(panel);
            set_menu_check(menu_tag::sequencer, 0);
            layout_view_window();
            mark_view_changed();
            return std::nullopt;
        default: return std::nullopt;
    }
}

void register_sequencer_panel() {
    hooks::shell.sequencer_panel_width = get_sequencer_panel_width;
}

}  // namespace mdr
