// The system clipboard beyond plain text: the program's private block under a type of its
// own, text as the program's bytes, and pictures offered by other programs (any image as a
// packed device-independent bitmap, enhanced and plain metafiles as their bytes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace mdr::gui {

// The type the private block travels under, between instances of the program too.
inline constexpr const char* private_clipboard_type = "application/x-mindara-records";

// Largest clipboard item taken, and largest image (in pixels) turned into a bitmap; larger
// ones count as absent.
inline constexpr std::size_t max_clipboard_bytes = std::size_t{256} << 20;
inline constexpr std::size_t max_clipboard_pixels = std::size_t{1} << 25;

// False when there is no clipboard to use (no GUI running).
bool clipboard_usable();

// Puts the block on the clipboard as its only item. False when the clipboard cannot be used.
bool put_private_clipboard_block(std::span<const std::uint8_t> block);

// Puts bytes on the clipboard under a type as its only item, as another program would offer
// them. False when the clipboard cannot be used.
bool put_clipboard_data(const std::string& type, std::span<const std::uint8_t> bytes);

// What the clipboard offers, without reading it.
bool clipboard_has_private_block();
bool clipboard_has_text();
bool clipboard_has_image();
bool clipboard_has_emf();
bool clipboard_has_wmf();

// Which kinds the clipboard offers, from one listing of its formats: no data is read, so
// asking costs the same whatever the clipboard holds.
struct clipboard_offer {
    bool text = false;
    bool image = false;
    bool metafile = false;  // a plain or an enhanced metafile
    bool private_block = false;
};
clipboard_offer offered_clipboard_kinds();

// The private block's bytes; none when absent or too large.
std::optional<std::vector<std::uint8_t>> clipboard_private_block();

// The clipboard's text as bytes (UTF-8 from other programs), kept up to the first NUL; none
// when there is no text or it is empty.
std::optional<std::string> clipboard_text_bytes();

// The offered image as a packed DIB: an offered BMP without its file header, else any
// image the toolkit decodes, packed by our own writer as 32-bit rows. None when no image
// is offered, it cannot be decoded, or it is too large.
std::optional<std::vector<std::uint8_t>> clipboard_dib();

// The offered enhanced (plain) metafile's bytes; none when absent or too large.
std::optional<std::vector<std::uint8_t>> clipboard_emf();
std::optional<std::vector<std::uint8_t>> clipboard_wmf();

// A packed DIB (40-byte header, bottom-up 32-bit rows, no colour table) of width x height
// pixels given top row first as 0xAARRGGBB values. Empty for a size of 0 or above the cap.
std::vector<std::uint8_t> pack_dib32(std::int32_t width, std::int32_t height, std::span<const std::uint32_t> pixels);

}  // namespace mdr::gui
