// Finding the file a document names: an Object's action file, a picture, a sound, a linked
// document. Local documents look beside themselves and then among the data files; documents
// from the web archive also look under their own address, and ask the web for what is not
// there. Names keep their case and split only at "/".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mdr {

// The existing file name names, by the first rule that applies: an empty name fails after
// "Filename is empty"; a "../" name is read against the document's folder (never the
// process's current directory); a name ending in "/untitled.mdr" is taken as it stands; a
// name in a local document is searched in mode 1, or 2 when the document's parameter 358
// asks; in a document of the web archive, mode 3 while the document is a fresh download,
// else mode 2. None when nothing exists (modes 1 and 2 say "Finding %s" once per name) or
// when the name went to the web. What the web brings is kept in the archive, where the next
// lookup finds it; it is never opened, even when it is a document: a picture that names a
// document shows no document.
std::optional<std::string> resolve_linked_file(const std::string& name);

// The same for a document the user opens (an action, a link followed): what the web brings
// for it opens as the current document when it arrives.
std::optional<std::string> resolve_linked_document(const std::string& name);

// The existing local file name names, searched as resolve_linked_file searches a local
// document's names, without a message and without asking the web; none when there is none.
// For texts that name a file only when such a file exists.
std::optional<std::string> find_existing_linked_file(const std::string& name);

// The full name of a document to open. An absolute name, and a new document's name, stand as
// they are (the read reports a missing file); any other name is found as resolve_linked_file
// finds it, against the open document's folder and never the process's current one.
std::optional<std::string> resolve_document_name(const std::string& name);

// The real name of path (links and ".." followed) when it exists and lies in the open
// document's folder or below it, that folder's links followed too; none otherwise, and
// without a document that has a folder. What a document names is handed out of the program
// without a question only from there.
std::optional<std::string> within_document_folder(const std::string& path);

// The search of one mode (1, 2 or 3) alone, for a linked file.
std::optional<std::string> search_linked_file(const std::string& name, int mode);

// The name under which the archive keeps a web address (without "http://"): every "/"
// turned into a blank, so that it is one file name inside the archive folder; a name over
// max_file_name_bytes becomes hashed_file_name of the address with its short extension.
// None for an address with a "\", a NUL, or a "." or ".." part, which could name a file
// outside it.
std::optional<std::string> archive_file_name(std::string_view address);

// The longest file name the file systems take.
constexpr std::size_t max_file_name_bytes = 255;

// 32 hexadecimal digits of a 128-bit hash of text, then ext: a plain file name that stands
// for a text too long, or too odd, to be one.
std::string hashed_file_name(std::string_view text, std::string_view ext);

// The folders of a document of the archive, read from its file name's blanks: for
// "host docs page.mdr", "host docs " (blanks) and "host/docs/" (slashes).
struct encoded_path {
    std::string blanks;
    std::string slashes;
};
encoded_path document_encoded_path(std::string_view file_name);

}  // namespace mdr
