// The integer-list utilities, the bitmap sizes and the host-class convention of the common
// controls.
#include "controls/control_helpers.h"

#include <algorithm>

#include "platform/error.h"
#include "platform/gui/host_controls.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] List utilities

void ctl_step_between(std::int32_t from, std::int32_t to, const std::function<bool(std::int32_t)>& visit) {
    // Compared before stepping, so that a walk ending at the type's limit never overflows.
    for (std::int32_t i = from;; i += to > from ? 1 : -1) {
        if (!visit(i) || i == to) return;
    }
}

ctl_list ctl_step_between(std::int32_t from, std::int32_t to) {
    ctl_list out;
    ctl_step_between(from, to, [&out](std::int32_t i) {
        out.push_back(i);
        return true;
    });
    return out;
}

namespace {

// The kept elements reversed, then acc: what pushing each in front of acc leaves.
template <class Keep>
ctl_list push_kept(const ctl_list& list, const ctl_list& acc, Keep keep) {
    ctl_list out;
    out.reserve(list.size() + acc.size());
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (keep(*it)) out.push_back(*it);
    out.insert(out.end(), acc.begin(), acc.end());
    return out;
}

}  // namespace

ctl_list ctl_list_remove(const ctl_list& list, std::int32_t elem, const ctl_list& acc) {
    return push_kept(list, acc, [elem](std::int32_t e) { return e != elem; });
}

std::int32_t ctl_max(std::int32_t a, std::int32_t b) { return a > b ? a : b; }

bool ctl_list_member(std::int32_t elem, const ctl_list& list) {
    return std::find(list.begin(), list.end(), elem) != list.end();
}

std::optional<int> ctl_list_position(std::int32_t elem, const ctl_list& list) {
    auto it = std::find(list.begin(), list.end(), elem);
    if (it == list.end()) return std::nullopt;
    return static_cast<int>(it - list.begin()) + 1;
}

ctl_list ctl_list_distinct(const ctl_list& list, const ctl_list& acc) {
    // Walked from the head so that the first occurrence is the one kept; O(n^2) on the few
    // ids a control has.
    ctl_list out = acc;
    for (std::int32_t e : list)
        if (!ctl_list_member(e, out)) out.insert(out.begin(), e);
    return out;
}

int ctl_list_count(const ctl_list& list) { return static_cast<int>(list.size()); }

std::int32_t ctl_list_sum(const ctl_list& list, std::int32_t acc) {
    std::uint32_t sum = static_cast<std::uint32_t>(acc);
    for (std::int32_t e : list) sum += static_cast<std::uint32_t>(e);
    return static_cast<std::int32_t>(sum);
}

ctl_list ctl_list_filter_mask(std::int32_t mask, const ctl_list& list, const ctl_list& acc) {
    return push_kept(list, acc, [mask](std::int32_t e) { return (mask & e) == e; });
}

std::optional<std::int32_t> ctl_list_nth(const ctl_list& list, int n) {
    if (n < 1 || static_cast<std::size_t>(n) > list.size()) return std::nullopt;
    return list[static_cast<std::size_t>(n) - 1];
}

ctl_list ctl_list_reverse(const ctl_list& list) { return ctl_list(list.rbegin(), list.rend()); }

// ---------------------------------------------------------------- [SECTION] Bitmaps

ctl_size ctl_bitmaps_max_size(const ctl_list& bitmap_ids, int width0, int height0, const ctl_bitmap_source& bitmaps) {
    ctl_size size{width0, height0};
    for (std::int32_t id : bitmap_ids) {
        const std::int32_t resource = id & 0xFFFF;
        std::optional<gui::draw_context> bitmap = bitmaps ? bitmaps(resource) : std::nullopt;
        if (!bitmap) throw numbered_error(missing_bitmap_error, "No bitmap " + std::to_string(resource));
        size.width = ctl_max(size.width, bitmap->width());
        size.height = ctl_max(size.height, bitmap->height());
    }
    return size;
}

// ---------------------------------------------------------------- [SECTION] Host controls

gui::handler ctl_host_class_handler(ctl_create_fn create, gui::handler control_events, gui::handler own) {
    return [create = std::move(create), control_events = std::move(control_events),
            own = std::move(own)](window_id host, const gui::event& e) -> gui::result {
        // The control's tables must go with the host whatever the owner answers.
        if (own)
            if (gui::result r = own(host, e); r && e.kind != gui::event_kind::destroy) return r;
        if (e.kind == gui::event_kind::create) {
            if (create) create(host);
            return 0;
        }
        return control_events ? control_events(host, e) : std::nullopt;
    };
}

ctl_host_class::ctl_host_class(std::string name, gui::handler class_handler) : name_(std::move(name)) {
    gui::register_host_class(name_, std::move(class_handler));
}

ctl_host_class::~ctl_host_class() { gui::unregister_host_class(name_); }

}  // namespace mdr
