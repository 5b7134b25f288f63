// Printing: the modeless Print dialog, whose preview is the view itself (white paper, the
// print scale as zoom, the page frames the view draws), Print Setup, the sheets of a split
// print, and texts printed for the text windows and tools.
#include "web/printing.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "chrome/palette_commands.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "editing/arrange/fitting_commands.h"
#include "files/file_state.h"
#include "files/workflow.h"
#include "levels/zoom_dialog.h"
#include "platform/error.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/message_box.h"
#include "platform/gui/windows.h"
#include "platform/print/printer.h"
#include "platform/tables/ordered_table.h"
#include "render/print_preview.h"
#include "shell/commands/menu_state.h"
#include "shell/commands/menu_tags.h"
#include "shell/help/help.h"
#include "shell/settings/settings.h"
#include "shell/state/change_marks.h"
#include "shell/state/state_tables.h"
#include "shell/ui/dialog_common.h"
#include "shell/ui/dialog_geometry.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/file_utils.h"
#include "textwin/printing_hooks.h"
#include "textwin/window_menu.h"
#include "view/painter.h"
#include "view/view_metafile.h"
#include "viewport/invalidation.h"
#include "viewport/printer.h"
#include "viewport/slideshow_state.h"
#include "viewport/view_state.h"

namespace mdr {

// PartsIndex  Sheet  Factor  OffsetX  OffsetY
const part_para_row part_para_[18] = {
    {0, 1, 1, 0.5, 0.5},
    {1, 1, 1, 1.0, 0.5},  {1, 2, 1, 0.0, 0.5},
    {2, 1, 1, 0.5, 1.0},  {2, 2, 1, 0.5, 0.0},
    {3, 1, 2, 1.0, 1.0},  {3, 2, 2, 0.0, 1.0},  {3, 3, 2, 1.0, 0.0},  {3, 4, 2, 0.0, 0.0},
    {4, 1, 3, 1.5, 1.5},  {4, 2, 3, 0.5, 1.5},  {4, 3, 3, -0.5, 1.5},
    {4, 4, 3, 1.5, 0.5},  {4, 5, 3, 0.5, 0.5},  {4, 6, 3, -0.5, 0.5},
    {4, 7, 3, 1.5, -0.5}, {4, 8, 3, 0.5, -0.5}, {4, 9, 3, -0.5, -0.5},
};

namespace {

using namespace print_ctl;
using gui::control_kind;
namespace cs = gui::control_style;

// The scale list is filled with every percent from 1 to 275 in order, so the item at position p
// means p + 1 percent. select_zoom_item and the scale case of on_control convert by that rule and
// must change with these bounds.
constexpr int lowest_scale = 1;
constexpr int highest_scale = 275;
constexpr int most_copies = 50;
constexpr int white = 15;
constexpr int help_topic_print = 101;
// A user event the dialog posts to itself: the missing printer is told after the opening.
constexpr int no_printer_notice = 1;
// The settings keyword of the printer chosen in Print Setup, kept for the next start.
constexpr std::string_view printer_keyword = "Printer";

// Indexed by parts_index, in the same order as parts_names_ and the first column of part_para_.
// Each count equals the number of rows there with that index: index 3, "2x2", has 4 sheets and
// four rows.
constexpr int sheets_[] = {1, 2, 2, 4, 9};
constexpr const char* parts_names_[] = {"1x1", "2x1", "1x2", "2x2", "3x3"};

const gui::control_template print_controls[] = {
    {10480, control_kind::group_box, "Orientation", 0, 0, 3, 1},
    {portrait, control_kind::radio_button, "Portrait", 1, 0},
    {landscape, control_kind::radio_button, "Landscape", 2, 0},
    {10484, control_kind::static_text, "Scale %", 0, 1},
    {scale, control_kind::combo_box, "", 1, 1, 1, 1, false, cs::editable},
    {auto_fit, control_kind::button, "Auto &Fit", 2, 1},
    {invert, control_kind::check_box, "Invert Colors", 3, 0},
    {white_background, control_kind::check_box, "White background", 3, 1},
    {print_button, control_kind::default_button, "&Print", 4, 0},
    {gui::cancel_id, control_kind::button, "&Cancel", 4, 1},
    {extend, control_kind::button, ">>", 4, 2},
    {10482, control_kind::static_text, "No. of Copies", 0, 3},
    {copies, control_kind::combo_box, "", 0, 4},
    {10486, control_kind::static_text, "No. of Parts", 1, 3},
    {parts, control_kind::combo_box, "", 1, 4},
    {emf_box, control_kind::check_box, "Also create .emf file", 2, 3, 1, 2},
    {emf_name, control_kind::edit, "", 3, 3, 1, 2, true},
    {help, control_kind::button, "&Help", 4, 4},
};
const gui::dialog_template print_template{print_dialog, "Print", 250, 90, gui::dialog_layout::grid, true,
                                          print_controls};

// The view as the dialog found it, to be put back when it closes; one row while it is open.
struct orig_bg_row {
    std::int32_t background = 0;  // parameter 1
    std::int32_t pattern = 0;     // parameter 7
    std::int32_t invert = 0;      // parameter 6
    std::int32_t zoom = 100;
};
// Filled by on_create and emptied by restore_print_state or on destroy. An empty table therefore
// means there is nothing left to put back, and code that reads the row has to check for that
// first.
ordered_table<orig_bg_row> orig_bg_;

bool is_open(int dialog_id) {
    return modelessdlg_inst_.find_first_if([dialog_id](const dialog_row& d) { return d.dialog_id == dialog_id; }) !=
           decltype(modelessdlg_inst_)::npos;
}

// The preview's changes to the colours and the zoom are put back when the dialog closes: they
// leave an unchanged document unchanged, while a change the user makes meanwhile still counts.
template <class F>
void preview_step(F&& step) {
    // The flag is read before the step runs, since afterwards it could not tell the step's own
    // change from an earlier one by the user.
    const int was_changed = document_modified();
    step();
    if (!was_changed) clear_document_changed();
}

// Takes the percent as it is, without a clamp: callers pass a list position plus one or a typed
// number already checked against 1..275.
void set_zoom(int percent) {
    change_view_state(view_target_zoom, view_code::set, percent);
    mark_view_changed();
}

// The print fit works on the view: nothing while there is none.
void fit_print_page_if_viewed() {
    if (only_window(view_inst_)) fit_to_print_page();
}

// Applies the scale kept in the document. A value below 10 selects the page fit instead of a fixed
// zoom, so 0 fits the page, 80 sets 80 percent and 300 is cut to 275.
void set_print_zoom(int scale_value) {
    if (scale_value < 10)
        fit_print_page_if_viewed();
    else
        change_view_state(view_target_zoom, view_code::set, std::clamp(scale_value, lowest_scale, highest_scale));
}

// Shows the view's current zoom in the list: 100 percent selects position 99. A zoom beyond the
// list, say 400, selects the last item, 275, and leaves the view itself alone.
void select_zoom_item(window_id dlg) {
    gui::set_list_selection(dlg, scale, std::clamp(get_view_state().zoom, lowest_scale, highest_scale) - 1);
}

void enable_emf_name(window_id dlg) { gui::enable_control(dlg, emf_name, gui::get_check(dlg, emf_box) == 1); }

// Parameter value 1 means portrait, and every other value is taken as landscape. This sets only
// the printer's side; the document is not changed.
void set_orientation_from_document() {
    print::set_orientation(get_para(para::print_orientation) == 1 ? print::orientation::portrait
                                                                    : print::orientation::landscape);
}

// The printer's page as the preview frame and the page fit read it.
void note_printer_page() { set_printer_page_pixels(print::page_pixels()); }

// The printer kept from an earlier run, and the PDF file printer's file beside the current
// document: its name with suffix in place of ".mdr".
void prepare_printer(const std::string& suffix) {
    print::start_printer_settings(regi_get_str(printer_keyword));
    std::string pdf;
    if (const std::optional<current_file> cur = current_file_name()) {
        pdf = cur->full_name;
        // The size test comes first because size() - 4 would wrap around for a shorter name. With
        // the suffix " text.pdf", "a.mdr" becomes "a text.pdf"; a name without the ending is kept
        // whole and gets the suffix added.
        if (pdf.size() >= 4 && pdf.compare(pdf.size() - 4, 4, ".mdr") == 0) pdf.resize(pdf.size() - 4);
        pdf += suffix;
    }
    print::set_default_output_file(pdf);
}

// Puts the view back as on_create found it. It reads the invert box, so it must run while the
// dialog's controls still exist, before the window is destroyed.
void restore_print_state(window_id dlg) {
    if (orig_bg_.empty()) {
        mark_view_changed();
        return;
    }
    // Taking the row also removes it, so a second call finds the table empty and only asks for a
    // repaint instead of restoring twice.
    const orig_bg_row o = orig_bg_.take(orig_bg_.first());
    preview_step([&] {
        change_view_state(view_target_zoom, view_code::set, o.zoom);
        set_para(para::background_colour, o.background);
        set_para(para::background_pattern, o.pattern);
        // Inversion is put back by running the same command as a click on the box, and only when
        // the box differs from the remembered value. If it was 0 and the box is now 1, one run
        // returns it to 0; if they agree, running it would invert a view that is already right.
        if (gui::get_check(dlg, invert) != o.invert)
            do_palette_menu_command(menu_tag::invert_colours);
        else
            mark_view_changed();
    });
}

// Must be called before restore_print_state, because it takes the scale from the view while the
// preview zoom is still in force. It is not wrapped in preview_step, as these settings are meant
// to stay in the document; on_create reads the scale again at the next opening.
void save_print_settings(window_id dlg) {
    set_para(para::printing, get_view_state().zoom);
    set_para(para::print_orientation, gui::get_check(dlg, portrait) == 1 ? 1 : 0);
}

// False, with the message shown and the zoom kept, for anything but a number in 1..275.
bool apply_typed_print_scale(window_id dlg) {
    // Text that gives no number and a number out of range end the same way, in the message below.
    // Typing 80 sets the zoom to 80, while 0 and 276 are refused.
    const std::optional<int> n = zoom_text_number(gui::get_control_text(dlg, scale));
    if (n && *n >= lowest_scale && *n <= highest_scale) {
        preview_step([&] { set_zoom(*n); });
        return true;
    }
    gui::message_box("Must be 1 to 275", "Printing Scale", gui::box_icon::stop, gui::box_buttons::ok, dlg);
    return false;
}

void fill_controls(window_id dlg) {
    gui::set_check(dlg, get_para(para::print_orientation) == 1 ? portrait : landscape, 1);
    for (int k = lowest_scale; k <= highest_scale; ++k) gui::add_list_item(dlg, scale, std::to_string(k));
    gui::set_check(dlg, invert, is_menu_checked(menu_tag::invert_colours) ? 1 : 0);
    // Starts checked to agree with on_create, which switches the preview to a white background
    // without pattern.
    gui::set_check(dlg, white_background, 1);
    for (int k = 1; k <= most_copies; ++k) gui::add_list_item(dlg, copies, std::to_string(k));
    gui::set_list_selection(dlg, copies, 0);
    for (const char* name : parts_names_) gui::add_list_item(dlg, parts, name);
    gui::set_list_selection(dlg, parts, 0);
    gui::set_check(dlg, emf_box, 0);
    std::string emf;
    // Cutting four characters relies on the name ending in ".mdr", which print_document checks
    // before it creates the dialog. "a.mdr" is offered as "a.emf".
    if (const std::optional<current_file> cur = current_file_name())
        emf = cur->full_name.substr(0, cur->full_name.size() - 4) + ".emf";
    gui::set_control_text(dlg, emf_name, emf);
}

// The order matters: the controls are filled and the view's state is remembered before the preview
// changes anything, and the scale list is set last, from the zoom that results.
void on_create(window_id dlg) {
    dialog_open_hook(dlg, print_dialog, 1);
    fill_controls(dlg);
    orig_bg_.clear();
    orig_bg_.push_back({get_para(para::background_colour), get_para(para::background_pattern),
                        get_para(para::invert_colours), get_view_state().zoom});
    preview_step([] {
        set_para(para::background_colour, white);
        set_para(para::background_pattern, 0);
        set_print_zoom(get_para(para::printing));
    });
    // Read back from the view rather than from the saved parameter, because the page fit may have
    // chosen a zoom of its own.
    select_zoom_item(dlg);
    enable_emf_name(dlg);
    note_printer_page();
    // Without a printer page the dialog still opens for a look at the preview, but Print is
    // disabled. The posted event comes back to dlg_print_eh as a user event, which shows the
    // message.
    if (!printer_page_pixels()) {
        // Told once, after the opening, never from a repaint.
        gui::enable_control(dlg, print_button, false);
        gui::event e;
        e.kind = gui::event_kind::user;
        e.message = no_printer_notice;
        gui::post_event(dlg, e);
    }
    mark_view_changed();
}

void on_print(window_id dlg) {
    // List positions count from 0, so position 2 means 3 copies. With nothing selected the job is
    // one copy, and in the next line the unsplit "1x1".
    const int copy_count = gui::list_selection(dlg, copies).value_or(0) + 1;
    const int parts_index = gui::list_selection(dlg, parts).value_or(0);
    const int emf_flag = gui::get_check(dlg, emf_box);
    const std::string emf = gui::get_control_text(dlg, emf_name);
    // A job that failed leaves the dialog open, to try again or cancel.
    if (!print_pages(copy_count, parts_index, emf_flag, emf)) return;
    // Saving needs the preview's zoom and restoring needs the invert box, so the sequence is save,
    // restore, destroy. Swapping the first two would store the zoom from before the dialog as the
    // print scale.
    save_print_settings(dlg);
    restore_print_state(dlg);
    gui::process_pending_events();
    gui::destroy_window(dlg);
}

// The first switch holds the controls that look at their own notification codes, as the scale box
// does for both selecting and typing. What falls through to the second switch is handled on a
// click only.
gui::result on_control(window_id dlg, const gui::event& e) {
    switch (e.control_id) {
        case invert:
            if (e.notify == gui::notify_code::clicked) preview_step([] { do_palette_menu_command(menu_tag::invert_colours); });
            return 0;
        case white_background:
            // The row is gone once the state has been restored, and a late click must then not
            // touch the document.
            if (e.notify == gui::notify_code::clicked && !orig_bg_.empty()) {
                const orig_bg_row& o = orig_bg_[orig_bg_.first()];
                const int c = gui::get_check(dlg, white_background) == 1 ? 1 : 0;
                preview_step([&] {
                    // c works as a selector between white and the remembered values. Checked gives
                    // 1 * 15 + 0 = 15 and pattern 0; unchecked with a remembered colour 3 and
                    // pattern 2 gives 0 * 15 + 3 = 3 and pattern 2.
                    set_para(para::background_colour, c * white + (1 - c) * o.background);
                    set_para(para::background_pattern, (1 - c) * o.pattern);
                    mark_view_changed();
                });
            }
            return 0;
        case parts:
            // Nothing is stored here: on_print reads the choice from the list when the job starts,
            // and until then only the view has to be redrawn.
            if (e.notify == gui::notify_code::selection_changed) mark_view_changed();
            return 0;
        case scale:
            if (e.notify == gui::notify_code::selection_changed) {
                if (const std::optional<int> at = gui::list_selection(dlg, scale))
                    preview_step([&] { set_zoom(*at + 1); });
            } else if (e.notify == gui::notify_code::edit_changed) {
                // The result is not needed, since the function has already shown its message and
                // left the zoom as it was.
                apply_typed_print_scale(dlg);
            }
            return 0;
        default: break;
    }
    if (e.notify != gui::notify_code::clicked) return 0;
    switch (e.control_id) {
        case portrait:
        case landscape:
            // Only the printer's orientation changes now. The document's parameter waits for
            // save_print_settings after a successful job, so Cancel leaves it untouched. The page
            // size has to be read again after this call, as the preview frame and the page fit
            // depend on it.
            print::set_orientation(e.control_id == landscape ? print::orientation::landscape
                                                              : print::orientation::portrait);
            note_printer_page();
            gui::process_pending_events();
            mark_view_changed();
            return 0;
        case print_button: on_print(dlg); return 0;
        case auto_fit:
            preview_step(fit_print_page_if_viewed);
            select_zoom_item(dlg);
            return 0;
        case emf_box: enable_emf_name(dlg); return 0;
        case extend: toggle_dialog_extension(dlg, extend, 62, help, 200); return 0;
        case help: show_help(help_topic_print); return 0;
        // Cancel puts the view back but does not destroy the window here; unlike the other cases
        // it returns an empty result, as the close request does.
        case gui::cancel_id: restore_print_state(dlg); return std::nullopt;
        default: return 0;
    }
}

// The question before an existing file is replaced; false when it is to stay.
bool may_write_emf(const std::string& name) {
    // The lower-case copy serves only the test of the ending, so "A.EMF" is accepted and the file
    // keeps the name as typed. The cast to unsigned char is needed because tolower is undefined
    // for negative values.
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower.size() < 4 || lower.compare(lower.size() - 4, 4, ".emf") != 0) {
        gui::message_box("Invalid or empty EMF filename", "Creating EMF File", gui::box_icon::stop, gui::box_buttons::ok);
        return false;
    }
    if (is_existing_file(name)) {
        const std::string q = "File " + name + " already exists, overwrite (Y/N)?";
        return gui::message_box(q, "Create EMF File", gui::box_icon::question, gui::box_buttons::yes_no) ==
               gui::box_answer::yes;
    }
    return true;
}

// The metafile copy is the view drawn as an EMF file, made by the program itself: no file of
// another program is taken from a shared folder.
void print_emf_copy(int emf_flag, const std::string& name) {
    // The file is checked only when the box was ticked, so an unused bad name raises no message.
    // Refusing to overwrite skips the metafile but does not turn the finished print job into a
    // failure.
    if (emf_flag != 1 || !may_write_emf(name)) return;
    (void)export_view_emf(name);
}

void report_job_problem(const std::string& problem) {
    gui::message_box(problem, "Printing", gui::box_icon::stop, gui::box_buttons::ok);
}

}  // namespace

