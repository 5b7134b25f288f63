// The document written as XML, as a text report or as an RTF report by Save As: each export
// built as one text, written whole through a temporary file, then shown in a text window.
#pragma once

#include <optional>
#include <string>

namespace mdr {

// The numeric parameters, Objects and Links as the XML file "mindara.dtd" describes: UTF-8,
// texts escaped, line ends CR LF, no line end after the root's closing tag. Linear in the
// bytes written.
std::string xml_export_text();

// The report of the computed sequence: title, outline, separator, the headings with their
// Objects' texts, footer; line ends CR LF. None when the sequence is empty. Reads obj_seq_
// as it stands (the exports compute it first).
std::optional<std::string> text_export_text();

// The same report as one RTF document: the Objects holding rich text keep their fonts,
// colours and formatting, plain texts are escaped. None when the sequence is empty.
std::optional<std::string> rtf_export_text();

// Each computes the sequence where the report needs one, writes the file (atomically), shows
// it in a text window and removes the temporary links. False when there is no sequence
// (nothing written, nothing said) or after reporting "Saving %s" for a write error.
bool export_xml(const std::string& file_name);
bool export_text(const std::string& file_name);
bool export_rtf(const std::string& file_name);

}  // namespace mdr
