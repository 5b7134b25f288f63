// The Picture Browser: its folder and file lists, the Directory list and preview strip (two
// windows of their own, drawn by render/picture_preview), and the dialog that runs them.
//
// [SECTION] Tables   [SECTION] Lists   [SECTION] Clipboard   [SECTION] Dialog   [SECTION] Entry
#include "render/picture_browser.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <span>
#include <system_error>

#include "platform/error.h"
#include "platform/files/whole_file.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/host_controls.h"
#include "platform/gui/list_items.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/gui/volumes.h"
#include "platform/gui/windows.h"
#include "platform/pictkit/bmp.h"
#include "platform/pictkit/pictkit.h"
#include "render/picture_preview.h"
#include "render/waiting_dialogs.h"
#include "shell/commands/command_bus.h"
#include "shell/commands/menu_tags.h"
#include "shell/state/state_tables.h"
#include "shell/ui/dialog_common.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/strings.h"

namespace mdr {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- [SECTION] Tables

namespace {

// N, Mask: the picture kinds the browser lists, by their position in the Extension list.
struct supported_ext_row {
    int n;
    std::string_view mask;
};
constexpr supported_ext_row supported_ext_[] = {
    {1, "*.bmp"}, {2, "*.gif"}, {3, "*.ico"},  {4, "*.jpe"},   {5, "*.jpeg"}, {6, "*.jpg"},
    {7, "*.pcx"}, {8, "*.png"}, {9, "*.tif"}, {10, "*.tiff"}, {11, "*.wmf"}, {12, "*.emf"},
};
static_assert(std::size(supported_ext_) == 12);
constexpr std::string_view all_files_mask = "*.*";

std::string default_file_ = "hint.bmp";

// The folder shown on entry and on exit, the chosen name, and whether it was chosen.
struct dir_file_row {
    std::string folder;
    std::string name;
    int chosen = 0;
};
dir_file_row dir_file_;

// The browser's answer when a picture was dragged out of the strip.
constexpr int dragged_out_answer = 3;

// The chosen thumbnail cell; it stays from one browse to the next until a file is selected.
int frame_pos_ = 0;

// The open dialog's lists: the committed folder (its path in the Directory list) and the one
// whose files show, the Directory and File items and what the user selected in them.
struct browser_state {
    window_id dlg = no_window;
    std::string committed;
    std::string shown;
    folder_lists folders;
    int folder_sel = 0;
    int folder_top = 0;  // the first Directory item in view
    std::vector<std::string> files;
    std::vector<std::string> volumes;
    std::string told_cut;  // the last folder whose cut list the user was told of
    preview_cache thumbnails;
};
std::optional<browser_state> browser_;

constexpr std::string_view folder_list_class = "PictureFolderList";
constexpr std::string_view strip_class = "PicturePreviewStrip";

using control_kind = gui::control_kind;
namespace ctl = picture_browser_control;

const gui::control_template browser_controls[] = {
    gui::fixed_control(10169, control_kind::static_text, "Path", 10, 4, 18, 10),
    gui::fixed_control(ctl::path, control_kind::edit, "", 30, 2, 242, 12, gui::control_style::read_only),
    gui::fixed_control(10158, control_kind::static_text, "Directory", 8, 20, 37, 10),
    gui::fixed_control(ctl::directory, control_kind::host, folder_list_class, 9, 32, 129, 74),
    gui::fixed_control(10159, control_kind::static_text, "File", 144, 20, 17, 10),
    gui::fixed_control(ctl::file, control_kind::list_box, "", 143, 32, 86, 74),
    gui::fixed_control(10162, control_kind::static_text, "Extension", 198, 20, 35, 10),
    gui::fixed_control(ctl::extension, control_kind::combo_box, "", 237, 19, 37, 12),
    gui::fixed_control(10164, control_kind::static_text, "Drive", 231, 35, 20, 9),
    gui::fixed_control(ctl::drive, control_kind::combo_box, "", 250, 33, 24, 12),
    gui::fixed_control(gui::ok_id, control_kind::default_button, "&Insert/OK", 235, 49, 40, 12),
    gui::fixed_control(ctl::copy, control_kind::button, "Copy", 235, 62, 40, 12),
    gui::fixed_control(ctl::paste, control_kind::button, "Paste", 235, 76, 40, 12),
    gui::fixed_control(gui::cancel_id, control_kind::button, "&Cancel", 235, 89, 40, 12),
    gui::fixed_control(ctl::strip, control_kind::host, strip_class, 11, 110, 263, 52),
};
const gui::dialog_template browser_dialog{picture_browser_dialog_id, "Picture Browser", 283, 170,
                                          gui::dialog_layout::fixed, true, browser_controls};

bool mask_matches(std::string_view mask, std::string_view lower_ext) {
    return mask.size() == lower_ext.size() + 1 && mask.substr(1) == lower_ext;
}

int table_position(std::string_view mask) {
    const std::string lower = ascii_lower(mask);
    if (lower == all_files_mask) return 0;
    for (const supported_ext_row& r : supported_ext_)
        if (r.mask == lower) return r.n;
    return -1;
}

// The extension with its dot, lower-cased; "" when the name has none.
std::string lower_extension(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || name.find('/', dot) != std::string_view::npos) return {};
    return ascii_lower(name.substr(dot));
}

bool is_listed_kind(std::string_view lower_ext) {
    return std::any_of(std::begin(supported_ext_), std::end(supported_ext_),
                       [&](const supported_ext_row& r) { return mask_matches(r.mask, lower_ext); });
}

// The order of the list boxes: ignoring case, then byte by byte.
bool list_order(const std::string& a, const std::string& b) {
    const std::string la = ascii_lower(a), lb = ascii_lower(b);
    return la != lb ? la < lb : a < b;
}

std::string without_trailing_slashes(std::string s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

}  // namespace

int mask_position(std::string_view ext) {
    const int direct = table_position("*" + std::string(ext));
    if (direct >= 0) return direct;
    const int by_default = table_position("*" + lower_extension(default_file_));
    return by_default > 0 ? by_default : 0;
}

std::vector<std::string> extension_masks() {
    std::vector<std::string> out{std::string(all_files_mask)};
    for (const supported_ext_row& r : supported_ext_) out.emplace_back(r.mask);
    return out;
}

std::string join_folder(std::string_view folder, std::string_view name) {
    std::string out(folder);
    while (!out.empty() && out.back() == '/') out.pop_back();
    return out + "/" + std::string(name);
}

// ---------------------------------------------------------------- [SECTION] Lists

// Folders are only ever read, never entered: nothing here changes the current folder, and a
// link that loops back is one more subfolder the user may open, never a recursion.
folder_lists build_folder_lists(const std::string& folder) {
    folder_lists out;
    out.items.push_back("/");
    std::string reached = "/";
    std::size_t from = 0;
    while (from < folder.size()) {
        const std::size_t slash = folder.find('/', from);
        const std::string part = folder.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        from = slash == std::string::npos ? folder.size() : slash + 1;
        if (part.empty() || part == ".") continue;
        const std::string next = join_folder(reached, part);
        std::error_code ec;
        if (!fs::is_directory(next, ec)) break;
        out.items.push_back(part);
        reached = next;
    }
    out.cur_pos = static_cast<int>(out.items.size()) - 1;
    std::vector<std::string> subfolders;
    std::error_code ec;
    for (fs::directory_iterator it(reached, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind_ec;
        if (!it->is_directory(kind_ec)) continue;
        if (static_cast<int>(subfolders.size()) == max_listed_entries) {
            out.cut = true;
            break;
        }
        subfolders.push_back(it->path().filename().string());
    }
    std::sort(subfolders.begin(), subfolders.end(), list_order);
    out.items.insert(out.items.end(), subfolders.begin(), subfolders.end());
    return out;
}

// A subfolder is taken below the last folder of the path that exists, which is where the
// list found it, even when the committed folder itself has gone.
std::string pick_folder(const folder_lists& lists, int index) {
    const int last = static_cast<int>(lists.items.size()) - 1;
    const int upto = std::min(std::clamp(index, 0, std::max(0, last)), lists.cur_pos);
    std::string out = "/";
    for (int k = 1; k <= upto; ++k) out = join_folder(out, lists.items[static_cast<std::size_t>(k)]);
    if (index > lists.cur_pos && index <= last) out = join_folder(out, lists.items[static_cast<std::size_t>(index)]);
    return out;
}

file_listing list_browser_files(const std::string& folder, std::string_view mask) {
    file_listing out;
    const std::string lower_mask = ascii_lower(mask);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind_ec;
        if (!it->is_regular_file(kind_ec)) continue;
        const std::string name = it->path().filename().string();
        const std::string ext = lower_extension(name);
        if (!is_listed_kind(ext)) continue;
        if (lower_mask != all_files_mask && !mask_matches(lower_mask, ext)) continue;
        if (static_cast<int>(out.names.size()) == max_listed_entries) {
            out.cut = true;
            break;
        }
        out.names.push_back(name);
    }
    std::sort(out.names.begin(), out.names.end(), list_order);
    return out;
}

// ---------------------------------------------------------------- [SECTION] Clipboard

bool copy_picture_to_clipboard(const std::string& file) {
    const std::string ext = lower_extension(file);
    try {
        if (ext == ".wmf" || ext == ".emf") {
            const std::string bytes = read_whole_file(file, pictkit::max_picture_file_bytes);
            const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            return gui::put_clipboard_data(ext == ".wmf" ? "image/x-wmf" : "image/x-emf", data);
        }
        const pictkit::picture pic =
            ext == ".ico" ? pictkit::load_picture(file, pictkit::ico_format) : pictkit::load_picture(file);
        return gui::put_clipboard_data("image/bmp", pictkit::write_bmp(pic));
    } catch (const numbered_error& e) {
        report_error("Loading %s", file, e.number());
        return false;
    }
}

// ---------------------------------------------------------------- [SECTION] Dialog

namespace {

window_id control_host(int id) { return browser_ ? gui::host_window(browser_->dlg, id) : no_window; }

void tell_if_cut(bool cut, const std::string& folder) {
    if (!cut || browser_->told_cut == folder) return;
    browser_->told_cut = folder;
    gui::message_box("Only the first " + std::to_string(max_listed_entries) + " entries of " + folder +
                         " are listed.",
                     "Picture Browser", gui::box_icon::information, gui::box_buttons::ok, browser_->dlg);
}

void fill_list(int id, const std::vector<std::string>& items, int position) {
    const window_id dlg = browser_->dlg;
    gui::clear_list_items(dlg, id);
    gui::add_list_items(dlg, id, items);
    if (!items.empty()) gui::set_list_selection(dlg, id, std::clamp(position, 0, static_cast<int>(items.size()) - 1));
}

void redraw_strip() {
    if (const window_id strip = control_host(ctl::strip); strip != no_window) gui::invalidate(strip);
}

// The File list of the shown folder under the selected mask, item 0 selected; Insert/OK
// only with something to take.
void fill_file_list() {
    const window_id dlg = browser_->dlg;
    const std::string mask = gui::get_control_text(dlg, ctl::extension);
    file_listing listing = list_browser_files(browser_->shown, mask.empty() ? all_files_mask : mask);
    browser_->files = std::move(listing.names);
    fill_list(ctl::file, browser_->files, 0);
    gui::enable_control(dlg, gui::ok_id, !browser_->files.empty());
    redraw_strip();
    tell_if_cut(listing.cut, browser_->shown);
}

void redraw_folder_list() {
    if (const window_id list = control_host(ctl::directory); list != no_window) gui::invalidate(list);
}

// The Directory list of the committed folder, its last path folder selected and in view.
void fill_folder_list() {
    browser_->folders = build_folder_lists(browser_->committed);
    browser_->folder_sel = browser_->folders.cur_pos;
    browser_->folder_top = std::max(0, browser_->folders.cur_pos - 2);
    redraw_folder_list();
    tell_if_cut(browser_->folders.cut, browser_->committed);
}

void show_folder(const std::string& folder) {
    browser_->shown = folder;
    gui::set_control_text(browser_->dlg, ctl::path, folder);
    fill_file_list();
}

void commit_folder(const std::string& folder) {
    browser_->committed = folder;
    fill_folder_list();
    show_folder(folder);
}

void fill_drive_list() {
    browser_->volumes = gui::mounted_volumes();
    fill_list(ctl::drive, browser_->volumes, std::max(0, gui::volume_of_path(browser_->volumes, browser_->committed)));
}

// Insert/OK: the file of the chosen cell, counted from the selected file; nothing when the
// cell lies past the last file. The browser ends with answer.
bool take_browser_choice(int answer = gui::ok_id) {
    const std::size_t item = static_cast<std::size_t>(gui::list_selection(browser_->dlg, ctl::file).value_or(0)) +
                             static_cast<std::size_t>(std::max(0, frame_pos_));
    if (item >= browser_->files.size()) return false;
    dir_file_ = {gui::get_control_text(browser_->dlg, ctl::path), browser_->files[item], 1};
    gui::end_dialog(browser_->dlg, answer);
    return true;
}

// Copy: the choice is taken but not kept as chosen, and its picture goes on the clipboard.
bool copy_choice() {
    if (!take_browser_choice()) return false;
    dir_file_.chosen = 0;
    return copy_picture_to_clipboard(join_folder(dir_file_.folder, dir_file_.name));
}

// ---------------------------------------------------------------- Directory list window

int visible_folder_rows(window_id w) { return std::max(1, gui::client_rect(w).height() / folder_item_height); }

void keep_folder_in_view(window_id w) {
    const int rows = visible_folder_rows(w);
    int& top = browser_->folder_top;
    if (browser_->folder_sel < top) top = browser_->folder_sel;
    if (browser_->folder_sel >= top + rows) top = browser_->folder_sel - rows + 1;
    const int last_top = std::max(0, static_cast<int>(browser_->folders.items.size()) - rows);
    top = std::clamp(top, 0, last_top);
}

void paint_folder_list(window_id w) {
    gui::draw_context dc = gui::draw_context::for_window(w);
    const gui::screen_rect client = gui::client_rect(w);
    dc.fill_rect(0, 0, client.width(), client.height(), gui::white);
    const std::vector<std::string>& items = browser_->folders.items;
    for (int k = browser_->folder_top, y = 0; k < static_cast<int>(items.size()) && y < client.height();
         ++k, y += folder_item_height)
        draw_lboxdir(dc, k, items[static_cast<std::size_t>(k)], k == browser_->folder_sel,
                     {0, y, client.width(), y + folder_item_height}, browser_->folders.cur_pos, gui::white);
    dc.flush();
}

// A single click only shows the folder's files; the Directory list keeps the committed path.
void select_folder(window_id w, int index) {
    if (index < 0 || index >= static_cast<int>(browser_->folders.items.size())) return;
    browser_->folder_sel = index;
    keep_folder_in_view(w);
    gui::invalidate(w);
    show_folder(pick_folder(browser_->folders, index));
}

void open_folder(int index) {
    if (index < 0 || index >= static_cast<int>(browser_->folders.items.size())) return;
    commit_folder(pick_folder(browser_->folders, index));
}

gui::result lbox_eh(window_id w, const gui::event& e) {
    if (!browser_) return std::nullopt;
    const int at = browser_->folder_top + e.y / folder_item_height;
    switch (e.kind) {
        case gui::event_kind::update: paint_folder_list(w); return 0;
        case gui::event_kind::mousedown:
            gui::set_focus(w);
            if (e.button == 0) select_folder(w, at);
            return 0;
        case gui::event_kind::mousedbl:
            if (e.button == 0 && at < static_cast<int>(browser_->folders.items.size())) open_folder(at);
            return 0;
        case gui::event_kind::character:
            if (e.key == '\r' || e.key == ' ') open_folder(browser_->folder_sel);
            return 0;
        case gui::event_kind::keydown:
            if (e.key == gui::vk::up) select_folder(w, browser_->folder_sel - 1);
            if (e.key == gui::vk::down) select_folder(w, browser_->folder_sel + 1);
            return std::nullopt;
        case gui::event_kind::native:
            if (e.message != gui::native_message::mouse_wheel) return std::nullopt;
            browser_->folder_top -= static_cast<int>(e.wparam / 120) * 3;
            browser_->folder_top = std::clamp(
                browser_->folder_top, 0,
                std::max(0, static_cast<int>(browser_->folders.items.size()) - visible_folder_rows(w)));
            gui::invalidate(w);
            return 0;
        default: return std::nullopt;
    }
}

// ---------------------------------------------------------------- Preview strip window

// The thumbnails from the selected file on, each framed; a file that cannot be read leaves
// its cell empty and unframed.
void paint_strip(window_id w) {
    gui::draw_context dc = gui::draw_context::for_window(w);
    const gui::screen_rect client = gui::client_rect(w);
    dc.fill_rect(0, 0, client.width(), client.height(), preview_back_colour);
    const int count = static_cast<int>(browser_->files.size());
    const int cell = client.height();
    if (count > 0 && cell > 0) {
        const int sel = gui::list_selection(browser_->dlg, ctl::file).value_or(0);
        const int visible = std::min(client.width() / cell, count - sel);
        for (int k = 0; k < visible; ++k) {
            const std::string file = join_folder(gui::get_control_text(browser_->dlg, ctl::path),
                                                 browser_->files[static_cast<std::size_t>(sel + k)]);
            if (draw_picture_preview(browser_->thumbnails, cell, file, k, dc)) draw_cell_frame(dc, cell, k, frame_pos_);
        }
    }
    dc.flush();
}

gui::result picbox_eh(window_id w, const gui::event& e) {
    if (!browser_) return std::nullopt;
    const int cell_size = std::max(1, gui::client_rect(w).height());
    switch (e.kind) {
        case gui::event_kind::update: paint_strip(w); return 0;
        case gui::event_kind::mousedown: {
            if (e.button != 0) return 0;
            const int old = frame_pos_;
            frame_pos_ = std::max(0, e.x) / cell_size;
            // The thumbnails are kept, so repainting the two cells costs no decoding.
            gui::invalidate(w, cell_frame_band(cell_size, old));
            gui::invalidate(w, cell_frame_band(cell_size, frame_pos_));
            gui::capture_mouse(w);
            return 0;
        }
        case gui::event_kind::mousemove: {
            if (gui::mouse_capture() != w) return 0;
            const gui::screen_rect client = gui::client_rect(w);
            const bool inside = e.x >= 0 && e.y >= 0 && e.x < client.width() && e.y < client.height();
            if (inside || browser_choice_awaited()) return 0;
            // Dragged out of the strip: the picture is taken, and placed as a new Object by
            // the browser's opener once the browser has closed.
            gui::release_mouse();
            take_browser_choice(dragged_out_answer);
            return 0;
        }
        case gui::event_kind::mouseup:
            if (gui::mouse_capture() == w) gui::release_mouse();
            return 0;
        default: return std::nullopt;
    }
}

// ---------------------------------------------------------------- The dialog

// The Path field and the strip grow with the dialog, keeping their margins on the right
// and below.
void lay_out_browser(window_id dlg) {
    const gui::screen_rect client = gui::client_rect(dlg);
    const gui::base_units units = gui::dialog_base_units();
    gui::screen_rect path = gui::control_rect(dlg, ctl::path);
    path.right = std::max(path.left + 1, client.width() - 11 * units.x / 4);
    gui::move_control(dlg, ctl::path, path);
    gui::screen_rect strip = gui::control_rect(dlg, ctl::strip);
    strip.right = std::max(strip.left + 1, client.width() - 9 * units.x / 4);
    strip.bottom = std::max(strip.top + 1, client.height() - 8 * units.y / 8);
    gui::move_control(dlg, ctl::strip, strip);
}

void on_browser_control(window_id dlg, const gui::event& e) {
    const bool selected = e.notify == gui::notify_code::selection_changed;
    const bool clicked = e.notify == gui::notify_code::clicked;
    switch (e.control_id) {
        case ctl::drive:
            if (const std::optional<int> at = gui::list_selection(dlg, ctl::drive); selected && at &&
                                                                                      *at < static_cast<int>(browser_->volumes.size()))
                commit_folder(browser_->volumes[static_cast<std::size_t>(*at)]);
            break;
        case ctl::extension:
            if (selected) fill_file_list();
            break;
        case ctl::file:
            if (selected) {
                frame_pos_ = 0;
                redraw_strip();
            }
            break;
        case ctl::copy:
            if (clicked) copy_choice();
            break;
        case ctl::paste:
            // The paste waits until the browser has closed, so it reaches the document.
            if (clicked && copy_choice()) give_command_later(menu_tag::paste);
            break;
        case gui::ok_id:
            if (clicked) take_browser_choice();
            break;
        case gui::cancel_id:
            if (clicked) gui::end_dialog(dlg, gui::cancel_id);
            break;
        default: break;
    }
}

gui::result dlg_gbrows_eh(window_id dlg, const gui::event& e) {
    if (!browser_) return std::nullopt;
    try {
        switch (e.kind) {
            case gui::event_kind::create: {
                browser_->dlg = dlg;
                dialog_open_hook(dlg, picture_browser_dialog_id, 0);
                browser_->committed = dir_file_.folder;
                fill_drive_list();
                fill_folder_list();
                show_folder(dir_file_.folder);
                if (const window_id list = control_host(ctl::directory); list != no_window) {
                    keep_folder_in_view(list);
                    gui::set_focus(list);
                }
                return 0;
            }
            case gui::event_kind::size:
                dialog_mouse_hook(dlg, e);  // places the resize mark; the controls follow here
                lay_out_browser(dlg);
                return 0;
            case gui::event_kind::control:
                on_browser_control(dlg, e);
                return 0;
            case gui::event_kind::destroy:
                dialog_close_hook(dlg);
                return 0;
            default: break;
        }
    } catch (const numbered_error& err) {
        report_error("Loading %s", browser_->shown, err.number());
        return 0;
    }
    return common_dialog_steps(dlg, e);
}

}  // namespace

// ---------------------------------------------------------------- [SECTION] Entry

picture_choice browse_picture_file(window_id parent, const std::string& ext, const std::string& start_file) {
    if (browser_) return {};  // one browser at a time: its lists are the module's
    std::error_code ec;
    const std::string start =
        without_trailing_slashes(fs::absolute(start_file.empty() ? fs::path(".") : fs::path(start_file), ec)
                                     .lexically_normal()
                                     .string());
    if (ec || start.empty()) return {};
    dir_file_ = {start, "", 0};
    const std::vector<std::string> masks = extension_masks();
    const int position = mask_position(ext);
    browser_.emplace();
    // The Extension list is filled before create, so its selection is in place when the
    // dialog first lists files.
    const window_id owner = gui::is_window(parent) ? parent : no_window;
    const int answer = gui::run_modal_dialog(browser_dialog, owner, [&](window_id dlg, const gui::event& e) -> gui::result {
        if (e.kind == gui::event_kind::create) {
            gui::add_list_items(dlg, ctl::extension, masks);
            gui::set_list_selection(dlg, ctl::extension, position);
        }
        return dlg_gbrows_eh(dlg, e);
    });
    browser_.reset();
    picture_choice out;
    out.file = dir_file_.name.empty() ? dir_file_.folder : join_folder(without_trailing_slashes(dir_file_.folder), dir_file_.name);
    out.ok = dir_file_.chosen == 1;
    out.dragged_out = out.ok && answer == dragged_out_answer;
    if (out.ok) default_file_ = out.file;
    return out;
}

std::string get_default_picture_file() { return default_file_; }

void register_picture_browser() {
    gui::register_host_class(folder_list_class, lbox_eh);
    gui::register_host_class(strip_class, picbox_eh);
}

}  // namespace mdr
