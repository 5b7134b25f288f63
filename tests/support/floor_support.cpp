// The rows of the floors a test program links, and the walks over them.
#include "support/floor_support.h"

#include <algorithm>
#include <vector>

#include "support/program_reset.h"
#include "support/reset_hooks.h"

namespace mdr::testing_support {

namespace {

// Built on first use: the rows are added by other files' static initialisers.
std::vector<floor_support_row>& rows() {
    static std::vector<floor_support_row> r;
    return r;
}

}  // namespace

bool add_floor_support(const floor_support_row& row) {
    std::vector<floor_support_row>& r = rows();
    r.insert(std::upper_bound(r.begin(), r.end(), row,
                              [](const floor_support_row& a, const floor_support_row& b) { return a.floor < b.floor; }),
             row);
    return true;
}

void reset_floor_state() {
    const std::vector<floor_support_row>& r = rows();
    const auto whole = std::find_if(r.begin(), r.end(), [](const floor_support_row& row) { return row.whole_program; });
    if (whole != r.end()) {
        whole->reset_state();
        return;
    }
    for (const floor_support_row& row : r)
        if (row.reset_state) row.reset_state();
}

void start_floors() {
    for (const floor_support_row& row : rows())
        if (row.at_start) row.at_start();
}

void reset_all_hooks() {
    for (const floor_support_row& row : rows())
        if (row.reset_hooks) row.reset_hooks();
}

void reset_program_state() {
    reset_floor_state();
    reset_all_hooks();
}

}  // namespace mdr::testing_support
