// The Sequencer's "Seq#" and "Curr Lev" boxes. They outlive the panel: the sequencing
// methods, the numbering, the view and the painter read them whether it is open or not.
// Neither is saved; both start off.
#pragma once

namespace mdr {

// The "Seq#" box: state 0 off, 1 on, 2 indeterminate (numbers shown, Temporary Links not
// kept); on is min(state, 1).
struct show_seqno_row {
    int on = 0;
    int state = 0;
    friend bool operator==(const show_seqno_row&, const show_seqno_row&) = default;
};

show_seqno_row get_show_seqno();
// Replaces the row with (min(state, 1), state); a state outside 0..2 is taken as 0.
void set_show_seqno(int state);
// Puts a row back as it was (the Smart Sequence Settings' Test saves and restores it).
void restore_show_seqno(const show_seqno_row& row);

// The "Curr Lev" box: 1 sequences and numbers the current level only.
int get_curr_lev_only();
void set_curr_lev_only(int flag);

}  // namespace mdr
