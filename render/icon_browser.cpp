// The Icon Browser: its template, the icon grid and the current icon box, the category
// filter with its two pages, and the user icons' buttons of its extension.
#include "document/action_codes.h"
#include "document/entity_codes.h"
#include "render/icon_browser.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

#include "document/object_shapes.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/draw.h"
#include "platform/gui/host_controls.h"
#include "platform/gui/message_box.h"
#include "render/object_action_hooks.h"
#include "render/picture_cache.h"
#include "render/toolbox_tools.h"
#include "render/waiting_dialogs.h"
#include "shell/help/help.h"
#include "shell/help/help_topics.h"
#include "shell/seams.h"
#include "shell/state/state_tables.h"
#include "shell/ui/dialog_common.h"
#include "shell/ui/dialog_geometry.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/numeric.h"

namespace mdr {

// Runs the modal icon picker. browse_icon scans the user icons, builds a layout to fit the font
// and runs the dialog; refresh_icon_browser filters the icon table by mask0_ into iconsel_,
// numbering the rows from 0 to counter_ - 1. Painting and clicks both turn a grid cell into such a
// position and look it up with listed_icon. The choice itself lives in the current icon number,
// which changes at once on a click and is put back on Cancel. All this state is shared by the
// whole file, so it serves one open browser at a time.
ordered_table<iconsel_row> iconsel_;

namespace {

// ---------------------------------------------------------------- [SECTION] State

std::int32_t counter_ = 0;
// Bit k stands for category check box k; 0 means no filter. It is not reset between openings, so
// the last filter is still in force the next time.
int mask0_ = 0;
// 0 for the first page, 1 for the second; browse_icon starts again at 0.
int page0_ = 0;
// Where the red frame was last drawn, in grid pixels, so that a click can repaint just the old
// cell and the new one.
gui::screen_rect prev_sel_rct_{0, 0, icon_cell, icon_cell};

// User icon files that failed to read, told once per opening after the grid is drawn.
std::set<std::string> reported_files_;
// Filled by load_browser_icon while the grid or the box is painting, and emptied by report_pending
// when the posted event arrives.
std::vector<std::string> pending_reports_;

constexpr int report_message = 1;  // user event: tell the pending read failures
// The ">>" extension: narrow measured from ">>", wide from Create.
constexpr int narrow_units = 74;
constexpr int wide_units = 128;

constexpr std::string_view grid_class = "icon_browser_grid";
constexpr std::string_view current_box_class = "icon_browser_current";

// ---------------------------------------------------------------- [SECTION] Template

// The grid must hold 9 × 8 cells of 28 pixels and a frame, so the template is laid out
// around its size in dialog units, which depend on the font.
struct browser_layout {
    std::vector<gui::control_template> controls;
    int width = 0;
    int height = 0;
};

// Pixels to dialog units, rounded up so that the control is never too small. The grid's 254 pixels
// at a base unit of 6 make 169.3 units, so 170, which is 255 pixels.
int units_x(int px, const gui::base_units& b) { return (px * 4 + b.x - 1) / b.x; }
int units_y(int px, const gui::base_units& b) { return (px * 8 + b.y - 1) / b.y; }

browser_layout make_layout() {
    using gui::control_kind;
    using gui::fixed_control;
    const gui::base_units b = gui::dialog_base_units();
    const int gx = units_x(9 * icon_cell + 2, b), gy = units_y(icon_cells_per_column * icon_cell + 2, b);
    const int cx = units_x(icon_cell + 2, b), cy = units_y(icon_cell + 2, b);
    const int r = 4 + gx + 6;  // the right-hand column
    // The seven check boxes step by 11 units from y3 and the last ends at y3 + 76, so y4 at y3 +
    // 80 leaves a gap of 4 before the buttons. Another category needs this 80 raised by 11.
    const int y1 = 4 + cy + 3, y2 = y1 + 12, y3 = y2 + 14, y4 = y3 + 80;
    // The narrow dialog ends at r + 134, which is ">>" at r + 60 plus narrow_units, so the
    // extension starts 4 units outside it. Widened, the dialog reaches wide_units past Create at r
    // + 144, that is r + 272, clear of the group box that ends at r + 262.
    const int ext = r + 138;  // the extension, beyond the narrow width
    browser_layout l;
    l.controls = {
        fixed_control(icon_browser_grid, control_kind::host, grid_class, 4, 4, gx, gy),
        fixed_control(icon_browser_current_box, control_kind::host, current_box_class, r, 4, cx, cy),
        fixed_control(icon_browser_current_number, control_kind::static_text, "Current", r + cx + 4, 4 + cy / 2 - 4, 60, 9),
        fixed_control(icon_browser_total, control_kind::static_text, "Total: 0", r, y1, 110, 9),
        fixed_control(10685, control_kind::static_text, "Page", r, y2 + 1, 22, 9),
        fixed_control(icon_browser_page1, control_kind::radio_button, "1", r + 24, y2, 22, 10),
        fixed_control(icon_browser_page2, control_kind::radio_button, "2", r + 48, y2, 22, 10),
        fixed_control(10687, control_kind::check_box, "Information", r, y3, 110, 10),
        fixed_control(10688, control_kind::check_box, "Chart", r, y3 + 11, 110, 10),
        fixed_control(10689, control_kind::check_box, "Arrows", r, y3 + 22, 110, 10),
        fixed_control(10690, control_kind::check_box, "Computer", r, y3 + 33, 110, 10),
        fixed_control(10691, control_kind::check_box, "People", r, y3 + 44, 110, 10),
        fixed_control(10692, control_kind::check_box, "Smart Icons", r, y3 + 55, 110, 10),
        fixed_control(10693, control_kind::check_box, "User Defined", r, y3 + 66, 110, 10),
        fixed_control(gui::ok_id, control_kind::default_button, "&Insert/OK", r, y4, 56, 14),
        fixed_control(gui::cancel_id, control_kind::button, "&Cancel", r + 60, y4, 56, 14),
        fixed_control(icon_browser_random, control_kind::button, "&Random", r, y4 + 17, 56, 14),
        fixed_control(icon_browser_reset, control_kind::button, "R&eset", r + 60, y4 + 17, 56, 14),
        fixed_control(icon_browser_help, control_kind::button, "Help", r, y4 + 34, 56, 14),
        fixed_control(icon_browser_extend, control_kind::button, ">>", r + 60, y4 + 34, 56, 14),
        fixed_control(10696, control_kind::group_box, "User Defined", ext, 4, 124, 104),
        fixed_control(icon_browser_create, control_kind::button, "C&reate", ext + 6, 16, 56, 14),
        fixed_control(icon_browser_from_clipboard, control_kind::radio_button, "fr Clipboard", ext + 6, 34, 110, 10),
        fixed_control(icon_browser_from_current, control_kind::radio_button, "fr Curr Icon", ext + 6, 46, 110, 10),
        fixed_control(icon_browser_edit, control_kind::button, "Ed&it", ext + 6, 64, 56, 14),
        fixed_control(icon_browser_delete, control_kind::button, "&Delete", ext + 6, 84, 56, 14),
    };
    l.width = r + 60 + narrow_units;
    // The taller of the grid and the right-hand column decides, since either can win depending on
    // the font.
    l.height = std::max(4 + gy + 4, y4 + 34 + 14 + 4);
    return l;
}

// ---------------------------------------------------------------- [SECTION] Helpers

window_id grid_of(window_id dlg) { return gui::host_window(dlg, icon_browser_grid); }

void invalidate_icon_grid(window_id dlg) {
    if (const window_id g = grid_of(dlg); g != no_window) gui::invalidate(g);
}

void invalidate_current_icon_box(window_id dlg) {
    if (const window_id box = gui::host_window(dlg, icon_browser_current_box); box != no_window) gui::invalidate(box);
}

// Empty for a position past the end of the list, which is how clicks on blank cells are told
// apart.
std::optional<std::int32_t> listed_icon(std::int32_t position) {
    const auto h = iconsel_.find_first_if([position](const iconsel_row& r) { return r.position == position; });
    if (h == iconsel_.npos) return std::nullopt;
    return iconsel_[h].n;
}

// The current icon stays as it is when the page changes; its red frame is simply not drawn while
// it lies on the other page.
void show_page(window_id dlg, int page) {
    page0_ = page;
    gui::set_check(dlg, page == 0 ? icon_browser_page1 : icon_browser_page2, 1);
    invalidate_icon_grid(dlg);
}

// ---------------------------------------------------------------- [SECTION] Drawing

void draw_selection_frame(gui::draw_context& dc, std::int32_t n, int x, int y) {
    if (n != get_current_icon()) return;
    dc.set_pen({2, gui::pen_style::solid, gui::rgb(255, 0, 0)});
    dc.set_brush({gui::brush_style::hollow, gui::white});
    dc.rectangle(x + 1, y + 1, x + 27, y + 27);
    // Noted on painting as well as on clicking, so that a frame moved by Random, or by a new
    // filter, is still wiped by the next click.
    prev_sel_rct_ = {x, y, x + 27, y + 27};
}

void paint_grid(window_id grid) {
    // The window keeps what it showed: the page drawn before must go first.
    gui::draw_context dc = gui::draw_context::for_window(grid);
    const gui::screen_rect c = gui::client_rect(grid);
    dc.set_pen({1, gui::pen_style::none, gui::white});
    dc.set_brush({gui::brush_style::solid, gui::white});
    dc.rectangle(0, 0, c.width() + 1, c.height() + 1);
    // With nothing listed the grid stays plain white, without the black border.
    if (counter_ == 0) return;
    const std::int32_t first = page0_ * icons_per_page;
    for (std::int32_t i = first; i < counter_ && i < first + icons_per_page; ++i) {
        const std::optional<std::int32_t> n = listed_icon(i);
        if (!n) continue;
        // Cells fill downwards, then to the right: on the first page position 10 is column 1, row
        // 2, so its picture starts at x 29, y 57. The mouse handler must use the same order.
        const int x = ((i - first) / icon_cells_per_column) * icon_cell + 1;
        const int y = (i % icon_cells_per_column) * icon_cell + 1;
        // An icon without a picture leaves its cell blank but can still be framed and chosen.
        if (const shared_picture pic = load_browser_icon(*n).first)
            draw_picture(dc, *pic, x, y, x + icon_cell, y + icon_cell);
        draw_selection_frame(dc, *n, x, y);
    }
    dc.set_pen({1, gui::pen_style::solid, gui::black});
    dc.set_brush({gui::brush_style::hollow, gui::white});
    dc.rectangle(0, 0, c.width(), c.height());
}

void paint_current_box(window_id box) {
    const std::int32_t n = get_current_icon();
    if (n <= 0) return;
    const auto [pic, label] = load_browser_icon(n);
    gui::draw_context dc = gui::draw_context::for_window(box);
    if (pic) draw_picture(dc, *pic, 0, 0, icon_cell, icon_cell);
    const window_id dlg = gui::parent_window(box);
    // The dialog's title and the number beside the box are set from this paint, so invalidating
    // the box is enough to bring all three up to date.
    gui::set_window_title(dlg, "Icon - " + label + " #" + std::to_string(n));
    gui::set_control_text(dlg, icon_browser_current_number, " #" + std::to_string(n));
}

// ---------------------------------------------------------------- [SECTION] The grid's mouse

// Dragging a clicked icon out of the grid ends the browser so that its opener places the icon
// as a new Object, unless the browser was opened by a dialog that is waiting for the choice.
void drag_icon_out(window_id grid) {
    // The capture goes first, so that it does not outlive the grid when the dialog ends, and so
    // that further moves no longer count as a drag.
    gui::release_mouse();
    if (browser_choice_awaited()) return;
    // The result differs from cancel_id, so after_icon_browser keeps the clicked icon as the
    // current one. The icon tool is then made current for placing it.
    gui::end_dialog(gui::parent_window(grid), icon_browser_dragged_out);
    set_current_tool(toolbox_group::object_shape, object_shape::icon_tool);
}

gui::result subclass_eh(window_id grid, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::update: paint_grid(grid); return 0;
        case gui::event_kind::mousedown: {
            // Negative coordinates must be refused here: division rounds towards zero, so x -5
            // would otherwise count as column 0.
            if (e.button != 0 || e.x < 0 || e.y < 0) return std::nullopt;
            const int c = e.x / icon_cell, r = (e.y / icon_cell) % icon_cells_per_column;
            // The reverse of the painting order: on the first page a click at x 60, y 100 is
            // column 2, row 3, so position 19.
            const std::optional<std::int32_t> n = listed_icon(page0_ * icons_per_page + c * icon_cells_per_column + r);
            if (!n) return 0;
            // The old rectangle has to be invalidated before it is overwritten, or the previous
            // red frame would stay on screen.
            gui::invalidate(grid, prev_sel_rct_);
            prev_sel_rct_ = {icon_cell * c, icon_cell * r, icon_cell * c + icon_cell, icon_cell * r + icon_cell};
            gui::invalidate(grid, prev_sel_rct_);
            set_current_icon(*n);
            // Capture lets the grid see the mouse after it leaves, and also serves as the sign
            // that a drag is under way. It is taken only once a listed icon was hit, so dragging
            // from a blank cell does nothing.
            gui::capture_mouse(grid);
            invalidate_current_icon_box(gui::parent_window(grid));
            return 0;
        }
        case gui::event_kind::mousemove: {
            if (gui::mouse_capture() != grid) return std::nullopt;
            const gui::screen_rect c = gui::client_rect(grid);
            // Moves inside the grid are not yet a drag; the first one outside its client area is.
            if (e.x >= 0 && e.y >= 0 && e.x < c.width() && e.y < c.height()) return std::nullopt;
            drag_icon_out(grid);
            return 0;
        }
        case gui::event_kind::mouseup:
            // Releasing inside the grid makes it a plain selection, and the dialog stays open.
            if (gui::mouse_capture() == grid) gui::release_mouse();
            return 0;
        default: return std::nullopt;
    }
}

gui::result current_box_eh(window_id box, const gui::event& e) {
    if (e.kind != gui::event_kind::update) return std::nullopt;
    paint_current_box(box);
    return 0;
}

// ---------------------------------------------------------------- [SECTION] Buttons

void pick_random(window_id dlg) {
    // An empty list has nothing to draw from. The page is not changed to follow the pick, so the
    // chosen icon may show only in the current icon box.
    if (counter_ <= 0) return;
    if (const std::optional<std::int32_t> n = listed_icon(random_int(counter_))) set_current_icon(*n);
    invalidate_current_icon_box(dlg);
    invalidate_icon_grid(dlg);
}

void show_user_icons(window_id dlg) {
    gui::set_check(dlg, icon_browser_first_category + 6, 1);
    read_category_mask(dlg);
    // Leaves user icons as the only filter, so an earlier category cannot hide the new icon. The
    // refresh then unticks the other boxes from this mask.
    mask0_ = icon_category::user_defined;
    refresh_icon_browser(dlg);
    invalidate_icon_grid(dlg);
}

void create_icon(window_id dlg) {
    invalidate_current_icon_box(dlg);
    // Outstanding paints are carried out before the question covers the dialog.
    gui::process_paint_events();
    const std::int32_t n = next_free_user_icon(first_user_icon);
    // Only 1001..1128 are listed: an icon made beyond them could never be picked.
    if (n > last_listed_user_icon) {
        seams::user_output.error_box("All user icon numbers from 1001 to 1128 are taken: delete one first", "Create Icon");
        return;
    }
    if (gui::message_box("Create new icon as " + user_icon_name(n) + "?", "Create Icon", gui::box_icon::question,
                         gui::box_buttons::yes_no, dlg) == gui::box_answer::yes)
        create_user_icon(gui::get_check(dlg, icon_browser_from_clipboard) == 1 ? 1 : 0, n);
    // Runs after No as well, so the listing turns to the user icons either way.
    show_user_icons(dlg);
}

void edit_icon() {
    // The file's path goes along as the action's text; when the current icon has no user file,
    // nothing is run.
    if (const auto file = current_user_icon_file()) hooks::object_actions.run_object_action(action_code::open_file, 0, file->second);
}

void report_pending(window_id) {
    std::vector<std::string> now;
    // The list is taken over before the first report, so a path added by a paint in the meantime
    // goes to the emptied list and not into the one being walked.
    now.swap(pending_reports_);
    for (const std::string& path : now) report_error("Cannot open %s", path, 0);
}

// ---------------------------------------------------------------- [SECTION] Handler

gui::result dlg_icon_eh(window_id dlg, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::create:
            // The grid is sized in pixels whatever the font made of its dialog units.
            if (grid_of(dlg) != no_window) {
                const gui::screen_rect g = gui::control_rect(dlg, icon_browser_grid);
                // Exactly 254 by 226 pixels: 9 columns and 8 rows of 28, plus 2 for the border.
                // Painting and clicks count in pixels, so the rounding of dialog units must not
                // remain.
                gui::move_control(dlg, icon_browser_grid,
                                  {g.left, g.top, g.left + 9 * icon_cell + 2, g.top + icon_cells_per_column * icon_cell + 2});
            }
            gui::set_check(dlg, icon_browser_page1, 1);
            gui::set_check(dlg, icon_browser_from_clipboard, 1);
            dialog_open_hook(dlg, icon_browser_dialog_id, 0);
            refresh_icon_browser(dlg);
            restore_dialog_extension(dlg, icon_browser_dialog_id, icon_browser_extend);
            return 0;
        case gui::event_kind::user:
            if (e.message != report_message) return std::nullopt;
            report_pending(dlg);
            return 0;
        case gui::event_kind::control:
            if (e.notify != gui::notify_code::clicked) return common_dialog_steps(dlg, e);
            // The whole mask is read again from all the boxes on each click, so it cannot drift
            // from what is ticked.
            if (e.control_id >= icon_browser_first_category && e.control_id < icon_browser_first_category + icon_category::count) {
                read_category_mask(dlg);
                refresh_icon_browser(dlg);
                invalidate_icon_grid(dlg);
                return 0;
            }
            switch (e.control_id) {
                case icon_browser_random: pick_random(dlg); return 0;
                case icon_browser_reset:
                    // An empty mask lists every available icon, and the refresh clears the boxes
                    // and disables Reset itself.
                    mask0_ = 0;
                    refresh_icon_browser(dlg);
                    invalidate_icon_grid(dlg);
                    return 0;
                case icon_browser_page1: show_page(dlg, 0); return 0;
                case icon_browser_page2: show_page(dlg, 1); return 0;
                case icon_browser_extend:
                    toggle_dialog_extension(dlg, icon_browser_extend, extension_units(narrow_units), icon_browser_create,
                                            extension_units(wide_units));
                    return 0;
                case icon_browser_create: create_icon(dlg); return 0;
                case icon_browser_edit: edit_icon(); return 0;
                case icon_browser_delete:
                    if (delete_current_user_icon()) invalidate_icon_grid(dlg);
                    return 0;
                case icon_browser_help: show_help(help_topic::icon_browser); return 0;
                // OK and Cancel have no case of their own and are handled by the common steps.
                default: return common_dialog_steps(dlg, e);
            }
        default: return common_dialog_steps(dlg, e);
    }
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] The listing

