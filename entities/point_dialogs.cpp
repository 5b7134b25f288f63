// The point dialogs: Plot Points, with its plotting loop and its settings list "Plot"; Point
// Properties of one point; and Clear Points.
#include "entities/point_dialogs.h"
#include "shell/state/change_marks.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/entities.h"
#include "document/entity_codes.h"
#include "document/hooks.h"
#include "document/points.h"
#include "document/records.h"
#include "document/undo_records.h"
#include "entities/point_services.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/draw.h"
#include "platform/gui/list_item_pictures.h"
#include "shell/help/help.h"
#include "shell/help/help_topics.h"
#include "shell/hooks.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "shell/state/undo_queue.h"
#include "shell/ui/dialog_common.h"
#include "shell/util/numeric.h"
#include "shell/util/strings.h"
#include "viewport/invalidation.h"
#include "viewport/palette.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

// The J of the series being plotted, handed out by get_plot_index. plot_points sets it before it
// evaluates the two formulas, so a formula text needs no change from point to point. It is 0 until
// the first plot and is not reset afterwards: after a series of 10 points it stays at 10.
int current_j_ = 0;

// ---------------------------------------------------------------- [SECTION] Plot Points

constexpr int plot_dialog_id = 10310;
constexpr int plot_clear_button = 10311;
constexpr int plot_count = 10313;
constexpr int x_variable = 10316;
constexpr int y_variable = 10317;
constexpr int x_from = 10321;
constexpr int x_to = 10322;
constexpr int y_from = 10323;
constexpr int y_to = 10324;
constexpr int generate_frame = 10325;
constexpr int plot_help = 10326;

// Both variable lists are sorted, so a position in them counts in sorted order, not in the order
// of j_ in which fill_plot_dialog adds the items.
const gui::control_template plot_controls[] = {
    {10312, gui::control_kind::static_text, "Number of Points  J=1 to", 0, 0, 1, 2},
    {plot_count, gui::control_kind::edit, "", 0, 2},
    {10314, gui::control_kind::static_text, "X variable", 1, 0},
    {x_variable, gui::control_kind::combo_box, "", 1, 1, 1, 2, false, gui::control_style::sorted},
    {10315, gui::control_kind::static_text, "Y variable", 2, 0},
    {y_variable, gui::control_kind::combo_box, "", 2, 1, 1, 2, false, gui::control_style::sorted},
    {10318, gui::control_kind::group_box, "Range", 3, 0, 3, 3},
    {10319, gui::control_kind::static_text, "X range", 4, 0},
    {x_from, gui::control_kind::edit, "", 4, 1},
    {x_to, gui::control_kind::edit, "", 4, 2},
    {10320, gui::control_kind::static_text, "Y range", 5, 0},
    {y_from, gui::control_kind::edit, "", 5, 1},
    {y_to, gui::control_kind::edit, "", 5, 2},
    {generate_frame, gui::control_kind::check_box, "Generate frame", 6, 0, 1, 3},
    {gui::ok_id, gui::control_kind::default_button, "&Plot", 7, 0},
    {plot_clear_button, gui::control_kind::button, "Clea&r", 7, 1},
    {plot_help, gui::control_kind::button, "&Help", 7, 2},
    {gui::cancel_id, gui::control_kind::button, "&Cancel", 8, 2},
};
const gui::dialog_template plot_dialog{plot_dialog_id, "Plot Points", 160, 120, gui::dialog_layout::grid, false,
                                       plot_controls};

// The integer fields and their limits; what is typed outside them is refused with the
// field's name.
struct plot_field_row {
    int id;
    int low;
    int high;
    std::string_view name;
};
// The order of the rows is a contract. Row k belongs to element k + 2 of the "Plot" list, after
// the two list positions, and read_plot_request unpacks its values in the same order. A row moved
// or added here needs the same change in plot_default_, read_plot_request and the list that
// plot_points stores.
constexpr plot_field_row plot_fields_[] = {
    {plot_count, 1, 200, "Number of Points"},
    {x_from, -1000, 1000, "X Range from"},
    {x_to, -1000, 1000, "X Range to"},
    {y_from, -1000, 1000, "Y Range from"},
    {y_to, -1000, 1000, "Y Range to"},
};

// "Plot": X position, Y position, N, X from, X to, Y from, Y to.
constexpr std::array<int, 7> plot_default_{0, 1, 10, -600, 600, -600, 600};

