// Placeholder until the Questions dialog lands.
#include "tools/questions.h"

namespace mdr {

void open_questions(window_id) {}
std::string random_question() { return {}; }

}  // namespace mdr
