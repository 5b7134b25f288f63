// Steps of the document workflow that File Back and Forward and the recent-file items
// take. The workflow registers them at start-up; until then the member's default answers,
// and `hooks::files = {}` puts them back.
#pragma once

#include <functional>
#include <string>

namespace mdr::hooks {

// Makes name the current row's name without loading anything: what a switch does when
// there is no workflow to load the file.
bool rename_current_file(const std::string& name);

struct files_hooks {
    // The save question: 1 Yes, 2 No or nothing to ask, 3 Cancel. Answered by the
    // workflow; until then 2.
    std::function<int()> ask_save_changes = [] { return 2; };
    // Loads name into the view and makes it current; false when the load fails. Answered
    // by the workflow; until then the current row is renamed, nothing loaded.
    std::function<bool(const std::string& name)> switch_to_document = rename_current_file;
    // How a file name shows in the recent-file items. Answered by the workflow; until then
    // the name as it stands.
    std::function<std::string(const std::string& name)> get_display_name = [](const std::string& name) {
        return name;
    };
};

// The one instance, defined in files/hooks.cpp.
extern files_hooks files;

}  // namespace mdr::hooks
