// What the test support of each floor adds to a test program: how the floor's folders and
// hooks return to a fresh start, and what the program sets up once at start. Each floor's
// support file adds its row before main, so a test program holds the rows of exactly the
// floors it links, and a base test links nothing of the floors above.
#pragma once

namespace mdr::testing_support {

struct floor_support_row {
    int floor;                  // 0 platform, 1 the base, ... 5 the frame
    bool whole_program;         // reset_state resets every folder: the lower rows' are skipped
    void (*reset_state)();      // the floor's folders back to a fresh start; may be null
    void (*reset_hooks)();      // the floor's hooks and module state back to their defaults
    void (*at_start)();         // once, after the GUI layer started (qtest programs); may be null
};

// Adds a row; the result lets a support file add its row in a static initialiser.
bool add_floor_support(const floor_support_row& row);

// Each walks the rows from the lowest floor up.
void reset_floor_state();
void start_floors();

}  // namespace mdr::testing_support
