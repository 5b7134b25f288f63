// Pictures of Objects as the document holds them: embedded pictures (attachment kind 1,
// stored compressed) and picture files named by kind-2 attachments. Nothing here decodes
// an image: the renderer turns the bytes or the file into a drawing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tables/text_rows.h"

namespace mdr {

// Names of embedded pictures: a packed device-independent bitmap (A = B = 0), a Windows
// metafile and an enhanced metafile (A, B = width and height).
inline constexpr std::string_view bitmap_picture_name = ".bmp";
inline constexpr std::string_view wmf_picture_name = ".wmf";
inline constexpr std::string_view emf_picture_name = ".emf";

// Where data files lie until the path services answer: the folder MDR_DATA_DIR names, else
// the source tree's data/.
std::string default_program_folder_file(const std::string& name);

struct embedded_picture {
    binary bytes;  // expanded
    std::int32_t a = 0;
    std::int32_t b = 0;
};

// The first kind-1 attachment of ref with that name (compared ignoring case), expanded;
// none when there is none. Raises a compressed_error number when its data is corrupt.
std::optional<embedded_picture> read_embedded_picture(std::uint16_t ref, std::string_view name);

// Makes bytes (compressed) the Object's embedded picture under name, replacing any it has.
void store_embedded_picture(std::uint16_t ref, std::string_view name, std::int32_t a, std::int32_t b,
                            std::span<const std::uint8_t> bytes);

// Where an Object's picture comes from, as far as the document store can tell without
// decoding it: the embedded bytes, or the path of the file to load.
struct object_picture {
    bool embedded = false;
    binary bytes;      // embedded: the picture's bytes
    std::string path;  // from a file: its full path, not yet opened
    // Embedded metafiles: 0, 0, A, B. From a file: zeros; the renderer reads the bounds
    // from the file's header.
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// The Object's bitmap: its embedded ".bmp", else file_name resolved by resolve_picture_path.
// None when that path names no regular file. Raises like read_embedded_picture.
std::optional<object_picture> load_object_bitmap(std::uint16_t ref, const std::string& file_name);

// The Object's metafile: its embedded ".wmf" (".emf") when ref is not 0, else file_name when
// its extension is .wmf (.emf), ignoring case, and resolve_linked_file finds it. None
// otherwise. Raises like read_embedded_picture.
std::optional<object_picture> load_object_wmf(std::uint16_t ref, const std::string& file_name);
std::optional<object_picture> load_object_emf(std::uint16_t ref, const std::string& file_name);

// For every Object of shape 169 in table order with a kind-2 attachment (its first): kind 1
// its Name, 2 the resolved path, 3 the part of Name after the last "/". Objects whose Name
// does not resolve are left out, so the three lists stay parallel. None for another kind.
std::optional<std::vector<std::string>> list_picture_files(int kind);

// The full path of a picture file name; "hint.bmp" of the program folder when it does not
// resolve.
std::string resolve_picture_path(const std::string& name);

}  // namespace mdr
