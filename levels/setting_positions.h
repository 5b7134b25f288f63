// Positions in the settings lists ("Pref", "Menu", ...) whose lowest reader is this
// folder, named here once; the keyword's namespace says which list.
#pragma once

namespace mdr {

namespace pref {  // "Pref"
constexpr int show_seqno = 4;        // Show SeqNo in Workspace
constexpr int sequencer_click = 10;  // what a click on the Sequencer does to its Object
}  // namespace pref

namespace text_pref {  // "Text"
constexpr int indent_spacing = 6;    // Indent spacing
}  // namespace text_pref

}  // namespace mdr
