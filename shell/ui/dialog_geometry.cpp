// Dialog placement arithmetic, list texts and the random list pick.
#include "shell/ui/dialog_geometry.h"

#include <algorithm>
#include <cmath>

#include "document/slot_fonts.h"
#include "shell/state/state_tables.h"
#include "shell/util/numeric.h"

namespace mdr {

namespace {

// Computes where controls and window edges go, and prepares texts and picks for lists. The pure
// functions take sizes and rectangles as plain numbers; the routines that take a dialog read its
// present geometry from the GUI layer, pass it through them and move the control or window to the
// result. Horizontal distances mostly come in scale units and go through scale_units, while names
// ending in px are used as they are. The last random pick, kept here, is the one state that
// outlives a call; starting at 1, it makes the first pick from a two-item list 0.
int last_random_ = 1;

int base_y() { return gui::dialog_base_units().y; }

rect to_rect(const gui::screen_rect& r) { return {r.left, r.top, r.right, r.bottom}; }
gui::screen_rect to_screen(const rect& r) { return {r.left, r.top, r.right, r.bottom}; }

int width_of(const rect& r) { return r.right - r.left; }
int height_of(const rect& r) { return r.bottom - r.top; }

}  // namespace

// ---------------------------------------------------------------- [SECTION] Pure geometry

int scale_units(int units, int base_y) {
    // Worked in double so the fraction survives until rounding: 23 units at base_y 20 are 28.75,
    // giving 29 where integer division would give 28.
    return static_cast<int>(std::lround(static_cast<double>(units) * base_y / 16.0));
}

rect control_at_right_edge(const rect& c, int w, int margin_units, int base_y) {
    // With w 400, 8 units and base_y 16 the right edge is 392; a control 60 wide then starts at
    // 332.
    const int right = w - scale_units(margin_units, base_y);
    return {right - width_of(c), c.top, right, c.bottom};
}

rect control_at_bottom_edge(const rect& c, int h, int margin_px) {
    const int bottom = h - margin_px;
    return {c.left, bottom - height_of(c), c.right, bottom};
}

rect stretched_control(const rect& c, int w, int h, int right_units, int bottom_px, int base_y) {
    rect r = c;
    // The 80 bounds the edge's coordinate, not the control's width: w 90 less 16 pixels is 74,
    // raised to 80.
    if (right_units != 0) r.right = std::max(80, w - scale_units(right_units, base_y));
    if (bottom_px != 0) r.bottom = std::max(80, h - bottom_px);
    return r;
}

rect resize_mark_position(const rect& mark, int w, int h, int base_y) {
    // Derived from the dialog's size and not from the mark's old place, so repeated calls do not
    // drift. A 300 x 200 dialog at base_y 16 gives right 292 and bottom 173.
    const int right = w - 4 - scale_units(4, base_y);
    const int bottom = h - 4 - scale_units(23, base_y);
    return {right - width_of(mark), bottom - height_of(mark), right, bottom};
}

std::optional<corner_offset> resize_corner_offset(int client_w, int client_h, int x, int y) {
    const int dx = client_w - x;
    const int dy = client_h - y;
    // In a 300 x 200 client area, point (295, 190) gives {5, 10}; (288, 190) is 12 from the right
    // and gives none. Points on or beyond an edge have a distance of 0 or less and fail too.
    if (dx > 0 && dx < 12 && dy > 0 && dy < 12) return corner_offset{dx, dy};
    return std::nullopt;
}

// ---------------------------------------------------------------- [SECTION] Lists and texts

int random_index_no_repeat(int n) {
    if (n < 2) return 0;
    // The last pick may come from a longer list and lie outside 0..n-1; then the first draw
    // stands. With n at least 2 another value always exists, so the loop can end.
    int r = random_int(n);
    while (r == last_random_) r = random_int(n);
    last_random_ = r;
    return r;
}

void reset_last_random(int value) { last_random_ = value; }

int compare_texts_ci(std::string_view a, std::string_view b, int column, int mask) {
    // The texts compared as unsigned bytes with A-Z folded, as their lowered copies would
    // compare, without making the copies: a sort of 60,000 rows runs this millions of times.
    auto fold = [](char c) {
        // Plain char may be signed, which would sort bytes from 0x80 up before the letters.
        const auto u = static_cast<unsigned char>(c);
        return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + 32) : u;
    };
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    while (i < n && fold(a[i]) == fold(b[i])) ++i;
    // The first differing byte decides; when one text is the start of the other, the shorter goes
    // first, as "map" before "maple".
    const int before = (i < n ? fold(a[i]) < fold(b[i]) : a.size() < b.size()) ? 1 : 0;
    return bit_number_is_set(column, mask) ? 1 - before : before;
}

std::optional<std::string> list_view_cell_text(std::string_view text, int column_width) {
    // None and "" differ for list_view_rows_text: none drops the cell together with its tab, ""
    // keeps an empty place between tabs.
    if (column_width <= 10) return std::nullopt;
    if (text.find_first_not_of(' ') == std::string_view::npos) return std::string();
    return std::string(text);
}