std::int32_t icon_browser_count() { return counter_; }
int icon_browser_mask() { return mask0_; }
int icon_browser_page() { return page0_; }
// Drops bits that belong to no category: with seven categories the limit is 127, so 130 becomes 2.
void set_icon_browser_mask(int mask) { mask0_ = mask & ((1 << icon_category::count) - 1); }

// Rebuilds the listing from mask0_ and brings the boxes, Reset, the total and the page buttons
// into line with it. The grid is repainted here only when the page falls back to the first, so
// callers invalidate it themselves.
void refresh_icon_browser(window_id dlg) {
    set_check_boxes_from_mask(dlg, icon_browser_first_category, mask0_, icon_browser_first_category,
                              icon_browser_first_category + icon_category::count - 1);
    gui::enable_control(dlg, icon_browser_reset, mask0_ != 0);
    iconsel_.clear();
    counter_ = 0;
    // An icon must belong to all the ticked categories, not just one: mask 5 accepts categories 7
    // but not 1, and mask 0 accepts everything. Only available icons take a position, so the
    // positions have no gaps.
    for (const icon_row& r : icon_)
        if ((r.categories & mask0_) == mask0_ && is_available_icon(r.n)) iconsel_.push_back({counter_++, r.n});
    gui::set_control_text(dlg, icon_browser_total, "Total: " + std::to_string(counter_));
    // A list that exactly fills one page needs no second one.
    if (counter_ > icons_per_page) {
        gui::enable_control(dlg, icon_browser_page2, true);
        return;
    }
    gui::enable_control(dlg, icon_browser_page2, false);
    // The second page has just ceased to exist, for instance after a narrower filter, and staying
    // on it would show an empty grid.
    if (page0_ == 1) {
        page0_ = 0;
        gui::set_check(dlg, icon_browser_page1, 1);
        gui::set_check(dlg, icon_browser_page2, 0);
        invalidate_icon_grid(dlg);
    }
}

