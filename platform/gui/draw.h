// Drawing on windows and images through one context: the state of a drawing target (pen,
// brush, font, text colour, background, draw mode, mapping) and the primitives that use it.
// Coordinates are logical units, turned into device pixels by the target's mapping.
//
// Backends: a window (its backing image, which the window shows), an image held by the
// context, and an enhanced-metafile recording (platform/metafile), which keeps figures, text
// and bitmaps instead of pixels. Printers are a further backend, still to come.
//
// [SECTION] Colours   [SECTION] State   [SECTION] Context
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/window_id.h"

class QPainter;

namespace mdr::gui {

// ---------------------------------------------------------------- [SECTION] Colours

// A colour is the integer R + 256 × G + 65536 × B, red in the lowest byte and the top byte 0:
// the form the palette, the document and the settings hold, so their values pass through
// unchanged.
using colour = std::uint32_t;

constexpr colour rgb(int r, int g, int b) {
    return static_cast<colour>(r & 0xFF) | static_cast<colour>(g & 0xFF) << 8 |
           static_cast<colour>(b & 0xFF) << 16;
}
constexpr int red_of(colour c) { return static_cast<int>(c & 0xFF); }
constexpr int green_of(colour c) { return static_cast<int>(c >> 8 & 0xFF); }
constexpr int blue_of(colour c) { return static_cast<int>(c >> 16 & 0xFF); }

constexpr colour black = rgb(0, 0, 0);
constexpr colour white = rgb(255, 255, 255);

// ---------------------------------------------------------------- [SECTION] State

// The numbers are the ones the document and the drawing tables use.
enum class pen_style { solid = 0, dash = 1, dot = 2, dash_dot = 3, dash_dot_dot = 4, none = 5 };

// Width in logical units; 0 and 1 draw one device pixel wide whatever the mapping. The
// broken styles apply to such thin pens only: a wider pen draws solid.
struct pen {
    int width = 1;
    pen_style style = pen_style::solid;
    colour col = black;
    friend bool operator==(const pen&, const pen&) = default;
};

enum class brush_style {
    hollow = 1,
    solid = 2,
    horizontal = 3,
    vertical = 4,
    forward_diagonal = 5,
    backward_diagonal = 6,
    cross = 7,
    diagonal_cross = 8,
};

// Hatches are aligned to device pixels and their gaps follow the background mode.
struct brush {
    brush_style style = brush_style::solid;
    colour col = white;
    friend bool operator==(const brush&, const brush&) = default;
};

// Height in logical units (its absolute value is the pixel size once mapped; 0 takes 12);
// weight 100..900, 400 normal, 700 bold; escapement in tenths of a degree, counter-clockwise.
struct font {
    std::string face = "Sans Serif";
    int height = 12;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    int escapement = 0;
    friend bool operator==(const font&, const font&) = default;
};

// A font by its point size, as controls and the Font dialog take it: a control's font needs
// no drawing target to measure it against.
struct font_spec {
    std::string family;
    int points = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike_out = false;
    bool fixed_pitch = false;
    friend bool operator==(const font_spec&, const font_spec&) = default;
};

// Opaque fills the cell behind text, and in the copy mode the gaps of broken pens and
// hatches.
enum class background_mode { transparent = 1, opaque = 2 };

// invert turns every pixel drawn into its complement and xor_pen combines the pen or brush
// colour with it by exclusive or: in both, drawing the same figure twice restores the pixels.
enum class draw_mode { invert = 5, xor_pen = 6, copy = 12 };

// text: one logical unit is one pixel and only the origins count; anisotropic: the extents
// scale each axis separately (a negative extent turns the axis).
enum class map_mode { text, anisotropic };

struct point {
    int x = 0;
    int y = 0;
    friend bool operator==(const point&, const point&) = default;
};

// device = viewport_origin + (logical - window_origin) × viewport_extent / window_extent,
// per axis.
struct mapping {
    point window_origin{0, 0};
    point window_extent{1, 1};
    point viewport_origin{0, 0};
    point viewport_extent{1, 1};
    friend bool operator==(const mapping&, const mapping&) = default;
};

// Everything a target remembers between primitives; a copy saves the drawing tools and
// set_state puts them back.
struct draw_state {
    gui::pen pen;
    gui::brush brush;
    gui::font font;
    colour text_colour = black;
    background_mode background = background_mode::opaque;
    colour background_colour = white;
    draw_mode mode = draw_mode::copy;
    map_mode map = map_mode::text;
    mapping maps;
    point position;  // the current position of move_to / line_to, logical
    friend bool operator==(const draw_state&, const draw_state&) = default;
};

struct text_size {
    int width = 0;
    int height = 0;
    friend bool operator==(const text_size&, const text_size&) = default;
};

// Flags of draw_text; the values are the ones the drawing tables store.
namespace text_flag {
constexpr int left = 0x0;
constexpr int centre = 0x1;
constexpr int right = 0x2;
constexpr int top = 0x0;
constexpr int vcentre = 0x4;
constexpr int bottom = 0x8;
constexpr int word_break = 0x10;
constexpr int single_line = 0x20;
constexpr int expand_tabs = 0x40;
constexpr int no_clip = 0x100;
constexpr int no_prefix = 0x800;  // without it "&x" underlines x and "&&" shows one "&"
}  // namespace text_flag

// How a picture combines with what is below it; the values are the drawing tables' codes.
enum class blit_op {
    merge_paint = 5,      // (not picture) or below
    not_source_copy = 6,  // not picture
    not_source_erase = 7, // not (picture or below)
    source_and = 11,      // picture and below
    source_copy = 12,     // picture
    source_erase = 13,    // picture and (not below)
    source_invert = 14,   // picture xor below
    source_paint = 15,    // picture or below
};

// What a target is, as the drawing rules tell targets apart; the numbers are the window
// kinds they test. A window's context is a screen target; an image's context says what the
// image stands for (a picture unless its maker says otherwise).
enum class target_kind { screen = 0, printer = 25, picture = 26, metafile = 27 };

// ---------------------------------------------------------------- [SECTION] Context

// A picture turned once into the form the targets draw fastest, so that drawing it again
// converts nothing. Copies share the pixels; an empty image draws nothing.
class prepared_image {
public:
    prepared_image() = default;
    // From pixels 0xAARRGGBB, the top row first; empty when the count is not width × height
    // or a side is out of 1..32767.
    static prepared_image from_argb(std::span<const std::uint32_t> pixels, int width, int height);

