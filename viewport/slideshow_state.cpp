// The slideshow's state.
#include "viewport/slideshow_state.h"

namespace mdr {

namespace {
bool running_ = false;
}  // namespace

bool is_slideshow_running() { return running_; }

void set_slideshow_running(bool running) { running_ = running; }

}  // namespace mdr