void read_category_mask(window_id dlg) {
    int mask = 0;
    for (int k = 0; k < icon_category::count; ++k)
        if (gui::get_check(dlg, icon_browser_first_category + k) == 1) mask |= 1 << k;
    mask0_ = mask;
}

// Returns the picture with the label for the title: fixed words for numbers below 1000, the file's
// path for a user icon. A user number without a row or a readable file gets the placeholder
// picture and a "Cannot find" label.
std::pair<shared_picture, std::string> load_browser_icon(std::int32_t n) {
    if (n < 1000) return {load_icon_picture(n), "Standard Icon"};
    const auto h = user_bmp_.find_first_if([n](const user_bmp_row& r) { return r.n == n; });
    if (h != user_bmp_.npos && !user_bmp_[h].file_name.empty()) {
        const std::string path = user_bmp_[h].file_name;
        if (shared_picture pic = user_icon_file_picture(path)) return {pic, path};
        // Told once per opening, after the paint, never from inside it.
        if (reported_files_.insert(path).second) {
            // Queued and posted rather than told here, because this runs inside a paint and a
            // message box would set off further paints. The set lets each path through once,
            // however often its cell is redrawn.
            pending_reports_.push_back(path);
            for (const dialog_row& d : modaldlg_inst_)
                if (d.dialog_id == icon_browser_dialog_id) {
                    gui::event e;
                    e.kind = gui::event_kind::user;
                    e.message = report_message;
                    gui::post_event(d.win, e);
                }
        }
    }
    return {icon_resource_picture(placeholder_icon_resource), "Cannot find " + user_icon_path(n)};
}

