// The list of the program's folders and the walks over it.
//
// Registration once ran folder by folder interleaved; no two folders' registrations set
// the same hook or table, so only the order inside a folder counts, and each folder keeps
// it. The rows stand in the order the folders first registered at start, save that the
// settings steps need: the recent files are read and written first (a failed write ends
// the close's saving), the toolbar style before the text windows' dock mode at start, and
// at close the frame's "Window" list before the dock mode, which is not written when the
// frame is gone.
#include "frame/subsystems.h"

#include <algorithm>
#include <vector>

#include "chrome/chrome_subsystem.h"
#include "compute/compute_subsystem.h"
#include "document/document_subsystem.h"
#include "editing/editing_subsystem.h"
#include "entities/entities_subsystem.h"
#include "files/files_subsystem.h"
#include "frame/frame.h"
#include "levels/levels_subsystem.h"
#include "levels/sequencer_panel.h"
#include "platform/gui/windows.h"
#include "render/render_subsystem.h"
#include "shell/settings/settings.h"
#include "shell/shell_subsystem.h"
#include "textwin/textwin_subsystem.h"
#include "tools/tools_subsystem.h"
#include "view/view_subsystem.h"
#include "viewport/viewport_subsystem.h"
#include "web/web_subsystem.h"

namespace mdr {

namespace {

// A docking area widened past 130 pixels ("Window" #5) is stored at 130: the next start
// opens the Sequencer at its narrow width.
constexpr int sequencer_narrow_column = 130;

// The frame's rectangle, the docking width and whether the Sequencer is open ("Window"
// #1..#5, #8); a frame that is gone, or a stored list that is not this program's, ends the
// saving.
bool save_frame_settings(window_id frame) {
    if (!gui::is_window(frame)) return false;
    const gui::screen_rect r = gui::outer_rect(frame);
    std::vector<int> window = regi_get_list("Window");
    std::vector<int> defaults = regi_default("Window");
    // A list shorter than the default is read with the default's later positions.
    for (std::size_t i = window.size(); i < defaults.size(); ++i) window.push_back(defaults[i]);
    if (window.size() != 8) return false;
    const int sequencer_open = get_sequencer_panel_width() > 0 ? 1 : 0;
    regi_set_list("Window", {r.left, r.top, r.right, r.bottom, std::min(window[4], sequencer_narrow_column), window[5],
                             window[6], sequencer_open});
    return true;
}

void reset_frame() {
    clear_command_rules();
    drag_margin_.clear();
    menu_open_.clear();
    frame_command_line.clear();
}

constexpr subsystem_row subsystems_[] = {
    // folder      registration                                              reset             settings restore          settings save
    {"document",  nullptr,                                                   reset_document,   nullptr,                  nullptr},
    {"shell",     [](const std::string&) { register_shell(); },             reset_shell,      restore_settings,         nullptr},
    {"levels",    [](const std::string&) { register_levels(); },            reset_levels,     nullptr,                  nullptr},
    {"files",     [](const std::string&) { register_files(); },             reset_files,      restore_files_settings,   save_files_settings},
    {"view",      register_view,                                             reset_view,       nullptr,                  nullptr},
    {"viewport",  [](const std::string&) { register_viewport(); },          reset_viewport,   nullptr,                  nullptr},
    {"chrome",    [](const std::string&) { register_chrome(); },            reset_chrome,     restore_chrome_settings,  save_chrome_settings},
    {"editing",   [](const std::string&) { register_editing(); },           reset_editing,    nullptr,                  nullptr},
    {"render",    [](const std::string&) { register_render(); },            reset_render,     nullptr,                  nullptr},
    {"controls",  nullptr,                                                   nullptr,          nullptr,                  nullptr},
    {"entities",  [](const std::string&) { register_entities(); },          reset_entities,   nullptr,                  save_entities_settings},
    {"frame",     nullptr,                                                   reset_frame,      nullptr,                  save_frame_settings},
    {"textwin",   [](const std::string&) { register_textwin(); },           reset_textwin,    restore_textwin_settings, save_textwin_settings},
    {"compute",   [](const std::string&) { register_compute(); },           reset_compute,    nullptr,                  nullptr},
    {"tools",     [](const std::string&) { register_tools(); },             reset_tools,      nullptr,                  nullptr},
    {"web",       [](const std::string&) { register_web(); },               reset_web,        prepare_web_archive,      nullptr},
};

}  // namespace

std::span<const subsystem_row> subsystems() { return subsystems_; }

void register_subsystems(const std::string& command_line) {
    for (const subsystem_row& s : subsystems_)
        if (s.register_all) s.register_all(command_line);
}

void reset_subsystems() {
    for (const subsystem_row& s : subsystems_)
        if (s.reset) s.reset();
}

void restore_subsystem_settings() {
    for (const subsystem_row& s : subsystems_)
        if (s.restore_settings) s.restore_settings();
}

void save_subsystem_settings(window_id frame) {
    for (const subsystem_row& s : subsystems_)
        if (s.save_settings && !s.save_settings(frame)) return;
}

}  // namespace mdr
