// Decoded pictures shared by every painter: each picture file or embedded picture is decoded
// once and its scaled copies are kept by size, so a repaint decodes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/gui/draw.h"
#include "render/icon_store.h"

namespace mdr {

// The picture in file path (its format by its extension, .ico included), decoded again only
// when the file's size or modification time changes (looked at once per paint). nullptr
// when it cannot be read; the failure is noted for report_picture_failures unless
// note_failure is false.
shared_picture file_picture(const std::string& path, bool note_failure = true);

// True when the file at path shows as a picture file's Object shows it: a metafile (.wmf,
// .emf) whose header reads, or a picture that decodes. Nothing is noted.
bool picture_file_shows(const std::string& path);

// The picture of a packed device-independent bitmap (an embedded ".bmp", a clipboard
// bitmap), decoded once per distinct bytes. nullptr when the bytes are damaged; the failure
// is noted under name.
shared_picture dib_picture(std::span<const std::uint8_t> dib, const std::string& name);

// The same for bytes that are costly to produce (an embedded picture is stored compressed):
// key stands for their content, and bytes() is called only when no picture has that key.
// bytes() may raise a numbered_error or give none; both count as a failure noted under name.
shared_picture dib_picture_by_key(std::uint64_t key, const std::function<std::optional<std::vector<std::uint8_t>>()>& bytes,
                                  const std::string& name);

// The bytes that bytes() gives (an embedded metafile, expanded), kept under key like
// dib_picture_by_key keeps pictures.
std::shared_ptr<const std::vector<std::uint8_t>> bytes_by_key(
    std::uint64_t key, const std::function<std::optional<std::vector<std::uint8_t>>()>& bytes,
    const std::string& name);

// The whole bytes of the file at path (a metafile), read again only when its size or
// modification time changes; nullptr, with the failure noted unless note_failure is false,
// when it cannot be read or is over the picture file limit.
std::shared_ptr<const std::vector<std::uint8_t>> file_bytes(const std::string& path, bool note_failure = true);

// Notes a failure to show the picture named name (error number, as the reporter takes it),
// for a picture the cache did not load itself (a metafile that does not play).
void note_picture_failure(const std::string& name, int error_number);

// Draws the whole picture stretched over the logical rectangle with op. A picture that this
// cache handed out (or one drawn through the shared_picture form) is converted once and its
// copy scaled to the device size is kept, so drawing it again at that size costs a copy.
void draw_picture(gui::draw_context& dc, const pictkit::picture& pic, int left, int top, int right, int bottom,
                  gui::blit_op op = gui::blit_op::source_copy);
void draw_picture(gui::draw_context& dc, const shared_picture& pic, int left, int top, int right, int bottom,
                  gui::blit_op op = gui::blit_op::source_copy);

// Told the view's scale at each paint: the copies scaled for zooms before the last two go, so
// that what is kept follows the pictures shown and not the zooms passed through. O(copies).
void note_picture_scale(int scale);

// Ends a paint: the next paint looks at each file's size and time again.
void end_picture_paint();

// Shows the failures noted since the last call, with the reports the paint held back, in one
// box: each once per document. The painter posts it after a paint. It also ends the paint:
// within one, each file is looked at once, so a file changed meanwhile is decoded again from
// the next paint on.
void report_picture_failures();

// How many paints have ended; what is kept for one paint is kept for this number.
std::uint64_t picture_paint_generation();

// Forgets every picture, every failure noted or reported and the reports held back (a new
// document, tests).
void clear_picture_cache();

// How many pictures have been decoded since the start (for tests and benchmarks).
std::size_t picture_decode_count();

// The memory the kept pictures and scaled copies take, each kind held under its own cap.
constexpr std::size_t picture_cache_cap = std::size_t{256} << 20;
std::size_t scaled_picture_bytes();

}  // namespace mdr
