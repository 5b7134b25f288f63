// File Information: the summary and parameter listing built from the file and the document,
// the dialog with its four pages, and the properties stored back on OK.
//
// [SECTION] Summary   [SECTION] Parameter listing   [SECTION] Dialog
#include "shell/state/change_marks.h"
#include "web/file_information.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <vector>

#include "chrome/toolbar.h"
#include "controls/control_helpers.h"
#include "controls/tab_control.h"
#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/pictures.h"
#include "files/file_state.h"
#include "files/paths.h"
#include "files/workflow.h"
#include "platform/error.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/host_controls.h"
#include "platform/gui/line_edit.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/state_tables.h"
#include "shell/ui/dialog_common.h"
#include "shell/ui/dialog_geometry.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/file_utils.h"
#include "textwin/hypertext_window.h"
#include "viewport/palette.h"
#include "web/printing.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Summary

namespace {

// One entry for each byte value, computed at compile time with the reflected CRC-32 polynomial.
// For i = 128, seven plain shifts bring the set bit down to 1 and the eighth step yields
// 0xEDB88320.
constexpr std::array<std::uint32_t, 256> crc_table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = c & 1 ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        t[i] = c;
    }
    return t;
}();

// The file's creation time where the file system keeps one.
std::optional<std::time_t> birth_time(const std::string& path) {
    struct statx sx {};
    // statx can succeed on a file system that keeps no creation time, so the returned mask is
    // tested too; otherwise an unfilled field would be shown as a date.
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME, &sx) != 0 || !(sx.stx_mask & STATX_BTIME)) return std::nullopt;
    return static_cast<std::time_t>(sx.stx_btime.tv_sec);
}

std::string count_of(std::int32_t what) {
    // Without the view the counts are 0, as they always were.
    return std::to_string(only_window(view_inst_) ? count_entities(what).value_or(0) : 0);
}

// Gives the text that follows "Linked Pictures: ", either None on the same line or one indented
// line for each name. A list that cannot be had counts as empty.
std::string describe_linked_pictures() {
    const std::vector<std::string> names = list_picture_files(1).value_or(std::vector<std::string>{});
    if (names.empty()) return " None";
    std::string text;
    for (const std::string& n : names) text += "\n  " + n;
    return text;
}

}  // namespace

// Splits the format number into year, release and sub-release by its decimal digits: 21034 gives
// 21034 / 100 + 1800 = 2010, then 3 and 4, shown as "Mindara2010 Rel 3.4". Zero carries no such
// digits and has its own text.
std::string format_version_line(std::int32_t format) {
    if (format == 0) return "Format = Mindara98 or 99";
    return "Format = Mindara" + std::to_string(format / 100 + 1800) + " Rel " + std::to_string(format % 100 / 10) +
           "." + std::to_string(format % 10);
}

