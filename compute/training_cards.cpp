// The training cards, doing nothing until they are built.
#include "compute/training_cards.h"

namespace mdr {

void do_training_card(long) {}

}  // namespace mdr
