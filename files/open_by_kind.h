// Opening a file the user chose with the viewer for its kind: a document, an enciphered
// document (deciphered under its password first), a plain-text or a rich-text file.
#pragma once

#include <string>
#include <string_view>

namespace mdr {

// Opens name by ext (its extension with the dot, lower-cased; ".mdr" for an enciphered
// document too). A name ending in ".encrypted.mdr" asks its password in the Encrypt/Decrypt
// dialog, which writes the deciphered document beside it (readable by its owner only, and
// only once the password proved right) and opens that. Afterwards the Lock item is checked
// when read_only is 1 or the document now current is locked. ".txt" and ".rtf" go to the
// text windows. True when the file went to its viewer, the document workflow ended (also
// by Cancel at its save question) or the deciphering ended (also cancelled or refused);
// false for any other extension and when the document could not be opened.
bool open_file_by_extension(const std::string& name, std::string_view ext, int read_only);

// True when text holds a document; otherwise shows "Incorrect Password" (title
// "Decryption") and answers false.
bool check_deciphered_text(std::string_view text);

}  // namespace mdr
