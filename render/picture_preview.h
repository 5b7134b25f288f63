// The drawing behind the Picture Browser: square thumbnails of picture files fitted into the
// cells of the preview strip, the frame of the chosen cell, and the items of the Directory
// list with their small folder icons.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gui/draw.h"
#include "platform/gui/windows.h"

namespace mdr {

// The strip's ground, behind the thumbnails.
constexpr gui::colour preview_back_colour = gui::rgb(255, 255, 255);

// The rectangle r (a picture's size) scaled about its centre so that its longer side is
// cell_size, then centred in cell `cell` of a strip of cell_size squares. None when r has no
// positive side.
std::optional<gui::screen_rect> fit_preview_rect(const gui::screen_rect& r, int cell_size, int cell);

// One thumbnail: the picture of file drawn fitted into cell 0 of a cell_size square image on
// the strip's ground, by the kind its name ends with (.wmf, .emf, .ico, else the picture
// kit's formats). None when the file cannot be read; the kit's limits on size apply.
std::optional<gui::draw_context> make_picture_preview(int cell_size, const std::string& file);

// The thumbnails of one browsing: each file is decoded once, however often the strip is
// painted, and the square images are kept until the cache goes.
class preview_cache {
public:
    // The thumbnail of file at cell_size, made on first use; null when the file cannot be read.
    const gui::draw_context* thumbnail(int cell_size, const std::string& file);
    int decodes() const { return decodes_; }

private:
    std::map<std::pair<std::string, int>, std::optional<gui::draw_context>> made_;
    int decodes_ = 0;
};

// Draws file's thumbnail in cell `cell` of the strip; false, with nothing drawn, when the
// file cannot be read.
bool draw_picture_preview(preview_cache& cache, int cell_size, const std::string& file, int cell,
                          gui::draw_context& dc);

// The frame of cell `cell`: red and 2 pixels wide for the chosen cell, else grey and thin.
void draw_cell_frame(gui::draw_context& dc, int cell_size, int cell, int chosen_cell);

// The band along cell `cell`'s edge that its frame can touch, to repaint when the chosen
// cell changes; the thumbnail inside stays.
gui::screen_rect cell_frame_band(int cell_size, int cell);

// One item of the Directory list in its rectangle: the folders of the committed path (at
// positions up to curr_dir) indented by depth with an open folder, the subfolders below them
// one step further with a closed one. Selected items are white on black.
void draw_lboxdir(gui::draw_context& dc, int position, std::string_view text, bool selected,
                  const gui::screen_rect& item, int curr_dir, gui::colour window_colour);

// A small yellow folder at x = indent between top and bottom, open or closed.
void draw_folder_icon(gui::draw_context& dc, bool open, int indent, int top, int bottom);

}  // namespace mdr