int sheets_of_parts(int parts_index) {
    return parts_index >= 0 && parts_index < 5 ? sheets_[parts_index] : 0;
}

bool print_pages(int copy_count, int parts_index, int emf_flag, const std::string& emf) {
    const int sheets = sheets_of_parts(parts_index);
    // A count of 0 marks an index outside the table. Such a call is refused before any job is
    // started, and without a message.
    if (sheets == 0 || copy_count < 1) return false;
    const std::optional<current_file> cur = current_file_name();
    const std::string title = cur ? cur->full_name : std::string();
    // The sheets share the frame the view shows.
    const print_frame f = get_print_preview_frame(1);
    // A frame without width or height is not handed to the job. Once set, the frame must be
    // cleared on every way out, or later painting would still find it.
    if (f.x0 != f.x1 && f.y0 != f.y1) set_print_job_frame(f);
    std::string problem;
    bool done = false;
    try {
        // If no job could be started the pointer is null, done stays false and the text in problem
        // is reported below. The job lives only inside the try block, so it is already released
        // when either kind of failure is reported.
        std::unique_ptr<print::print_job> job = print::print_job::start(title, problem, export_permissions());
        if (job) {
            bool first = true;
            for (int copy = 1; copy <= copy_count; ++copy) {
                // Sheets come out in the order of the table's rows, and the whole set is repeated
                // for each copy rather than each sheet being repeated.
                for (const part_para_row& p : part_para_) {
                    if (p.parts_index != parts_index) continue;
                    // A new page is asked for before every sheet except the very first, which uses
                    // the page the job starts with. Two copies of "2x1" make four sheets with
                    // three calls, and no blank page at either end.
                    if (!first) job->new_page();
                    first = false;
                    paint_diagram(-1, job->page(), p.factor, p.offset_x, p.offset_y);
                }
            }
            done = job->finish(problem);
        }
    } catch (const numbered_error& e) {
        // The return below skips the clearing after the try block, so the frame is cleared here as
        // well.
        set_print_job_frame(std::nullopt);
        report_error("Printing to %s", print::output_file(), e.number());
        return false;
    }
    set_print_job_frame(std::nullopt);
    if (!done) {
        report_job_problem(problem);
        return false;
    }
    print_emf_copy(emf_flag, emf);
    return true;
}

