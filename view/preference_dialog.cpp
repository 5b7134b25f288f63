// The Preference dialog: its template, the handler dlg_messgpref_eh, the list's marks and
// their drawing, and the groups opening and closing in the list.
#include "shell/help/help.h"
#include "shell/state/change_marks.h"
#include "view/preference_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "chrome/preference_lines.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/draw.h"
#include "platform/gui/owner_list.h"
#include "shell/help/help_topics.h"
#include "shell/ui/dialog_common.h"
#include "shell/ui/dialog_geometry.h"
#include "view/preference_apply.h"
#include "viewport/invalidation.h"

namespace mdr {

namespace {

constexpr int list_ = preference_list_id;
constexpr int item_height = 15;
constexpr int list_right_margin_units = 29;
constexpr int list_bottom_margin_px = 70;
constexpr int buttons_bottom_margin_px = 35;

const gui::control_template preference_controls[] = {
    {list_, gui::control_kind::list_box, "", 0, 0, 1, 1, false, gui::control_style::multi_select, 12, 10, 164, 262},
    {gui::ok_id, gui::control_kind::default_button, "&OK", 0, 0, 1, 1, false, 0, 12, 277, 36, 12},
    {gui::cancel_id, gui::control_kind::button, "&Cancel", 0, 0, 1, 1, false, 0, 52, 277, 36, 12},
    {preference_defaults_id, gui::control_kind::button, "Set Defaults", 0, 0, 1, 1, false, 0, 92, 277, 48, 12},
    {preference_help_id, gui::control_kind::button, "Help", 0, 0, 1, 1, false, 0, 144, 277, 32, 12},
    {resize_mark_id, gui::control_kind::static_text, "", 0, 0, 1, 1, false, 0, 179, 285, 8, 8},
};
const gui::dialog_template preference_dialog{preference_dialog_id, "Preference", 187, 293, gui::dialog_layout::fixed,
                                             true, preference_controls};

// ---------------------------------------------------------------- [SECTION] Marks

// Marks the lines from the values (mode 1 stored, 0 built-in defaults), then selects every
// item of the list whose line is marked and no other.
void fill_pref_marks(window_id dlg, int mode) {
    mark_pref_values(mode);
    const std::vector<std::string> items = gui::list_items(dlg, list_);
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const std::optional<int> line = find_pref_line(items[i]);
        gui::select_list_item(dlg, list_, i, line && is_pref_marked(*line));
    }
}

// Inserts the group's choice lines below its caption at list index at, or removes them.
void show_pref_group(int group_line, int at, window_id dlg, bool open) {
    const int n = pref_choice_count(group_line);
    for (int k = 0; k < n; ++k) {
        if (!open) {
            gui::delete_list_item(dlg, list_, at + 1);
            continue;
        }
        const int d = group_line + 1 + k;
        gui::insert_list_item(dlg, list_, at + 1 + k, line_[d].caption);
        gui::select_list_item(dlg, list_, at + 1 + k, is_pref_marked(d));
    }
}

// The item at list index `at` was clicked: its line's mark changes, and a choice takes the
// group's mark from its neighbours, a caption opens or closes its group.
void pref_line_clicked(window_id dlg, int at) {
    const std::vector<std::string> items = gui::list_items(dlg, list_);
    if (at < 0 || at >= static_cast<int>(items.size())) return;
    const std::optional<int> found = find_pref_line(items[at]);
    if (!found) {
        // A heading shows no state.
        gui::select_list_item(dlg, list_, at, false);
        return;
    }
    const int line = *found;
    const pref_line_row& l = line_[line];
    if (l.kind == pref_kind::check) {
        toggle_pref_mark(line);
        forget_unshown_pref(l.pref_code);
    } else if (l.kind == pref_kind::choice) {
        int g = line;
        while (g > 0 && line_[g].kind == pref_kind::choice) --g;
        // The clicked choice is always the chosen one, also when it was chosen before.
        for (int d = g + 1; d <= g + pref_choice_count(g); ++d) {
            if (is_pref_marked(d)) toggle_pref_mark(d);
            if (d == line) toggle_pref_mark(d);
            gui::select_list_item(dlg, list_, at + (d - line), d == line);
        }
    } else if (l.kind == pref_kind::group) {
        toggle_pref_mark(line);
        show_pref_group(line, at, dlg, is_pref_marked(line));
    }
    // The selection shows the mark, whatever the list did on its own.
    gui::select_list_item(dlg, list_, at, is_pref_marked(line));
    gui::redraw_list(dlg, list_);
}

// ---------------------------------------------------------------- [SECTION] Drawing

// Where a line's text starts: right of its box or circle, or at the left for a heading.
int text_left(int kind) {
    switch (kind) {
        case pref_kind::group:
        case pref_kind::check: return 30;
        case pref_kind::choice: return 43;
        default: return 4;
    }
}

void draw_pref_mark(gui::draw_context& dc, const gui::owner_item& item) {
    const std::optional<int> line = find_pref_line(item.text);
    const int kind = line ? line_[*line].kind : pref_kind::heading;
    const int t = 0;
    dc.set_pen({1, gui::pen_style::solid, gui::black});
    dc.set_brush({gui::brush_style::hollow, gui::black});
    switch (kind) {
        case pref_kind::group:
            dc.rectangle(15, t + 2, 26, t + 13);
            dc.line({17, t + 7}, {24, t + 7});
            // Closed groups show a plus, open ones a minus.
            if (!item.selected) dc.line({20, t + 4}, {20, t + 11});
            break;
        case pref_kind::choice:
            dc.ellipse(28, t + 2, 39, t + 13);
            if (item.selected) {
                dc.set_brush({gui::brush_style::solid, gui::black});
                dc.ellipse(31, t + 5, 36, t + 10);
            }
            break;
        case pref_kind::check: {
            dc.rectangle(15, t + 2, 26, t + 13);
            if (item.selected) {
                const gui::point tick[] = {{17, t + 7}, {19, t + 10}, {24, t + 4}};
                dc.polyline(tick);
                const gui::point tick2[] = {{17, t + 8}, {19, t + 11}, {24, t + 5}};
                dc.polyline(tick2);
            }
            break;
        }
        default: break;
    }
    dc.draw_text(text_left(kind), t, item.width, item.height, item.text, 0);
}

// Widens the dialog until the list holds its longest line, where the dialog's font makes the
// lines longer than the template's list is wide; the list follows the dialog's width.
void fit_list_to_lines(window_id dlg) {
    // Room the list's scroll bar and frame take from its lines, and a gap before the bar.
    constexpr int list_chrome = 28;
    const gui::draw_context dc = gui::draw_context::for_image(1, 1);
    int widest = 0;
    for (const pref_line_row& l : line_) widest = std::max(widest, text_left(l.kind) + dc.text_extent(l.caption).width);
    const int room = gui::control_rect(dlg, list_).width() - list_chrome;
    if (widest <= room) return;
    gui::screen_rect r = gui::outer_rect(dlg);
    r.right += widest - room;
    gui::move_window(dlg, r);
}

// ---------------------------------------------------------------- [SECTION] Handler

void set_defaults(window_id dlg) {
    clear_pref_marks(true);
    fill_pref_marks(dlg, 0);
    gui::scroll_list_to(dlg, list_, 0);
    gui::redraw_list(dlg, list_);
}

void lay_out(window_id dlg) {
    stretch_control_to_dialog(dlg, list_, list_right_margin_units, list_bottom_margin_px);
    for (int button : {preference_defaults_id, preference_help_id, gui::cancel_id, gui::ok_id})
        move_control_to_bottom_edge(dlg, button, buttons_bottom_margin_px);
}

gui::result dlg_messgpref_eh(window_id dlg, const gui::event& e) {
    if (e.kind == gui::event_kind::create) {
        gui::make_owner_drawn_list(dlg, list_, item_height, draw_pref_mark);
        // Every group starts closed: the headings, check boxes and group captions.
        for (const pref_line_row& l : line_)
            if (l.kind != pref_kind::choice) gui::add_list_item(dlg, list_, l.caption);
        pref_is_checked_.clear();
        fill_pref_marks(dlg, 1);
        gui::scroll_list_to(dlg, list_, 0);
        fit_list_to_lines(dlg);
        dialog_open_hook(dlg, preference_dialog_id, 0);
        return 0;
    }
    dialog_mouse_hook(dlg, e);
    switch (e.kind) {
        case gui::event_kind::size: lay_out(dlg); return 0;
        case gui::event_kind::control:
            if (e.control_id == list_ && e.notify == gui::notify_code::selection_changed) {
                if (const std::optional<int> at = gui::list_caret(dlg, list_)) pref_line_clicked(dlg, *at);
                return 0;
            }
            if (e.notify != gui::notify_code::clicked) return std::nullopt;
            if (e.control_id == preference_defaults_id) {
                set_defaults(dlg);
                return 0;
            }
            if (e.control_id == preference_help_id) {
                show_help(help_topic::preferences);
                return 0;
            }
            return std::nullopt;
        case gui::event_kind::destroy:
            dialog_close_hook(dlg);
            mark_view_changed();
            return 0;
        default: return std::nullopt;
    }
}

}  // namespace

bool open_preference_dialog(window_id parent) {
    if (gui::run_modal_dialog(preference_dialog, parent, dlg_messgpref_eh) != gui::ok_id) return false;
    apply_preferences();
    return true;
}

}  // namespace mdr