// Each variable is kept twice: the Ref is what the plotting loop evaluates, while the list
// position is only stored in "Plot" so that the next opening can select the same item.
struct plot_request {
    int x_pos = 0, y_pos = 0;
    std::uint16_t ref_x = 0, ref_y = 0;
    int count = 0;
    int x_min = 0, x_max = 0, y_min = 0, y_max = 0;
    bool frame = false;
};

// A stored list of another length, or with a value the dialog would refuse, reads as the
// built-in default, so that the dialog always opens.
std::array<int, 7> plot_setting() {
    const std::vector<int> stored = regi_get_list("Plot");
    // The length is tested first because the loop below reads seven elements of stored without a
    // further check.
    if (stored.size() != plot_default_.size()) return plot_default_;
    std::array<int, 7> out{};
    for (std::size_t k = 0; k < out.size(); ++k) out[k] = stored[k];
    // The positions have only a lower bound here. The upper one depends on how many formula
    // Objects the document has now, and fill_plot_dialog deals with that.
    if (out[0] < 0 || out[1] < 0) return plot_default_;
    for (std::size_t k = 0; k < std::size(plot_fields_); ++k) {
        // One bad value discards the whole list. With a stored count of 250, k = 0 reads out[2],
        // finds it above 200, and the positions and ranges fall back to the defaults as well.
        const int v = out[k + 2];
        if (v < plot_fields_[k].low || v > plot_fields_[k].high) return plot_default_;
    }
    return out;
}

// One item for each formula Object: its ID padded to 20 characters, then its Ref.
std::vector<std::string> formula_object_items() {
    // The '=' has to be the very first character: contents that open with a space, or are empty,
    // give no item.
    std::vector<std::string> out;
    for (const object_row& o : j_)
        if (!o.contents.empty() && o.contents.front() == '=') out.push_back(format_object_list_item(o.id, o.ref));
    return out;
}

void fill_plot_dialog(window_id dlg) {
    const std::array<int, 7> l = plot_setting();
    for (const std::string& item : formula_object_items()) {
        gui::add_list_item(dlg, x_variable, item);
        gui::add_list_item(dlg, y_variable, item);
    }
    // One count serves both lists, since each has just received the same items.
    const int n = gui::list_count(dlg, x_variable);
    // A remembered position past the list's end picks its first item.
    auto select = [dlg, n](int id, int pos) {
        // With three items a stored position 5 becomes 0, and with a single formula Object the
        // default Y position 1 also becomes 0, so X and Y start on the same item. With no items
        // nothing is selected, and read_plot_request then yields no request.
        if (n > 0) gui::set_list_selection(dlg, id, pos < n ? pos : 0);
    };
    select(x_variable, l[0]);
    select(y_variable, l[1]);
    for (std::size_t k = 0; k < std::size(plot_fields_); ++k)
        gui::set_control_text(dlg, plot_fields_[k].id, std::to_string(l[k + 2]));
    // The frame choice is not part of the "Plot" list, so it starts cleared at each opening.
    gui::set_check(dlg, generate_frame, 0);
}

// The Ref of the selected item, or none without a selection. It is parsed out of the item's text,
// so the sorting of the list cannot pair an item with the wrong Object; the text must keep the
// form that format_object_list_item gives it.
std::optional<std::uint16_t> chosen_ref(window_id dlg, int id) {
    const std::optional<int> at = gui::list_selection(dlg, id);
    if (!at) return std::nullopt;
    const std::vector<std::string> items = gui::list_items(dlg, id);
    return parse_object_list_item(items[static_cast<std::size_t>(*at)]);
}

