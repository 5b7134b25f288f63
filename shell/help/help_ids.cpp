// The what's-this table, one row a control: its id, the context number of its note.
#include "shell/help/help_ids.h"

namespace mdr {

namespace {

const idh_row rows[] = {
    // control id, context
    {1, 9},           // OK
    {2, 10},          // Cancel
    {10001, 300},     // Goto Level: the level entered
    {10149, 325},     // Preference: the list of choices
    {10151, 326},     // Preference: Defaults
    {10184, 376},     // Zoom: the scale
    {10186, 377},     // Zoom: fit on open
    {10288, 308},     // Clear: all Levels
    {10289, 308},     // Clear: current Level
    {10290, 308},     // Clear: move Levels up
    {10292, 312},     // Encrypt/Decrypt: Browse
    {10294, 309},     // Encrypt/Decrypt: source file
    {10296, 310},     // Encrypt/Decrypt: destination file
    {10298, 311},     // Encrypt/Decrypt: password
    {10359, 90},      // Edit Hyperlink: the field's visible text
    {10359, 276},     // (the first row counts)
    {10395, 3},       // Analyzer: Draft
    {10396, 2},       // Analyzer: ID
    {10398, 4},       // Analyzer: Copy
    {10400, 2},       // Analyzer: ID label
    {10402, 322},     // Analyzer: Search label
    {10403, 322},     // Analyzer: Search
    {10409, 320},     // Smart Sequence Settings: Starting Object
    {10419, 323},     // Smart Sequence Settings: distance criteria
    {10421, 321},     // Smart Sequence Settings: direction
    {10424, 324},     // Smart Sequence Settings: isolated Objects
    {10573, 313},     // Object Properties: ID
    {10574, 314},     // Object Properties: Object Action
    {10575, 316},     // Object Properties: Level
    {10577, 315},     // Object Properties: Action Extension
    {10579, 317},     // Object Properties: Object Shape
    {10597, 319},     // Object Properties: X
    {10598, 319},     // Object Properties: Y
    {10599, 318},     // Object Properties: Object Color
    {10618, 328},     // Toolbar Editor: buttons
    {10619, 329},     // Toolbar Editor: the button's picture
    {10620, 327},     // Toolbar Editor: styles
    {10624, 329},     // Toolbar Editor: the button's tip
    {10658, 59},      // File Information: the tabs
    {10658, 59},
    {10785, 7},       // Add New Checklist: Filename label
    {10786, 7},       // Add New Checklist: Filename
    {10787, 8},       // Add New Checklist: Description label
    {10788, 8},       // Add New Checklist: Description
    {10813, 301},     // Level: current Level
    {10815, 302},     // Level: display from the current Level
    {10816, 302},     // Level: display from a Level
    {10818, 302},     // Level: the Level displayed from
    {10821, 303},     // Level: lower Levels shown
    {10824, 304},     // Level: subwindows after Level
    {10825, 305},     // Level: move left
    {10826, 305},     // Level: move right
    {10827, 305},     // Level: move up
    {10828, 305},     // Level: move down
    {10831, 306},     // Level: scale up
    {10832, 306},     // Level: scale down
    {10836, 307},     // Level: tab width
};

}  // namespace

const std::span<const idh_row> idh_ = rows;

}  // namespace mdr
