// Positions in the settings lists ("Pref", "Menu", ...) whose lowest reader is this
// folder, named here once; the keyword's namespace says which list.
#pragma once

namespace mdr {

namespace window_pref {  // "Window"
constexpr int sequencer_open = 8;  // the Sequencer is open
}  // namespace window_pref

}  // namespace mdr
