// The printing of texts, printing nothing until it is built.
#include "textwin/text_printing.h"

namespace mdr {

void print_text(const std::string&) {}

}  // namespace mdr
