// Deleting the marked entities as one undo step, and the view's small procedures that
// other subsystems call by name: unmarking off the current level, smart re-sequencing, the last-command test and an Object ID made from a path.
#pragma once

#include <optional>
#include <string>


namespace mdr {

// The edit command's Delete (delete_marked_records) under the step name name.
bool delete_marked_entities(const std::string& name = "Delete");

// With parameters 67, 220 and 221 all 0, nothing; otherwise unmarks the Objects and Shapes
// that lie off the current level.
void unmark_other_level_entities();


// The name of a path without folders and extension, first character kept, the rest lower
// case ("/work/MyPLAN.Txt" gives "Myplan"). None when no name is left. Folders are split
// at "/" and at "\", since documents from other systems carry either.
std::optional<std::string> object_id_from_path(const std::string& path);

}  // namespace mdr
