// Object actions the text windows ask of the diagram: the texts linked from the marked
// Objects, and the document a text window handed over as it closed.
#pragma once

namespace mdr {

// Runs the action of every Object a marked Object links to that opens a hypertext or rich
// text with Contents.
void open_texts_linked_from_marked();

// Opens the document a text window handed over as it closed (the first row of
// create_obj_later_); nothing when none waits.
void open_handed_over_document();

}  // namespace mdr
