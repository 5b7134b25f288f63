// Opening a document: the loading step alone (an empty document, the new-document
// template, or a file), and the opening that replaces the document in memory and brings
// the state tied to it in line. A file that cannot be read or is of a newer format never
// replaces the document already open.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace mdr {

// The name a new, never saved document carries (folder part excluded).
constexpr std::string_view untitled_document_name = "/untitled.mdr";

// Adds the rows of a new document's template at the end of the (emptied) tables: kind 0
// one Object on level 1, kinds 1 and 2 three Objects on levels 1 to 3 (1 with the shadow
// light source set, 2 with the lower-level scale step 25). background is the basic
// background colour, color the palette colour given to the Objects.
void add_template_rows(std::int32_t background, std::int32_t kind, std::int32_t color);

// Replaces the document tables with the document file names: "" gives an empty document;
// a name ending in "/untitled.mdr", while the setting "File" position 2 is below 3, the
// template of a new document; any other name is read from disk, with a progress window
// once that takes long. False after reporting "Loading %s" when the file cannot be read,
// or when the user cancelled the read (nothing reported): the tables then hold the
// document they held before the call, never a part of the file. O(rows of both documents).
bool load_document(const std::string& file);

// Replaces the open document by the one named, forgetting the old one's undo steps and
// view history; the workflow then restores the window state the document saved. True when
// the named document is now open. False when the name cannot be
// resolved, the file cannot be read (reported), or it is of a newer format (told to the
// user): the previous document then stays open, unchanged, with its undo steps.
bool open_document(const std::string& name);

}  // namespace mdr