    bool empty() const { return !p_; }
    int width() const;
    int height() const;
    std::size_t bytes() const;  // the memory its pixels take
    // A smoothly scaled copy of width × height pixels; empty for a side out of range.
    prepared_image scaled(int width, int height) const;

private:
    struct impl;
    std::shared_ptr<const impl> p_;
    friend class draw_context;
};


// A drawing context for one target. A window's context draws into the window's backing
// image and shows what it drew when it is flushed or destroyed; the window keeps its state,
// so every context of the window sees what an earlier one selected (drag feedback selects
// the inverting mode in one event and restores copying in another). An image context owns
// its image and state. Contexts of a destroyed window draw nothing and read empty values.
// Each primitive costs a painter set-up on the image (a few microseconds) besides its
// drawing, so no painter stays open while the window core resizes or repaints.
class draw_context {
public:
    static draw_context for_window(window_id w);
    // An image of width × height pixels (each at least 1) filled with `fill`.
    static draw_context for_image(int width, int height, colour fill = white,
                                  target_kind kind = target_kind::picture);

    // An enhanced-metafile recording of the device area of width × height units (each
    // 1..32767) whose top left is (left, top); the file holds that area alone, its top left
    // at the file's origin, in a frame of frame_width × frame_height hundredths of a
    // millimetre. Its pixels read as none; metafile_bytes gives the file.
    static draw_context for_metafile(int left, int top, int width, int height, int frame_width, int frame_height);
    // The recording so far as an EMF file; empty for any other target. Ends an open batch.
    std::string metafile_bytes();

    // An image of width × height pixels standing for window w: window() answers w, so the
    // drawing rules for w apply, but what is drawn stays in the image, with a state of its
    // own (a window's picture painted ahead, larger than the window). draw_picture shows it.
    static draw_context for_window_picture(window_id w, int width, int height, colour fill = white);

    // A printer's page: every primitive goes to painter, which the print job keeps open on
    // its page for as long as the context lives. Its pixels read as none.
    static draw_context for_printer_page(QPainter& painter);

    draw_context(draw_context&&) noexcept;
    draw_context& operator=(draw_context&&) noexcept;
    ~draw_context();

    // False for a context of a window that no longer exists.
    bool valid() const;
    window_id window() const;  // no_window for an image
    target_kind kind() const;
    int width() const;         // device pixels
    int height() const;

    // Shows on the window what was drawn since the last flush (ending a batch); nothing
    // for an image.
    void flush();

    // Between begin_batch and end_batch one painter serves every primitive of this
    // context, which makes a long drawing such as the whole diagram several times cheaper.
    // No other context may draw on the same target meanwhile.
    void begin_batch();
    void end_batch();

    // Device pixels outside the rectangle are never drawn, and a primitive that lies wholly
    // outside costs next to nothing.
    void set_device_clip(int left, int top, int right, int bottom);

