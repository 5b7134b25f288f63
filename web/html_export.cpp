// Save As HTML: dialog #10054, the picture of the workspace with the image map in its own
// pixels, the page written whole, and the page opened in the browser.
#include "web/html_export.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>

#include "chrome/toolbox_window.h"
#include "compute/object_actions.h"
#include "controls/tooltips.h"
#include "document/action_codes.h"
#include "document/entities.h"
#include "files/file_state.h"
#include "files/paths.h"
#include "levels/sequencing.h"
#include "platform/error.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/draw.h"
#include "platform/pictkit/pictkit.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/help/help.h"
#include "shell/help/help_topics.h"
#include "shell/seams.h"
#include "shell/settings/settings.h"
#include "shell/state/state_tables.h"
#include "shell/ui/dialog_common.h"
#include "shell/ui/dialog_geometry.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/dates.h"
#include "shell/util/file_utils.h"
#include "textwin/window_manager.h"
#include "view/capture_picture.h"
#include "viewport/drawn_rects.h"
#include "viewport/setting_positions.h"
#include "viewport/view_mapping.h"
#include "web/html_page.h"

namespace mdr {

// Asks for a folder, a page name and picture options in a modal dialog, then writes the workspace
// picture and an HTML page whose image map fits it. The dialog procedure and its caller share two
// variables: the first values go in through offered_, and the choice comes back in chosen_, which
// stays empty unless OK was clicked. The picture has to be captured before the page is built,
// because the map's coordinates depend on its width and height. html_default_ keeps the format,
// the scale and the filename setting for the next dialog, in one row that each OK replaces.
ordered_table<html_default_row> html_default_;

namespace {

// The order matters: the position here is the combo box index, the remembered picture_format and
// the index that picks the picture's extension. Another entry would also need a wider clamp where
// OK is read.
constexpr std::string_view picture_exts[] = {".jpg", ".gif"};
// List index and percent differ by this value: index 0 is 5 percent, index 95 is 100 and index 395
// is 400. Filling the list, selecting the remembered scale and reading the choice all rely on it.
constexpr int lowest_scale = 5;
constexpr int highest_scale = 400;

// An empty table, as at start or after reset_html_export, yields the row's member defaults, so
// callers need no test of their own.
html_default_row html_defaults() { return html_default_.empty() ? html_default_row{} : html_default_[html_default_.first()]; }

// ---------------------------------------------------------------- [SECTION] Dialog

using gui::control_kind;
using namespace html_ctl;
const gui::control_template html_controls[] = {
    gui::fixed_control(10055, control_kind::static_text, "Save in Dir:", 6, 8, 60, 8),
    gui::fixed_control(folder, control_kind::edit, "", 70, 6, 170, 12),
    gui::fixed_control(10060, control_kind::static_text, "HTML filename:", 6, 26, 60, 8),
    gui::fixed_control(name, control_kind::edit, "", 70, 24, 170, 12),
    gui::fixed_control(10057, control_kind::static_text, "Picture format", 6, 44, 60, 8),
    gui::fixed_control(picture_format, control_kind::combo_box, "", 70, 42, 50, 12),
    gui::fixed_control(10065, control_kind::static_text, "Picture Scale (%)", 130, 44, 60, 8),
    gui::fixed_control(scale, control_kind::combo_box, "", 192, 42, 48, 12),
    gui::fixed_control(shadow, control_kind::check_box, "Add Shadow", 6, 62, 110, 10),
    gui::fixed_control(add_filename_and_date, control_kind::check_box, "Add filename and date", 6, 76, 110, 10),
    gui::fixed_control(view_in_browser, control_kind::check_box, "View file on browser", 130, 62, 110, 10),
    gui::fixed_control(gui::ok_id, control_kind::default_button, "&OK", 80, 96, 50, 14),
    gui::fixed_control(gui::cancel_id, control_kind::button, "&Cancel", 136, 96, 50, 14),
    gui::fixed_control(help, control_kind::button, "Help", 192, 96, 50, 14),
};
const gui::dialog_template html_dialog{html_dialog_id, "Save As HTML", 246, 116, gui::dialog_layout::fixed, true,
                                       html_controls};

// What OK read, taken before the dialog's controls go.
struct html_choice {
    std::string folder;
    std::string name;
    // An index into picture_exts, not a format code of its own.
    int picture_format = 0;
    // Already in percent, not the list index.
    int scale = 100;
    bool shadow = false;
    bool add_filename_and_date = false;
    bool view_in_browser = false;
};
std::optional<html_choice> chosen_;
// The dialog's first values.
html_choice offered_;

// Fills the controls on create and reads them on OK. Nothing here closes the dialog: OK only
// stores the choice and returns std::nullopt. Events of other kinds go on to common_dialog_steps.
gui::result dlg_html_eh(window_id dlg, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::create: {
            dialog_open_hook(dlg, html_dialog_id, 0);
            const html_default_row d = html_defaults();
            gui::set_control_text(dlg, folder, offered_.folder);
            gui::set_control_text(dlg, name, offered_.name);
            for (std::string_view ext : picture_exts) gui::add_list_item(dlg, picture_format, ext);
            // The selection has to follow the items, since it names one of them by index.
            gui::set_list_selection(dlg, picture_format, d.picture_format);
            // One entry for each whole percent without gaps, or an index could no longer be turned
            // into a scale by adding lowest_scale.
            for (int v = lowest_scale; v <= highest_scale; ++v) gui::add_list_item(dlg, scale, std::to_string(v));
            gui::set_list_selection(dlg, scale, d.picture_scale - lowest_scale);
            // The shadow and browser boxes start the same way each time; they are not among the
            // remembered choices.
            gui::set_check(dlg, shadow, 0);
            gui::set_check(dlg, add_filename_and_date, d.add_filename_and_date);
            gui::set_check(dlg, view_in_browser, 1);
            // The picture is the view as it shows: scroll bars would cover part of it.
            if (regi_get_int("Menu", menu_pref::scroll_bars) != 0) seams::user_output.information_box("Scrollbars should be turned off", "Note");
            return 0;
        }
        case gui::event_kind::size:
            stretch_control_to_dialog(dlg, folder, 19, 0);
            stretch_control_to_dialog(dlg, name, 19, 0);
            return std::nullopt;
        case gui::event_kind::control:
            if (e.control_id == help) {
                show_help(help_topic::save_as_html);
                return 0;
            }
            // Only a click counts; other notifications of the OK button leave chosen_ as it is.
            if (e.control_id == gui::ok_id && e.notify == gui::notify_code::clicked) {
                html_choice c;
                c.folder = gui::get_control_text(dlg, folder);
                c.name = gui::get_control_text(dlg, name);
                // No selection counts as ".jpg". The clamp matters because this number later
                // indexes picture_exts without a check.
                c.picture_format = std::clamp(gui::list_selection(dlg, picture_format).value_or(0), 0, 1);
                // No selection counts as index 95, so 95 + 5 gives 100 percent.
                c.scale = std::clamp(gui::list_selection(dlg, scale).value_or(95) + lowest_scale, lowest_scale,
                                     highest_scale);
                c.shadow = gui::get_check(dlg, shadow) == 1;
                c.add_filename_and_date = gui::get_check(dlg, add_filename_and_date) == 1;
                c.view_in_browser = gui::get_check(dlg, view_in_browser) == 1;
                chosen_ = c;
            }
            return std::nullopt;
        default: break;
    }
    return common_dialog_steps(dlg, e);
}

// ---------------------------------------------------------------- [SECTION] Page and picture

// Where an Object lies in a workspace picture of width x height pixels: the view's rectangle
// of it under the mapping the picture was drawn with, so the areas fit at every scale.
class picture_areas {
public:
    // The one-pixel image is never drawn on; it only provides a context that can hold the mapping
    // for the real picture size.
    picture_areas(int width, int height)
        : dc_(std::make_shared<gui::draw_context>(gui::draw_context::for_image(1, 1))) {
        dc_->set_map_mode(gui::map_mode::anisotropic);
        dc_->set_mapping(view_level_mapping(width, height, 0, 0, 0));
    }
    // Maps two opposite corners, which may come out in either order; build_html_page sorts them.
    // An Object without a rectangle in the view gets none, and so no area.
    std::optional<rect> operator()(std::uint16_t ref) const {
        const std::optional<rect> r = get_object_rect(ref);
        if (!r) return std::nullopt;
        const gui::point a = dc_->to_device({r->left, r->top});
        const gui::point b = dc_->to_device({r->right, r->bottom});
        return rect{a.x, a.y, b.x, b.y};
    }

private:
    // Only the mapping of this context is used; it is shared by the copies of the function.
    std::shared_ptr<gui::draw_context> dc_;
};

// Width and height for the script call that opens an Object's text; an unknown ref gives 0 by 0.
std::pair<int, int> text_window_size(std::uint16_t ref) {
    const object_row* o = find_object(ref);
    const window_id frame = only_window(main_inst_).value_or(no_window);
    if (!o) return {0, 0};
    const text_window_place place = get_text_window_rect(frame, o->x, o->y, o->geometry);
    return {place.rect.width(), place.rect.height()};
}

// The page's path without its extension: the extension is what follows the last "." of the
// file name, not of a folder.
std::string without_extension(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    // In "/a.b/page" the last dot stands before the last slash and belongs to the folder, so the
    // path comes back whole; "/a/page.htm" becomes "/a/page".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

}  // namespace

// The result speaks for the page alone: true can go with a picture that failed and was reported.
bool write_html_page(const std::string& html_path, const std::string& picture_path, bool /*add_shadow*/,
                     bool add_filename_and_date, bool view_in_browser, int scale, const std::string& script) {
    // The page takes its Objects and their order from the sequence table, so it is brought up to
    // date first when a view is open.
    if (only_window(view_inst_)) recompute_sequence();
    // The picture comes first: the image map is measured in its pixels.
    std::optional<pictkit::picture> pic;
    try {
        // On failure pic stays empty: area_rect is then not set, the map gets no areas, and the
        // page is still written with its contents list and texts.
        pic = capture_view_picture(capture_source::entire_workspace, scale);
    } catch (const numbered_error& e) {
        report_error("Saving %s", picture_path, e.number());
    }

    html_page_request request;
    request.page_path = html_path;
    // The name alone, without its folder, so the page finds the picture beside it and both can be
    // moved together.
    request.picture_name = split_path_lower(picture_path).name;
    request.add_filename_and_date = add_filename_and_date;
    if (const std::optional<current_file> cur = current_file_name()) request.document_name = cur->full_name;
    request.date_time = format_current_date_time(5);
    request.script = script;
    // Takes the size from the captured picture instead of working it out from scale.
    if (pic) request.area_rect = picture_areas(pic->width, pic->height);
    request.text_window_size = text_window_size;

    bool written = false;
    try {
        write_text_file(html_path, build_html_page(request), export_permissions());
        written = true;
    } catch (const numbered_error& e) {
        report_error("Saving %s", html_path, e.number());
    }
    if (pic) {
        try {
            pictkit::save_picture(*pic, picture_path, export_permissions());
        } catch (const numbered_error& e) {
            report_error("Saving %s", picture_path, e.number());
        }
    }
    // Comes after the picture is saved, so the browser does not load the page before its picture
    // is there.
    if (view_in_browser && written) {
        gui::process_pending_events();
        run_object_action(action_code::open_file, 0, html_path);
    }
    return written;
}

// Cancel, an unreadable script and a failed export all end in true, so the result does not tell
// whether a page exists.
bool save_as_html(window_id owner, const std::string& full_name) {
    std::string script;
    // The script is read before the dialog opens, so a failure costs the user no typing.
    const std::string script_file = program_folder_file("script.txt", "");
    try {
        script = read_text_file(script_file);
    } catch (const numbered_error& e) {
        report_error("Reading %s", script_file, e.number());
        return true;
    }
    const path_parts parts = split_path_lower(full_name);
    offered_.folder = parts.path;
    while (!offered_.folder.empty() && offered_.folder.back() == '/') offered_.folder.pop_back();
    offered_.name = parts.name;
    // A choice left from before would make Cancel look like OK.
    chosen_.reset();
    gui::run_modal_dialog(html_dialog, owner, dlg_html_eh);
    if (!chosen_) return true;
    const html_choice c = *chosen_;
    chosen_.reset();
    html_default_.clear();
    // Stored before the export runs, so the choices are remembered even when writing fails.
    html_default_.push_back({c.picture_format, c.add_filename_and_date ? 1 : 0, c.scale});

    // Neither the Toolbox nor a tip may show in the picture.
    const bool toolbox_shown = is_menu_checked(menu_tag::toolbox);
    // The same command hides the Toolbox here and brings it back at the end, so it runs only when
    // the Toolbox was showing.
    if (toolbox_shown) toolbox_command();
    close_tooltip();
    suspend_tooltips();
    std::string folder = c.folder;
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    // A root folder "/" was stripped to "", and the slash added here makes it "/page.htm" again.
    const std::string html_path = folder + "/" + c.name;
    // The picture takes the page's name: "/a/page.htm" with format 1 gives "/a/page.gif".
    const std::string picture_path =
        without_extension(html_path) + std::string(picture_exts[static_cast<std::size_t>(c.picture_format)]);
    write_html_page(html_path, picture_path, c.shadow, c.add_filename_and_date, c.view_in_browser, c.scale, script);
    resume_tooltips();
    gui::process_pending_events();
    if (toolbox_shown) toolbox_command();
    return true;
}

// offered_ needs no reset, because save_as_html sets it before each dialog.
void reset_html_export() {
    html_default_.clear();
    chosen_.reset();
}

}  // namespace mdr
