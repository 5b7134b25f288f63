// What the list view, the tab control and drag and drop share: small utilities over integer
// lists (item ids, style flags, bitmap ids), the largest size of a set of bitmaps, and the
// convention by which a control lives in a host control of a dialog.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/draw.h"
#include "platform/gui/windows.h"

namespace mdr {

using ctl_list = std::vector<std::int32_t>;

// ---------------------------------------------------------------- [SECTION] List utilities
// None of these changes its input. The accumulating ones push each kept element in front of
// acc as the list is walked from its head, so kept elements come out reversed, before acc.

// From, then each integer towards To, ending with To (From alone when equal).
ctl_list ctl_step_between(std::int32_t from, std::int32_t to);
// The same one at a time; the visitor answers false to stop early.
void ctl_step_between(std::int32_t from, std::int32_t to, const std::function<bool(std::int32_t)>& visit);

// Every element other than elem (all its occurrences dropped), pushed in front of acc.
ctl_list ctl_list_remove(const ctl_list& list, std::int32_t elem, const ctl_list& acc);

std::int32_t ctl_max(std::int32_t a, std::int32_t b);

bool ctl_list_member(std::int32_t elem, const ctl_list& list);

// The 1-based position of elem's first occurrence; none when absent.
std::optional<int> ctl_list_position(std::int32_t elem, const ctl_list& list);

// The first occurrence of each value not already in acc, pushed in front of acc.
ctl_list ctl_list_distinct(const ctl_list& list, const ctl_list& acc);

int ctl_list_count(const ctl_list& list);

// acc plus the elements' sum, wrapping as 32-bit arithmetic does (the callers add distinct
// style bits, which never carry).
std::int32_t ctl_list_sum(const ctl_list& list, std::int32_t acc);

// The elements whose bits all lie in mask (0 always passes), pushed in front of acc.
ctl_list ctl_list_filter_mask(std::int32_t mask, const ctl_list& list, const ctl_list& acc);

// The n-th element, 1-based; none for n below 1 or past the end.
std::optional<std::int32_t> ctl_list_nth(const ctl_list& list, int n);

ctl_list ctl_list_reverse(const ctl_list& list);

// ---------------------------------------------------------------- [SECTION] Bitmaps

// A bitmap resource by id (only the low 16 bits of the id count); none when the program
// has no bitmap of that id.
using ctl_bitmap_source = std::function<std::optional<gui::draw_context>(std::int32_t bitmap_id)>;

// The error of a bitmap resource the program lacks.
constexpr int missing_bitmap_error = 6054;

struct ctl_size {
    int width = 0;
    int height = 0;
    friend bool operator==(const ctl_size&, const ctl_size&) = default;
};

// The largest width and the largest height among (width0, height0) and the bitmaps of ids.
// Raises numbered_error missing_bitmap_error when one of them does not exist.
ctl_size ctl_bitmaps_max_size(const ctl_list& bitmap_ids, int width0, int height0, const ctl_bitmap_source& bitmaps);

// ---------------------------------------------------------------- [SECTION] Host controls
// A dialog control of kind host names a class; the class handler gets the host window's
// events. The control's create operation builds the control in the host on e_create (and
// again whenever the owner sends e_create itself, to rebuild it with new contents); every
// other event goes to the control's event handler, after the owner's own handler for the
// events it wants first (own may be empty; a result it gives stops there, except on
// e_destroy, which always reaches the control so that its tables go with the host).
using ctl_create_fn = std::function<void(window_id host)>;
gui::handler ctl_host_class_handler(ctl_create_fn create, gui::handler control_events, gui::handler own = {});

// Registers a host class for as long as it lives: made before the dialog that holds the
// host is created, gone after the dialog has ended.
class ctl_host_class {
public:
    ctl_host_class(std::string name, gui::handler class_handler);
    ~ctl_host_class();
    ctl_host_class(const ctl_host_class&) = delete;
    ctl_host_class& operator=(const ctl_host_class&) = delete;

private:
    std::string name_;
};

}  // namespace mdr
