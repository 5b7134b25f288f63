// The level-tab strip: its size, the levels it shows, captions, drawing, popup and splitter.
#include "chrome/level_tabs.h"
#include "shell/state/change_marks.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "chrome/status_window.h"
#include "chrome/ticker.h"
#include "controls/status_items.h"
#include "controls/tooltips.h"
#include "document/level_masks.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "editing/clipboard/clear_level.h"
#include "levels/shift_command.h"
#include "platform/gui/windows.h"
#include "shell/commands/menu_tags.h"
#include "shell/commands/popup_menus.h"
#include "viewport/palette.h"
#include "viewport/view_state.h"

namespace mdr {

// Width of one tab in pixels. Outside the reset it is written only by store_strip, together with
// tabswidth_, so that the two agree.
ordered_table<int_row> tabwidth_;
// Level of the leftmost tab as last drawn; level_at_x reads it, so a click is matched to what is
// on the screen.
ordered_table<int_row> first_tab_lev_;
// One row: the number of tabs and the strip's whole width.
ordered_table<tabs_width_row> tabswidth_;

namespace {

// Items of the tab popup, counted from its title.
constexpr int hide_level_item = 1;
constexpr int lock_level_item = 2;
// These numbers follow the caption list in level_tab_popup read from its end, where the empty
// caption takes 3 and "Rename Level" 4. Moving a caption there means renumbering here.
constexpr int shift_down_item = 5;
constexpr int shift_up_item = 6;
constexpr int interchange_item = 7;
constexpr int clear_level_item = 8;
constexpr int counts_item_x = 84;  // the X of the Objects:Links item
constexpr int widest_tab_param = 50;  // tab widths above 500 pixels are taken as 500
constexpr std::size_t longest_caption = 200;  // bytes drawn of a level name

constexpr gui::colour light_grey = gui::rgb(192, 192, 192);
constexpr gui::colour dark_grey = gui::rgb(128, 128, 128);

int tab_width() { return std::max(1, single_value(tabwidth_, 60)); }
tabs_width_row strip() { return tabswidth_.empty() ? tabs_width_row{} : tabswidth_[tabswidth_.first()]; }

// Raises both values to at least 1, so callers may pass a zero or negative result, and later
// divisions by the width or count hold. Three tabs of 60 make a strip of 185.
void store_strip(int width, int count) {
    width = std::max(1, width);
    count = std::max(1, count);
    store_single_value(tabwidth_, width);
    tabswidth_.clear();
    tabswidth_.push_back({count, count * width + 5});
}

std::string level_name(int level) { return get_string_para(para::level_name(level)); }

// Cuts a text to at most n bytes without splitting a UTF-8 character.
std::string cut_text(const std::string& s, std::size_t n) {
    if (s.size() <= n) return s;
    std::size_t end = n;
    // Steps back while the first byte to be dropped is a continuation byte; a UTF-8 character has
    // at most three of them.
    for (int k = 0; k < 3 && end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80; ++k) --end;
    return s.substr(0, end);
}

gui::font tab_font(bool bold) {
    gui::font f;
    f.height = 11;
    f.weight = bold ? 700 : 400;
    return f;
}

// With level 3 current and two lower levels shown, tabs 3, 4 and 5 are bold.
bool level_tab_bold(int level, int current) {
    return level >= current && level <= current + count_lower_levels_shown();
}

void draw_level_tab(gui::draw_context& dc, int x, int level, int current, int width) {
    const int xl = x - width;
    const int top = level == current ? 0 : 1;
    int r1 = x + 2, r2 = x - 4;
    // The right edge normally slants inward going down. The tab left of the current one is drawn
    // after it, so its slant is turned round to keep it off the current tab's top corner.
    if (level == current - 1) std::swap(r1, r2);
    const gui::colour face = level_is_hidden(level) ? dark_grey : light_grey;
    dc.set_pen({1, gui::pen_style::solid, gui::black});
    dc.set_brush({gui::brush_style::solid, face});
    const gui::point outline[] = {{xl - 4, top}, {r1, top}, {r2, 16}, {xl - 4, 16}};
    dc.polygon(outline);
    const std::string caption = cut_text(level_tab_caption(1, level), longest_caption);
    dc.set_font(tab_font(level_tab_bold(level, current)));
    dc.set_background(gui::background_mode::opaque, face);
    dc.set_text_colour(gui::black);
    // A caption too long to fit keeps its beginning in view.
    const bool left = static_cast<int>(caption.size()) >= width / 6;
    // Without the prefix flag an ampersand in a level name would be taken as a shortcut mark and
    // not drawn.
    dc.draw_text(xl + 4, top, x - 4, 17, caption,
                 (left ? gui::text_flag::left : gui::text_flag::centre) | gui::text_flag::no_prefix);
    if (level_is_locked(level)) {
        // Struck through: a line across the caption's middle.
        const int text_w = std::min(dc.text_extent(caption).width, x - 4 - (xl + 4));
        // Follows the caption's alignment. In a tab 60 wide the caption has 52 pixels, so a
        // centred text of 30 is struck from 11 pixels in.
        const int from = left ? xl + 4 : xl + 4 + (x - 4 - (xl + 4) - text_w) / 2;
        dc.line({from, top + 8}, {from + text_w, top + 8});
    }
    dc.line({x - 4, 15 + top}, {xl - 4, 15 + top});
    dc.set_pen({1, gui::pen_style::solid, level == current ? light_grey : dark_grey});
    dc.line({xl - 4, top}, {r1, top});
    dc.set_pen({1, gui::pen_style::solid, level == current ? gui::black : light_grey});
    dc.line({r2 + 1, 16}, {r1 + 1, top});
}

}  // namespace

void reset_level_tabs() {
    store_single_value(tabwidth_, 60);
    tabswidth_.clear();
    tabswidth_.push_back({0, 0});
    store_single_value(first_tab_lev_, 1);
}

// A width parameter counts tens of pixels; 0 or less means automatic. Automatic tabs shrink as
// levels are added: 3 levels give 60 pixels each, 12 give 30.
void compute_level_tabs(int width_param, int levels, int frame_client_right) {
    if (width_param < 0) width_param = 0;
    width_param = std::min(width_param, widest_tab_param);
    const int count = std::clamp(levels, 3, 12);
    // A document with a single level and a long name gets two wide tabs instead of three: 13 bytes
    // give 91 pixels, and from 22 bytes on the width stays at 150.
    if (width_param == 0 && levels == 1) {
        const std::size_t name = level_name(get_view_state().level).size();
        if (name > 12) {
            store_strip(static_cast<int>(std::min<std::size_t>(7 * name, 150)), 2);
            return;
        }
    }
    if (width_param == 0) {
        store_strip(120 / count + 20, count);
        return;
    }
    const int width = 10 * width_param;
    // A client width of 1000 and tabs of 100 give 911 / 100 - 1 = 8 tabs at most. In a narrow
    // frame this can fall to zero or below, which store_strip raises to 1.
    const int fit = (frame_client_right - counts_item_x - 5) / width - 1;
    store_strip(width, std::min(count, fit));
}

int level_tabs_width(bool recompute, int frame_client_right) {
    if (recompute) {
        // Taken in 64 bits, as the difference of two extreme parameters would overflow an int; the
        // clamp then makes the cast fit.
        const std::int64_t levels =
            std::int64_t{get_para(para::highest_level)} - std::int64_t{get_para(para::lowest_level)} + 1;
        compute_level_tabs(get_para(para::level_tab_width), static_cast<int>(std::clamp<std::int64_t>(levels, -1, 1000)),
                           frame_client_right);
    }
    return strip().total;
}

// Keeps the current level among the tabs. With lowest level 1 and five tabs, current 3 shows 1 to
// 5, current 8 shows 4 to 8, and current -2 shows -2 to 2.
tab_levels shown_tab_levels(int current_level) {
    const int count = std::max(1, strip().count);
    const int lowest = get_para(para::lowest_level);
    const int m = std::min(lowest, current_level);
    const int last = static_cast<int>(std::max<std::int64_t>(std::int64_t{m} + count - 1, current_level));
    return {last - count + 1, last};
}

// With tabs of 60, x = 170 gives 68 / 60 = 1, the second tab. A point beyond either end counts as
// the nearest tab.
int level_at_x(int x) {
    const int width = tab_width();
    const int first = single_value(first_tab_lev_, 1);
    const int count = std::max(1, strip().count);
    int k = x - 102;
    k = k >= 0 ? k / width : -((-k + width - 1) / width);
    return first + std::clamp(k, 0, count - 1);
}

// A level's own name wins in both modes. Otherwise mode 2 gives the full form, and other modes
// shorten it to the tab: level 5 is "5" at width 44, "Lev5" at 50, "Lev 5" at 60 and "Level 5" at
// 70.
std::string level_tab_caption(int mode, int level) {
    std::string name = level_name(level);
    if (!name.empty()) return name;
    if (mode == 2) return "Level " + std::to_string(level);
    const int width = tab_width();
    const char* prefix = width < 45 ? "" : width < 60 ? "Lev" : width < 70 ? "Lev " : "Level ";
    return prefix + std::to_string(level);
}

void draw_level_tabs(gui::draw_context& dc, int right) {
    dc.set_brush({gui::brush_style::solid, get_palette_color(get_para(para::background_colour))});
    dc.set_pen({1, gui::pen_style::solid, dark_grey});
    const gui::point end[] = {{right, 0}, {right, 17}, {right - 6, 17}, {right, 0}};
    dc.polygon(end);
    const int current = single_value(lev_, 1);
    const tab_levels shown = shown_tab_levels(current);
    store_single_value(first_tab_lev_, shown.first);
    const int width = tab_width();
    int x = right - 2;
    // Drawn from the right, so each tab overlaps the one before it at their common edge.
    for (int level = shown.last; level >= shown.first; --level) {
        draw_level_tab(dc, x, level, current, width);
        x -= width;
    }
    // The last tab may have left a bold font or the dark face of a hidden level in the context.
    dc.set_background(gui::background_mode::opaque, light_grey);
    dc.set_font(tab_font(false));
}

void level_tab_popup(int x) {
    close_tooltip();
    // The earlier state is kept so that a ticker already paused stays paused after the menu.
    const bool was_running = pause_ticker();
    const int level = level_at_x(x);
    std::vector<std::string> checked, grayed;
    if (level_is_hidden(level)) checked.push_back("Hide Level");
    if (level_is_locked(level)) checked.push_back("Lock Level");
    if (level < 0 || level > 31) grayed = {"Hide Level", "Lock Level"};
    // The list popup takes its captions last first.
    const std::vector<std::string> captions = {
        "Goto Level...", "Level...", "Clear Level", "Interchange with next Lev", "Shift Lev Up", "Shift Lev Down",
        "Rename Level", "", "Lock Level", "Hide Level", "[Level " + std::to_string(level) + "]",
    };
    show_list_popup_menu(level, tab_width(), checked, grayed, captions, level_popup_first_id);
    resume_ticker_if(was_running);
}

// Returns false for items it does not carry out, such as "Rename Level", leaving them to the
// caller.
bool do_level_tab_popup_command(int item, int level) {
    const auto repaint = [] {
        redraw_status_window();
        mark_view_changed();
        if (const std::optional<window_id> view = only_window(view_inst_)) gui::set_focus(*view);
    };
    // The level's entities move without an undo step, so the document is marked changed;
    // a refused move (the user was told) changes nothing and leaves the view where it was.
    const auto shift_level = [&](int button, int then_current) {
        // The shift command is given no level, so the view is first put on the tab's level.
        // Shifting level 4 down while viewing level 2 ends on level 5; if refused, the view
        // returns to 2.
        const view_pos_row v = get_view_state();
        set_view_position(level, v.scroll_x, v.scroll_y);
        const bool moved = do_shift_command(button, 1);
        set_view_position(moved ? then_current : v.level, v.scroll_x, v.scroll_y);
        if (moved) mark_document_changed();
        repaint();
        return true;
    };
    switch (item - level_popup_first_id) {
        case shift_down_item: return shift_level(shift_button::level_down, level + 1);
        case shift_up_item: return shift_level(shift_button::level_up, level - 1);
        case interchange_item: return shift_level(shift_button::interchange, level);
        case hide_level_item:
            toggle_hidden_level(level);
            repaint();
            return true;
        case lock_level_item:
            toggle_locked_level(level);
            repaint();
            return true;
        case clear_level_item:
            if (only_window(view_inst_)) clear_level(level);
            repaint();
            mark_status_changed(status_item::counts);
            return true;
        default: return false;
    }
}

// With Ctrl the number of tabs stays and their width changes; without it the width stays and the
// number changes.
void drag_tabs_splitter(int x, int client_right, bool ctrl) {
    if (ctrl) {
        const int count = std::max(1, strip().count);
        // Five tabs dragged to x = 428 become (428 - 128) / 5 = 60 wide. The lower limit of 160
        // leaves 32 pixels to share out.
        const int c = std::max(160, std::min(x, client_right - 84 - 168));
        store_strip((c - 128) / count, count);
        return;
    }
    const int width = tab_width();
    // With tabs of 60 and a client width of 1000 at most 699 / 60 = 11 fit; dragging to x = 350
    // gives 242 / 60 = 4.
    const int most = (client_right - 133 - 108 - width) / width;
    store_strip(width, std::max(1, std::min((x - 108) / width, most)));
}

}  // namespace mdr
