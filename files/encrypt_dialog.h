// The Encrypt/Decrypt dialog: one file into another under a password, enciphering or
// deciphering by what the source holds, and the menu command on the current document.
#pragma once

#include <string>

#include "platform/gui/window_id.h"

namespace mdr {

constexpr int encrypt_dialog_id = 10291;

// The dialog's control ids.
namespace encrypt_ctl {
constexpr int source_label = 10293;
constexpr int source_field = 10294;
constexpr int browse_button = 10292;
constexpr int destination_label = 10295;
constexpr int destination_field = 10296;
constexpr int password_label = 10297;
constexpr int password_field = 10298;
constexpr int help_button = 10299;
}  // namespace encrypt_ctl

// Runs the dialog over owner with the two names preset and an empty password. True when a
// conversion was done; false on Cancel or when the conversion failed (its message shown).
// An input the checks refuse is reported while the dialog stays open with what was typed.
bool open_encrypt_dialog(window_id owner, const std::string& source, const std::string& destination);

// The first input check that fails shows its message and answers false.
bool check_encrypt_inputs(const std::string& source, const std::string& destination, const std::string& password);

// The menu command: the current document (its changes saved first, if the user agrees) into
// its name with ".encrypted.mdr" for ".mdr". Nothing for a document not named "*.mdr".
void encrypt_current_document(window_id owner);

// Save As an enciphered document: the current document's file (its changes saved first, if
// the user agrees) enciphered into destination; the current document stays what it was. A
// never saved document has no file to encipher: the dialog says so. True when converted.
bool save_enciphered_copy(window_id owner, const std::string& destination);

}  // namespace mdr