void print_document(window_id window, int mode) {
    if (mode == 0) {
        prepare_printer(".pdf");
        set_orientation_from_document();
        // Leaving the printer dialog without accepting it ends here, before the printer choice or
        // the document's orientation is stored.
        if (!print::print_dialog(window)) return;
        regi_set_str(printer_keyword, print::printer_choice());
        note_printer_page();
        // The orientation value less one becomes a landscape flag: 1 gives 0 and 2 gives 1. The
        // document's parameter has the opposite sense, 1 for portrait, hence the 1 - below. With
        // flag 1 and parameter 0 they already agree, and the document is not touched.
        const int landscape_flag = std::clamp(static_cast<int>(print::current_orientation()) - 1, 0, 1);
        if (landscape_flag == 1 - get_para(para::print_orientation)) return;
        set_para(para::print_orientation, 1 - landscape_flag);
        mark_toolbar_changed();
        return;
    }
    if (is_slideshow_running()) close_all();
    // A second Print dialog would replace the remembered row with the preview's own colours and
    // zoom, and the original view could no longer be put back.
    if (is_open(print_dialog) || is_open(zoom_dialog_id)) return;
    prepare_printer(".pdf");
    // The printer and its orientation are set up before the dialog is created, because on_create
    // reads the page size at once.
    set_orientation_from_document();
    const std::optional<current_file> cur = current_file_name();
    const std::string& name = cur ? cur->full_name : std::string();
    // Without a current file ending in ".mdr" no dialog opens. fill_controls depends on this when
    // it derives the metafile's name.
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".mdr") != 0) return;
    mark_view_changed();
    (void)gui::create_modeless_dialog(print_template, window, dlg_print_eh);
}

