// Deleting the marked entities, and the small view procedures other subsystems call.
#include "editing/clipboard/delete_marked.h"

#include <algorithm>
#include <cctype>

#include "document/entities.h"
#include "document/para_codes.h"
#include "document/params.h"
#include "document/records.h"
#include "document/view_commands.h"
#include "editing/clipboard/cut_delete.h"
#include "editing/undo/undo.h"
#include "levels/sequencing.h"
#include "shell/state/state_tables.h"
#include "viewport/hooks.h"
#include "viewport/sequencer_flags.h"
#include "viewport/view_state.h"

namespace mdr {

bool delete_marked_entities(const std::string& name) { return delete_marked_records(undo_kind::delete_marked, name); }

void unmark_other_level_entities() {
    if (get_para(para::lower_level_step) == 0 && get_para(para::lower_level_x) == 0 && get_para(para::lower_level_y) == 0)
        return;
    const std::int32_t level = get_view_state().level;
    marked_obj_.erase_if([level](const marked_ref_row& m) {
        const object_row* o = j_.find(by_key, m.ref);
        return !o || o->level != level;
    });
    marked_shape_.erase_if([level](const marked_ref_row& m) {
        const shape_row* s = s_.find(by_key, m.ref);
        return !s || s->level != level;
    });
}

std::optional<std::string> object_id_from_path(const std::string& path) {
    // "/" is the only separator: a backslash is an ordinary character of a Linux name.
    std::string name = path.substr(std::min(path.size(), path.rfind('/') + 1));
    if (const auto dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
    if (name.empty()) return std::nullopt;
    // ASCII letters only, so a multi-byte character is never cut into.
    for (std::size_t i = 1; i < name.size(); ++i)
        if (name[i] >= 'A' && name[i] <= 'Z') name[i] = static_cast<char>(name[i] - 'A' + 'a');
    return name;
}

}  // namespace mdr
