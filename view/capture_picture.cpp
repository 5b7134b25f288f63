// Capture Picture: the dialog that chooses a source, adjustments and a target, the capture of
// the frame, the workspace (as shown or repainted at a scale) or a marked region, and its
// delivery to the clipboard or a picture file. The dialog's settings last while the program
// runs.
//
// [SECTION] Settings   [SECTION] Template   [SECTION] Pictures   [SECTION] Delivery
// [SECTION] Handler   [SECTION] Entry points
#include "shell/help/help.h"
#include "shell/state/change_marks.h"
#include "view/capture_picture.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "document/action_codes.h"
#include "document/action_table.h"
#include "document/entities.h"
#include "document/records.h"
#include "files/desktop_copy.h"
#include "files/file_state.h"
#include "files/paths.h"
#include "platform/error.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/draw.h"
#include "platform/gui/message_box.h"
#include "platform/gui/window_capture.h"
#include "platform/gui/windows.h"
#include "platform/pictkit/pictkit.h"
#include "render/object_action_hooks.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_tags.h"
#include "shell/help/help_topics.h"
#include "shell/seams.h"
#include "shell/state/state_tables.h"
#include "shell/ui/dialog_common.h"
#include "shell/ui/dialog_geometry.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/file_utils.h"
#include "shell/util/numeric.h"
#include "view/painter.h"
#include "view/view_metafile.h"
#include "viewport/invalidation.h"
#include "viewport/view_mapping.h"