// The dialog's values; none, after telling the user, when a field is empty or refused, or
// a variable is not chosen.
std::optional<plot_request> read_plot_request(window_id dlg) {
    int values[std::size(plot_fields_)] = {};
    for (std::size_t k = 0; k < std::size(plot_fields_); ++k) {
        const plot_field_row& f = plot_fields_[k];
        const std::optional<int> v = parse_int(gui::get_control_text(dlg, f.id));
        // Both limits are allowed values: 1 and 200 pass as a number of points, 0 and 201 do not.
        // The first refused field ends the reading, so the user sees one message at a time.
        if (!v || *v < f.low || *v > f.high) {
            seams::user_output.error_box(std::string(f.name) + ": enter a whole number from " + std::to_string(f.low) +
                                       " to " + std::to_string(f.high),
                                   "Plot Points");
            return std::nullopt;
        }
        values[k] = *v;
    }
    const std::optional<std::uint16_t> rx = chosen_ref(dlg, x_variable);
    const std::optional<std::uint16_t> ry = chosen_ref(dlg, y_variable);
    if (!rx || !ry) return std::nullopt;
    plot_request r;
    // Both lists have a selection by now, because chosen_ref found one in each, so the fallback 0
    // does not come into play.
    r.x_pos = gui::list_selection(dlg, x_variable).value_or(0);
    r.y_pos = gui::list_selection(dlg, y_variable).value_or(0);
    r.ref_x = *rx;
    r.ref_y = *ry;
    r.count = values[0];
    r.x_min = values[1];
    r.x_max = values[2];
    r.y_min = values[3];
    r.y_max = values[4];
    r.frame = gui::get_check(dlg, generate_frame) == 1;
    return r;
}

// Adds a rectangle in the current palette colour around the plotted range, on the level the points
// go to. It does nothing unless the frame was asked for.
void generate_plot_frame(const plot_request& r, std::int32_t level) {
    if (!r.frame) return;
    shape_row s;
    s.kind = shape_kind::rectangle;
    s.level = level;
    // Only the low eight bits of the palette index go into the field.
    s.curve_fill = static_cast<std::uint16_t>(get_current_color().index & 0xFF);
    s.left = r.x_min;
    // Y grows upwards here, so the top edge takes the larger limit: the default range gives top
    // 600 and bottom -600.
    s.top = r.y_max;
    s.right = r.x_max;
    s.bottom = r.y_min;
    set_shape(s);
}

// The value of an Object's contents as a formula at the current J. None covers two cases, no
// contents to be had for the Ref and a text that does not evaluate; callers treat them alike.
std::optional<double> object_value(std::uint16_t ref) {
    const std::optional<std::string> text = get_object_contents(ref);
    if (!text) return std::nullopt;
    return hooks::shell.evaluate_object_text(*text, ref);
}

// Adds the point of the current J when both values are finite and inside the range.
void plot_one_point(std::int32_t kind, std::int32_t level, std::int32_t colour, const plot_request& r) {
    const std::optional<double> x = object_value(r.ref_x);
    const std::optional<double> y = object_value(r.ref_y);
    // The finite test cannot be left to the range test below: a NaN compares false with both
    // limits and would pass through to round_to_int.
    if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y)) return;
    // The limits are inclusive and apply to the value before rounding. With an upper limit of 600,
    // 599.7 is plotted at 600, but 600.3 is dropped although it would round to the same place.
    if (*x < r.x_min || *x > r.x_max || *y < r.y_min || *y > r.y_max) return;
    add_point(level, round_to_int(*x), round_to_int(*y), kind, colour);
}

// False when nothing was plotted: a locked level (one message), or a formula without a
// value for J = 1.
bool plot_points(const plot_request& r) {
    const std::int32_t level = get_view_state().level;
    // One check for the whole series: every point would meet the same lock.
    if (hooks::shell.check_level_lock(level, true)) return false;
    generate_plot_frame(r, level);
    // Colour and style are read once, so the whole series shares them.
    const std::int32_t colour = static_cast<std::int32_t>(get_current_color().value);
    const std::int32_t kind = hooks::document.current_tool(toolbox_group::point_style);
    // J must be 1 before the trial evaluation, or the formulas would be tested with the J left by
    // the previous plot. The trial asks only for a value: an infinite one passes here and is
    // skipped later, in plot_one_point.
    current_j_ = 1;
    if (!object_value(r.ref_x) || !object_value(r.ref_y)) return false;
    // Both formulas of a point see the same J. A point without a usable value is left out and the
    // series goes on, so a count of 10 may add fewer than 10 points.
    for (int j = 1; j <= r.count; ++j) {
        current_j_ = j;
        plot_one_point(kind, level, colour, r);
    }
    // The order is the one plot_setting reads back. The list is stored only once the series has
    // run, so a cancelled dialog or a locked level leaves the remembered values alone.
    regi_set_list("Plot", {r.x_pos, r.y_pos, r.count, r.x_min, r.x_max, r.y_min, r.y_max});
    mark_document_changed();
    mark_view_changed();
    return true;
}

