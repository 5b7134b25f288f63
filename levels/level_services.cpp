// Level services: empty levels, the lock guard, level start positions, document Links.
#include "levels/level_services.h"

#include "document/entities.h"
#include "document/level_masks.h"
#include "document/open_document.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/save_document.h"
#include "shell/hooks.h"
#include "viewport/level_navigation.h"

namespace mdr {

namespace {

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
    if (!level_is_locked(level) && !hooks::shell.is_file_locked()) return false;
    // The message names the file when the file is locked, else the level.
    show_locked_message(warn ? 1 : 0);
    return true;
}

level_position get_level_start_position(int level) {
    if (get_para(para::lower_level_step) == 0) return {};
    return prev_level_position(level).value_or(level_position{});
}

std::vector<document_link> get_document_link() {
    std::vector<document_link> out;
    for (const link_row& b : b_)
        if (!is_temporary_link(b)) out.push_back({b.ref1, b.ref2, b.label});
    return out;
}

void register_level_services() {
    hooks::shell.check_level_lock = [](int level, bool warn) { return check_level_lock(level, warn); };
}

}  // namespace mdr

