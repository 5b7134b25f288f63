// File and path services: the program folder and the per-user data folder, where a named
// data file lies, an ordered search for a file, whole-file texts, folders, the exchange
// file, file times, the result of a file dialog, and the report output channel. Names are
// Linux paths: "/" separates folders, and a name keeps its case for every access.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Folders

// The program folder (installed data, read-only), ending in "/".
std::string installed_folder();

// The per-user data folder, ending in "/": $XDG_DATA_HOME/mindara2003/, else
// <home>/.local/share/mindara2003/ with the home of home_folder(), else, for an account
// without any home, temp_user_data_folder(). It may not exist yet. Whatever the program
// writes among its data files goes here. None when there is no safe one.
std::optional<std::string> user_data_folder();

// The per-user data folder of an account without a home: <temp folder>/mindara2003-<uid>/,
// made with mode 0700 when missing. Anyone can make that name first in a shared temp
// folder, so it serves only when it is a real folder (no link) of this user that no one
// else may write to. None otherwise, after saying so once per run and folder.
std::optional<std::string> temp_user_data_folder();

// The full name of a new, never saved document in folder. An empty folder, the program
// folder and the per-user data folder (and folders inside them) hold no documents of the
// user's: the new one starts in the user's documents folder; without a home, in the per-user
// folder, or the read-only program folder when there is none, so it is never a relative
// name nor one at "/".
std::string new_document_name(std::string folder);

// True for a file inside the installed, read-only program folder. Such a document is never
// the one the user works on: opening it opens its per-user copy.
bool is_installed_file(const std::string& name);

// The name under which a document is opened and saved. A document inside the read-only
// program folder gives its per-user copy, made from the installed file on first use (with
// its folders); any other name, and a new document's, as it stands. When no copy can be
// made the name stands too, after "Copying %s".
std::string editable_document_name(const std::string& name);

// user_data_folder() + name; none without a per-user folder.
std::optional<std::string> user_data_file(std::string_view name);

// The same with the per-user folder made (private) when a new account has none yet, nor
// the folders above it; none without a per-user folder.
std::optional<std::string> prepared_user_data_file(std::string_view name);

// part1 + part2 in the per-user data folder when a file or folder of that name exists
// there, else (also without a per-user folder) in the program folder. Both parts are
// appended as they stand. With both empty: the program folder itself. Nothing is cached:
// the folders follow the environment.
std::string program_folder_file(std::string_view part1, std::string_view part2);
std::string program_folder(std::string_view name);

// Where a data file named by a setting or by the user lies: an absolute name as it
// stands, anything else through program_folder. Neither reads nor tests the file.
std::string read_data_file(const std::string& name);

// The first that exists of: name itself when it has a folder part; its file part in the
// data folders; its file part in the document's folder. None, after "Finding %s" (once
// per name), when none exists.
std::optional<std::string> find_existing_file(const std::string& name);

// True when a file or folder of that name exists. A test that fails for another reason
// than absence shows "Cannot find file %s" with 7000 + errno and answers false.
bool require_existing_file(const std::string& name);

bool is_folder(const std::string& name);

// True when the folder exists afterwards. Creates it and every missing folder above it,
// private to the user (0700); a failure shows "Cannot create directory %s". The process's
// current directory is never changed: no name may depend on it.
bool ensure_folder(const std::string& folder);

// The folder the file dialogs start in for the document: its own folder, or the user's
// documents folder while it is a new, unsaved one or lives among the program's data (the
// Home copy), where no document of the user's belongs. Empty without a current document
// and a home.
std::string document_dialog_folder();

// The folder a file dialog starts in: the folder of name when name is absolute and the
// file exists, else document_dialog_folder(); none when neither gives one.
std::optional<std::string> get_start_folder(const std::string& name);

// ---------------------------------------------------------------- [SECTION] Texts

// Writes text as a new file unless a file of that name exists (then it is left alone).
// False after "Saving %s" when it cannot be written.
bool create_text_file(const std::string& name, std::string_view text);

// The whole file; "" without touching the disk for a name ending in "untitled.txt". None
// after "Loading %s" when it cannot be read.
std::optional<std::string> load_text_file(const std::string& name);

// ---------------------------------------------------------------- [SECTION] Report output

// Binds the report output channel to name, closing (and keeping) what it held. The file
// appears whole when the channel is closed or rebound. False after "Opening %s", with the
// channel closed, when the file cannot be created.
bool open_output_file(const std::string& name);

// Appends text to the bound file; false when the channel is closed or the write failed
// (the channel is then closed and the file left as it was).
bool write_output(std::string_view text);

// Completes the bound file. False after "Saving %s" when it cannot be completed. Closing
// a closed channel does nothing and succeeds.
bool close_output_file();

// ---------------------------------------------------------------- [SECTION] Exchange file, times

// The exchange file: the setting "TempFile" when the user named one, else a file private
// to this user and this run (mode 0600, unique name in the temp folder, removed at exit).
// The file exists afterwards; none after "Saving %s" when it cannot be created.
std::optional<std::string> get_temp_file_name();

// The file's last change as minutes since the start of day 0 (1 January 1980 is day 1),
// local time, seconds dropped. 0 after the error box "Cannot find <name>" when it does not
// exist.
double get_file_time(const std::string& name);

// ---------------------------------------------------------------- [SECTION] Names

// The extension of a file name: from the last "." of its file part on, dot included;
// empty when there is no dot or the dot follows another dot.
std::string_view file_extension(std::string_view name);

// What a completed open or save dialog returned.
struct dialog_result {
    std::string file_name;  // as the dialog returned it
    int filter_index = 1;   // 1-based entry of the file-type list
    bool read_only = false;
};

struct chosen_file {
    std::string name;         // the chosen name, with the file type's extension when it had none
    std::string ext;          // its extension, lower-cased, to tell the kind of file
    std::string chosen_name;  // as returned
    int read_only = 0;
};

// The name the user chose and its kind. A typed extension wins over the selected file
// type; filter_exts holds one extension per entry of the file-type list. The name keeps
// its case: only the kind is compared ignoring case.
chosen_file get_chosen_file_name(const dialog_result& result, std::span<const std::string_view> filter_exts);

// A name in the document's folder as its bare file name; any other name as it stands.
std::string make_relative_to_document(const std::string& name);

// True for the picture extensions, ignoring case.
bool is_picture_name(std::string_view name);

// ---------------------------------------------------------------- [SECTION] Hooks

// Makes the document store's file hooks (linked files, the document folder, the program
// folder's files) use these services. Called once at start-up.
void register_path_services();

}  // namespace mdr