// Both Cancel and the close request restore the view while the controls are alive; destroy merely
// drops a remaining row. Events not handled here go on to the steps shared by the dialogs.
gui::result dlg_print_eh(window_id dlg, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::create: on_create(dlg); return 0;
        case gui::event_kind::user:
            if (e.message == no_printer_notice)
                gui::message_box("No printer configured", "Printing", gui::box_icon::stop, gui::box_buttons::ok, dlg);
            return 0;
        case gui::event_kind::control: return on_control(dlg, e);
        case gui::event_kind::size:
            (void)dialog_mouse_hook(dlg, e);
            stretch_control_to_dialog(dlg, emf_name, 24, 0);
            return std::nullopt;
        case gui::event_kind::closerequest: restore_print_state(dlg); return std::nullopt;
        case gui::event_kind::destroy:
            dialog_close_hook(dlg);
            orig_bg_.clear();
            mark_view_changed();
            return 0;
        default: break;
    }
    return common_dialog_steps(dlg, e);
}

// The separate suffix keeps a text's default output file apart from the diagram's: for "a.mdr" it
// is "a text.pdf", not "a.pdf". A false result and a numbered_error both end in a message here.
void print_text(const std::string& text) {
    prepare_printer(" text.pdf");
    std::string problem;
    try {
        if (!print::print_text_job("Text", text, problem)) report_job_problem(problem);
    } catch (const numbered_error& e) {
        report_error("Printing to %s", print::output_file(), e.number());
    }
}

namespace {

// The mode is a template argument because the command table holds plain functions with a fixed
// signature. Without a main window nothing is printed, yet the command still returns true.
template <int mode>
bool print_command(int, int) {
    if (const std::optional<window_id> frame = only_window(main_inst_)) print_document(*frame, mode);
    return true;
}

namespace tag = menu_tag;

// Tag                 Rules
constexpr command_row print_commands_[] = {
    {tag::print,       {print_command<1>}},
    {tag::print_setup, {print_command<0>}},
};

}  // namespace

// The span refers to a constant table with static lifetime, so callers may keep it.
std::span<const command_row> print_command_rows() { return print_commands_; }

void register_printing() {
    hooks::printing.print_text = [](const std::string& text) { print_text(text); };
}

}  // namespace mdr
