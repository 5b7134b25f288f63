// Level services: empty levels, the lock guard, level start positions, document Links.
#include "levels/level_services.h"

#include "document/entities.h"
#include "document/open_document.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/save_document.h"
#include "levels/level_masks.h"
#include "shell/hooks.h"

namespace mdr {

namespace {

constexpr std::uint32_t temporary_link_form = 0x10;  // shape_style / 256 of a Sequencer Link

template <class Table>
bool any_on_level(const Table& t, int level) {
    for (const auto& r : t)
        if (r.level == level) return true;
    return false;
}

}  // namespace

bool is_level_empty(int level) {
    return !any_on_level(j_, level) && !any_on_level(s_, level) && !any_on_level(xy_, level);
}

bool check_level_lock(int level, bool warn) {
    if (!level_is_locked(level) && !hooks::is_file_locked()) return false;
    // The message names the file when the file is locked, else the level.
    show_locked_message(warn ? 1 : 0);
    return true;
}

level_position get_level_start_position(int level) {
    if (get_para(para::lower_level_step) == 0) return {};
    return hooks::prev_level_position(level).value_or(level_position{});
}

bool is_document_link(const link_row& link) { return link.shape_style / 256 != temporary_link_form; }

std::vector<document_link> get_document_link() {
    std::vector<document_link> out;
    for (const link_row& b : b_)
        if (is_document_link(b)) out.push_back({b.ref1, b.ref2, b.label});
    return out;
}

void register_level_services() {
    hooks::level_is_locked = [](int level) { return level_is_locked(level); };
    hooks::check_level_lock = [](int level, bool warn) { return check_level_lock(level, warn); };
    hooks::load_level_masks = [] { load_level_masks(); };
    hooks::save_level_masks = [] { save_level_masks(); };
}

}  // namespace mdr

namespace mdr::hooks {

namespace {
std::optional<level_position> never_left(int) { return std::nullopt; }
}  // namespace

std::function<std::optional<level_position>(int)> prev_level_position = never_left;

void reset_level_service_hooks() { prev_level_position = never_left; }

}  // namespace mdr::hooks