// Runs the dialog and leaves the request in out, which belongs to open_plot_points. Nothing is
// plotted from here: the series starts after the dialog has ended.
gui::result dlg_plot_eh(window_id dlg, const gui::event& e, std::optional<plot_request>& out) {
    switch (e.kind) {
        case gui::event_kind::create:
            dialog_open_hook(dlg, plot_dialog_id, 0);
            fill_plot_dialog(dlg);
            return 0;
        case gui::event_kind::control:
            if (e.notify != gui::notify_code::clicked) return std::nullopt;
            // Clear Points opens on top of this dialog, which stays open with its fields as typed,
            // so the user can clear the old points and then plot.
            if (e.control_id == plot_clear_button) {
                open_clear_points(dlg);
                return 0;
            }
            if (e.control_id == plot_help) {
                show_help(help_topic::plot_points);
                return 0;
            }
            if (e.control_id == gui::ok_id) {
                // A refused field keeps the dialog open for the user to correct it.
                out = read_plot_request(dlg);
                if (!out) return 0;
                gui::end_dialog(dlg, gui::ok_id);
                return 0;
            }
            return std::nullopt;
        default: break;
    }
    return common_dialog_steps(dlg, e);
}

// ---------------------------------------------------------------- [SECTION] Point Properties

constexpr int point_dialog_id = 10334;
constexpr int point_shape_list = 10336;
constexpr int point_x = 10339;
constexpr int point_y = 10340;
constexpr int point_colour_list = 10342;
// Margin for redrawing the place a point has left. The new place uses the size of the newly chosen
// style instead.
constexpr int old_place_margin = 20;

const gui::control_template point_controls[] = {
    {10335, gui::control_kind::static_text, "Point Shape", 0, 0},
    {point_shape_list, gui::control_kind::list_box, "", 1, 0, 3, 1, true},
    {10341, gui::control_kind::static_text, "Point Color", 0, 1},
    {point_colour_list, gui::control_kind::list_box, "", 1, 1, 3, 1, true},
    {10337, gui::control_kind::static_text, "X", 1, 2},
    {point_x, gui::control_kind::edit, "", 1, 3},
    {10338, gui::control_kind::static_text, "Y", 2, 2},
    {point_y, gui::control_kind::edit, "", 2, 3},
    {gui::ok_id, gui::control_kind::default_button, "&O K", 4, 1},
    {gui::cancel_id, gui::control_kind::button, "&Cancel", 4, 3},
};
const gui::dialog_template point_dialog{point_dialog_id, "Point Properties", 240, 110, gui::dialog_layout::grid, true,
                                        point_controls};

// Each style's sample and each palette entry's colour beside the item, on an item 15
// pixels high.
constexpr int sample_width = 20;
constexpr int sample_height = 15;

// Attaches pictures to items by position, so the names must already be in both lists. It also
// relies on pos being the row's place in point_para_, since the names are added in table order.
void show_point_list_samples(window_id dlg) {
    for (const point_para_row& r : point_para_) {
        gui::draw_context dc = gui::draw_context::for_image(sample_width, sample_height);
        draw_point_sample(dc, r.pos, sample_height / 2);
        gui::set_list_item_picture(dlg, point_shape_list, r.pos, dc);
    }
    for (int i = 0; i < palette_size; ++i)
        gui::set_list_item_picture(dlg, point_colour_list, i,
                                   gui::draw_context::for_image(sample_width, sample_height, get_palette_color(i)));
}

// The list position of a style code. A code without a row in point_para_ gives 0, the first style.
int style_position(std::int32_t kind) {
    for (const point_para_row& r : point_para_)
        if (r.code == kind) return r.pos;
    return 0;
}

// None both for text that is no number and for a number beyond the limit; the limit itself is
// allowed on either side.
std::optional<int> coordinate(window_id dlg, int id) {
    const std::optional<int> v = parse_int(gui::get_control_text(dlg, id));
    if (!v || *v < -coordinate_limit || *v > coordinate_limit) return std::nullopt;
    return v;
}

point_table::handle point_handle_at(std::int32_t level, std::int32_t x, std::int32_t y) {
    // The key only narrows the search: each row found under it is still compared by level, x and
    // y. When several points share one place, the first in the index's order is the one returned.
    for (auto h = xy_.find_first(by_key, point_place_key(level, x, y)); h != point_table::npos; h = xy_.next_same(by_key, h)) {
        const point_row& p = xy_[h];
        if (p.level == level && p.x == x && p.y == y) return h;
    }
    return point_table::npos;
}