void after_icon_browser(int result, std::int32_t old_icon) {
    // On Cancel the old icon returns only if no Object is waiting in create_obj_later_; otherwise
    // the number chosen in the browser stays.
    if (result == gui::cancel_id && create_obj_later_.empty()) set_current_icon(old_icon);
}

int browse_icon(window_id parent) {
    page0_ = 0;
    // Taken before the dialog runs, since clicks and Random change the current icon at once.
    const std::int32_t old = get_current_icon();
    seed_random_from_clock();
    scan_user_icons();
    // Emptied for each opening, so a file that still cannot be read is reported again.
    reported_files_.clear();
    pending_reports_.clear();
    const browser_layout l = make_layout();
    const gui::dialog_template t{icon_browser_dialog_id, "Icon Browser", l.width, l.height, gui::dialog_layout::fixed,
                                 true, l.controls};  // sizable, so that ">>" can widen it
    // The template names both classes for its host controls, so they are registered before the
    // dialog is created.
    gui::register_host_class(grid_class, subclass_eh);
    gui::register_host_class(current_box_class, current_box_eh);
    const int result = gui::run_modal_dialog(t, parent, dlg_icon_eh);
    // The listing lives only as long as the dialog: between openings icon_browser_count answers 0.
    iconsel_.clear();
    counter_ = 0;
    forget_user_icons();
    after_icon_browser(result, old);
    return result;
}

// The callers reach browse_icon directly: nothing to register.
void register_icon_browser() {}

}  // namespace mdr
