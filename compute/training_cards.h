// The training cards: requests the help file sends to open a sample document or run a menu
// command. Not built yet; the routine does nothing until it is.
#pragma once

namespace mdr {

// Runs the training-card request card (100..199 a sample document, 200..299 a menu command).
void do_training_card(long card);

}  // namespace mdr
