// Routines of higher subsystems that the file services call: the text windows, the exports
// Save As offers, and the window state an open restores (status window, View menu, Toolbox,
// Overview). Their owners register them at start-up; until then the member's default
// answers, and `hooks::files = {}` puts them back.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace mdr::hooks {

struct files_hooks {
    // A plain-text editor window on a file, tied to no Object. Answered by the hypertext
    // windows; until registered: nothing.
    std::function<void(const std::string& file, int read_only)> open_hypertext_window =
        [](const std::string&, int) {};
    // A rich-text editor window on a file, tied to no Object. Answered by the rich-text
    // windows; until registered: nothing.
    std::function<void(const std::string& file, int read_only)> open_rich_text_window =
        [](const std::string&, int) {};
    // ------------------------------------------------------------ Save As

    // Writes the document to name as the export its extension ext (lower case, with the dot)
    // selects: a picture of the view (".emf"), an HTML page (".htm", ".html"), XML, RTF or a
    // text report; false when ext is none of them or the export failed (after saying why).
    // Answered by the frame's file commands, above the exports' owners; until registered:
    // nothing is written.
    std::function<bool(const std::string& name, const std::string& ext)> export_document =
        [](const std::string&, const std::string&) { return false; };

    // ------------------------------------------------------------ Window state after an open

    // Fits the status window into the frame, with flag 1 after an open. Registered by the
    // status window (chrome/status_window); the level dialog calls it too.
    std::function<void(int flag)> layout_status_bar = [](int) {};
    // Sets the View menu's checks from the document. Registered by editing/display_checks.
    std::function<void()> sync_view_menu_checks = [] {};
    // Presses a toolbox button of a group, and repaints the toolbox. Registered by the toolbox
    // (render/toolbox_tools).
    std::function<void(int group, std::int32_t value)> set_current_tool = [](int, std::int32_t) {};
    // With setting on, opens the Overview for a stored zoom of 50 or less and closes it
    // above 50. Registered by the Overview (view/overview).
    std::function<void(int setting, std::int32_t zoom)> auto_open_overview = [](int, std::int32_t) {};
};

// The one instance, defined in files/hooks.cpp.
extern files_hooks files;

}  // namespace mdr::hooks
