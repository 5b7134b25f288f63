// The texts linked from the marked Objects, found through the Links' index by their first
// Object, and the handed-over document, run as Object actions.
#include "editing/linked_texts.h"

#include <string>

#include "document/action_codes.h"
#include "document/entities.h"
#include "document/records.h"
#include "editing/marking/mouse_over.h"
#include "render/object_action_hooks.h"
#include "shell/state/state_tables.h"

namespace mdr {

void open_handed_over_document() {
    if (create_obj_later_.empty()) return;
    reset_mouse_over_state();
    const std::string name = create_obj_later_.take(create_obj_later_.first()).text;
    hooks::object_actions.run_object_action(action_code::open_mindara_file, 0, name);
}

void open_texts_linked_from_marked() {
    for (const marked_ref_row& m : marked_obj_)
        for (auto h = b_.find_first(by_from, m.ref); h != link_table::npos; h = b_.next_same(by_from, h)) {
            const object_row* to = j_.find(by_key, b_[h].ref2);
            if (!to || (to->action != action_code::open_hypertext && to->action != action_code::open_rich_text) || to->contents.empty()) continue;
            // Copied first: opening a text window may change the tables being walked.
            const object_row target = *to;
            hooks::object_actions.run_object_action(target.action, target.ref, target.contents);
        }
}

}  // namespace mdr
