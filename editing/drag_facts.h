// What the hit test and the hover mark need to know of the drag in progress: its mode and
// the entity it started on. The drag machine answers through current_drag_facts.
#pragma once

#include <functional>
#include <optional>

namespace mdr {

struct drag_facts {
    int mode = 0;  // 3 scrolls the view, 5 drags out a Link
    int ref = 0;   // the entity the drag started on, 0 for none
};

// None while no drag runs. The drag machine sets this when it starts; tests set it to stage a
// drag. Default: no drag.
extern std::function<std::optional<drag_facts>()> current_drag_facts;

}  // namespace mdr
