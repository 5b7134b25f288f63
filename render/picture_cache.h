// Decoded pictures shared by every painter: each picture file or embedded picture is decoded
// once and its scaled copies are kept by size, so a repaint decodes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/gui/draw.h"
#include "render/icon_store.h"

namespace mdr {

// The picture in file path (its format by its extension, .ico included), decoded again only
// when the file's size or modification time changes. nullptr when it cannot be read; the
// failure is noted for report_picture_failures.
shared_picture file_picture(const std::string& path);

// The picture of a packed device-independent bitmap (an embedded ".bmp", a clipboard
// bitmap), decoded once per distinct bytes. nullptr when the bytes are damaged; the failure
// is noted under name.
shared_picture dib_picture(std::span<const std::uint8_t> dib, const std::string& name);

// Draws the whole picture stretched over the logical rectangle with op.
void draw_picture(gui::draw_context& dc, const pictkit::picture& pic, int left, int top, int right, int bottom,
                  gui::blit_op op = gui::blit_op::source_copy);

// Shows the failures noted since the last call, each file once per document; the painter
// calls it after a paint.
void report_picture_failures();

// Forgets every picture and every reported failure (a new document, tests).
void clear_picture_cache();

// How many pictures have been decoded since the start (for tests and benchmarks).
std::size_t picture_decode_count();

}  // namespace mdr