std::string list_view_rows_text(const std::vector<std::vector<std::string>>& rows, const std::vector<int>& widths,
                                std::string_view tail) {
    std::string out;
    for (const auto& cells : rows) {
        bool first = true;
        for (std::size_t col = 0; col < cells.size(); ++col) {
            // 1000 lies above the limit of 10 in list_view_cell_text, so a column without a width
            // is kept.
            const int width = col < widths.size() ? widths[col] : 1000;
            auto cell = list_view_cell_text(cells[col], width);
            if (!cell) continue;
            // The test is on cells already written, not on the column number, so a hidden first
            // column leaves no leading tab. "A", "B", "C" with widths 50, 5, 50 give "A\tC".
            if (!first) out.push_back('\t');
            out += *cell;
            first = false;
        }
        out.push_back('\n');
    }
    out.append(tail);
    return out;
}

std::vector<std::string> text_lines_from(std::string_view text, int pos) {
    std::vector<std::string> items;
    // The cut is held to the text's size because remove_prefix is undefined beyond it; a pos past
    // the end gives no items, and 0 or less starts at the beginning.
    if (pos > 0) text.remove_prefix(std::min<std::size_t>(static_cast<std::size_t>(pos), text.size()));
    std::size_t start = 0;
    // Empty lines are kept: "a\n\nb" gives "a", "" and "b", while "a\n" gives just "a".
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string_view::npos; start = nl + 1)
        items.emplace_back(text.substr(start, nl - start));
    if (start < text.size()) items.emplace_back(text.substr(start));
    return items;
}

// ---------------------------------------------------------------- [SECTION] Acting on dialogs

void set_window_height(window_id w, int height) {
    gui::screen_rect r = gui::outer_rect(w);
    r.bottom = r.top + height;
    gui::move_window(w, r);
}

void set_window_width(window_id w, int width) {
    gui::screen_rect r = gui::outer_rect(w);
    r.right = r.left + width;
    gui::move_window(w, r);
}

void fit_dialog_height_to_control(window_id dlg, int ctl, int margin_px) {
    // The margin counts from the control's top edge and the result is an outer height, so it must
    // cover the frame and whatever part of the control is to show.
    set_window_height(dlg, gui::control_rect(dlg, ctl).top + margin_px);
}

void set_dialog_width_to_control(window_id dlg, int ctl, int units) {
    // A dialog laid out with a widened x unit keeps that proportion in its extensions.
    const int font_x = gui::dialog_base_units().x, dialog_x = gui::dialog_base_units(dlg).x;
    const int px = scale_units(units, base_y());
    // With the left edge at 200, px 32, dialog_x 10 and font_x 8, the distance widens to 40 and
    // the outer width is 240. The test on font_x avoids dividing by 0.
    set_window_width(dlg, gui::control_rect(dlg, ctl).left + (font_x > 0 ? mul_div(px, dialog_x, font_x) : px));
}

int extension_units(int template_units) {
    const gui::base_units b = gui::dialog_base_units();
    if (b.y <= 0) return template_units;
    // A template unit is b.x / 4 pixels and a scale unit b.y / 16, hence the factor 4 * b.x / b.y:
    // 100 template units at 8 x 16 become 200.
    return static_cast<int>(std::lround(template_units * 4.0 * b.x / b.y));
}

void move_control_to_bottom_edge(window_id dlg, int ctl, int margin_px) {
    const rect c = to_rect(gui::control_rect(dlg, ctl));
    gui::move_control(dlg, ctl, to_screen(control_at_bottom_edge(c, gui::outer_rect(dlg).height(), margin_px)));
}

void stretch_control_to_dialog(window_id dlg, int ctl, int right_units, int bottom_px) {
    const rect c = to_rect(gui::control_rect(dlg, ctl));
    const gui::screen_rect o = gui::outer_rect(dlg);
    gui::move_control(dlg, ctl, to_screen(stretched_control(c, o.width(), o.height(), right_units, bottom_px, base_y())));
}

void place_resize_mark(window_id dlg) {
    // The opening hook and each size event come here for any dialog, with or without a mark.
    if (!gui::has_control(dlg, resize_mark_id)) return;
    const rect c = to_rect(gui::control_rect(dlg, resize_mark_id));
    const gui::screen_rect o = gui::outer_rect(dlg);
    gui::move_control(dlg, resize_mark_id, to_screen(resize_mark_position(c, o.width(), o.height(), base_y())));
}

std::optional<corner_offset> is_in_resize_corner(window_id w, int x, int y) {
    const gui::screen_rect c = gui::client_rect(w);
    return resize_corner_offset(c.width(), c.height(), x, y);
}

bool set_control_font(int mode, window_id dlg, int ctl) {
    if (mode == 0) {
        gui::set_control_font(dlg, ctl, gui::font_spec{.family = "Monospace", .points = 9, .fixed_pitch = true});
        return true;
    }
    if (mode != 1) return false;
    gui::set_control_font(dlg, ctl, slot_font_spec(text_window_font_slot));
    return true;
}

void select_random_list_item(window_id dlg, int list_id) {
    const int n = gui::list_count(dlg, list_id);
    if (n < 1) return;
    gui::set_list_selection(dlg, list_id, random_index_no_repeat(n));
}

void refresh_modeless_dialogs() {
    // The ids are copied first because a handler that opens or closes a dialog would change the
    // table during the loop.
    std::vector<window_id> open;
    for (const dialog_row& row : modelessdlg_inst_) open.push_back(row.win);
    gui::event e;
    e.kind = gui::event_kind::update;
    for (window_id w : open) gui::send_event(w, e);
}

void add_text_lines_to_list_box(window_id dlg, int list_id, std::string_view text, int pos) {
    // The list is not cleared first, so items it already holds stay.
    for (const std::string& item : text_lines_from(text, pos)) gui::add_list_item(dlg, list_id, item);
}

}  // namespace mdr