std::string format_file_time(std::time_t t) {
    std::tm local{};
    if (!::localtime_r(&t, &local)) return "unknown";
    char buf[40];
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions: 124 and 0 print as
    // 2024-01.
    std::snprintf(buf, sizeof buf, "%d-%02d-%02d  %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return buf;
}

// Inverts the checksum on entry and again on return, so the result of one call can be passed as
// crc to the next and the blocks add up to the checksum of the whole. The first call takes 0.
std::uint32_t crc32_update(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
    crc = ~crc;
    for (std::uint8_t b : bytes) crc = crc_table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Reads the file in blocks of 64 KB, so its size does not set the memory needed. A file that
// cannot be opened gives 0, the same value as an empty one.
std::uint32_t file_checksum(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    std::uint32_t crc = 0;
    std::vector<std::uint8_t> block(std::size_t{1} << 16);
    for (;;) {
        const ssize_t n = ::read(fd, block.data(), block.size());
        // A read interrupted by a signal has delivered nothing and is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        crc = crc32_update(crc, std::span(block.data(), static_cast<std::size_t>(n)));
    }
    ::close(fd);
    return crc;
}

// Mixes two sources: times, size and checksum are read from the file on disk, while the format and
// the counts come from the parameters and entities in memory. full_name should therefore be the
// file of the open document. On failure errno still holds the reason from stat, which
// open_file_information reads.
std::optional<std::string> file_summary(const std::string& full_name) {
    struct stat st {};
    if (::stat(full_name.c_str(), &st) != 0) return std::nullopt;
    const std::optional<std::time_t> born = birth_time(full_name);
    std::string text = "Filename = " + full_name + "\n" + format_version_line(get_para(para::file_format)) +
                       "\nCreated  = " + (born ? format_file_time(*born) : std::string("unknown")) +
                       "\nModified = " + format_file_time(st.st_mtime) +
                       "\nFile Size = " + std::to_string(static_cast<unsigned long long>(st.st_size)) +
                       " bytes\nCheckSum = " + std::to_string(file_checksum(full_name)) + "\n";
    text += "No. of Objects = " + count_of(count_what::objects) + "\nNo. of Links = " + count_of(count_what::links) +
            "\nNo. of Shapes = " + count_of(count_what::shapes) +
            "\nNo. of Clusters = " + count_of(count_what::clustered_objects) +
            "\nNo. of Points = " + count_of(count_what::points) + "\n";
    text += "Linked Pictures: " + describe_linked_pictures() + "\n";
    return text;
}

// ---------------------------------------------------------------- [SECTION] Parameter listing

namespace {

constexpr std::int32_t first_user_colour = 400;
constexpr std::int32_t last_user_colour = 431;

// Columns first..last (1-based) of line as a number, blanks allowed around it.
std::optional<std::int32_t> code_in_columns(std::string_view line, std::size_t first, std::size_t last) {
    // Columns count from 1 and substr from 0. The line must reach at least to column first - 1, or
    // substr throws; format_listing_line makes sure of that with its length test.
    std::string_view field = line.substr(first - 1, last - first + 1);
    while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
    while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
    std::int32_t code = 0;
    const auto [p, ec] = std::from_chars(field.data(), field.data() + field.size(), code);
    // The number must fill the whole trimmed field: "   51" gives 51, but "5 1" stops at the blank
    // and gives none, so a text line that merely starts like an entry is not listed.
    if (field.empty() || ec != std::errc() || p != field.data() + field.size()) return std::nullopt;
    return code;
}

// Lists only the colours that differ from the default palette; an unchanged palette adds no lines.
// Codes 400 to 431 stand for palette indexes 0 to 31, so code 403 is shown as Color#3.
std::string user_colours() {
    std::string out;
    for (std::int32_t code = first_user_colour; code <= last_user_colour; ++code) {
        const int index = code - first_user_colour;
        const gui::colour c = get_palette_color(index);
        if (c == get_default_palette_color(index)) continue;
        const colour_description d = describe_palette_color(index, c);
        out += "Para" + std::to_string(code) + "=0x" + d.hex + "  User defined Color#" + std::to_string(index) + " " +
               d.name + "\n";
    }
    return out;
}

std::string level_backgrounds() {
    std::string out;
    for (std::int32_t level = lowest_level; level <= highest_level; ++level) {
        const std::int32_t code = para::level_pattern(level);
        // Pattern 0 is what a level has without a setting of its own, so only the others are
        // listed.
        if (const std::int32_t v = get_para(code); v != 0)
            out += "Para" + std::to_string(code) + "=" + std::to_string(v) + "   Level " + std::to_string(level) +
                   " Background Pattern\n";
    }
    return out;
}

// Walks the levels from lowest to highest like level_backgrounds, but reads string parameters; a
// level with an empty name gets no line.
std::string level_names() {
    std::string out;
    for (std::int32_t level = lowest_level; level <= highest_level; ++level) {
        const std::int32_t code = para::level_name(level);
        if (const std::string t = get_string_para(code); !t.empty())
            out += "P" + std::to_string(code) + ":Level " + std::to_string(level) + " Name= " + t + "\n";
    }
    return out;
}

// What one format.txt line (with its line feed) adds to the listing.
std::string format_listing_line(std::string_view line) {
    // These group entries come before the general ones: one line of the format text stands for a
    // whole range and is replaced by as many lines as there are values to show. "Para 400" would
    // otherwise be read as the single parameter 400.
    if (line.starts_with("Para 400")) return user_colours();
    if (line.starts_with("Para10001") || line.starts_with("Para10002")) return "";
    if (line.starts_with("Para1000n")) return level_backgrounds();
    if (line.starts_with("QPara100n")) return level_names();
    // The description starts at offset 11 in both entry forms below, and substr throws when the
    // line is shorter than that.
    if (line.size() < 11) return "";
    if (line.starts_with("Para")) {
        const std::optional<std::int32_t> code = code_in_columns(line, 5, 9);
        if (!code) return "";
        // The value goes before the description here, and the line feed at the end of the
        // description closes the entry.
        return "Para" + std::to_string(*code) + "=" + std::to_string(get_para(*code)) + "   " +
               std::string(line.substr(11));
    }
    if (line.starts_with("QPara")) {
        const std::optional<std::int32_t> code = code_in_columns(line, 6, 9);
        if (!code) return "";
        std::string_view description = line.substr(11);
        description.remove_suffix(1);
        // A string value goes after its description, so the line feed cut from the description is
        // written again at the end.
        return "P" + std::to_string(*code) + ":" + std::string(description) + "= " + get_string_para(*code) + "\n";
    }
    return "";
}

}  // namespace

std::string parameter_listing_of(std::string_view format_text) {
    // Whatever precedes the entry of parameter 1 is introduction and is skipped; a text without
    // that entry gives an empty listing.
    const std::size_t start = format_text.find("Para 1 ");
    if (start == std::string_view::npos) return "";
    std::string out;
    // A last line without its line feed is no entry.
    for (std::size_t at = start; at < format_text.size();) {
        const std::size_t end = format_text.find('\n', at);
        if (end == std::string_view::npos) break;
        // The line is passed with its line feed, which is why the length is end + 1 - at.
        out += format_listing_line(format_text.substr(at, end + 1 - at));
        at = end + 1;
    }
    return out;
}

std::string build_parameter_listing() {
    const std::string file = program_folder_file("format.txt", "");
    try {
        return parameter_listing_of(read_text_file(file));
    } catch (const numbered_error&) {
        // No format file: the page stays empty.
        return "";
    }
}

// ---------------------------------------------------------------- [SECTION] Dialog

namespace {

using gui::control_kind;
using namespace info_ctl;
constexpr int tab_bitmap = 11292;
constexpr int page_style = gui::control_style::multiline;
constexpr int read_only_page = gui::control_style::multiline | gui::control_style::read_only;

// The four page edits share one rectangle inside the TabInfo host, which shows them by page.
// Summary and parameters are computed and so read-only; references and comments can be edited,
// since they are stored as properties.
const gui::control_template info_controls[] = {
    gui::fixed_control(10659, control_kind::static_text, "Title", 6, 8, 40, 8),
    gui::fixed_control(title, control_kind::edit, "", 50, 6, 230, 12),
    gui::fixed_control(10661, control_kind::static_text, "Version", 6, 24, 40, 8),
    gui::fixed_control(version, control_kind::edit, "", 50, 22, 80, 12),
    gui::fixed_control(10663, control_kind::static_text, "Author", 6, 40, 40, 8),
    gui::fixed_control(author, control_kind::edit, "", 50, 38, 230, 12),
    gui::fixed_control(10665, control_kind::static_text, "Copyright", 6, 56, 40, 8),
    gui::fixed_control(copyright, control_kind::edit, "", 50, 54, 230, 12),
    gui::fixed_control(10669, control_kind::static_text, "Contact", 6, 72, 40, 8),
    gui::fixed_control(contact, control_kind::edit, "", 50, 70, 230, 12),
    gui::fixed_control(10667, control_kind::static_text, "Keywords", 6, 88, 40, 8),
    gui::fixed_control(keywords, control_kind::edit, "", 50, 86, 230, 12),
    gui::fixed_control(10671, control_kind::static_text, "Category", 6, 104, 40, 8),
    gui::fixed_control(category, control_kind::edit, "", 50, 102, 230, 12),
    gui::fixed_control(summary, control_kind::edit, "", 10, 136, 266, 100, read_only_page),
    gui::fixed_control(parameters, control_kind::edit, "", 10, 136, 266, 100, read_only_page),
    gui::fixed_control(references, control_kind::edit, "", 10, 136, 266, 100, page_style),
    gui::fixed_control(comments, control_kind::edit, "", 10, 136, 266, 100, page_style),
    gui::fixed_control(tabs, control_kind::host, "TabInfo", 6, 120, 274, 120),
    gui::fixed_control(gui::ok_id, control_kind::default_button, "&O K", 6, 246, 50, 14),
    gui::fixed_control(gui::cancel_id, control_kind::button, "&Close", 62, 246, 50, 14),
    gui::fixed_control(print, control_kind::button, "Print", 118, 246, 50, 14),
    gui::fixed_control(source, control_kind::button, "&Source", 174, 246, 50, 14),
};
const gui::dialog_template info_dialog{file_info_dialog_id, "File Information", 286, 266, gui::dialog_layout::fixed,
                                       true, info_controls};

// The properties: string parameter and its control, in the order OK stores them.
struct property_field {
    std::int32_t code;
    int control;
};
// Used in both directions: the create event fills the controls from these parameters, and
// save_file_information writes them back. A new property needs a row here and a control in
// info_controls.
constexpr property_field property_fields[] = {
    {para::title, title},          {para::info_version, version},     {para::info_author, author},
    {para::info_keywords, keywords}, {para::info_copyright, copyright}, {para::info_contact, contact},
    {para::info_category, category}, {para::info_first_page, references}, {para::info_second_page, comments},
};

struct info_texts {
    std::string full_name;
    std::string summary;
    std::string listing;
};
// The dialog handler is a plain function without context of its own, so its texts wait here.
// open_file_information fills them before the dialog runs and empties them afterwards.
info_texts shown_;
// Set by the Source button and read once the modal dialog has returned, so that the source editor
// is not opened from inside the dialog's own handler.
bool source_asked_ = false;

// Pages count from 1 in the order tabinfo_eh creates them, so page 3 is references; the two lists
// must be changed together. A number outside 1..4 falls back to the summary.
int info_page_control(int page) {
    constexpr int controls[] = {summary, parameters, references, comments};
    return page >= 1 && page <= 4 ? controls[page - 1] : summary;
}

// Finds the dialog by its id in the table of modal dialogs, for the tab callback, which has to
// focus a control of the dialog; none when no such row exists.
std::optional<window_id> open_info_dialog() {
    const auto h = modaldlg_inst_.find_first_if([](const dialog_row& d) { return d.dialog_id == file_info_dialog_id; });
    if (h == modaldlg_inst_.npos) return std::nullopt;
    return modaldlg_inst_[h].win;
}

bool info_tab_callback(window_id, const tc_event& e) {
    if (e.kind != tc_event_kind::pagechanged) return false;
    if (const std::optional<window_id> dlg = open_info_dialog()) gui::focus_control(*dlg, info_page_control(e.page));
    return false;
}

gui::handler tabinfo_eh() {
    return ctl_host_class_handler(
        [](window_id host) {
            // The order of the pages here gives them the numbers that info_page_control turns back
            // into controls.
            tc_create(host,
                      {{tc_mix("Summary", tab_bitmap), {summary}},
                       {tc_mix("Parameters", tab_bitmap), {parameters}},
                       {tc_mix("References", tab_bitmap), {references}},
                       {tc_mix("Comments", tab_bitmap), {comments}}},
                      info_tab_callback);
        },
        tc_handle_event);
}

// Must run while shown_ is still filled, as the window title is built from its file name. The
// title is refreshed even when its text is unchanged, while the document is marked changed only
// for a property that differs.
void save_file_information(window_id dlg) {
    for (const property_field& f : property_fields) {
        const std::string text = gui::get_control_text(dlg, f.control);
        // An unchanged property is not replaced, so OK alone changes nothing.
        if (text != get_string_para(f.code)) {
            set_string_para(f.code, text);
            mark_document_changed();
        }
        if (f.code == para::title) update_window_title(shown_.full_name);
    }
    mark_toolbar_changed();
}

gui::result dlg_file_info_eh(window_id dlg, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::create:
            dialog_open_hook(dlg, file_info_dialog_id, 0);
            for (const property_field& f : property_fields)
                gui::set_control_text(dlg, f.control, get_string_para(f.code));
            gui::set_control_text(dlg, summary, shown_.summary);
            gui::set_control_text(dlg, parameters, shown_.listing);
            return 0;
        case gui::event_kind::size:
            // The version edit is left out and keeps its width. The single-line edits grow in
            // width only, whereas the pages and their tab host also follow the dialog's height.
            for (int id : {title, author, copyright, contact, keywords, category})
                stretch_control_to_dialog(dlg, id, 29, 0);
            for (int id : {summary, parameters, references, comments, tabs}) stretch_control_to_dialog(dlg, id, 29, 65);
            for (int id : {gui::ok_id, gui::cancel_id, print, source}) move_control_to_bottom_edge(dlg, id, 35);
            return std::nullopt;
        case gui::event_kind::control:
            if (e.notify != gui::notify_code::clicked) return std::nullopt;
            if (e.control_id == gui::ok_id) {
                // Only this button stores the properties; edits are dropped when the dialog ends
                // through Source.
                save_file_information(dlg);
                return std::nullopt;
            }
            if (e.control_id == print) {
                // Prints the page in front, with the text as it stands in the control, so edits to
                // references or comments not yet stored are printed too.
                const int page = tc_get_current_page(gui::host_window(dlg, tabs));
                print_text(gui::get_control_text(dlg, info_page_control(page)));
                return 0;
            }
            if (e.control_id == source) {
                source_asked_ = true;
                gui::end_dialog(dlg, gui::cancel_id);
                return 0;
            }
            return std::nullopt;
        default: break;
    }
    return common_dialog_steps(dlg, e);
}

}  // namespace

bool open_file_information(int, int) {
    const std::optional<current_file> cur = current_file_name();
    const std::string name = cur ? cur->full_name : std::string();
    std::optional<std::string> summary_text = file_summary(name);
    if (!summary_text) {
        // Taken before any other call can overwrite the errno that stat left behind.
        const int err = errno;
        // A missing file or an empty name is reported with code 0, as the message already says it
        // all; other causes add errno to file_error_base, so errno 13 becomes file_error_base +
        // 13.
        report_error("Cannot find file %s", name, err == ENOENT || err == ENOTDIR || name.empty() ? 0 : file_error_base + err);
        return true;
    }
    shown_ = {name, std::move(*summary_text), build_parameter_listing()};
    source_asked_ = false;
    const window_id frame = only_window(main_inst_).value_or(no_window);
    {
        // The name must equal the text of the host control in info_dialog. The block keeps the
        // class object alive for as long as the dialog runs and ends it before the source editor
        // can open.
        const ctl_host_class tab_class("TabInfo", tabinfo_eh());
        gui::run_modal_dialog(info_dialog, frame, dlg_file_info_eh);
    }
    shown_ = {};
    if (source_asked_) open_source_editor();
    return true;
}

}  // namespace mdr
