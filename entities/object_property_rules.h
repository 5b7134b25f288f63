// The rules behind the Object Properties dialog that need no window: the Size list's
// mapping, the positions in the shape and action lists, the cluster list and its spacing
// transitions, the Style bits the check boxes own, and how an Object's contents follow a
// change of its action.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "document/action_codes.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Size list

// "Small 5" .. "E large 45", then "0" .. "500".
constexpr int size_list_count = 5 + 501;
std::string size_list_item(int position);
// Position p 0-4: p x 10 + 5; p >= 5: p - 5.
int size_of_position(int position);
// 5, 15, 25, 35, 45 at 0-4, any other size s at s + 5; none for a size the list lacks.
std::optional<int> position_of_size(int size);

// ---------------------------------------------------------------- [SECTION] Shape and action lists

// The position of shape in the Object dialogs' shape list; an icon number gives the
// position of "Icon(#)..." and becomes the current icon. None for a code without a row.
std::optional<int> get_shape_list_index(int shape);

// The action code at position in the Object dialogs' action list; none past its end.
std::optional<int> get_action_code_by_position(int position);

// ---------------------------------------------------------------- [SECTION] Clusters

// Which spacing and rotation button pairs of the Clusters dialog a cluster of the code uses.
struct cluster_shape_row {
    int position;
    int code;
    const char* name;
    bool horz_on;
    bool vert_on;
    bool rotate_on;
};
extern const cluster_shape_row cluster_shape_[16];

// The list position of a cluster code; none for a code outside the list.
std::optional<int> cluster_position(int code);

struct cluster_spacing {
    std::int32_t a = 0;  // the horizontal step
    std::int32_t b = 0;  // the vertical step
    friend bool operator==(const cluster_spacing&, const cluster_spacing&) = default;
};

// The spacings an Object's cluster gets when its code goes from old_code to new_code.
cluster_spacing new_cluster_spacing(int old_code, int new_code, cluster_spacing old);

// ---------------------------------------------------------------- [SECTION] Style

// What the dialog's check boxes and ID Vert Offset list say of the Style.
struct style_choices {
    bool read_only = false;
    bool word_wrap = false;
    bool hide_links = false;
    bool display_id = true;
    bool drop_text = false;
    bool center_id = true;
    bool alt_font = false;
    bool alt_shape = false;
    bool protrude = true;
    bool transparent = false;
    bool rotated = false;
    int id_offset = 0;  // ID Vert Offset position, 0..7
    friend bool operator==(const style_choices&, const style_choices&) = default;
};

style_choices style_to_choices(std::uint32_t style);
// The old Style with the dialog's bits set from the choices; every other bit kept.
std::uint32_t pack_style(std::uint32_t old_style, const style_choices& c);

// ---------------------------------------------------------------- [SECTION] Contents

// A text file the new contents name, to be written once the change is sure to go on.
struct text_file_write {
    std::string path;
    std::string text;
};

struct contents_change {
    std::string contents;
    std::optional<text_file_write> file;
};

// The Object's new contents when its action goes from old_action to new_action with the
// extension typed; none when the user declined the question or the text file named could
// not be read (both already told). Nothing is written here.
std::optional<contents_change> convert_object_contents(int old_action, int new_action, std::uint16_t ref,
                                                       const std::string& old_contents, const std::string& extension);

}  // namespace mdr