// Replaces the point at (level, x, y) by the dialog's style, place and colour, as one undo
// step. A colour that was not a palette colour stays as it is.
void apply_point_properties(window_id dlg, std::int32_t level, std::int32_t x, std::int32_t y) {
    const std::optional<int> nx = coordinate(dlg, point_x);
    const std::optional<int> ny = coordinate(dlg, point_y);
    // This test, the lock and the lookup all come before the first change, so a refusal at any of
    // them leaves the table and the undo records untouched.
    if (!nx || !ny) return;
    if (hooks::shell.check_level_lock(level, true)) return;
    // The dialog carries the place of the point rather than a handle, so the row is looked up
    // again at this moment.
    const auto h = point_handle_at(level, x, y);
    if (h == point_table::npos) return;
    const int pos = gui::list_selection(dlg, point_shape_list).value_or(style_position(xy_[h].kind));
    const point_para_row& style = point_para_[static_cast<std::size_t>(pos)];

    // Opened only after the checks, so their early returns start no undo step.
    undo_step step("Point Properties");
    // The old row goes into before_ as the undo side of the step. From here on the point is read
    // from that record, and h is not used again.
    before_.push_back(take_placed<record_table::xy>(xy_, h));
    // Working on a copy keeps the undo record as it was and carries over what the dialog does not
    // offer, such as the level.
    point_row p = std::get<record_table::xy>(before_[before_.last()].record);
    const gui::colour old_colour = static_cast<gui::colour>(p.colour);
    // The match returns a palette entry for other colours too, so only equality shows that the
    // point really has that entry's colour. Without the test, changing just the place of a point
    // would also shift its colour to the palette.
    if (match_palette_color(old_colour).value == old_colour) {
        const int entry = gui::list_selection(dlg, point_colour_list).value_or(match_palette_color(old_colour).index);
        p.colour = static_cast<std::int32_t>(get_palette_color(entry));
    }
    p.kind = style.code;
    p.x = *nx;
    p.y = *ny;
    // The edited row is a new one at the front of the table, not an update in place, and after_
    // records it as inserted there for redo.
    after_.push_back(copy_placed<record_table::xy>(xy_, xy_.push_front(p)));
    step.close();
    mark_document_changed();
    // Two areas are marked because the point may have moved: the old place has to lose its mark
    // and the new one has to gain it.
    mark_area_changed({x, y, x, y}, old_place_margin);
    mark_area_changed({p.x, p.y, p.x, p.y}, style.size);
}

// The values in at are those from the opening of the dialog. Its level, x and y tell
// apply_point_properties which point to replace, so they must stay the old place, whatever the
// user types.
gui::result dlg_point_eh(window_id dlg, const gui::event& e, bool palette_colour, const point_row& at) {
    switch (e.kind) {
        case gui::event_kind::create:
            dialog_open_hook(dlg, point_dialog_id, 0);
            for (const point_para_row& r : point_para_) gui::add_list_item(dlg, point_shape_list, r.name);
            for (int i = 0; i < palette_size; ++i) gui::add_list_item(dlg, point_colour_list, std::to_string(i));
            // This has to follow the two loops that add the items, because the pictures are set on
            // existing items.
            show_point_list_samples(dlg);
            gui::set_list_selection(dlg, point_shape_list, style_position(at.kind));
            gui::set_list_selection(dlg, point_colour_list, match_palette_color(static_cast<gui::colour>(at.colour)).index);
            // Follows the same rule as apply_point_properties: a colour outside the palette cannot
            // be changed here.
            gui::enable_control(dlg, point_colour_list, palette_colour);
            gui::set_control_text(dlg, point_x, std::to_string(at.x));
            gui::set_control_text(dlg, point_y, std::to_string(at.y));
            enable_ok_unless_locked(dlg, at.level);
            return 0;
        case gui::event_kind::control:
            if (e.control_id == gui::ok_id && e.notify == gui::notify_code::clicked) {
                // The values are read from the controls, so this must run before the dialog is
                // ended.
                apply_point_properties(dlg, at.level, at.x, at.y);
                gui::end_dialog(dlg, gui::ok_id);
                return 0;
            }
            return std::nullopt;
        default: break;
    }
    return common_dialog_steps(dlg, e);
}

// ---------------------------------------------------------------- [SECTION] Clear Points

