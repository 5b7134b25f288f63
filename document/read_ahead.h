// The start's document read beside the toolkit's start: a thread of its own reads the file
// into tables of its own, and the first open takes the rows over when it opens that file.
#pragma once

#include <string>

#include "platform/tables/text_rows.h"

namespace mdr {

// Starts reading file (a full name) on a thread of its own, into tables apart from the
// document's; nothing else is touched until the rows are taken. A read ahead already
// running is dropped first.
void start_read_ahead(const std::string& file);

// Ends the read ahead. True when it read file whole: its rows are then in the document
// tables, which must be empty. False when there was none, it read another file, or its read
// failed: the caller reads the file itself (and reports what fails, as without it). While
// the read runs on, progress is told how far it got; its false cancels the read, and
// read_cancelled is raised.
bool take_read_ahead(const std::string& file, const read_progress& progress);

// Ends a read ahead that no open took: stops it and frees its rows.
void drop_read_ahead();

}  // namespace mdr
