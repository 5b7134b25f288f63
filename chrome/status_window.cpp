// The status window: creation, layout, drawing, presses, splitters and its handler.
//
// [SECTION] State   [SECTION] Services   [SECTION] Drawing   [SECTION] Mouse   [SECTION] Handler
#include "chrome/status_window.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "chrome/level_tabs.h"
#include "chrome/setting_positions.h"
#include "chrome/ticker.h"
#include "controls/status_items.h"
#include "controls/tooltips.h"
#include "document/action_codes.h"
#include "document/derived.h"
#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "files/backup.h"
#include "files/hooks.h"
#include "platform/gui/draw.h"
#include "platform/gui/windows.h"
#include "render/object_action_hooks.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_tags.h"
#include "shell/commands/popup_menus.h"
#include "shell/help/help.h"
#include "shell/help/help_topics.h"
#include "shell/hooks.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "viewport/slideshow_state.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] State

namespace {

// Row of the two tables that follow a held item: lbuttondown_ and but_depressed_.
struct id_row {
    int id = 0;
};
// The pressed item with its rectangle at the time of the press, so that the release can redraw it
// without another hit test.
struct depressed_row {
    int id = 0;
    item_rect rect;
};
// A splitter being dragged; id says which of the two.
struct drag_row {
    int id = 0;
    int start_x = 0;
    int current_x = 0;
};
struct repeat_row {
    int id = 0;
    int delay = 30;  // hundredths of a second to the next repeat
};

// These five tables hold the state of the mouse between events, with at most one row each, because
// every push_back follows a clear. lbuttondown_ lets a repeat go on, but_depressed_ gives the
// sunken look, last_depressed_ tells the release what was pressed, drag_ is filled only while a
// splitter moves, and repeat_ holds the running repeat.
ordered_table<id_row> lbuttondown_;
ordered_table<id_row> but_depressed_;
ordered_table<depressed_row> last_depressed_;
ordered_table<drag_row> drag_;
ordered_table<repeat_row> repeat_;

constexpr gui::colour light_grey = gui::rgb(192, 192, 192);
constexpr gui::colour dark_grey = gui::rgb(128, 128, 128);
// In hundredths of a second like repeat_row::delay; the timer calls multiply by 10 to get
// milliseconds.
constexpr int first_repeat_delay = 30;

// None before the window's create event and after its destroy event, so each user has to test the
// result.
std::optional<window_id> status_window() { return only_window(status_inst_); }
// Items are placed by their distance from the right edge, so drawing and hit tests both need this
// value.
int client_right(window_id w) { return gui::client_rect(w).right; }
// Width of the level tabs as last measured; 0 until there is a row.
int strip_total() { return tabswidth_.empty() ? 0 : tabswidth_[tabswidth_.first()].total; }

// Redraws one item at its present place; an id without a row is ignored.
void invalidate_item(window_id w, int id) {
    if (std::optional<status_button_row> row = status_button(id)) {
        const item_rect r = status_item_rect(*row, client_right(w));
        gui::invalidate(w, {r.left, r.top, r.right, r.bottom});
    }
}

gui::font status_font() {
    gui::font f;
    f.height = 11;
    return f;
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Services

void create_status_window(window_id frame) {
    // The id of the new window is not kept here: on_create records it in status_inst_ when the
    // create event arrives.
    gui::window_spec desc;
    desc.kind = gui::window_kind::child;
    desc.parent = frame;
    desc.title = "Status";
    // Only a starting place; layout_status_bar moves the window to the bottom of the frame.
    desc.rect = {100, 80, 581, 118};
    desc.on_event = win_status_eh;
    gui::create_window(desc);
}

// True means the item is known, not that something was drawn; false is for an id this function
// doesn't handle.
bool set_status_item(int item, int value) {
    // While a slideshow runs the call reports success but neither stores the value nor redraws.
    if (is_slideshow_running()) return true;
    std::optional<window_id> w = status_window();
    switch (item) {
        case status_item::description:
            show_status_hint(value);
            return true;
        case status_item::scale:
            // Stored even when there is no window, so that a later paint shows the right scale.
            store_single_value(mag_, value);
            if (w) invalidate_item(*w, item);
            return true;
        case status_item::level:
            // An unchanged level skips the layout, which would redraw the whole bar.
            if (single_value(lev_, 1) == value) return true;
            store_single_value(lev_, value);
            layout_status_bar(0);
            return true;
        case status_item::level_tabs:
            // A level's name changed: the tabs are counted again from the document.
            layout_status_bar(1);
            return true;
        case status_item::counts:
            // Objects first, then links; status_item_text prints the two counts in the same order.
            store_entity_counts(static_cast<std::int64_t>(j_.size()), static_cast<std::int64_t>(count_document_links()));
            if (w) invalidate_item(*w, item);
            return true;
        default:
            return false;
    }
}

// The text takes the place of row 0 of the hint texts and is then shown as hint 0. An empty text
// leaves the present one standing.
void show_status_text(const std::string& text) {
    if (text.empty()) return;
    // The old row goes first, so that there is only one row with id 0.
    text_.erase_if([](const status_text_row& r) { return r.id == 0; });
    text_.push_front({0, text});
    set_status_item(status_item::description, 0);
}

void redraw_status_window() {
    if (std::optional<window_id> w = status_window()) gui::invalidate(*w);
}

// With flag 1 the level range is brought up to date and the tabs are counted again; other values
// keep the count and only place things anew. Nothing happens until both the frame and the status
// window exist.
void layout_status_bar(int flag) {
    std::optional<window_id> frame = only_window(main_inst_);
    std::optional<window_id> w = status_window();
    if (!frame || !w) return;
    const gui::screen_rect cr = gui::client_rect(*frame);
    // A document opened without stored level bounds gets them before the tabs are counted.
    if (flag == 1) update_level_range();
    // Must come before layout_status_items, which needs the width of the tabs to share out the
    // rest of the line.
    const int total = level_tabs_width(flag == 1, cr.right);
    layout_status_items(cr.right, total, single_value(ticker_ratio_, 50));
    gui::move_window(*w, {1, cr.bottom - status_bar_height, cr.right, cr.bottom});
    // The whole window is redrawn, because any item may have moved.
    gui::invalidate(*w);
}

// Returns true when the tag belongs to one of the status window's popups and was sent on, whatever
// the handler made of it; false leaves the tag to the caller.
bool forward_status_popup_item(int tag) {
    std::optional<window_id> w = status_window();
    if (!w) return false;
    if (tag == menu_tag::whats_this) {
        // The frame's own "What's this" popup has the same item; only the status window's
        // showing is recorded with no context.
        if (popup_menu_inst_.empty()) return false;
        const popup_row& p = popup_menu_inst_[popup_menu_inst_.first()];
        if (p.menu_id != menu_tag::whats_this_popup || p.int1 != 0 || p.int2 != 0) return false;
    } else if (tag < menu_tag::pause_message || tag > menu_tag::message_whats_this) {
        // Relies on the ticker popup's tags lying without gaps between pause_message and
        // message_whats_this. A new item needs a tag inside that range to be forwarded.
        return false;
    }
    // Sent as an ordinary menu event, so it ends in the menu case of win_status_eh.
    gui::event e;
    e.kind = gui::event_kind::menu;
    e.tag = tag;
    gui::send_event(*w, e);
    return true;
}

// ---------------------------------------------------------------- [SECTION] Drawing

std::string status_item_text(int id) {
    switch (id) {
        case status_item::counts:
            return std::to_string(get_para(para::object_count)) + ":" + std::to_string(get_para(para::link_count));
        case status_item::zoom_out: return "z";
        case status_item::zoom_in: return "Z";
        case status_item::scale: return std::to_string(single_value(mag_, 100)) + "%";
        case status_item::level_up: return "<";
        case status_item::level_down: return ">";
        case status_item::level: {
            // The range in use, widened to the current level: an empty level the user went to
            // counts among the levels, as its tab does ("Lev 2 of 2", never "Lev 2 of 1").
            const std::int32_t current = single_value(lev_, 1);
            const std::int32_t low = std::min(get_para(para::lowest_level), current);
            const std::int32_t high = std::max(get_para(para::highest_level), current);
            const std::string level = std::to_string(current);
            if (low == 1) return "Lev " + level + " of " + std::to_string(high);
            // Used when the lowest level isn't 1: level 3 in a range of 2 to 5 reads "3 of 2 to
            // 5".
            return level + " of " + std::to_string(low) + " to " + std::to_string(high);
        }
        // The description, the tabs and the ticker have no text here; draw_status_item treats them
        // separately.
        default: return "";
    }
}

namespace {

void draw_status_item(gui::draw_context& dc, const status_button_row& row, int right_edge) {
    // The ticker never gets the sunken look, though a press on it is recorded like any other.
    const bool pressed = row.id != status_item::ticker &&
                         but_depressed_.find_first_if([&](const id_row& r) { return r.id == row.id; }) !=
                             decltype(but_depressed_)::npos;
    // Moves the text of a pressed item down by one pixel.
    const int p = pressed ? 1 : 0;
    // row.x counts leftwards from the window's right edge. With right_edge 600, x 126 and w 50 the
    // item runs from 424 to 474.
    const int left = right_edge - row.x - row.w, right = right_edge - row.x;
    dc.set_pen({1, gui::pen_style::solid, gui::black});
    dc.set_brush({gui::brush_style::solid, light_grey});
    dc.rectangle(left, 0, right, 17);
    dc.set_font(status_font());
    dc.set_text_colour(gui::black);
    dc.set_background(gui::background_mode::opaque, light_grey);
    if (row.id == status_item::description) {
        dc.draw_text(left + 5, p + 1, right, 17, status_text(single_value(txt_, 0)),
                     gui::text_flag::left | gui::text_flag::single_line | gui::text_flag::no_prefix);
    } else if (row.id == status_item::level_tabs) {
        draw_level_tabs(dc, right);
    } else if (row.id != status_item::ticker) {
        const std::string text = status_item_text(row.id);
        // Puts the baseline at y 13 whatever the font's ascent: an ascent of 9 gives a top of 4,
        // or 5 when pressed.
        dc.draw_text(left + 7, 13 + p - dc.font_ascent(), right, 17, text,
                     gui::text_flag::left | gui::text_flag::single_line | gui::text_flag::no_prefix);
    }
    if (row.id != status_item::level_tabs) {
        // Light and dark edges change places on a press, which makes the raised box look sunken.
        const gui::colour tl = pressed ? gui::black : gui::white;
        const gui::colour br = pressed ? gui::white : dark_grey;
        dc.set_pen({pressed ? 2 : 1, gui::pen_style::solid, tl});
        dc.line({left, 17}, {left, 0});
        dc.line({left, 0}, {right, 0});
        dc.set_pen({2, gui::pen_style::solid, br});
        dc.line({left, 17}, {right, 17});
        dc.line({right, 0}, {right, 17});
    }
    // Drawn after the edges, so that the black and white pair covers the left edge of these two
    // items, where the splitters are.
    if (row.id == status_item::description || row.id == status_item::ticker) {
        dc.set_pen({2, gui::pen_style::solid, gui::black});
        dc.line({left, 0}, {left, 17});
        dc.set_pen({1, gui::pen_style::solid, gui::white});
        dc.line({left + 2, 0}, {left + 2, 15});
    }
}

void paint_status_window(window_id w, const gui::event& e) {
    gui::draw_context dc = gui::draw_context::for_window(w);
    // Limits drawing to the part that needs it; an empty rectangle means no limit.
    if (e.right > e.left && e.bottom > e.top) dc.set_device_clip(e.left, e.top, e.right, e.bottom);
    // The background goes first, since the items are drawn over it.
    dc.fill_rect(0, 0, dc.width(), dc.height(), light_grey);
    const int r = client_right(w);
    for (const status_button_row& row : status_bar::but_) draw_status_item(dc, row, r);
    dc.flush();
}

// ---------------------------------------------------------------- [SECTION] Mouse

void repeat_action(int id) {
    switch (id) {
        case status_item::zoom_in: give_command(menu_tag::zoom_in); break;
        case status_item::zoom_out: give_command(menu_tag::zoom_out); break;
        case status_item::level_up: give_command(menu_tag::level_up); break;
        case status_item::level_down: give_command(menu_tag::level_down); break;
        default: break;
    }
}

// Empties the table as well as stopping the timer, so a tick that still arrives finds no row and
// does nothing.
void stop_repeat(window_id w) {
    repeat_.clear();
    gui::stop_timer(w, status_repeat_timer);
}

// The first action runs at once; a timer runs the next after 300 ms, then 150 ms, then
// every 100 ms while the button stays down on the window.
void press_item(window_id w, int id, int x) {
    if (id == status_item::level_tabs) {
        // Visited as Goto Level ID does it, at once and without repeating.
        hooks::object_actions.run_object_action(action_code::goto_level_id, 0, std::to_string(level_at_x(x)));
        return;
    }
    // These items act on release, in click_item, and don't repeat.
    if (id == status_item::scale || id == status_item::counts || id == status_item::level) return;
    repeat_.clear();
    // The row must be there before the action runs, because the check after it reads an empty
    // table as a press that has ended.
    repeat_.push_back({id, first_repeat_delay});
    repeat_action(id);
    // The action may have ended the press, for instance through the losefocus case; then no timer
    // is started. on_mousedown has to fill lbuttondown_ before calling here, or nothing would ever
    // repeat.
    if (lbuttondown_.empty() || repeat_.empty()) return;
    gui::start_timer(w, status_repeat_timer, first_repeat_delay * 10);
}

void repeat_tick(window_id w) {
    // A repeat goes on only while its row, the held button and the mouse capture are all there;
    // losing one of them ends it.
    if (repeat_.empty() || lbuttondown_.empty() || gui::mouse_capture() != w) {
        stop_repeat(w);
        return;
    }
    // A copy, because the action may empty the table and the row is replaced below in any case.
    repeat_row r = repeat_[repeat_.first()];
    repeat_action(r.id);
    if (repeat_.empty() || lbuttondown_.empty()) {
        stop_repeat(w);
        return;
    }
    // Halves the delay down to a floor of 10: 30, then 15, then 10 instead of 7, and 10 from there
    // on.
    r.delay = std::max(r.delay / 2, 10);
    repeat_.clear();
    repeat_.push_back(r);
    gui::start_timer(w, status_repeat_timer, r.delay * 10);
}

// Runs on release with the id that was pressed. The zoom and level arrows fall to the default
// because press_item has already carried them out.
void click_item(int id) {
    // The zoom dialog, Find Objects and the Level dialog come with later stages; the frame
    // ignores their commands until then.
    switch (id) {
        case status_item::scale: give_command(menu_tag::zoom_percent); break;
        case status_item::counts: give_command(menu_tag::find_objects); break;
        case status_item::level: give_command(menu_tag::level_dialog); break;
        case status_item::ticker: ticker_details(); break;
        default: break;
    }
}

void drag_step(window_id w, int id, int x, bool ctrl) {
    const int r = client_right(w);
    if (id == status_item::ratio_splitter) {
        const int w1 = status_button(status_item::description).value_or(status_button_row{}).w;
        const int w10 = status_button(status_item::ticker).value_or(status_button_row{}).w;
        // The pointer's place within the space shared by the two items, in percent. With tabs 100
        // wide, x 426 and widths 198 and 200 it is (426 - 100 - 126) * 100 / 400 = 50. The 2 in
        // the divisor also keeps it above zero when neither item has a row, and the clamp leaves
        // both items some room.
        const int ratio =
            std::clamp(static_cast<int>(std::lround((x - strip_total() - 126) * 100.0 / (w1 + w10 + 2))), 10, 99);
        // Kept in two places: layout_status_bar reads this table at once, and on_create reads the
        // setting the next time.
        store_single_value(ticker_ratio_, ratio);
        regi_set_int("Hint", hint_pref::ticker_ratio, ratio);
    } else {
        drag_tabs_splitter(x, r, ctrl);
    }
    // The new ratio or tab width shows only after the items are placed again.
    layout_status_bar(0);
    gui::invalidate(w, {1, 0, std::max(1, r - 133), 17});
}

void whats_this_popup(window_id w, int x, int y) {
    // Remembers whether the ticker was running, so that one already at rest isn't started after
    // the popup.
    const bool was_running = pause_ticker();
    show_status_popup(w, x, y, menu_tag::whats_this_popup, {});
    resume_ticker_if(was_running);
}

gui::result on_mousedown(window_id w, const gui::event& e) {
    auto_backup_if_due();
    const std::optional<status_hit> hit = status_item_at(e.x, client_right(w), strip_total());
    // Button 1 opens a popup wherever it is pressed; a place without an item gets "Whats this?".
    // It takes no capture and records no press.
    if (e.button == 1) {
        if (hit && hit->id == status_item::level_tabs) level_tab_popup(e.x);
        else if (hit && hit->id == status_item::ticker) ticker_popup(w, e.x, e.y);
        else whats_this_popup(w, e.x, e.y);
        return 0;
    }
    if (e.button != 0) return std::nullopt;
    // A splitter starts a drag and not a press: drag_ alone is filled, so there is no sunken look
    // and no repeat.
    if (hit && (hit->id == status_item::ratio_splitter || hit->id == status_item::tabs_splitter)) {
        gui::capture_mouse(w);
        drag_.clear();
        drag_.push_back({hit->id, e.x, e.x});
        return 0;
    }
    if (!hit) return std::nullopt;
    // With the capture the release arrives here even when the pointer has left the window, and
    // repeat_tick needs it to go on. It is taken before the focus moves, because the losefocus
    // case ends a press when the capture is elsewhere.
    gui::capture_mouse(w);
    lbuttondown_.clear();
    lbuttondown_.push_back({hit->id});
    but_depressed_.clear();
    but_depressed_.push_back({hit->id});
    last_depressed_.clear();
    last_depressed_.push_back({hit->id, hit->rect});
    focus_view_window();
    close_tooltip();
    gui::invalidate(w, {hit->rect.left, hit->rect.top, hit->rect.right, hit->rect.bottom});
    // Comes last, since it may run a command at once and relies on the tables filled above.
    press_item(w, hit->id, e.x);
    return 0;
}

gui::result on_mouseup(window_id w, const gui::event& e) {
    // A drag is finished first and alone, as it never filled the tables of a press.
    if (!drag_.empty()) {
        // Copied out, so that the drag is over and the capture released before the last step lays
        // out the bar.
        const drag_row d = drag_[drag_.first()];
        drag_.clear();
        gui::release_mouse();
        drag_step(w, d.id, e.x, (e.key_state & gui::control_key) != 0);
        return 0;
    }
    gui::release_mouse();
    lbuttondown_.clear();
    stop_repeat(w);
    // A release whose press was not recorded here ends after the general tidying up.
    if (last_depressed_.empty()) return 0;
    // The item pressed counts, not the one under the pointer now.
    const depressed_row d = last_depressed_[last_depressed_.first()];
    last_depressed_.clear();
    but_depressed_.erase_if([&](const id_row& r) { return r.id == d.id; });
    close_tooltip();
    gui::invalidate(w, {d.rect.left, d.rect.top, d.rect.right, d.rect.bottom});
    // Last, so that the press is fully cleared before a command runs.
    click_item(d.id);
    return 0;
}

gui::result on_mousemove(window_id w, const gui::event& e) {
    if (!drag_.empty()) {
        const auto h = drag_.first();
        drag_.update(h, [&](drag_row& d) { d.current_x = e.x; });
        // Each move applies the new width at once, so the bar follows the pointer and a ratio drag
        // also updates its setting on every step.
        drag_step(w, drag_[h].id, e.x, (e.key_state & gui::control_key) != 0);
        return 0;
    }
    const std::optional<status_hit> hit = status_item_at(e.x, client_right(w), strip_total());
    const bool splitter =
        hit && (hit->id == status_item::ratio_splitter || hit->id == status_item::tabs_splitter);
    gui::set_window_cursor(w, splitter ? gui::size_we_cursor : gui::arrow_cursor);
    // Over a splitter or an empty place no tip is scheduled.
    if (!hit || splitter) return 0;
    const std::optional<status_button_row> row = status_button(hit->id);
    if (!row) return 0;
    // The tip names the item (a level tab its level); the description shows its longer text.
    const std::string text = hit->id == status_item::level_tabs ? level_tab_caption(2, level_at_x(e.x)) : row->name;
    const gui::screen_rect o = gui::outer_rect(w);
    // The item's rectangle counts from the status window, while the tip needs screen places, so
    // the window's own left and top are added. An item at 424, 0 in a window at 1, 580 gives 425,
    // 580.
    schedule_tooltip({hit->rect.left + o.left, hit->rect.top + o.top, hit->rect.right + o.left, hit->rect.bottom + o.top},
                     text, row->tip);
    return 0;
}

void on_create(window_id w) {
    // Cleared first so that only the newest window is recorded.
    status_inst_.clear();
    status_inst_.push_back({w});
    // Filled only when empty, so a layout already made, or the start given by
    // register_status_window, is kept.
    if (status_bar::but_.empty()) reset_status_items();
    if (tabswidth_.empty()) reset_level_tabs();
    // The same limits as in drag_step: a stored 0 becomes 10.
    store_single_value(ticker_ratio_, std::clamp(regi_get_int("Hint", hint_pref::ticker_ratio), 10, 99));
    start_ticker(w);
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Handler

gui::result win_status_eh(window_id w, const gui::event& e) {
    using gui::event_kind;
    switch (e.kind) {
        case event_kind::create:
            on_create(w);
            return 0;
        case event_kind::timer:
            // Two users share the timer event; any id other than the repeat's goes to the ticker.
            if (e.timer_id == status_repeat_timer) repeat_tick(w);
            else ticker_tick(w, e.timer_id);
            return 0;
        case event_kind::mousemove:
            return on_mousemove(w, e);
        case event_kind::mousedown:
            return on_mousedown(w, e);
        case event_kind::mouseup:
            return on_mouseup(w, e);
        case event_kind::update:
            paint_status_window(w, e);
            return std::nullopt;
        case event_kind::menu:
            // Tested before the ticker's commands, which have a help item with a tag of its own.
            if (e.tag == menu_tag::whats_this) {
                show_help(help_topic::status_window);
                return 0;
            }
            if (ticker_menu_command(e.tag)) return 0;
            return std::nullopt;
        case event_kind::losefocus:
            // A lost capture ends a held button.
            if (!lbuttondown_.empty() && gui::mouse_capture() != w) {
                lbuttondown_.clear();
                stop_repeat(w);
            }
            return std::nullopt;
        case event_kind::destroy:
            // Stops the timer while the window is still known; afterwards status_window gives none
            // and the services above skip their drawing.
            stop_repeat(w);
            status_inst_.clear();
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

// Gives the items, tabs and ticker their starting state and fills the hooks through which the
// files and shell code reach the layout, the text and the redraw. Until it has run, those hooks
// don't lead here.
void register_status_window() {
    reset_status_items();
    reset_level_tabs();
    reset_ticker();
    hooks::files.layout_status_bar = layout_status_bar;
    hooks::shell.show_status_text = show_status_text;
    hooks::shell.refresh_level_status = redraw_status_window;
}

}  // namespace mdr
