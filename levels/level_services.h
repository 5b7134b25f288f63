// Level services the rest of the program asks: whether a level holds anything, the guard
// in front of every edit on a level, where the view opens a level, and the Links that
// belong to the document. None of them changes anything.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/records.h"
#include "viewport/level_navigation.h"

namespace mdr {

// True when no Object, Shape or plotted point lies on the level. Links, level names,
// backgrounds and the level flags are not looked at. O(Objects + Shapes + points).
bool is_level_empty(int level);

// True when the level or the whole document is locked; callers go on with their edit only
// on false. With warn set, the user is told why (a locked file is named before a locked
// level), unless the preference "Warn locked File or Level" is off.
bool check_level_lock(int level, bool warn);

// The position recorded when the level was last left, while parameter 67 is not 0;
// otherwise, or for a level never left, (0, 0).
level_position get_level_start_position(int level);

// A Link of the document: the Objects it joins and its label.
struct document_link {
    std::uint16_t ref1 = 0;
    std::uint16_t ref2 = 0;
    std::string label;
    friend bool operator==(const document_link&, const document_link&) = default;
};

// Every Link of the document except the temporary ones, in table order. O(Links).
std::vector<document_link> get_document_link();

// Puts the routines above (and the level flags) into the base's hooks. Called once at
// start-up, before a document opens.
void register_level_services();

}  // namespace mdr

