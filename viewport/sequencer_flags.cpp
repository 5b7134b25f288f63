// The two Sequencer boxes that change what the view shows (sequence numbers, the current
// level alone), one row each.
#include "viewport/sequencer_flags.h"

#include <algorithm>

namespace mdr {

namespace {
show_seqno_row show_seqno_;
int curr_lev_only_ = 0;
}  // namespace

show_seqno_row get_show_seqno() { return show_seqno_; }

void set_show_seqno(int state) {
    if (state < 0 || state > 2) state = 0;
    show_seqno_ = {std::min(state, 1), state};
}

void restore_show_seqno(const show_seqno_row& row) { show_seqno_ = row; }

int get_curr_lev_only() { return curr_lev_only_; }

void set_curr_lev_only(int flag) { curr_lev_only_ = flag != 0 ? 1 : 0; }

}  // namespace mdr
