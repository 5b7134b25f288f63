// The Toolbar Editor dialog: a style list, the 27 buttons as owner-drawn check items with
// their keys, the focused button's picture and tip, and the live preview on the toolbar.
#include "chrome/toolbar_editor.h"
#include "shell/state/change_marks.h"

#include <algorithm>
#include <optional>
#include <string>

#include "chrome/toolbar.h"
#include "chrome/toolbar_layout.h"
#include "chrome/toolbar_pictures.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/draw.h"
#include "platform/gui/host_controls.h"
#include "platform/gui/owner_list.h"
#include "shell/help/help.h"
#include "shell/help/help_topics.h"
#include "shell/settings/settings.h"
#include "shell/ui/dialog_common.h"
#include "viewport/invalidation.h"

namespace mdr {

// Runs a modal dialog in which a style and its buttons are picked, with the real toolbar serving
// as the preview. open_toolbar_editor sorts the style table so that list positions equal style
// numbers, then runs the dialog. While it is open, selection changes lay out and repaint the
// toolbar but leave toolbar_style_ alone, so cancelling needs no more than showing the old style
// again. A click on Accept copies both selections into accepted_; once the dialog has ended,
// open_toolbar_editor passes them to apply_toolbar_editor, which changes the table and stores the
// user-defined styles.
ordered_table<old_style_row> old_style_if_cancel_;
// Keeps its value between runs of the dialog, so the next opening starts with the picture and tip
// of the button last focused.
int focused_button_ = 0;

namespace {

namespace ctl = toolbar_editor_ctl;
using gui::control_kind;
namespace cs = gui::control_style;

constexpr const char* picture_class = "ToolbarButtonPicture";
constexpr int item_height = 15;
constexpr int user_styles = 4;
// User-defined style n has the number first_user_style + n - 1: "Toolbar1" holds style 4 and
// "Toolbar4" style 7.
constexpr int first_user_style = 4;

const gui::control_template editor_controls[] = {
    gui::fixed_control(10621, control_kind::static_text, "Toolbar Style", 8, 4, 50, 9),
    gui::fixed_control(ctl::style_list, control_kind::list_box, "", 8, 15, 53, 68),
    gui::fixed_control(10622, control_kind::static_text, "Buttons and Hotkeys", 71, 4, 77, 9),
    gui::fixed_control(ctl::button_list, control_kind::list_box, "", 69, 16, 108, 262, cs::multi_select),
    gui::fixed_control(ctl::button_picture, control_kind::host, picture_class, 9, 97, 24, 24),
    gui::fixed_control(ctl::tip_text, control_kind::edit, "", 8, 121, 55, 43, cs::multiline | cs::read_only),
    gui::fixed_control(gui::ok_id, control_kind::default_button, "&Accept", 9, 169, 38, 12),
    gui::fixed_control(gui::cancel_id, control_kind::button, "&Cancel", 9, 184, 38, 12),
    gui::fixed_control(ctl::help, control_kind::button, "Help", 9, 199, 38, 12),
};
const gui::dialog_template editor_dialog{toolbar_editor_dialog_id, "Toolbar Editor", 191, 293,
                                         gui::dialog_layout::fixed, false, editor_controls};

// What Accept chose, read while the controls still exist.
struct accepted_choice {
    // Positions in the style list, which serve as style numbers because the rows are sorted before
    // the dialog opens.
    std::vector<int> styles;
    std::vector<int> buttons;
};
// Empty unless Accept was clicked in the current run; open_toolbar_editor resets it before the
// dialog and again after taking the choice.
std::optional<accepted_choice> accepted_;

// Shows style on the toolbar as it stands in the style table.
void select_style_on_toolbar(int style) {
    // The style must be set first, since lay_out_current_style reads it back through
    // get_toolbar_style.
    set_toolbar_style(style);
    lay_out_current_style();
    // Disabled rows are kept by position, so those of the previous layout would apply to different
    // buttons in the new one.
    but_disabled_.clear();
    mark_toolbar_changed();
    redraw_toolbar();
}

void select_style_buttons(window_id dlg, int style) {
    // The list is multi-select, so the previous style's marks have to be taken off before the new
    // ones are set.
    for (int i = 0; i < button_count; ++i) gui::select_list_item(dlg, ctl::button_list, i, false);
    if (const style_row* s = find_style(style))
        for (int b : s->buttons) gui::select_list_item(dlg, ctl::button_list, b, true);
    gui::redraw_list(dlg, ctl::button_list);
}

void show_focused_button(window_id dlg) {
    // focused_button_ must be up to date before this call: the tip is set from it here, and
    // button_picture_eh reads it again when the invalidated picture is painted.
    const button_row* b = find_button(focused_button_);
    gui::set_control_text(dlg, ctl::tip_text, b ? b->tip : "");
    gui::invalidate(gui::host_window(dlg, ctl::button_picture));
}

// An item: its check box, the button's name and key, and a frame that is black while the
// item has the caret.
void paint_button_item(window_id dlg, gui::draw_context& dc, const gui::owner_item& item) {
    // List items were added in index order, so the item's index is the button number.
    const button_row* b = find_button(item.index);
    if (!b) return;
    const int bottom = item.height;
    dc.set_pen({1, gui::pen_style::solid, gui::black});
    dc.set_brush({gui::brush_style::solid, gui::white});
    dc.rectangle(5, 2, 16, 13);
    if (item.selected) {
        dc.line({7, 7}, {10, 11});
        dc.line({10, 11}, {15, 3});
    }
    dc.set_text_colour(gui::black);
    dc.set_background(gui::background_mode::transparent, gui::white);
    dc.draw_text(20, 0, 87, bottom, b->name, gui::text_flag::single_line | gui::text_flag::vcentre);
    dc.draw_text(88, 0, item.width, bottom, b->key, gui::text_flag::single_line | gui::text_flag::vcentre);
    // list_caret may be empty; an empty optional equals no index, so then no item gets the black
    // frame.
    const bool focused = gui::list_caret(dlg, ctl::button_list) == item.index;
    // The frame is drawn in white for the other items, which wipes out a black one left from when
    // the item had the caret.
    dc.set_pen({1, gui::pen_style::solid, focused ? gui::black : gui::white});
    dc.set_brush({gui::brush_style::hollow, gui::white});
    dc.rectangle(17, 0, item.width, bottom);
}

gui::result button_picture_eh(window_id w, const gui::event& e) {
    if (e.kind != gui::event_kind::update) return std::nullopt;
    gui::draw_context dc = gui::draw_context::for_window(w);
    // Without a usable context the update still counts as handled, but nothing is painted.
    if (!dc.valid()) return 0;
    const gui::screen_rect c = gui::client_rect(w);
    dc.fill_rect(0, 0, c.right, c.bottom, gui::rgb(212, 208, 200));
    if (const button_row* b = find_button(focused_button_)) draw_button_picture(dc, b->bitmap, 0, 0);
    dc.flush();
    return 0;
}

void on_create(window_id dlg) {
    dialog_open_hook(dlg, toolbar_editor_dialog_id, 0);
    gui::make_owner_drawn_list(dlg, ctl::button_list, item_height,
                               [dlg](gui::draw_context& dc, const gui::owner_item& item) { paint_button_item(dlg, dc, item); });
    for (int i = 0; i < button_count; ++i)
        if (const button_row* b = find_button(i)) gui::add_list_item(dlg, ctl::button_list, b->name);
    for (const style_row& s : toolbar_style_) gui::add_list_item(dlg, ctl::style_list, s.name);
    // The style number works as a list position because open_toolbar_editor has put the rows in
    // the order 0 to 7.
    gui::set_list_selection(dlg, ctl::style_list, get_toolbar_style());
    select_style_buttons(dlg, get_toolbar_style());
    show_focused_button(dlg);
}

void on_style_chosen(window_id dlg) {
    const std::vector<int> chosen = gui::list_selections(dlg, ctl::style_list);
    // Without exactly one selected style there is nothing definite to show, so toolbar and button
    // marks stay as they are.
    if (chosen.size() != 1) return;
    select_style_on_toolbar(chosen.front());
    select_style_buttons(dlg, chosen.front());
}

void on_buttons_chosen(window_id dlg) {
    std::vector<int> buttons = gui::list_selections(dlg, ctl::button_list);
    // Ascending numbers give the preview the same order that apply_toolbar_editor stores.
    std::sort(buttons.begin(), buttons.end());
    // Lays out the selection directly and leaves the style's row untouched, so choosing another
    // style or cancelling drops these marks.
    lay_out_buttons(buttons);
    if (const std::optional<int> caret = gui::list_caret(dlg, ctl::button_list)) focused_button_ = *caret;
    show_focused_button(dlg);
    // The caret frame is part of the item painting, so the list is repainted for the frame to
    // follow the caret.
    gui::redraw_list(dlg, ctl::button_list);
    mark_toolbar_changed();
    redraw_toolbar();
}

}  // namespace

gui::result dlg_toolbar_editor_eh(window_id dlg, const gui::event& e) {
    if (e.kind == gui::event_kind::create) {
        on_create(dlg);
        return 0;
    }
    dialog_mouse_hook(dlg, e);
    switch (e.kind) {
        case gui::event_kind::control:
            if (e.control_id == ctl::style_list && e.notify == gui::notify_code::selection_changed) {
                on_style_chosen(dlg);
                return 0;
            }
            if (e.control_id == ctl::button_list && e.notify == gui::notify_code::selection_changed) {
                on_buttons_chosen(dlg);
                return 0;
            }
            if (e.notify != gui::notify_code::clicked) return std::nullopt;
            if (e.control_id == ctl::help) {
                show_help(help_topic::toolbar);
                return 0;
            }
            if (e.control_id == gui::ok_id) {
                // The selections are taken at the click because open_toolbar_editor gets control
                // back only after the dialog has ended.
                std::vector<int> buttons = gui::list_selections(dlg, ctl::button_list);
                std::sort(buttons.begin(), buttons.end());
                accepted_ = accepted_choice{gui::list_selections(dlg, ctl::style_list), std::move(buttons)};
            }
            // Accept and Cancel are left unhandled here; open_toolbar_editor tells them apart by
            // the answer of run_modal_dialog.
            return std::nullopt;
        case gui::event_kind::destroy: dialog_close_hook(dlg); return 0;
        default: return std::nullopt;
    }
}

void apply_toolbar_editor(const std::vector<int>& styles, const std::vector<int>& buttons) {
    if (styles.size() != 1) return;
    const int style = styles.front();
    const auto h = toolbar_style_.find_first_if([style](const style_row& r) { return r.style == style; });
    if (h == decltype(toolbar_style_)::npos) return;
    // Unknown numbers and duplicates are dropped: {5, 2, 99, 5} becomes {2, 5}.
    std::vector<int> known;
    for (int b : buttons)
        if (find_button(b)) known.push_back(b);
    std::sort(known.begin(), known.end());
    known.erase(std::unique(known.begin(), known.end()), known.end());
    // Replaces the row in place and keeps its name. A built-in style can change this way too, but
    // its change lasts only until load_toolbar_styles rebuilds the table, as just styles 4 to 7
    // are stored.
    toolbar_style_.replace(h, {style, known, toolbar_style_[h].name});
    set_toolbar_style(style);
    for (int n = 1; n <= user_styles; ++n) {
        // The leading 0 and 1 fill the two places that load_toolbar_styles passes over: buttons 5
        // and 6 are stored as {0, 1, 5, 6}, an empty style as {0, 1}.
        std::vector<int> setting{0, 1};
        if (const style_row* s = find_style(first_user_style + n - 1))
            setting.insert(setting.end(), s->buttons.begin(), s->buttons.end());
        regi_set_list("Toolbar" + std::to_string(n), setting);
    }
}

bool open_toolbar_editor(window_id parent) {
    if (toolbar_style_.empty()) load_toolbar_styles();
    if (!gui::is_host_class(picture_class)) gui::register_host_class(picture_class, button_picture_eh);
    // The style rows in style order, as the list shows them.
    for (int s = 0; s < style_count; ++s)
        if (const auto h = toolbar_style_.find_first_if([s](const style_row& r) { return r.style == s; });
            h != decltype(toolbar_style_)::npos) {
            // Moving styles 0 to 7 to the end in turn sorts them: 2, 0, 1 becomes 2, 1, 0, then 2,
            // 0, 1, then 0, 1, 2. The row is copied first because erase removes it.
            style_row row = toolbar_style_[h];
            toolbar_style_.erase(h);
            toolbar_style_.push_back(std::move(row));
        }
    const int old_style = get_toolbar_style();
    old_style_if_cancel_.clear();
    old_style_if_cancel_.push_back({old_style});
    select_style_on_toolbar(old_style);
    // Drops a choice left by an earlier run, so that an OK answer counts only with selections read
    // in this one.
    accepted_.reset();
    const int answer = gui::run_modal_dialog(editor_dialog, parent, dlg_toolbar_editor_eh);
    // Cancel, Esc and the close box all put the style back as it was.
    if (answer != gui::ok_id || !accepted_) {
        // The style table was not touched during the preview, so laying out the old style from it
        // brings back its buttons as well.
        select_style_on_toolbar(old_style_if_cancel_.empty() ? old_style : old_style_if_cancel_[old_style_if_cancel_.first()].style);
        return false;
    }
    const accepted_choice choice = std::move(*accepted_);
    accepted_.reset();
    apply_toolbar_editor(choice.styles, choice.buttons);
    // Lays the toolbar out from the table again, so it shows what was stored rather than the last
    // preview.
    select_style_on_toolbar(get_toolbar_style());
    return true;
}

}  // namespace mdr
