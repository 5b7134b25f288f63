// The toolbar window: creation and placing, painting the buttons and the palette, the
// mouse (pressing buttons, picking colours, the popups, the hover frame and tooltips), and
// keeping the buttons' enabled state and the Lock picture current.
//
// [SECTION] Window   [SECTION] Painting   [SECTION] Mouse   [SECTION] Button state
#include "chrome/toolbar.h"

#include <cstdio>
#include <optional>
#include <string>

#include "chrome/palette_commands.h"
#include "chrome/setting_positions.h"
#include "chrome/toolbar_layout.h"
#include "chrome/toolbar_pictures.h"
#include "controls/tooltips.h"
#include "document/derived.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "editing/attribute_changes.h"
#include "platform/gui/draw.h"
#include "platform/gui/windows.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/commands/popup_menus.h"
#include "shell/help/help.h"
#include "shell/help/help_topics.h"
#include "shell/hooks.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "shell/util/numeric.h"
#include "viewport/hover_frame.h"
#include "viewport/invalidation.h"
#include "viewport/palette.h"
#include "viewport/setting_positions.h"
#include "viewport/slideshow_state.h"

namespace mdr {

namespace {

constexpr gui::colour light_grey = gui::rgb(192, 192, 192);
constexpr gui::colour dark_grey = gui::rgb(64, 64, 64);
constexpr int select_colour_event = 11;  // user event: wparam is the palette index to make current
constexpr int popup_below = 16;

// Arial 7 point, for the current colour's index.
const gui::font toolbar_font{"Arial", 9, 400};

std::optional<window_id> toolbar_window() { return only_window(tbar_inst_); }

// Any value other than 1 counts as hidden.
bool toolbar_shown() { return regi_get_int("Menu", menu_pref::toolbar) == 1; }

gui::screen_rect to_screen_rect(const rect& r) { return {r.left, r.top, r.right, r.bottom}; }

// Repaints part of the toolbar. The hover frame goes first: a repaint would leave its row
// behind without the frame on the screen.
void invalidate_toolbar(const rect& r) {
    std::optional<window_id> t = toolbar_window();
    if (!t) return;
    erase_hover_frame();
    gui::invalidate(*t, to_screen_rect(r));
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Window

void create_toolbar_window(window_id parent) {
    // The styles have to be loaded before the window exists, because its create event lays out the
    // current style.
    load_toolbar_styles();
    gui::window_spec desc;
    desc.kind = gui::window_kind::child;
    desc.parent = parent;
    desc.title = "Toolbar";
    desc.rect = {1, 1, 143, 351};
    desc.on_event = win_toolbar_eh;
    gui::create_window(desc);
    // Finds the window through tbar_inst_, which on_create fills. The rectangle above is therefore
    // only a first one, replaced as soon as the frame is known.
    place_toolbar_window();
}

// A hidden toolbar is shrunk to one pixel instead of being destroyed, so tbar_inst_ stays filled
// and the event handler stays in place. The width is read from the frame at the time of the call,
// so a change of the frame's width or of the setting needs another call.
void place_toolbar_window() {
    const std::optional<window_id> t = toolbar_window();
    const std::optional<window_id> frame = only_window(main_inst_);
    if (!t || !frame) return;
    if (toolbar_shown())
        gui::move_window(*t, {1, 1, gui::client_rect(*frame).right, 1 + toolbar_cell});
    else
        gui::move_window(*t, {1, 1, 2, 2});
}

namespace {

gui::result on_create(window_id w) {
    tbar_inst_.clear();
    // Recorded before the layout and the palette command, so that code looking for the toolbar
    // during them finds this window.
    tbar_inst_.push_back({w});
    set_palette_color(-3, 0);
    lay_out_current_style();
    // A damaged setting still shows one of the three choices.
    const int shown = clamp_int(regi_get_int("Menu", menu_pref::palette_shown), 1, 3);
    // Relies on the three palette commands having consecutive tags: 1 gives first_palette itself,
    // 3 gives first_palette + 2.
    give_command(menu_tag::first_palette - 1 + shown);
    return std::nullopt;
}

// ---------------------------------------------------------------- [SECTION] Painting

bool hidden_in(int para_code, int index) { return bit_number_is_set(index, get_para(para_code)) == 1; }

void paint_buttons(gui::draw_context& dc) {
    const bool locked = hooks::shell.is_file_locked();
    for (const butseq_row& b : butseq_) {
        // Pressed and disabled buttons look the same: the picture moves one pixel right and down,
        // under a dark edge at the left and top. Other buttons get a white line below instead.
        const int d = is_button_pressed(b.position) || is_button_disabled(b.position) ? 1 : 0;
        // The locked picture is chosen only while painting. butseq_ keeps lock_bitmap, by which
        // update_toolbar_buttons finds the button.
        const int bitmap = b.bitmap == lock_bitmap && locked ? locked_bitmap : b.bitmap;
        const int x = toolbar_cell * b.position;
        draw_button_picture(dc, bitmap, x + d, d);
        if (d == 0) {
            dc.set_pen({1, gui::pen_style::solid, gui::white});
            dc.line({x, toolbar_cell}, {x + toolbar_cell - 1, toolbar_cell});
        } else {
            dc.set_pen({3, gui::pen_style::solid, dark_grey});
            dc.line({x, 0}, {x, toolbar_cell - 1});
            dc.line({x, 0}, {x + toolbar_cell - 1, 0});
        }
    }
}

void paint_palette(gui::draw_context& dc) {
    const palette_shown_row shown = get_palette_shown();
    const current_colour current = get_current_color();
    const int cells = shown.shown == 3 ? 32 : 16;
    // The order fixes the height of each mark in a cell: objects at 3 pixels from the top, links
    // at 7, shapes at 11.
    static constexpr int hide_masks[] = {para::hidden_object_colours, para::hidden_link_colours,
                                         para::hidden_shape_colours};
    for (int c = 0; c < cells; ++c) {
        // Palette 1 shows the indices 0 to 15, palette 2 shows 16 to 31 and palette 3 shows all
        // 32. The cell c gives the place and i gives the colour, so in palette 2 cell 4 shows
        // colour 20.
        const int i = shown.shown == 2 ? c + 16 : c;
        const gui::colour value = get_palette_color(i);
        const rect r = colour_cell_rect(shown.x0, c);
        // Compares colour values and not indices, so every shown cell holding the same colour as
        // the current one gets the white outline.
        dc.set_pen({1, gui::pen_style::solid, value == current.value ? gui::white : gui::black});
        dc.set_brush({gui::brush_style::solid, value});
        dc.rectangle(r.left, r.top, r.right, r.bottom);
        for (int k = 0; k < 3; ++k)
            if (hidden_in(hide_masks[k], i))
                dc.fill_rect(r.left + 3, r.top + 3 + 4 * k, r.left + 5, r.top + 4 + 4 * k, palette_contrast_color(0, i));
    }
    // The box for the current colour stands to the right of the cells, so it moves from 96 to 192
    // pixels after x0 when both palettes are shown.
    const int box = shown.x0 + (shown.shown == 3 ? 192 : 96);
    dc.set_pen({1, gui::pen_style::solid, gui::black});
    dc.set_brush({gui::brush_style::solid, current.value});
    dc.rectangle(box, 0, box + 15, toolbar_cell - 1);
    dc.set_font(toolbar_font);
    dc.set_text_colour(palette_contrast_color(0, current.index));
    dc.set_background(gui::background_mode::transparent, current.value);
    dc.draw_text(box, 0, box + 15, toolbar_cell - 1, std::to_string(current.index),
                 gui::text_flag::centre | gui::text_flag::vcentre | gui::text_flag::single_line |
                     gui::text_flag::no_clip);
    // With both palettes shown there is nothing to switch to, so no arrow is drawn.
    if (shown.shown == 3) return;
    // a is the x of the arrow's flat side and b that of its tip. Palette 1 has them at 114 and
    // 120, pointing right; palette 2 swaps them, pointing left.
    const int a = shown.x0 + (shown.shown == 1 ? 114 : 120), b = shown.x0 + (shown.shown == 1 ? 120 : 114);
    const gui::point arrow[] = {{a, 9}, {a, 17}, {b, 13}};
    dc.set_brush({gui::brush_style::solid, gui::black});
    dc.polygon(arrow);
}

gui::result on_update(window_id w, const gui::event& e) {
    // Whatever the repaint covers loses the hover frame, so its row goes too.
    erase_hover_frame();
    gui::draw_context dc = gui::draw_context::for_window(w);
    // The painting below changes pen, brush, font and text colours, so the state is saved here and
    // put back at the end.
    const gui::draw_state saved = dc.state();
    // Only the rectangle to be repainted is cleared, while the buttons and the palette are drawn
    // in full each time.
    dc.fill_rect(e.left, e.top, e.right, e.bottom, light_grey);
    paint_buttons(dc);
    paint_palette(dc);
    dc.set_state(saved);
    return 0;
}

// ---------------------------------------------------------------- [SECTION] Mouse

std::string palette_title(int shown, int index, gui::colour value) {
    const colour_description d = describe_palette_color(index, value);
    // For palette 1 and index 4 this gives "Palette#1 : ", the colour's name, then " #4(" with the
    // hex value and ")".
    return "Palette#" + std::to_string(shown) + " : " + d.name + " #" + std::to_string(index) + "(" + d.hex + ")";
}

// The item's rectangle in the frame's client pixels, where the tooltip tests the mouse.
rect in_frame(window_id w, const rect& r) {
    const gui::screen_rect o = gui::outer_rect(w);
    return {r.left + o.left, r.top + o.top, r.right + o.left, r.bottom + o.top};
}

void leave_items() {
    erase_hover_frame();
    close_tooltip();
}

// At most one frame is kept, as a row of mouseoveron_ under the frame window and not the toolbar.
// Without a row the item gets its frame. With a row for another item the old frame is only erased,
// and the new one appears with the next mouse move.
void follow_hover_frame(const toolbar_item& item) {
    const std::optional<window_id> frame = only_window(main_inst_);
    if (!frame) return;
    const auto h = mouseoveron_.find_first_if([&](const mouse_over_row& r) { return r.win == *frame; });
    if (h == mouseoveron_.npos) {
        // Disabled buttons get no frame, but ask_for_tooltip still explains them.
        if (item.kind == button_kind && is_button_disabled(item.index)) return;
        // A repaint already queued runs first, so the frame inverts the finished picture.
        gui::process_pending_events();
        // The events just processed may include another mouse move that drew a frame. Drawing
        // again would invert it away, so the table is looked at a second time.
        if (mouseoveron_.find_first_if([&](const mouse_over_row& r) { return r.win == *frame; }) != mouseoveron_.npos)
            return;
        mouseoveron_.push_back({*frame, item.kind, item.index, item.r});
        draw_hover_frame(*frame, item.r);
        return;
    }
    if (mouseoveron_[h].int1 != item.kind || mouseoveron_[h].int2 != item.index) erase_hover_frame();
}

void ask_for_tooltip(window_id w, const toolbar_item& item) {
    const rect r = in_frame(w, item.r);
    if (item.kind == button_kind) {
        const butseq_row* b = button_at(item.index);
        // Either lookup can fail when the position holds no known button; then no tooltip is asked
        // for.
        const button_row* row = b ? find_button(b->button) : nullptr;
        if (row) schedule_tooltip(r, std::string(row->name), std::string(row->tip));
        return;
    }
    // The box and arrow indices are sorted out before cell_palette_index is called, because they
    // do not stand for a palette cell.
    if (item.index == both_colour_box_index) {
        close_tooltip();
        return;
    }
    if (item.index == switch_arrow_index) {
        schedule_tooltip(r, "Toggle", "Toggle Palette 1/2");
        return;
    }
    const current_colour current = get_current_color();
    const int index = item.index == colour_box_index ? current.index : cell_palette_index(item);
    const gui::colour value = item.index == colour_box_index ? current.value : get_palette_color(index);
    // For colour items kind holds the number of the palette shown, where buttons have button_kind,
    // so it can go straight into the title.
    schedule_tooltip(r, describe_palette_color(index, value).name, palette_title(item.kind, index, value));
}

void on_mouse_move(window_id w, const gui::event& e) {
    // The top three pixel rows count as outside: y 2 clears the frame and the tooltip, y 3 can hit
    // an item. A mouse leaving slowly over the top edge thus clears them while the toolbar still
    // receives its moves.
    const std::optional<toolbar_item> item = e.y < 3 ? std::nullopt : toolbar_item_at(e.x, e.y);
    if (!item) {
        leave_items();
        return;
    }
    follow_hover_frame(*item);
    ask_for_tooltip(w, *item);
}

void on_left_down(window_id w, const gui::event& e) {
    close_tooltip();
    // With the mouse captured, the release comes to this window even when it happens outside, and
    // on_left_up can cancel the press. This holds for a press that hits no item too, as on_left_up
    // releases the mouse before any test.
    gui::capture_mouse(w);
    const std::optional<toolbar_item> item = toolbar_item_at(e.x, e.y);
    if (!item) return;
    if (item->kind == button_kind) {
        // A press on a disabled button is not recorded, so on_left_up finds but_pressed_ empty and
        // gives no command.
        if (!is_button_disabled(item->index)) {
            but_pressed_.clear();
            but_pressed_.push_back({item->index, item->r});
        }
    } else if (is_colour_cell(*item)) {
        const int index = cell_palette_index(*item);
        select_toolbar_color(index);
        // The marked entities take the colour only while the view is open.
        if (only_window(view_inst_)) colour_marked(index);
    } else if (item->index == switch_arrow_index) {
        // The frame has to go before the palette changes, because its row names the arrow by the
        // palette shown until now.
        erase_hover_frame();
        select_palette(item->kind == 1 ? menu_tag::second_palette : menu_tag::first_palette);
        gui::release_mouse();
    } else {
        // What remains are the boxes of the current colour: a click there applies that colour to
        // the marked entities again without selecting another.
        if (only_window(view_inst_)) colour_marked(get_current_color().index);
    }
    invalidate_toolbar(item->r);
    focus_view_window();
}

void on_left_up(const gui::event& e) {
    close_tooltip();
    gui::release_mouse();
    if (but_pressed_.empty()) return;
    // Taken out before the repaint is asked for and the command given, so the button is drawn
    // raised again and the press cannot be carried out twice.
    const but_pressed_row pressed = but_pressed_.take(but_pressed_.first());
    invalidate_toolbar(pressed.r);
    focus_view_window();
    const std::optional<toolbar_item> item = toolbar_item_at(e.x, e.y);
    // The command runs only when the mouse is released on the item where it was pressed; moving
    // off before the release cancels it.
    if (!item || item->r != pressed.r) return;
    const butseq_row* b = button_at(pressed.position);
    const button_row* row = b ? find_button(b->button) : nullptr;
    if (!row) return;
    give_command(row->command);
    // The command may have changed what is enabled, so the states are read again after it.
    update_toolbar_buttons();
}

// Runs for the release of any button but the left. A right click on a colour cell makes that
// colour current before its popup opens, while one on the switch arrow shows nothing.
void on_right_up(window_id w, const gui::event& e) {
    close_tooltip();
    gui::release_mouse();
    const std::optional<toolbar_item> item = toolbar_item_at(e.x, e.y);
    if (!item) return;
    if (item->kind == button_kind) {
        show_window_popup_menu(w, menu_tag::whats_this_popup, e.x, e.y + popup_below, 0, 0);
    } else if (item->index == colour_box_index || item->index == both_colour_box_index) {
        show_color_popup(get_current_color().index);
    } else if (is_colour_cell(*item)) {
        const int index = cell_palette_index(*item);
        select_toolbar_color(index);
        show_color_popup(index);
    }
}

gui::result on_menu(int tag) {
    if (tag != menu_tag::whats_this) return std::nullopt;
    // The popup's record is cleared before the help opens, as the choice has ended the popup.
    popup_menu_inst_.clear();
    show_help(help_topic::toolbar);
    return 0;
}

}  // namespace

// Returns 0 for events dealt with here and no value for the rest. Create and destroy also return
// no value although they keep tbar_inst_ up to date.
gui::result win_toolbar_eh(window_id w, const gui::event& e) {
    using gui::event_kind;
    switch (e.kind) {
        case event_kind::create: return on_create(w);
        case event_kind::update: return on_update(w, e);
        case event_kind::mousemove: on_mouse_move(w, e); return 0;
        case event_kind::mousedown:
            if (e.button == 0) on_left_down(w, e);
            return 0;
        case event_kind::mouseup:
            if (e.button == 0) on_left_up(e);
            else on_right_up(w, e);
            return 0;
        case event_kind::menu: return on_menu(e.tag);
        case event_kind::user:
            if (e.message != select_colour_event) return std::nullopt;
            // The range is tested before the value is narrowed to 32 bits, so a large value cannot
            // turn into a valid index. An index out of range selects nothing, but the toolbar is
            // still redrawn.
            if (e.wparam >= 0 && e.wparam < palette_size) select_toolbar_color(static_cast<std::int32_t>(e.wparam));
            redraw_toolbar();
            return 0;
        case event_kind::destroy:
            // From here on toolbar_window finds nothing, so later repaint and placing calls return
            // at once.
            tbar_inst_.clear();
            return std::nullopt;
        default: return std::nullopt;
    }
}

// ---------------------------------------------------------------- [SECTION] Button state

namespace {

// The commands whose buttons follow their menu item's enabled state, with the buttons'
// pictures.
struct enable_row {
    int tag;
    int bitmap;
};
// Buttons are found by picture because their positions depend on the current style. A button not
// listed here keeps its enabled state through update_toolbar_buttons.
constexpr enable_row follows_menu_[] = {
    {menu_tag::save,                  11452},
    {menu_tag::back,                  11471},
    {menu_tag::forward,               11458},
    {menu_tag::undo,                  11396},
    {menu_tag::redo,                  11358},
    {menu_tag::cut,                   11462},
    {menu_tag::copy,                  11463},
    {menu_tag::paste,                 11453},
    {menu_tag::connect_a_b,           11359},
    {menu_tag::recompute,             11451},
};

// Gives the first button with this picture, or null when the current style leaves it out. The
// pointer leads into butseq_, so it must not be kept across a new layout.
const butseq_row* laid_out_bitmap(int bitmap) {
    const auto h = butseq_.find_first_if([bitmap](const butseq_row& r) { return r.bitmap == bitmap; });
    return h == butseq_.npos ? nullptr : &butseq_[h];
}

// Has to match the x used in paint_buttons: position 3 covers three to four cell widths from the
// left, one cell high.
rect cell_of(int position) { return {toolbar_cell * position, 0, toolbar_cell * position + toolbar_cell, toolbar_cell}; }

}  // namespace

void update_toolbar_buttons() {
    // The menu's enabled states are brought up to date directly: the menu-opening event
    // would also suspend the tooltips, which then stayed off after every edit.
    if (!is_slideshow_running()) refresh_menu_states();
    const bool shown = toolbar_shown();
    for (const enable_row& f : follows_menu_) {
        const butseq_row* b = laid_out_bitmap(f.bitmap);
        if (!b) continue;
        const int p = b->position;
        // Compares the look and not the disabled flag alone: a pressed button that becomes
        // disabled is already drawn sunken, so it needs no repaint.
        const bool sunken_before = is_button_pressed(p) || is_button_disabled(p);
        // The old row goes first, so repeated updates leave at most one row for a position.
        but_disabled_.erase_if([p](const but_disabled_row& r) { return r.position == p; });
        if (!is_menu_enabled(f.tag)) but_disabled_.push_back({p});
        const bool sunken_now = is_button_pressed(p) || is_button_disabled(p);
        if (sunken_before != sunken_now && shown) invalidate_toolbar(cell_of(p));
    }
    // The lock button is repainted at every update, since its picture follows the file's lock and
    // no earlier state is kept to compare with.
    if (const butseq_row* lock = laid_out_bitmap(lock_bitmap); lock && shown) invalidate_toolbar(cell_of(lock->position));
}

}  // namespace mdr
