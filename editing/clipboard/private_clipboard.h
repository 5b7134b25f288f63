// Copy and Paste of document records through the program's private clipboard block, and
// the Paste command that also takes text and pictures from other programs.
#pragma once

#include <vector>

#include "document/undo_records.h"

namespace mdr {

// The marked entities as clipboard records: each Object with its first picture, picture
// file and cluster rows; the points inside the marked region; each marked Shape with its
// Bezier and point-list rows; each marked Link with its attachments. Region Shapes never go.
std::vector<document_record> gather_clipboard_records();

// Copy (edit code 2): the gathered records as the clipboard's private block. The document
// is not marked changed. False, after reporting 6450, when the clipboard cannot be used, and
// after reporting 6002 when the block would be larger than any instance reads back.
bool copy_to_clipboard();

// Adds the Objects, points, Shapes, Links and attachments among records to the current
// level under new references, each at the first free place from its own, marks what it
// added and records the step "Paste". All or nothing: false, changing nothing, after a
// message naming the room left, when the document has too few free references. A Link comes only when both its mapped ends are Objects and they have
// no Link yet; an attachment only with the Object, Shape or Link it belongs to. A Shape's
// rectangle and point list move together by the first (40k, -40k) that gives a rectangle
// no other Shape of the level has; a Bezier's control values are relative and stay.
bool paste_records(const std::vector<document_record>& records);

// Paste (edit code 3): on a locked level the warning and nothing else; else the marks go,
// then the first of: text (the next click makes an Object of it), a picture, a private
// block. With none of these nothing is pasted and no step is recorded.
bool paste_from_clipboard();

}  // namespace mdr
