// The document's part of the program's subsystem list (frame/subsystems.h).
#pragma once

namespace mdr {

// Empties the document's tables and the scratch tables of the record walks.
void reset_document();

}  // namespace mdr
