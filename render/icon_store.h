// The icon store: the standard icons shipped in data/icons, the user's own icons
// (icon<N>.bmp in the per-user data folder, then the program folder) and the current icon.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/pictkit/picture.h"
#include "platform/tables/ordered_table.h"
#include "render/current_icon.h"

namespace mdr {

using shared_picture = std::shared_ptr<const pictkit::picture>;

// ---------------------------------------------------------------- [SECTION] Tables

// Category bits of an icon, in the order of the Icon Browser's check boxes.
namespace icon_category {
constexpr int information = 1;
constexpr int chart = 2;
constexpr int arrows = 4;
constexpr int computer = 8;
constexpr int people = 16;
constexpr int smart_icons = 32;
constexpr int user_defined = 64;
constexpr int count = 7;
}  // namespace icon_category

constexpr std::size_t standard_icon_count = 136;
constexpr std::int32_t first_user_icon = 1001;
constexpr std::int32_t last_listed_user_icon = 1128;
// The bitmap of icon 201, drawn for any icon that cannot be found, and the bitmap of icon
// 273, listed for a user number without a file.
constexpr std::int32_t fallback_icon_resource = 11434;
constexpr std::int32_t placeholder_icon_resource = 11467;

// icon_(N, Resource, Categories): the standard icons in listing order, then, while the Icon
// Browser is open, the user rows (N, placeholder_icon_resource, user_defined).
struct icon_row {
    std::int32_t n = 0;
    std::int32_t resource = 0;
    std::uint16_t categories = 0;
};
extern ordered_table<icon_row> icon_;

// user_bmp_(N, FileName): the user icon files found by scan_user_icons, FileName the full
// path (the per-user file when both folders hold one).
struct user_bmp_row {
    std::int32_t n = 0;
    std::string file_name;
};
extern ordered_table<user_bmp_row> user_bmp_;

// ---------------------------------------------------------------- [SECTION] Pictures

// The picture of icon n; never fails (the picture of icon 201 when nothing else is found).
// Standard icons are decoded once per run; user icons again when their file changes. A
// file beside the document goes through the picture cache, which reports a failure once
// per file and document after the paint.
shared_picture load_icon_picture(std::int32_t n);

// The standard bitmap with that resource id; the fallback's for an unknown id.
shared_picture icon_resource_picture(std::int32_t resource);

// The BMP file at path, decoded again only when its size or time changes; nullptr when it
// is missing or cannot be read.
shared_picture user_icon_file_picture(const std::string& path);

// The standard row of n (below 1000), or none.
std::optional<icon_row> standard_icon(std::int32_t n);

// ---------------------------------------------------------------- [SECTION] User icons

// "icon<N>.bmp".
std::string user_icon_name(std::int32_t n);

// Where icon<N>.bmp is read from: the per-user data folder's file when it exists, else the
// program folder's.
std::string user_icon_path(std::int32_t n);

// Rebuilds user_bmp_ from both folders (numbers 1001..1128, the name's letter case ignored)
// and adds the user rows of icon_.
void scan_user_icons();

// Removes user_bmp_ and the user rows of icon_ (the browser closing).
void forget_user_icons();

// Standard numbers (any below 1000) and user numbers with a user_bmp_ row.
bool is_available_icon(std::int32_t n);

// The first number from `from` upwards without a file icon<N>.bmp in either folder.
std::int32_t next_free_user_icon(std::int32_t from);

// Source 1: the clipboard's bitmap (checked against the picture kit's limits); none after
// "First Copy a small bitmap to the clipboard" when it has none. Source 0: the current
// icon's picture.
shared_picture get_new_icon_bitmap(int source);

// Writes icon<N>.bmp into the per-user data folder and adds its user_bmp_ row, then says
// "%s created successfully". False, with nothing written, when there is no picture or the
// file cannot be saved (reported).
bool create_user_icon(int source, std::int32_t n);

// The current icon with the path of its file when it is a user icon (above 1000); none
// after "Not a User Defined Icon" otherwise.
std::optional<std::pair<std::int32_t, std::string>> current_user_icon_file();

// The browser's Delete: asks "Delete icon%.bmp?" and on Yes removes the user_bmp_ rows of
// the current icon and its per-user file. True when the file was deleted.
bool delete_current_user_icon();

// Forgets the decoded user icons (tests, a changed folder).
void clear_icon_pictures();

}  // namespace mdr
