// The right-button release: the context menu it opens (of the marked entities first, then
// of what lies under the mouse), or the refusal for a temporary Link.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "viewport/drag_state.h"

namespace mdr {

struct context_menu {
    enum class how { entity, plain, temporary_link };
    how shown = how::plain;
    int popup = 0;
    std::int32_t ref1 = 0;  // entity menus: the entity; plain menus: the two remembered values
    std::int32_t ref2 = 0;
    std::int32_t x = 0;     // where it opens, in document units
    std::int32_t y = 0;
    std::vector<std::string> grayed;
    bool repaint_marked = false;  // the marks are repainted before the menu covers them
    friend bool operator==(const context_menu&, const context_menu&) = default;
};

// The menu a plain right release opens; none when no menu rule takes it. Reads only.
std::optional<context_menu> choose_context_menu(const mouse_input& release);

// Shows the menu (or the temporary-Link refusal).
void open_context_menu(const context_menu& menu);

// Takes the marked region or the Shape being drawn (Shape 0) off the view with its marks;
// nothing when no Shape 0 is marked.
void remove_marked_temporary_shapes();

}  // namespace mdr