namespace mdr {

ordered_table<capture_settings> capture_default_;

namespace {

// ---------------------------------------------------------------- [SECTION] Settings

// Settings stored by Set Defaults and at the first opening.
constexpr capture_settings built_in_capture_settings{};

void store_capture_defaults(const capture_settings& s) {
    capture_default_.clear();
    capture_default_.push_back(s);
}

capture_settings stored_capture_settings() {
    if (capture_default_.empty()) store_capture_defaults(built_in_capture_settings);
    return capture_default_[capture_default_.first()];
}

// ---------------------------------------------------------------- [SECTION] Template

namespace ctl = capture_ctl;

// ">>": narrow, the dialog ends this far right of the button; wide, right of Contrast's list.
constexpr int narrow_units = 60;
constexpr int wide_units = 70;
// Filename follows the dialog's right edge at this margin.
constexpr int file_name_right_units = 20;

using gui::control_kind;
using gui::fixed_control;

// The controls from x = 154 on show only while the dialog is widened with ">>". The radio
// buttons fill their group's width, so that wider fonts than the dialog's own still fit.
const gui::control_template capture_controls[] = {
    fixed_control(10068, control_kind::group_box, "From", 7, 2, 75, 43),
    fixed_control(capture_source::entire_window, control_kind::radio_button, "Entire Window", 11, 10, 70, 10),
    fixed_control(capture_source::entire_workspace, control_kind::radio_button, "Entire Workspace", 11, 21, 70, 10),
    fixed_control(capture_source::marked_region, control_kind::radio_button, "Marked region", 11, 32, 70, 10),
    fixed_control(10071, control_kind::group_box, "To", 7, 47, 75, 57),
    fixed_control(capture_target::clipboard, control_kind::radio_button, "Clipboard (bmp)", 11, 55, 70, 10),
    fixed_control(capture_target::desktop, control_kind::radio_button, "Desktop", 11, 67, 70, 10),
    fixed_control(capture_target::current_path, control_kind::radio_button, "Current path", 11, 78, 70, 10),
    fixed_control(capture_target::preview, control_kind::radio_button, "Preview window", 11, 90, 70, 10),
    fixed_control(10075, control_kind::static_text, "File Format", 7, 109, 39, 10),
    fixed_control(ctl::format, control_kind::combo_box, "", 49, 108, 40, 13),
    fixed_control(10076, control_kind::static_text, "Filename", 7, 124, 32, 10),
    fixed_control(ctl::file_name, control_kind::edit, "", 50, 123, 82, 12),
    fixed_control(10079, control_kind::static_text, "Scale %", 85, 24, 27, 10),
    fixed_control(ctl::scale, control_kind::combo_box, "", 113, 22, 30, 13),
    fixed_control(ctl::shadow, control_kind::check_box, "Add shadow", 92, 39, 58, 10),
    fixed_control(ctl::extend, control_kind::button, ">>", 117, 59, 25, 12),
    fixed_control(gui::ok_id, control_kind::default_button, "&OK", 97, 75, 45, 12),
    fixed_control(gui::cancel_id, control_kind::button, "&Cancel", 97, 91, 45, 12),
    fixed_control(ctl::help, control_kind::button, "Help", 97, 107, 45, 12),
    fixed_control(resize_mark_id, control_kind::static_text, "", 137, 127, 16, 16),
    fixed_control(10080, control_kind::static_text, "Brightness (%)", 154, 9, 48, 10),
    fixed_control(ctl::brightness, control_kind::combo_box, "", 205, 8, 28, 13),
    fixed_control(10081, control_kind::static_text, "Contrast (%)", 154, 24, 43, 10),
    fixed_control(ctl::contrast, control_kind::combo_box, "", 205, 22, 28, 13),
    fixed_control(ctl::gray, control_kind::check_box, "Gray scale", 155, 39, 48, 10),
    fixed_control(10089, control_kind::group_box, "JPEG", 156, 53, 76, 51),
    fixed_control(ctl::colour, control_kind::check_box, "Color", 164, 63, 34, 10),
    fixed_control(ctl::progressive, control_kind::check_box, "Progressive", 164, 75, 52, 10),
    fixed_control(10091, control_kind::static_text, "Quality", 164, 89, 26, 10),
    fixed_control(ctl::quality, control_kind::combo_box, "", 193, 88, 33, 13),
    fixed_control(ctl::set_defaults, control_kind::button, "Set Defaults", 157, 107, 45, 12),
};
const gui::dialog_template capture_dialog{capture_dialog_id, "Capture Picture", 152, 142, gui::dialog_layout::fixed,
                                          true, capture_controls};

constexpr int source_ids[] = {capture_source::entire_window, capture_source::entire_workspace,
                              capture_source::marked_region};
constexpr int target_ids[] = {capture_target::clipboard, capture_target::desktop, capture_target::current_path,
                              capture_target::preview};

// The number lists: list ctl holds the decimal texts low..high.
struct number_list_row {
    int id;
    int low;
    int high;
};
constexpr number_list_row number_lists_[] = {
    {ctl::scale, 5, 400}, {ctl::brightness, -100, 100}, {ctl::contrast, -48, 48}, {ctl::quality, 1, 100}};

void fill_lists(window_id dlg) {
    for (std::string_view f : capture_formats) gui::add_list_item(dlg, ctl::format, f);
    for (const number_list_row& l : number_lists_)
        for (int v = l.low; v <= l.high; ++v) gui::add_list_item(dlg, l.id, std::to_string(v));
}

int checked_of(window_id dlg, std::span<const int> ids, int otherwise) {
    for (int id : ids)
        if (gui::get_check(dlg, id) == 1) return id;
    return otherwise;
}

// The settings the dialog shows now.
capture_settings read_capture_dialog(window_id dlg) {
    capture_settings s;
    s.source = checked_of(dlg, source_ids, capture_source::entire_window);
    s.target = checked_of(dlg, target_ids, capture_target::clipboard);
    s.format = gui::list_selection(dlg, ctl::format).value_or(0);
    s.gray = gui::get_check(dlg, ctl::gray);
    s.shadow = gui::get_check(dlg, ctl::shadow);
    s.scale = gui::list_selection(dlg, ctl::scale).value_or(95);
    s.brightness = gui::list_selection(dlg, ctl::brightness).value_or(100);
    s.contrast = gui::list_selection(dlg, ctl::contrast).value_or(48);
    s.colour = gui::get_check(dlg, ctl::colour);
    s.progressive = gui::get_check(dlg, ctl::progressive);
    s.quality = gui::list_selection(dlg, ctl::quality).value_or(74);
    return s;
}

// The marked region is the shape row of Ref 0; npos when none is marked.
shape_table::handle marked_region_row() { return s_.find_first(by_key, 0); }
bool region_marked() { return marked_region_row() != shape_table::npos; }

std::string current_document_name() {
    const std::optional<current_file> f = current_file_name();
    return f ? f->full_name : std::string(new_document_name(""));
}

// The Filename follows the document and format only when the target or the format changes,
// so a name the user typed stays until then.
void propose_file_name(window_id dlg) {
    const int format = gui::list_selection(dlg, ctl::format).value_or(0);
    gui::set_control_text(dlg, ctl::file_name,
                          capture_file_name(current_document_name(), capture_formats[static_cast<std::size_t>(format)]));
}

// Filename only for the targets that save under it; File Format for every file target.
void enable_target_fields(window_id dlg) {
    const bool clipboard = gui::get_check(dlg, capture_target::clipboard) == 1;
    const bool preview = gui::get_check(dlg, capture_target::preview) == 1;
    gui::enable_control(dlg, ctl::file_name, !clipboard && !preview);
    gui::enable_control(dlg, ctl::format, !clipboard);
}

void show_capture_settings(window_id dlg, const capture_settings& s, bool marked) {
    gui::set_check(dlg, marked ? capture_source::marked_region : s.source, 1);
    gui::set_check(dlg, s.target, 1);
    gui::set_list_selection(dlg, ctl::format, s.format);
    gui::set_list_selection(dlg, ctl::scale, s.scale);
    gui::set_list_selection(dlg, ctl::brightness, s.brightness);
    gui::set_list_selection(dlg, ctl::contrast, s.contrast);
    gui::set_list_selection(dlg, ctl::quality, s.quality);
    gui::set_check(dlg, ctl::shadow, s.shadow);
    gui::set_check(dlg, ctl::gray, s.gray);
    gui::set_check(dlg, ctl::colour, s.colour);
    gui::set_check(dlg, ctl::progressive, s.progressive);
    gui::enable_control(dlg, capture_source::entire_window, !marked);
    gui::enable_control(dlg, capture_source::entire_workspace, !marked);
    gui::enable_control(dlg, capture_source::marked_region, marked);
    gui::enable_control(dlg, ctl::scale, gui::get_check(dlg, capture_source::entire_workspace) == 1);
    propose_file_name(dlg);
    enable_target_fields(dlg);
}

// ---------------------------------------------------------------- [SECTION] Pictures

std::optional<pictkit::picture> workspace_picture(window_id view, int scale) {
    const gui::screen_rect client = gui::client_rect(view);
    if (scale == 100) return gui::grab_window_picture(view, client);
    const int w = mul_div(client.width(), scale, 100);
    const int h = mul_div(client.height(), scale, 100);
    if (w <= 0 || h <= 0) return std::nullopt;
    pictkit::check_picture_size(w, h);
    gui::draw_context dc = gui::draw_context::for_image(w, h, gui::white, gui::target_kind::picture);
    paint_diagram(1, dc, 0, 0.0, 0.0);
    return gui::picture_of_drawing(dc);
}

// The program's title: the frame's title up to the document's name.
std::string program_title() {
    const std::optional<window_id> frame = only_window(main_inst_);
    if (!frame) return "";
    const std::string title = gui::window_title(*frame);
    return title.substr(0, title.find(" - "));
}

std::optional<pictkit::picture> region_picture(window_id view) {
    const shape_table::handle h = marked_region_row();
    if (h == shape_table::npos) {
        seams::user_output.information_box("Mark region to be captured and try again", program_title());
        return std::nullopt;
    }
    const shape_row& r = s_[h];
    const rect doc{std::min(r.left, r.right), std::max(r.top, r.bottom), std::max(r.left, r.right),
                   std::min(r.top, r.bottom)};
    // The marks and the region's handles must not show in the picture.
    clear_marks();
    mark_view_changed();
    gui::process_pending_events();
    const std::optional<rect> px = doc_to_pixel_rect(doc);
    if (!px) return std::nullopt;
    return gui::grab_window_picture(view, {std::min(px->left, px->right), std::min(px->top, px->bottom),
                                           std::max(px->left, px->right), std::max(px->top, px->bottom)});
}

// ---------------------------------------------------------------- [SECTION] Delivery

// Where a file target saves; none when there is nowhere (a declined replacement, no Desktop,
// no per-user folder).
std::optional<std::string> capture_path(const capture_settings& s, const std::string& file_name) {
    switch (s.target) {
        case capture_target::desktop: return send_to_desktop(file_name);
        case capture_target::current_path: {
            // Like the Desktop, a file beside the document is only replaced when the user says so.
            std::string target = split_path_lower(current_document_name()).path + file_name;
            if (is_existing_file(target) &&
                gui::message_box(insert_argument("Replace file %s?", target), "File exists", gui::box_icon::question,
                                 gui::box_buttons::yes_no_cancel) != gui::box_answer::yes)
                return std::nullopt;
            return target;
        }
        case capture_target::preview: {
            // The program folder is read-only; the preview goes to the user's own data folder.
            const std::optional<std::string> folder = user_data_folder();
            if (!folder || !ensure_folder(*folder)) return std::nullopt;
            return *folder + "preview" + std::string(capture_formats[static_cast<std::size_t>(s.format)]);
        }
        default: return std::nullopt;
    }
}

// False when the picture kit refused to write the file, after saying so; nowhere to save
// (a declined replacement) is no failure.
bool deliver_capture(const pictkit::picture& pic, const capture_settings& s, const std::string& file_name) {
    if (s.target == capture_target::clipboard) {
        gui::put_clipboard_data("image/bmp", pictkit::encode_picture(pic, pictkit::bmp_format));
        return true;
    }
    const std::optional<std::string> path = capture_path(s, file_name);
    if (!path) return true;
    try {
        // The picture kit keeps pixels; a metafile holds the picture as one bitmap.
        if (path->ends_with(".emf"))
            write_text_file(*path, picture_metafile(pic), export_permissions());
        else
            pictkit::save_picture(pic, *path, export_permissions());
    } catch (const numbered_error& e) {
        report_error("Saving %s", *path, e.number());
        return false;
    }
    if (s.target == capture_target::preview) hooks::object_actions.run_object_action(action_code::open_file, 0, *path);
    return true;
}

// OK: the JPEG settings, the capture, its adjustment and delivery; the settings are kept
// unless there was nothing to capture or the picture kit refused.
void run_capture(const capture_settings& s, const std::string& file_name) {
    try {
        const pictkit::back_panel_value panel[] = {{pictkit::jpeg_quality_setting, s.quality + 1},
                                                   {pictkit::jpeg_colour_setting, s.colour},
                                                   {pictkit::jpeg_progressive_setting, s.progressive}};
        pictkit::back_panel_set(panel);
        const std::optional<pictkit::picture> pic = capture_view_picture(s.source, s.scale + 5);
        if (!pic) return;
        if (!deliver_capture(adjust_capture_picture(*pic, s), s, file_name)) return;
    } catch (const numbered_error& e) {
        report_error("Capture Picture", "", e.number());
        return;
    }
    store_capture_defaults(s);
}

// ---------------------------------------------------------------- [SECTION] Handler

// What OK read before the dialog went.
struct capture_request {
    capture_settings settings;
    std::string file_name;
};
std::optional<capture_request> capture_request_;

gui::result on_capture_control(window_id dlg, const gui::event& e) {
    const int id = e.control_id;
    if (id == ctl::format) {
        if (e.notify == gui::notify_code::selection_changed) propose_file_name(dlg);
        return 0;
    }
    if (e.notify != gui::notify_code::clicked) return 0;
    switch (id) {
        case capture_source::entire_window:
        case capture_source::marked_region: gui::enable_control(dlg, ctl::scale, false); return 0;
        case capture_source::entire_workspace: gui::enable_control(dlg, ctl::scale, true); return 0;
        case capture_target::clipboard:
        case capture_target::desktop:
        case capture_target::current_path:
        case capture_target::preview:
            enable_target_fields(dlg);
            propose_file_name(dlg);
            return 0;
        case ctl::set_defaults:
            store_capture_defaults(built_in_capture_settings);
            gui::end_dialog(dlg, gui::cancel_id);
            give_command_later(menu_tag::capture_picture);
            return 0;
        case ctl::extend:
            toggle_dialog_extension(dlg, ctl::extend, extension_units(narrow_units), ctl::contrast,
                                    extension_units(wide_units));
            return 0;
        case ctl::help: show_help(help_topic::capture_picture); return 0;
        case gui::ok_id:
            capture_request_ = capture_request{read_capture_dialog(dlg), gui::get_control_text(dlg, ctl::file_name)};
            return std::nullopt;
        default: return std::nullopt;
    }
}

gui::result dlg_capture_eh(window_id dlg, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::create:
            dialog_open_hook(dlg, capture_dialog_id, 0);
            fill_lists(dlg);
            show_capture_settings(dlg, stored_capture_settings(), region_marked());
            restore_dialog_extension(dlg, capture_dialog_id, ctl::extend);
            return 0;
        case gui::event_kind::control: return on_capture_control(dlg, e);
        case gui::event_kind::size:
            dialog_mouse_hook(dlg, e);  // places the resize mark; the controls follow here
            stretch_control_to_dialog(dlg, ctl::file_name, file_name_right_units, 0);
            return 0;
        case gui::event_kind::destroy: dialog_close_hook(dlg); return 0;
        default: break;
    }
    return common_dialog_steps(dlg, e);
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Entry points

void open_capture_picture(window_id frame) {
    stored_capture_settings();
    capture_request_.reset();
    if (gui::run_modal_dialog(capture_dialog, frame, dlg_capture_eh) != gui::ok_id || !capture_request_) return;
    const capture_request r = *capture_request_;
    capture_request_.reset();
    run_capture(r.settings, r.file_name);
}

std::optional<pictkit::picture> capture_view_picture(int source, int scale) {
    // The closed dialog's area is repainted first.
    gui::process_pending_events();
    if (source == capture_source::entire_window) {
        const std::optional<window_id> frame = only_window(main_inst_);
        return frame ? gui::grab_window_picture(*frame) : std::nullopt;
    }
    const std::optional<window_id> view = only_window(view_inst_);
    if (source == capture_source::entire_workspace) return view ? workspace_picture(*view, scale) : std::nullopt;
    if (!view) return std::nullopt;
    return region_picture(*view);
}

pictkit::picture adjust_capture_picture(const pictkit::picture& pic, const capture_settings& s) {
    if (s.shadow == 0 && s.gray == 0 && s.brightness == 100 && s.contrast == 48) return pic;
    std::vector<pictkit::transform_step> steps = {{pictkit::brightness_step, s.brightness - 100, {}},
                                                  {pictkit::contrast_step, s.contrast - 48, {}}};
    if (s.gray == 1) steps.push_back({pictkit::grey_step, 100, {}});
    pictkit::picture adjusted = pictkit::transform(pic, steps);
    if (s.shadow == 0) return adjusted;
    // A dark, soft copy under the picture, which lies 5 pixels up and left of it.
    const pictkit::transform_step shadow[] = {{pictkit::brightness_step, -50, {}},
                                              {pictkit::grey_step, 100, {}},
                                              {pictkit::overlay_step, 0, {-5, -5, &adjusted, 90, 3}}};
    return pictkit::transform(adjusted, shadow);
}

std::string capture_file_name(std::string_view document, std::string_view format) {
    std::string name = split_path_lower(document).name;
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name + std::string(format);
}

void reset_capture_picture() {
    capture_default_.clear();
    capture_request_.reset();
}

void register_capture_picture() {}

}  // namespace mdr
