// Thumbnails of picture files, the chosen cell's frame and the Directory list's items.
#include "render/picture_preview.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/error.h"
#include "platform/files/whole_file.h"
#include "platform/metafile/metafile_player.h"
#include "platform/pictkit/pictkit.h"
#include "shell/util/strings.h"

namespace mdr {

namespace {

// Turns picture files into square thumbnails and paints them, along with their cell frames and the
// folder items of a list. A request for a cell goes through the cache, which on a miss builds one
// image: the name's ending picks metafile playing or decoding and sampling, and except for icons
// one fitting rule places the result. The image is made as if for cell 0 and moved to its cell
// only when painted, so one copy serves any position. The procedures that select pens, brushes or
// text colours put the target's earlier state back before they return.
std::span<const std::uint8_t> bytes_of(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The picture sampled down (or up) to the fitted rectangle's size and laid on the strip's
// ground by its alpha, as red, green, blue bytes: a thumbnail never needs more pixels than
// its cell, however large the picture.
std::vector<std::uint8_t> sampled_rgb(const pictkit::picture& pic, int width, int height) {
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(width) * height * 3);
    const std::uint32_t back[] = {gui::red_of(preview_back_colour), gui::green_of(preview_back_colour),
                                  gui::blue_of(preview_back_colour)};
    for (int y = 0; y < height; ++y) {
        const int sy = static_cast<int>(static_cast<std::int64_t>(y) * pic.height / height);
        for (int x = 0; x < width; ++x) {
            // Rounding down keeps the index inside the picture: 10 source columns on 4 target
            // columns read columns 0, 2, 5 and 7. The product is taken in 64 bits because a large
            // picture times a large cell could leave the int range.
            const int sx = static_cast<int>(static_cast<std::int64_t>(x) * pic.width / width);
            const std::uint32_t p = pic.at(sx, sy);
            const std::uint32_t a = p >> 24;
            const std::uint32_t ch[] = {p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF};
            // Weighs the pixel against the ground by alpha: a black channel at alpha 128 on ground
            // 255 gives 255 * 127 / 255 = 127. Alpha 0 leaves the ground and 255 the pixel's own
            // value.
            for (int c = 0; c < 3; ++c) out.push_back(static_cast<std::uint8_t>((ch[c] * a + back[c] * (255 - a)) / 255));
        }
    }
    return out;
}

void draw_sampled(gui::draw_context& dc, const pictkit::picture& pic, const gui::screen_rect& r) {
    // A very thin picture can lose its short side in the fitting: 1000 by 2 in a 100 pixel cell
    // comes out 0 high. It is then skipped, and the thumbnail stays plain ground instead of
    // counting as a failure.
    if (r.width() <= 0 || r.height() <= 0 || pic.width <= 0 || pic.height <= 0) return;
    const std::vector<std::uint8_t> rgb = sampled_rgb(pic, r.width(), r.height());
    dc.draw_rgb_image(r.left, r.top, r.right, r.bottom, rgb, r.width(), r.height());
}

// Reads the header first, because its bounds give the proportions to fit; the records are then
// played into that rectangle. False means a header that does not read, bounds without a positive
// side, or a player that reports failure. A numbered_error passes through to make_picture_preview,
// which turns it into no thumbnail.
bool draw_metafile(gui::draw_context& dc, int cell_size, const std::string& file, bool enhanced) {
    const std::string bytes = read_whole_file(file, pictkit::max_picture_file_bytes);
    gui::screen_rect frame;
    if (enhanced) {
        const std::optional<metafile::emf_frame> info = metafile::emf_info(bytes_of(bytes));
        if (!info) return false;
        frame = {info->bounds.left, info->bounds.top, info->bounds.right, info->bounds.bottom};
    } else {
        const std::optional<metafile::wmf_frame> info = metafile::wmf_info(bytes_of(bytes));
        if (!info) return false;
        frame = {info->bounds.left, info->bounds.top, info->bounds.right, info->bounds.bottom};
    }
    const std::optional<gui::screen_rect> fit = fit_preview_rect(frame, cell_size, 0);
    if (!fit) return false;
    const metafile::rect target{fit->left, fit->top, fit->right, fit->bottom};
    return enhanced ? metafile::play_emf(bytes_of(bytes), dc, target) : metafile::play_wmf(bytes_of(bytes), dc, target);
}

}  // namespace

std::optional<gui::screen_rect> fit_preview_rect(const gui::screen_rect& r, int cell_size, int cell) {
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    const int longer = std::max(w, h);
    if (longer <= 0) return std::nullopt;
    // Half the relative growth, since each side moves by its own share of it. For 200 by 100 in
    // cell 1 of size 100, f is -0.25, dw -50 and dh -25, giving 50, 25, 150, 75; the shift of 50
    // and 0 then puts it at 100, 25, 200, 75.
    const double f = (static_cast<double>(cell_size) / longer - 1) * 0.5;
    const int dw = static_cast<int>(std::lround(f * w));
    const int dh = static_cast<int>(std::lround(f * h));
    gui::screen_rect out{r.left - dw, r.top - dh, r.right + dw, r.bottom + dh};
    const int dx = (cell_size - out.left - out.right) / 2 + cell * cell_size;
    const int dy = (cell_size - out.top - out.bottom) / 2;
    return gui::screen_rect{out.left + dx, out.top + dy, out.right + dx, out.bottom + dy};
}

std::optional<gui::draw_context> make_picture_preview(int cell_size, const std::string& file) {
    if (cell_size <= 0) return std::nullopt;
    gui::draw_context dc = gui::draw_context::for_image(cell_size, cell_size, preview_back_colour);
    // Lowered only to compare the ending; the file is opened under the name as given.
    const std::string name = ascii_lower(file);
    try {
        if (name.ends_with(".wmf") || name.ends_with(".emf")) {
            // Giving up here also drops the image, so a metafile that stops halfway never shows as
            // a partial thumbnail.
            if (!draw_metafile(dc, cell_size, file, name.ends_with(".emf"))) return std::nullopt;
        } else if (name.ends_with(".ico")) {
            // Icons fill their whole cell, whatever their size.
            draw_sampled(dc, pictkit::load_picture(file, pictkit::ico_format), {0, 0, cell_size, cell_size});
        } else {
            const pictkit::picture pic = pictkit::load_picture(file);
            const std::optional<gui::screen_rect> fit = fit_preview_rect({0, 0, pic.width, pic.height}, cell_size, 0);
            if (!fit) return std::nullopt;
            draw_sampled(dc, pic, *fit);
        }
    } catch (const numbered_error&) {
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        // A picture too large for the memory at hand counts as unreadable, so one file cannot end
        // the browsing.
        return std::nullopt;
    }
    return dc;
}

// A failure is kept too, as an empty entry, so an unreadable file is tried once per size and not
// at each paint. The pointer stays good while the cache lives, because map entries do not move
// when others are added.
const gui::draw_context* preview_cache::thumbnail(int cell_size, const std::string& file) {
    const auto key = std::make_pair(file, cell_size);
    auto at = made_.find(key);
    if (at == made_.end()) {
        // Counted before the attempt, so failed files are included.
        ++decodes_;
        at = made_.emplace(key, make_picture_preview(cell_size, file)).first;
    }
    return at->second ? &*at->second : nullptr;
}

bool draw_picture_preview(preview_cache& cache, int cell_size, const std::string& file, int cell,
                          gui::draw_context& dc) {
    const gui::draw_context* thumb = cache.thumbnail(cell_size, file);
    if (!thumb) return false;
    dc.draw_picture(cell * cell_size, 0, *thumb);
    return true;
}

void draw_cell_frame(gui::draw_context& dc, int cell_size, int cell, int chosen_cell) {
    const gui::draw_state saved = dc.state();
    const bool chosen = cell == chosen_cell;
    dc.set_pen({chosen ? 2 : 1, gui::pen_style::solid, chosen ? gui::rgb(255, 0, 0) : gui::rgb(128, 128, 128)});
    dc.set_brush({gui::brush_style::hollow, gui::white});
    // Cell 2 of size 100 gets the corners 200, 0 and 300, 99.
    dc.rectangle(cell * cell_size, 0, cell * cell_size + cell_size, cell_size - 1);
    dc.set_state(saved);
}

gui::screen_rect cell_frame_band(int cell_size, int cell) {
    // One pixel more than the cell on the left and right, for the 2 pixel pen that straddles the
    // edge: cell 2 of size 100 gives 199 to 301.
    return {cell * cell_size - 1, 0, cell * cell_size - 1 + cell_size + 2, cell_size};
}

void draw_folder_icon(gui::draw_context& dc, bool open, int indent, int top, int bottom) {
    const gui::draw_state saved = dc.state();
    dc.set_pen({1, gui::pen_style::solid, gui::black});
    dc.set_brush({gui::brush_style::solid, gui::rgb(255, 255, 0)});
    dc.rectangle(indent, top + 3, indent + 14, bottom - 3);
    const gui::pen white_pen{1, gui::pen_style::solid, gui::white};
    const gui::pen grey_pen{1, gui::pen_style::solid, gui::rgb(128, 128, 128)};
    if (!open) {
        const int l = indent + 2, t = top + 5, r = indent + 12, b = bottom - 5;
        dc.set_pen(white_pen);
        const gui::point light[] = {{l, b}, {l, t}, {r, t}};
        // The white line along the left and top and the grey one along the bottom and right make
        // the closed folder look raised.
        dc.polyline(light);
        dc.set_pen(grey_pen);
        const gui::point dark[] = {{l, b}, {r, b}, {r, t}};
        dc.polyline(dark);
    } else {
        const gui::point flap[] = {{indent, bottom - 3}, {indent + 3, top + 6}, {indent + 17, top + 6}, {indent + 14, bottom - 3}};
        // Must come before the pen changes, as it uses the black outline and yellow fill still
        // selected. It leans 3 pixels right and starts 3 below the body's top, so the back of the
        // folder shows behind it.
        dc.polygon(flap);
        dc.set_pen(white_pen);
        const gui::point light[] = {{indent + 1, bottom - 4}, {indent + 4, top + 7}, {indent + 16, top + 7}};
        dc.polyline(light);
        dc.set_pen(grey_pen);
        const gui::point dark[] = {{indent + 1, bottom - 4}, {indent + 13, bottom - 4}, {indent + 16, top + 7}};
        dc.polyline(dark);
    }
    dc.set_state(saved);
}

void draw_lboxdir(gui::draw_context& dc, int position, std::string_view text, bool selected,
                  const gui::screen_rect& item, int curr_dir, gui::colour window_colour) {
    const gui::draw_state saved = dc.state();
    dc.fill_rect(item.left, item.top, item.right, item.bottom, selected ? gui::black : window_colour);
    const bool on_path = position <= curr_dir;
    // With curr_dir 2, positions 0, 1 and 2 get indents 3, 8 and 13, and each later position gets
    // 18, so the subfolders line up as siblings. The text starts 20 past the indent, clear of the
    // open flap, which ends at 17.
    const int indent = (on_path ? position : curr_dir + 1) * 5 + 3;
    dc.set_text_colour(selected ? gui::white : gui::black);
    dc.set_background(gui::background_mode::transparent, selected ? gui::black : window_colour);
    dc.draw_text(item.left + indent + 20, item.top, item.right, item.bottom, " " + std::string(text),
                 gui::text_flag::left | gui::text_flag::single_line | gui::text_flag::vcentre | gui::text_flag::no_prefix);
    draw_folder_icon(dc, on_path, item.left + indent, item.top, item.bottom);
    dc.set_state(saved);
}

}  // namespace mdr
