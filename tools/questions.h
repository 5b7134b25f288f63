// Questions: prepared questions about an idea, listed by category, article and search word.
#pragma once

#include <string>

#include "platform/gui/window_id.h"

namespace mdr {

// Opens the modeless Questions dialog over parent; nothing when it is already open.
void open_questions(window_id parent);

// One random question of the question file with the document's idea and categories, for
// the advisor's ticker; empty when no row matches.
std::string random_question();

}  // namespace mdr
