// Reading and writing a document for the file tools, reporting errors on stderr.
#pragma once

namespace mdr::bench {

// Empties the document and reads path into it; false after reporting a reader error as
// "error N after R rows".
bool read_or_report(const char* path);

// Writes the document to path: 0, or 2 after reporting the error.
int write_or_report(const char* path);

}  // namespace mdr::bench
