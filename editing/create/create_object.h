// New Objects at a point: the one routine that every command making an Object goes through,
// the choice of its look from a file name and the Toolbox, its picture record, its repaint,
// and the Object a dragged link end lands on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "document/action_codes.h"
#include "platform/gui/window_id.h"

namespace mdr {

// Shape and action codes a new Object may take from its file name or the Toolbox.
namespace new_object_code {
constexpr std::int32_t picture_shape = 169;     // Picture(file*)
constexpr std::int32_t folder_icon = 225;
constexpr std::int32_t home_file_icon = 314;
constexpr std::int32_t mindara_file_icon = 313;
}  // namespace new_object_code

// The picture of last resort for the Picture tool, whether or not the file exists.
inline constexpr const char* fallback_picture = "hint.bmp";

// Writes one Object on the current level at the first free place from (x, y) (then snapped
// to the Object grid) and leaves the edit bracket open for the caller, or for the text box
// that mode (1) opens, to close with its step name. None, with nothing changed, when the
// current level or the document is locked or every reference is in use.
std::optional<std::uint16_t> create_object_at(const std::string& id, std::int32_t x, std::int32_t y,
                                              const std::string& file_name, int text_box_mode);

struct new_object_look {
    std::int32_t shape = 0;
    std::int32_t action = 0;
    std::string contents;
    bool redraw_view = false;  // a picture named by the caller: its size is known only once drawn
    friend bool operator==(const new_object_look&, const new_object_look&) = default;
};

// The first rule that applies: a caller's existing picture, a caller's folder, the Picture
// tool (default_picture when that file exists, else "hint.bmp"), the HomeFile and Mindara
// file icons, else the tool's shape with the default action and the file name as contents.
new_object_look choose_new_object_shape(std::int32_t tool_shape, std::int32_t default_action, const std::string& file_name,
                                        const std::string& default_picture);

// The picture-file row of a new Picture Object; nothing for any other shape.
void add_picture_record(std::int32_t shape, const std::string& contents, std::uint16_t ref);

// Repaints where the new Object is drawn, or the whole view when it was not drawn yet.
void invalidate_new_object(window_id view, std::uint16_t ref);

// The drawn Object whose centre is nearest (x, y) below a distance of 200 (|dx| + |dy|, the
// first drawn of equal ones); else, with ref0 0, a new Object there with its text box; else
// ref0. None when that new Object could not be made. Reads only the hit index's buckets
// around the point.
std::optional<std::uint16_t> object_at_drop_point(std::int32_t x, std::int32_t y, std::uint16_t ref0);

// Makes create_object_at the document's way of creating Objects.
void register_create_object();

}  // namespace mdr