    // The device pixels a primitive may draw: the clip within the target (all of it
    // without a clip); empty for a target that is gone.
    struct device_area {
        int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
        bool empty() const { return right <= left || bottom <= top; }
        friend bool operator==(const device_area&, const device_area&) = default;
    };
    device_area drawable_area() const;

    // From begin_reach on, the context sums the device area each primitive may touch,
    // whether or not the clip lets it draw; end_reach answers the sum (empty when nothing
    // was drawn) and stops. A painter learns so what a figure covers, to skip it later
    // where it cannot show.
    void begin_reach();
    device_area end_reach();
    // The same reach in pieces, summed from begin_reach up to end_reach: each line's
    // segments with the pen's reach either side, and the area of every other primitive. A
    // long figure whose whole area meets a small one may still miss it with every piece.
    struct reach_piece {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // a segment's ends, or an area's corners (exclusive)
        int margin = 0;                      // a segment's reach either side; -1 for an area
        bool meets(const device_area& a) const;
        friend bool operator==(const reach_piece&, const reach_piece&) = default;
    };
    const std::vector<reach_piece>& reach_pieces() const;

    // Copies the pixels of picture with its top left at device pixel (left, top), whatever
    // the draw mode; the clip applies.
    void draw_picture(int left, int top, const draw_context& picture);

    // -- state
    draw_state state() const;
    void set_state(const draw_state& s);
    void set_pen(const pen& p);
    void set_brush(const brush& b);
    void set_font(const font& f);
    void set_text_colour(colour c);
    void set_background(background_mode m, colour c);
    void set_draw_mode(draw_mode m);
    void set_map_mode(map_mode m);
    // False, with the mapping unchanged, when an extent has a zero component.
    bool set_mapping(const mapping& m);
    // Moves the viewport origin alone: the device point where the window origin appears.
    void set_origin(point device);

    point to_device(point logical) const;
    point to_logical(point device) const;

    // -- primitives. A rectangle (left, top, right, bottom) covers the pixels from its left
    // and top edges up to, not including, its right and bottom edges, whichever corners the
    // mapping turns round. Lines leave out their last pixel.
    void move_to(point p);
    void line_to(point p);  // from the current position; p becomes the current position
    void line(point a, point b);
    void polyline(std::span<const point> pts);
    void polygon(std::span<const point> pts);  // closed, filled alternately
    void rectangle(int left, int top, int right, int bottom);
    void round_rect(int left, int top, int right, int bottom, int corner_w, int corner_h);
    void ellipse(int left, int top, int right, int bottom);
    // The part of the bounding rectangle's ellipse counter-clockwise on screen from the ray
    // through `start` to the ray through `end`; equal rays give the whole ellipse.
    void arc(int left, int top, int right, int bottom, point start, point end);
    void pie(int left, int top, int right, int bottom, point start, point end);
    // A start point and then three points per curve (two controls, an end); a count that
    // is not 1 + 3n draws nothing.
    void bezier(std::span<const point> pts);
    // Paints the rectangle in c, copying whatever the draw mode.
    void fill_rect(int left, int top, int right, int bottom, colour c);

    // Text is the program's bytes (UTF-8, or Windows-1252 when not valid UTF-8); (x, y) is
    // the top left of the text cell. Only a text's first 64 KiB are drawn and measured.
    void text_out(int x, int y, std::string_view text);
    void draw_text(int left, int top, int right, int bottom, std::string_view text, int flags);
    text_size text_extent(std::string_view text) const;  // logical units
    int font_ascent() const;  // of the current font, device pixels; 0 without a target

    void set_pixel(point p, colour c);
    std::optional<colour> get_pixel(point p) const;    // empty outside the target
    std::optional<colour> device_pixel(int x, int y) const;

    // Draws a picture of src_width × src_height pixels, rows top first, three bytes (red,
    // green, blue) a pixel, stretched over the rectangle. Draws nothing when `rgb_bytes`
    // is shorter than the picture.
    void draw_rgb_image(int left, int top, int right, int bottom,
                        std::span<const std::uint8_t> rgb_bytes, int src_width, int src_height,
                        blit_op op = blit_op::source_copy);
    // The same for a prepared picture; one whose size is the rectangle's device size is
    // copied pixel for pixel. With source_copy its transparent parts let what is below show.
    void draw_prepared_image(int left, int top, int right, int bottom, const prepared_image& image,
                             blit_op op = blit_op::source_copy);

private:
    struct impl;
    explicit draw_context(std::unique_ptr<impl> p);
    std::unique_ptr<impl> p_;
};

}  // namespace mdr::gui
