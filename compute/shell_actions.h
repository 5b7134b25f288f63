// The actions that reach outside the diagram: opening a file or an address in the desktop's
// program for it, running a program the user confirms, help, sounds, DDE, sending a text to
// the server, documents from the web, checklists and a second program window. Each rule
// takes the action's code, the Object's Ref and the extension text as the dispatcher passes
// them, and answers true once it has done the action (or said why it could not).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mdr {

// The numbers of the Open File errors, explained by error.txt.
namespace open_file_error {
constexpr int base = 10000;
constexpr int not_found = base + 2;        // no such file
constexpr int refused = base + 5;          // a program, a launcher or an unknown kind of address
constexpr int no_association = base + 31;  // nothing on the desktop opens it
}  // namespace open_file_error

// Open File (and Open URL through it): an http, https or ftp address or a mailto: goes to
// the desktop's opener as it stands, unless it would attach a file; any other text is a file
// read against the document's folder. Programs, launchers and other addresses are refused. A
// file a document names outside its folder opens only after the user's Yes to a question
// naming it; what the program opens of its own (an exported page, a stored answer) does not ask.
bool open_file_action(std::int32_t code, std::uint16_t ref, const std::string& extension);

// Run Program: the extension is a program and its arguments (double quotes hold blanks).
// It runs only when the user activated this very Object, not as a step of another action,
// and said Yes to the question naming the program and its arguments.
bool run_program_action(std::int32_t code, std::uint16_t ref, const std::string& extension);

// Open HelpFile: a keyword of the program's help, or an .htm/.html page as Open File; the
// old help files (.hlp) are refused.
bool open_help_file_action(std::int32_t code, std::uint16_t ref, const std::string& extension);

// Play File: a system sound by name, or one audio file read against the document's folder.
bool play_file_action(std::int32_t code, std::uint16_t ref, const std::string& extension);

// DDE Open File, DDE Execute and DDE Request over the DDE channel.
bool dde_action(std::int32_t code, std::uint16_t ref, const std::string& extension);

// Send to Server: the text, percent-encoded, put into the address of "MindaraServer".
bool send_to_server_action(std::int32_t code, std::uint16_t ref, const std::string& extension);

// Open Checklist: the Checklist dialog on the checklist file the extension names.
bool open_checklist_action(std::int32_t code, std::uint16_t ref, const std::string& extension);

// Open 2nd MindaraFile: the document in a second program window.
bool open_second_window_action(std::int32_t code, std::uint16_t ref, const std::string& extension);

// The text Send to Server puts into the server's address: every byte but letters, digits
// and "-._~" percent-encoded, and each blank replaced by space (the "SendSpace" setting).
std::string encode_server_text(const std::string& text, const std::string& space);

// Run Program's program and arguments: words split at blanks, a double-quoted part kept
// whole (its quotes taken off). Nothing else in the text is interpreted.
std::vector<std::string> split_program_words(const std::string& text);

// Makes Run Program know which action the user started: wraps the dispatcher that the
// Object services call, so it must run after the dispatcher's own registration.
void register_shell_actions();

}  // namespace mdr