constexpr int all_shapes = 10330;
constexpr int current_shape = 10331;
constexpr int all_colours = 10332;
constexpr int current_colour_only = 10333;

const gui::control_template clear_points_controls[] = {
    {10328, gui::control_kind::group_box, "Point shape", 0, 0, 3, 1},
    {all_shapes, gui::control_kind::radio_button, "All shapes", 1, 0},
    {current_shape, gui::control_kind::radio_button, "Current shape", 2, 0},
    {10329, gui::control_kind::group_box, "Point color", 0, 1, 3, 1},
    {all_colours, gui::control_kind::radio_button, "All colors", 1, 1},
    {current_colour_only, gui::control_kind::radio_button, "Current color", 2, 1},
    {gui::ok_id, gui::control_kind::default_button, "C&lear", 3, 0},
    {gui::cancel_id, gui::control_kind::button, "&Cancel", 3, 1},
};
const gui::dialog_template clear_points_dialog{clear_points_dialog_id, "Clear Points (No Undo)", 140, 70,
                                               gui::dialog_layout::grid, false, clear_points_controls};

// Kind 0 stands for all shapes; otherwise it is the point style currently chosen in the toolbox,
// the same one plot_points draws with.
std::int32_t clear_points_kind(window_id dlg) {
    return gui::get_check(dlg, all_shapes) == 1 ? 0 : hooks::document.current_tool(toolbox_group::point_style);
}

// No undo step, as the caption says; but the document has changed and must be saved.
void apply_clear_points(window_id dlg) {
    // Mode 1 limits the removal to the current colour and 0 takes all colours. Shape and colour
    // are separate choices, so "Current shape" with "All colors" removes that style in every
    // colour.
    const std::int32_t mode = gui::get_check(dlg, current_colour_only) == 1 ? 1 : 0;
    remove_points(clear_points_kind(dlg), mode);
    mark_document_changed();
    mark_view_changed();
}

gui::result dlg_clear_points_eh(window_id dlg, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::create:
            dialog_open_hook(dlg, clear_points_dialog_id, 0);
            // Each of the two radio groups needs its own starting choice. Both start at "All", so
            // confirming at once clears by neither shape nor colour.
            gui::set_check(dlg, all_shapes, 1);
            gui::set_check(dlg, all_colours, 1);
            return 0;
        case gui::event_kind::control:
            if (e.control_id == gui::ok_id && e.notify == gui::notify_code::clicked) {
                apply_clear_points(dlg);
                gui::end_dialog(dlg, gui::ok_id);
                return 0;
            }
            return std::nullopt;
        default: break;
    }
    return common_dialog_steps(dlg, e);
}

}  // namespace

// True only when plot_points reports a plot. The request lives here, outside the handler, so that
// it outlasts the dialog.
bool open_plot_points(window_id parent) {
    std::optional<plot_request> request;
    const int code = gui::run_modal_dialog(plot_dialog, parent, [&request](window_id dlg, const gui::event& e) {
        return dlg_plot_eh(dlg, e, request);
    });
    if (code != gui::ok_id || !request) return false;
    return plot_points(*request);
}

// True when there is a point exactly at (x, y) on the current level, even if the user then
// cancels; false means that no dialog was shown.
bool open_point_properties(window_id parent, int x, int y) {
    const std::int32_t level = get_view_state().level;
    const std::optional<point_kind_colour> found = find_point(level, x, y);
    if (!found) return false;
    // A copy of the point, not a reference into xy_, so the handler keeps the old values while the
    // row itself is taken out and replaced.
    const point_row at{found->kind, level, x, y, found->colour};
    // Matching an exact palette colour also makes it the current colour, as picking it would.
    const palette_match m = match_palette_color(static_cast<gui::colour>(at.colour));
    const bool palette_colour = m.value == static_cast<gui::colour>(at.colour);
    gui::run_modal_dialog(point_dialog, parent, [palette_colour, at](window_id dlg, const gui::event& e) {
        return dlg_point_eh(dlg, e, palette_colour, at);
    });
    return true;
}

// True when the user confirmed, whether or not any point matched. The parent can be the Plot
// Points dialog as well.
bool open_clear_points(window_id parent) {
    return gui::run_modal_dialog(clear_points_dialog, parent, dlg_clear_points_eh) == gui::ok_id;
}

int get_plot_index() { return current_j_; }

}  // namespace mdr
