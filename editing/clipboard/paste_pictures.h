// Pasting a picture from the clipboard as a new picture Object at the view's centre: a
// bitmap as a packed DIB, an enhanced metafile, or a plain metafile made placeable.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/tables/text_rows.h"

namespace mdr {

// Errors of a picture paste, reported through error.txt.
namespace paste_error {
constexpr int no_memory = 6002;
constexpr int no_clipboard = 6450;
constexpr int no_private_data = 6454;
constexpr int no_bitmap = 6455;
constexpr int no_metafile = 6456;
}  // namespace paste_error

// What becomes the Object's embedded picture: the name tells its format; a and b are the
// metafile's width and height (0 for a bitmap).
struct clipboard_picture {
    std::string_view name;
    binary data;
    std::int32_t a = 0;
    std::int32_t b = 0;
};

// The length of the packed DIB at the start of bytes, from its header: header, masks,
// colour table and rows. None when the header is not whole, names a form we do not know,
// or the bitmap is longer than bytes.
std::optional<std::size_t> packed_dib_size(std::span<const std::uint8_t> bytes);

// The three ways, from the clipboard's bytes; none when the bytes are no whole picture of
// that format. A bitmap keeps only the bytes its header covers; an enhanced metafile's
// size is its header's bounds; a plain metafile (placeable or not) is stored placeable.
std::optional<clipboard_picture> picture_from_dib(std::span<const std::uint8_t> bytes);
std::optional<clipboard_picture> picture_from_emf(std::span<const std::uint8_t> bytes);
std::optional<clipboard_picture> picture_from_wmf(std::span<const std::uint8_t> bytes);

// A placeable metafile: the 22-byte header for (0, 0, x_ext, y_ext) at units_per_inch, with
// its checksum, then bits.
binary build_placeable_metafile(std::span<const std::uint8_t> bits, std::int16_t x_ext, std::int16_t y_ext,
                                std::uint16_t units_per_inch);

// Adds the picture Object (shape 173) at the view's centre on the current level with the
// picture embedded, marks it alone and records the step "Paste".
void paste_picture_object(const clipboard_picture& picture);

// Pastes the first picture the clipboard offers (bitmap, enhanced metafile, metafile).
// False when it offers none; true once one is offered, also when it proves unreadable,
// which is reported and leaves the document as it was.
bool paste_clipboard_picture();

}  // namespace mdr
