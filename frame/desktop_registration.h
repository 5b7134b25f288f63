// The program's place on the user's desktop: a desktop entry that opens .mdr documents, a
// document type for *.mdr with its icon, the user's default for that type, and a manifest
// of every file and line written, so that uninstalling removes exactly those.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace mdr {

inline constexpr const char* mdr_mime_type = "application/x-mindara";
inline constexpr const char* desktop_entry_name = "mindara2003.desktop";

// Where each piece goes, from $XDG_DATA_HOME and $XDG_CONFIG_HOME (absolute ones only, else
// ~/.local/share and ~/.config). Empty names when no home can be found.
struct registration_paths {
    std::string desktop_entry;  // <data>/applications/mindara2003.desktop
    std::string mime_package;   // <data>/mime/packages/mindara2003.xml
    std::string icon;           // <data>/icons/hicolor/scalable/apps/mindara2003.svg
    std::string mime_apps;      // <config>/mimeapps.list
    std::string manifest;       // <data>/mindara2003/registration
    // The folders registration may make, deepest first.
    std::vector<std::string> folders;
};
registration_paths desktop_registration_paths();

// What a manifest records.
struct registration_manifest {
    std::string program;                 // the executable registered
    std::vector<std::string> files;      // files written
    std::vector<std::string> lines;      // lines added to mimeapps.list
    std::vector<std::string> folders;    // folders made
};

// The manifest as stored; none when there is none or it does not read as one. Entries that
// name anything but the pieces above are dropped: a changed manifest never widens what an
// uninstall removes.
std::optional<registration_manifest> read_registration_manifest();

// The desktop entry's text for program: it starts program with --open and the document.
// None for a program name that a desktop entry cannot carry (a control character).
std::optional<std::string> desktop_entry_text(const std::string& program);

// Registers program unless the manifest already records it with every file in place; a
// registration of another executable is removed first. Starts the desktop's database
// updates found on the search path on a thread of their own and returns without waiting
// for them. False when nothing could be written (no home, a file that cannot be made);
// what was written then stays recorded.
bool register_desktop_integration(const std::string& program);

// Waits for the database updates that registration started; the program calls it before
// it ends.
void wait_for_desktop_databases();

// Removes what the manifest records (files, the mimeapps.list lines, the folders made when
// they are empty) and the manifest, then updates the databases and waits for them. Nothing
// else is touched.
void remove_desktop_integration();

// The running executable's full name; none when it cannot be read or is no longer there.
std::optional<std::string> running_program();

}  // namespace mdr
