// The Toolbox window: placing it in the view, its cells and hit test, drawing, hover frames
// and tooltips, pressing and moving, and its event handler.
//
// [SECTION] Position   [SECTION] Cells   [SECTION] Handler   [SECTION] Command
#include "chrome/toolbox_window.h"

#include <algorithm>
#include <vector>

#include "chrome/setting_positions.h"
#include "chrome/toolbox_release.h"
#include "controls/tooltips.h"
#include "files/backup.h"
#include "platform/gui/draw.h"
#include "platform/gui/menus.h"
#include "platform/gui/windows.h"
#include "render/toolbox_faces.h"
#include "render/toolbox_tools.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/help/help.h"
#include "shell/help/help_topics.h"
#include "shell/settings/settings.h"
#include "viewport/hover_frame.h"

namespace mdr {

// The first row is the Toolbox's current place in the view and its orientation: 1 is 19 columns by
// 2 rows, 0 is 2 columns by 19 rows. It is filled from the settings when empty and written back
// after a move, a rotation or the window's destruction.
ordered_table<toolbox_pos_row> prev_pos_;
// Holds a row only while the Toolbox is being dragged by its grabber or border. Mouse moves and
// releases test this table first, so a drag takes precedence over hovering and button presses.
ordered_table<toolbox_drag_row> toolbox_drag_;
// Filled by a press of either mouse button and emptied on release; it lets a mouse move outside
// the window be recognised as dragging out.
flag_table toolbox_lbuttondown_;

namespace {

constexpr int toolbox_hover_kind = 999;
constexpr int cursor_drag_out = gui::drag_out_cursor;
constexpr int cursor_move = gui::move_cursor;
constexpr int border_band = 3;
constexpr int min_visible_w = 50;
constexpr int min_visible_h = 44;

toolbox_pos_row current_pos() { return prev_pos_.empty() ? toolbox_pos_row{} : prev_pos_[prev_pos_.first()]; }

// Rounds towards minus infinity, where plain division rounds towards zero. floor_div(-1, 10) is
// -((1 + 9) / 10) = -1, so a point just left of or above the window does not count as lying in
// cell 0.
int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Limits v to lo..hi, taking lo when hi is below it.
std::int32_t clamp_low_first(std::int32_t v, std::int32_t lo, std::int32_t hi) { return std::max(lo, std::min(v, hi)); }

// Without a view the rectangle is empty, and the position limits computed from it then fall back
// to 0.
gui::screen_rect view_client() {
    const std::optional<window_id> view = only_window(view_inst_);
    return view ? gui::client_rect(*view) : gui::screen_rect{};
}

// The view's top-left in the frame's client pixels.
gui::screen_point view_origin() {
    const std::optional<window_id> view = only_window(view_inst_);
    if (!view) return {};
    const gui::screen_rect r = gui::outer_rect(*view);
    return {r.left, r.top};
}

rect moved(const rect& r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

// The moving frame is shown on the view (which covers the frame) as well as on the frame.
void draw_move_frame(const rect& r) {
    const std::optional<window_id> frame = only_window(main_inst_);
    if (!frame) return;
    gui::draw_context dc = gui::draw_context::for_window(*frame);
    // Drawing in invert mode twice restores the pixels, so the same call shows and erases the
    // frame. An erase must therefore use exactly the rectangle that was last drawn.
    auto invert = [&](gui::draw_context& c, int dx, int dy) {
        if (!c.valid()) return;
        const gui::draw_state saved = c.state();
        c.set_draw_mode(gui::draw_mode::invert);
        c.set_brush({gui::brush_style::hollow, gui::white});
        c.set_pen({0, gui::pen_style::dot, gui::black});
        c.rectangle(r.left - dx, r.top - dy, r.right - dx, r.bottom - dy);
        c.flush();
        c.set_state(saved);
    };
    invert(dc, 0, 0);
    if (std::optional<window_id> view = only_window(view_inst_)) {
        gui::draw_context vdc = gui::draw_context::for_window(*view);
        const gui::screen_point o = view_origin();
        // The rectangle is in the frame's client pixels, so the view's origin is subtracted to
        // place it at the same spot on the view.
        invert(vdc, o.x, o.y);
    }
}

// Needs a row in toolbox_drag_. The starting rectangle is shifted by the mouse travel: a press at
// x = 4 with the mouse now at 14 moves it 10 pixels right.
rect toolbox_move_frame() {
    const toolbox_drag_row& d = toolbox_drag_[toolbox_drag_.first()];
    return moved(d.frame_rect, d.cur_x - d.start_x, d.cur_y - d.start_y);
}

// The stored rectangle goes to the same draw call that showed the frame, which is why the row
// keeps it. Taking the row out also lets the next mouse move show a new frame.
void erase_toolbox_hover() {
    const std::optional<window_id> frame = only_window(main_inst_);
    if (!frame) return;
    const auto h = mouseoveron_.find_first_if([&](const mouse_over_row& r) { return r.win == *frame; });
    if (h == mouseoveron_.npos) return;
    const mouse_over_row row = mouseoveron_.take(h);
    draw_hover_frame(*frame, row.shown);
}

// Shows a frame only when the main window has none. If another button's frame is up, this call
// just erases it and the next mouse move draws the new one.
void show_button_hover(std::int32_t pos, const rect& r) {
    const std::optional<window_id> frame = only_window(main_inst_);
    if (!frame) return;
    const auto mine = mouseoveron_.find_first_if([&](const mouse_over_row& m) { return m.win == *frame; });
    if (mine == mouseoveron_.npos) {
        gui::process_pending_events();
        // Handling the pending events may itself have shown a frame, so the table is searched
        // again before a second row is added.
        if (mouseoveron_.find_first_if([&](const mouse_over_row& m) { return m.win == *frame; }) != mouseoveron_.npos)
            return;
        mouseoveron_.push_back({*frame, toolbox_hover_kind, pos, r});
        draw_hover_frame(*frame, r);
        return;
    }
    const auto same = mouseoveron_.find_first_if(
        [&](const mouse_over_row& m) { return m.int1 == toolbox_hover_kind && m.int2 == pos; });
    if (same == mouseoveron_.npos) erase_toolbox_hover();
}

void redraw_cell(window_id w, std::int32_t pos) { draw_toolbox_button(w, pos, current_pos().orientation); }

}  // namespace

// ---------------------------------------------------------------- [SECTION] Position

int toolbox_width(std::int32_t orientation) { return orientation == 1 ? 19 * toolbox_cell_w + 2 : 2 * toolbox_cell_w + 2; }
int toolbox_height(std::int32_t orientation) { return orientation == 1 ? 2 * toolbox_cell_h + 2 : 19 * toolbox_cell_h + 2; }

// A position already in memory wins over the stored setting, so calling this repeatedly is
// harmless to a moved Toolbox.
void restore_toolbox_position() {
    if (!prev_pos_.empty()) return;
    std::vector<int> list = regi_get_list("Toolbox");
    // A damaged setting reads as the built-in one, so the Toolbox always has a place.
    if (list.size() != 3 || (list[2] != 0 && list[2] != 1)) list = {0, 0, 1};
    const gui::screen_rect v = view_client();
    // Keeps at least 50 pixels of the Toolbox within the view's width. With a view 500 wide, a
    // stored x of 700 becomes 450; with a view only 40 wide the upper limit is -10 and x becomes
    // 0.
    const std::int32_t x = clamp_low_first(list[0], 0, v.width() - min_visible_w);
    const std::int32_t y = clamp_low_first(list[1], 0, v.height() - min_visible_h);
    prev_pos_.push_back({x, y, list[2]});
}

// Appends without clearing, while current_pos reads the first row. Callers therefore empty the
// table beforehand, or the old position would stay in force.
void save_toolbox_position(std::int32_t x, std::int32_t y, std::int32_t orientation) {
    prev_pos_.push_back({x, y, orientation});
    regi_set_list("Toolbox", {x, y, orientation});
}

// Acts only if the overview window covers the view's top left cell and reaches below the Toolbox's
// top edge. The Toolbox then starts at the overview's right edge: with that edge at 120, x = 30
// becomes 120 while x = 200 stays. The shifted position is saved as well.
std::int32_t avoid_overview_window(std::int32_t x, std::int32_t y) {
    const std::optional<window_id> oview = only_window(oview_inst_);
    if (!oview) return x;
    const gui::screen_rect r = gui::outer_rect(*oview);
    if (!(r.left < toolbox_cell_w && r.top < toolbox_cell_h && y < r.bottom)) return x;
    const std::int32_t new_x = x + std::max(0, r.right - x);
    // Read before the clear, since an empty table would give the default orientation.
    const std::int32_t o = current_pos().orientation;
    prev_pos_.clear();
    save_toolbox_position(new_x, y, o);
    return new_x;
}

void place_toolbox_window(window_id w) {
    restore_toolbox_position();
    const toolbox_pos_row p = current_pos();
    // The position was copied beforehand, and only x can change here, so y and the orientation of
    // the copy remain valid.
    const std::int32_t x = avoid_overview_window(p.x, p.y);
    gui::move_window(w, {x, p.y, x + toolbox_width(p.orientation), p.y + toolbox_height(p.orientation)});
}

// ---------------------------------------------------------------- [SECTION] Cells

toolbox_hit toolbox_hit_test(int x, int y) {
    // Positions start at 1 and run across the two-cell side first. Upright, column 1 of row 3 is 2
    // * 3 + 1 + 1 = 8; lying flat, row 1 of column 3 is also 8. draw_toolbox_button reverses this
    // mapping, so the two must change together.
    const int col = floor_div(x, toolbox_cell_w), row = floor_div(y, toolbox_cell_h);
    toolbox_hit h;
    int l = 0, t = 0;
    if (!prev_pos_.empty() && current_pos().orientation == 0) {
        // The double remainder keeps the result at 0 or 1 for negative columns too: -1 % 2 is -1,
        // plus 2 is 1. The row is not limited, so a point beyond the long side can give a position
        // outside 1 to 38, and callers look the position up before using it.
        const int c = ((col % 2) + 2) % 2;
        h.pos = 2 * row + c + 1;
        l = c * toolbox_cell_w;
        t = row * toolbox_cell_h;
    } else {
        const int r = ((row % 2) + 2) % 2;
        h.pos = 2 * col + r + 1;
        l = col * toolbox_cell_w;
        t = r * toolbox_cell_h;
    }
    h.cell = {l, t, l + toolbox_cell_w + 1, t + toolbox_cell_h + 1};
    // The corner is the cell's upper right part: more than 17 pixels in and less than 8 down. A
    // press at (18, 7) within a cell counts, one at (17, 7) does not. The polygon button uses it
    // to open its list.
    h.corner = x - col * toolbox_cell_w > 17 && y - row * toolbox_cell_h < 8 ? 1 : 0;
    return h;
}

// True in a 3 pixel band along the inside of the window's edge. In a client area from 0 to 100, x
// = 2 and x = 98 lie in the band, while 3 and 97 do not if y is also well inside.
bool on_toolbox_border(window_id w, int x, int y) {
    const gui::screen_rect c = gui::client_rect(w);
    const bool inside = x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
    const bool inner = x >= c.left + border_band && x <= c.right - border_band && y >= c.top + border_band &&
                       y <= c.bottom - border_band;
    return inside && !inner;
}

// Position 3 is the grabber; pressing it starts a move just as the border does.
bool on_grabber_or_border(window_id w, int x, int y) { return toolbox_hit_test(x, y).pos == 3 || on_toolbox_border(w, x, y); }

void draw_toolbox_button(window_id w, std::int32_t pos, std::int32_t orientation) {
    const std::optional<toolbox_button_row> row = first_button_at(pos);
    if (!row || pos < 1 || pos > 38) return;
    // Turns the position back into a cell: position 8 gives i = 7, c = 1, r = 3, which is column 1
    // of row 3 upright and column 3 of row 1 lying flat.
    const int i = pos - 1, c = i % 2, r = i / 2;
    const int col = orientation == 0 ? c : r, line = orientation == 0 ? r : c;
    // A pressed button is drawn one pixel further right and down, and gets the dark and light
    // edges below.
    const int d = button_is_pressed(pos, row->group) ? 1 : 0;
    const int x = col * toolbox_cell_w + d + 1, y = line * toolbox_cell_h + d + 1;
    gui::draw_context dc = gui::draw_context::for_window(w);
    if (!dc.valid()) return;
    // The cell's old picture may sit one pixel off: clear the whole cell first.
    dc.fill_rect(col * toolbox_cell_w + 1, line * toolbox_cell_h + 1, col * toolbox_cell_w + toolbox_cell_w + 1,
                 line * toolbox_cell_h + toolbox_cell_h + 1, gui::rgb(192, 192, 192));
    draw_button_face(dc, polygon_button_bitmap(row->bitmap), x, y);
    if (d == 1) {
        const gui::draw_state saved = dc.state();
        // Dark lines on the left and top with light ones on the bottom and right make the face
        // look sunken.
        dc.set_pen({2, gui::pen_style::solid, gui::rgb(64, 64, 64)});
        dc.line({x, y}, {x, y + 20});
        dc.line({x, y}, {x + 22, y});
        dc.set_pen({1, gui::pen_style::solid, gui::white});
        dc.line({x, y + 21}, {x + 24, y + 21});
        dc.line({x + 24, y + 21}, {x + 24, y});
        dc.set_state(saved);
    }
    dc.flush();
}

// ---------------------------------------------------------------- [SECTION] Handler

namespace {

gui::result on_mousemove(window_id w, const gui::event& e) {
    if (!toolbox_drag_.empty()) {
        const auto h = toolbox_drag_.first();
        // Erases the old frame while the drag row still holds the old mouse position; updating the
        // row first would invert the wrong rectangle and leave a trace on the screen.
        draw_move_frame(toolbox_move_frame());
        erase_toolbox_hover();
        toolbox_drag_.update(h, [&](toolbox_drag_row& d) {
            d.cur_x = e.x;
            d.cur_y = e.y;
        });
        draw_move_frame(toolbox_move_frame());
        return 0;
    }
    if (on_toolbox_border(w, e.x, e.y)) {
        erase_toolbox_hover();
        close_tooltip();
        gui::set_window_cursor(w, cursor_move);
        return 0;
    }
    const gui::screen_rect c = gui::client_rect(w);
    // A press captures the mouse, so moves beyond the client area still arrive here. The cursor
    // then shows that letting go will drop the button outside.
    if (!toolbox_lbuttondown_.empty() && (e.x < c.left || e.x >= c.right || e.y < c.top || e.y >= c.bottom)) {
        erase_toolbox_hover();
        gui::set_window_cursor(w, cursor_drag_out);
        return 0;
    }
    gui::set_window_cursor(w, gui::arrow_cursor);
    const toolbox_hit hit = toolbox_hit_test(e.x, e.y);
    const std::optional<toolbox_button_row> row = first_button_at(hit.pos);
    if (!row) return 0;
    const gui::screen_point v = view_origin();
    const toolbox_pos_row p = current_pos();
    // The hover frame and the tooltip use the frame's pixels, so the view's origin and the
    // Toolbox's place in the view are both added. With the view at x = 4, the Toolbox at 100 and
    // the cell at 24, the left edge is 128.
    const rect cell = moved(hit.cell, v.x + p.x, v.y + p.y);
    show_button_hover(hit.pos, cell);
    schedule_tooltip(cell, toolbox_tip_caption(row->caption), row->tip);
    return 0;
}

gui::result on_mousedown(window_id w, const gui::event& e) {
    auto_backup_if_due();
    toolbox_lbuttondown_.clear();
    toolbox_lbuttondown_.push_back({});
    // Button 1 only captures the mouse here; its help menu opens on release.
    if (e.button == 1) {
        gui::capture_mouse(w);
        return 0;
    }
    // Tested before the cells, so a press on the border moves the Toolbox even where a button lies
    // under it.
    if (on_grabber_or_border(w, e.x, e.y)) {
        gui::capture_mouse(w);
        gui::set_window_cursor(w, cursor_move);
        const gui::screen_point v = view_origin();
        const gui::screen_rect o = gui::outer_rect(w);
        toolbox_drag_.clear();
        // The start and current points are equal at first, so the frame begins exactly over the
        // window. The rectangle is converted to the frame's pixels by adding the view's origin.
        toolbox_drag_.push_back({e.x, e.y, moved({0, 0, o.width(), o.height()}, o.left + v.x, o.top + v.y), e.x, e.y});
        draw_move_frame(toolbox_move_frame());
        return 0;
    }
    const toolbox_hit hit = toolbox_hit_test(e.x, e.y);
    const std::optional<toolbox_button_row> row = first_button_at(hit.pos);
    if (row && row->bitmap == unused_button_bitmap) return 0;
    gui::capture_mouse(w);
    but_captured_.clear();
    // The release acts on the position and corner of the press, wherever the mouse has gone since.
    but_captured_.push_back({hit.pos, hit.corner});
    if (!row) return 0;
    clear_line_for_group(row->group);
    if (!button_is_pressed(hit.pos, row->group)) {
        // press_button returns the position it replaces. Both cells are redrawn after the change
        // because drawing asks which button is pressed.
        const std::optional<std::int32_t> before = press_button(hit.pos, row->group);
        redraw_cell(w, hit.pos);
        if (before) redraw_cell(w, *before);
    }
    return 0;
}

gui::result on_mouseup(window_id w, const gui::event& e) {
    toolbox_lbuttondown_.clear();
    if (e.button == 1) {
        close_tooltip();
        gui::release_mouse();
        popup_menu_inst_.clear();
        popup_menu_inst_.push_back({menu_tag::whats_this_popup, 0, 0, {}});
        static const gui::menu_row rows[] = {{0, menu_tag::whats_this_item, "Whats this?"}};
        // The menu opens 16 pixels below the pointer, converted to screen coordinates for the menu
        // call.
        const gui::screen_point at = gui::client_to_screen(w, {e.x, e.y + 16});
        gui::track_popup_menu(w, rows, at.x, at.y);
        return 0;
    }
    if (!toolbox_drag_.empty()) {
        close_tooltip();
        // The frame is erased before the drag row is taken, because toolbox_move_frame reads that
        // row.
        draw_move_frame(toolbox_move_frame());
        const toolbox_drag_row d = toolbox_drag_.take(toolbox_drag_.first());
        gui::release_mouse();
        but_captured_.clear();
        gui::set_window_cursor(w, gui::arrow_cursor);
        const toolbox_pos_row p = current_pos();
        const gui::screen_rect v = view_client();
        // The window stays put during the drag, so the distance from press to release is the whole
        // move: from x = 100, pressed at 5 and released at 45, it goes to 140, within the limits
        // of the view.
        const std::int32_t x = clamp_low_first(p.x + e.x - d.start_x, 0, v.width() - min_visible_w);
        const std::int32_t y = clamp_low_first(p.y + e.y - d.start_y, 0, v.height() - min_visible_h);
        prev_pos_.clear();
        save_toolbox_position(x, y, p.orientation);
        place_toolbox_window(w);
        gui::invalidate(w);
        return 0;
    }
    if (!but_captured_.empty()) {
        gui::release_mouse();
        // Taken out before the button acts, since destroying the window empties this table.
        const captured_button_row c = but_captured_.take(but_captured_.first());
        const std::optional<toolbox_button_row> row = first_button_at(c.pos);
        if (!row) return 0;
        // The release may destroy this window (Close, Rotate): what follows reads no state of it.
        const gui::screen_point cursor = gui::cursor_position_in(w);
        const gui::screen_rect client = gui::client_rect(w);
        const bool outside = cursor.x < client.left || cursor.x >= client.right || cursor.y < client.top ||
                             cursor.y >= client.bottom;
        toolbox_button_released(row->group, c.pos, row->style, c.corner);
        // Tested after the release has acted, so a row added to create_obj_later_ by then prevents
        // the drop from creating anything.
        if (outside && create_obj_later_.empty()) create_from_toolbox_drop(row->group);
        return 0;
    }
    return 0;
}

void on_destroy(window_id w) {
    std::int32_t o = 1;
    // The orientation comes from the table and the place from the window itself. That is how a
    // rotation, which stores the new orientation just before closing, survives the destruction.
    if (!prev_pos_.empty()) o = prev_pos_.take(prev_pos_.first()).orientation;
    const gui::screen_rect r = gui::outer_rect(w);
    toolbox_inst_.clear();
    prev_pos_.clear();
    save_toolbox_position(std::max(r.left, 0), std::max(r.top, 0), o);
    toolbox_drag_.clear();
    but_captured_.clear();
    toolbox_lbuttondown_.clear();
    erase_toolbox_hover();
    // With the check removed, the next Toolbox command toggles it to 1 and opens the window again;
    // rotation depends on this.
    set_menu_check(menu_tag::toolbox, 0);
}

}  // namespace

gui::result win_shapebar_eh(window_id w, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::create:
            toolbox_inst_.clear();
            toolbox_inst_.push_back({w});
            place_toolbox_window(w);
            return 0;
        case gui::event_kind::keydown:
            // Keys pressed while the Toolbox has the focus are handed to the view, and its answer
            // is returned.
            if (std::optional<window_id> view = only_window(view_inst_)) return gui::send_event(*view, e);
            return std::nullopt;
        case gui::event_kind::update: {
            {
                // The background context ends with this block, before the buttons open their own
                // contexts on the same window.
                gui::draw_context dc = gui::draw_context::for_window(w);
                const gui::screen_rect c = gui::client_rect(w);
                dc.fill_rect(0, 0, c.width(), c.height(), gui::rgb(192, 192, 192));
                dc.set_pen({1, gui::pen_style::solid, gui::rgb(64, 64, 64)});
                dc.set_brush({gui::brush_style::hollow, gui::white});
                dc.rectangle(0, 0, c.width(), c.height());
                dc.flush();
            }
            const std::int32_t o = current_pos().orientation;
            for (std::int32_t pos = 1; pos <= 38; ++pos) draw_toolbox_button(w, pos, o);
            return 0;
        }
        case gui::event_kind::mousemove: return on_mousemove(w, e);
        case gui::event_kind::mousedown: return on_mousedown(w, e);
        case gui::event_kind::mouseup: return on_mouseup(w, e);
        case gui::event_kind::menu:
            if (e.tag != menu_tag::whats_this_item) return std::nullopt;
            popup_menu_inst_.clear();
            show_help(help_topic::toolbox);
            return 0;
        case gui::event_kind::destroy: on_destroy(w); return 0;
        default: return std::nullopt;
    }
}

// ---------------------------------------------------------------- [SECTION] Command

void create_toolbox_window(window_id parent) {
    // Allows one Toolbox at a time; the create event registers the window in toolbox_inst_.
    if (!toolbox_inst_.empty()) return;
    restore_toolbox_position();
    gui::window_spec desc;
    desc.kind = gui::window_kind::child;
    desc.parent = parent;
    desc.title = "Shapebar";
    // Only a starting rectangle: the create event moves and sizes the window from the saved
    // position.
    desc.rect = {100, 80, 669, 123};
    desc.on_event = win_shapebar_eh;
    const window_id w = gui::create_window(desc);
    if (gui::is_window(w)) gui::raise_window(w);
}

// Does nothing without an open Toolbox. The destroy event saves the position and clears the
// tables, so closing needs no further cleanup here.
void close_toolbox_window() {
    if (std::optional<window_id> w = only_window(toolbox_inst_)) gui::destroy_window(*w);
}

// The menu check is the switch: toggled to 1 it opens the Toolbox, otherwise it closes it. The
// choice is stored even when no view is open to hold the window.
void toolbox_command() {
    if (toggle_menu_check(menu_tag::toolbox) == 1) {
        regi_set_int("Menu", menu_pref::toolbox_open, 1);
        if (std::optional<window_id> view = only_window(view_inst_)) create_toolbox_window(*view);
    } else {
        regi_set_int("Menu", menu_pref::toolbox_open, 0);
        close_toolbox_window();
    }
}

}  // namespace mdr
