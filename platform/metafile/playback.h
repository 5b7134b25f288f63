// What the WMF and EMF players share: bounded reading of little-endian record fields, the
// graphics objects and drawing state of a playback, the canvas that turns metafile units into
// device pixels and draws them, and the reader of uncompressed device-independent bitmaps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/gui/draw.h"

namespace mdr::metafile::detail {

// One record's bytes. Every field read past the end answers 0, so a reader that checked the
// size beforehand and one that did not both stay inside the record.
struct record_bytes {
    std::span<const std::uint8_t> b;
    std::size_t size() const { return b.size(); }
    std::uint8_t u8(std::size_t off) const { return off < b.size() ? b[off] : 0; }
    std::uint16_t u16(std::size_t off) const;
    std::int16_t i16(std::size_t off) const { return static_cast<std::int16_t>(u16(off)); }
    std::uint32_t u32(std::size_t off) const;
    std::int32_t i32(std::size_t off) const { return static_cast<std::int32_t>(u32(off)); }
    float f32(std::size_t off) const;
    // The bytes [off, off + n); empty when they are not all there.
    std::span<const std::uint8_t> slice(std::size_t off, std::size_t n) const;
};

// A colour as the records hold it (red in the lowest byte); the top byte is a palette flag.
inline gui::colour colour_of(std::uint32_t ref) { return ref & 0xFFFFFF; }

struct logical_pen {
    int style = 0;  // 0 solid .. 5 null, 6 inside frame
    double width = 0;
    gui::colour col = gui::black;
};
struct logical_brush {
    int style = 0;  // 0 solid, 1 null, 2 hatched, 3 and up patterns
    gui::colour col = gui::white;
    int hatch = 0;
};
struct logical_font {
    double height = 0;  // metafile units; 0 takes the default
    int weight = 400;
    bool italic = false;
    bool underline = false;
    int escapement = 0;
    std::string face;
};
// Palettes, regions and the like take a slot of the object table and draw nothing.
struct other_object {};
using gdi_object = std::variant<logical_pen, logical_brush, logical_font, other_object>;

// The affine step from page units to the world: x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy.
struct world_transform {
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
};

struct play_state {
    logical_pen pen;
    logical_brush brush;
    logical_font font;
    gui::colour text = gui::black;
    gui::colour background = gui::white;
    int background_mode = 2;  // 1 transparent, 2 opaque
    int rop2 = 13;            // copy pen
    int text_align = 0;
    int map_mode = 1;
    double window_x = 0, window_y = 0, window_w = 1, window_h = 1;
    double view_x = 0, view_y = 0, view_w = 1, view_h = 1;
    world_transform world;
    double x = 0, y = 0;  // the current position, logical
};

struct logical_point {
    double x = 0;
    double y = 0;
};

// A decoded bitmap: three bytes a pixel, rows top first.
struct rgb_picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

// A bitmap of a record, read by the picture kit: `header` holds the header and its colour
// table, `bits` the rows. None for what the kit refuses (damaged, a side over 16,384 pixels,
// more than 100 Mpx, rows missing).
std::optional<rgb_picture> read_dib(std::span<const std::uint8_t> header,
                                    std::span<const std::uint8_t> bits);
// A packed bitmap: the header, its colour table and the rows one after the other.
std::optional<rgb_picture> read_packed_dib(std::span<const std::uint8_t> packed);
// The part (x, y, w, h) of the picture, y counted from the top; clamped to the picture.
rgb_picture crop(const rgb_picture& p, std::int64_t x, std::int64_t y, std::int64_t w,
                 std::int64_t h);

// Where the metafile lands and how the playback draws there. Coordinates pass from logical
// units through the world transform and the page mapping to the metafile's reference space,
// which `place` stretches over the target rectangle in device pixels.
class canvas {
public:
    enum class page { wmf, emf };
    // reference_units_per_mm: the EMF reference device's pixels per millimetre (x, y), for
    // the fixed map modes.
    // ref_width and ref_height are not 0; dev_a and dev_b are the device corners the
    // reference rectangle's top left and bottom right land on.
    canvas(gui::draw_context& dc, page kind, double ref_left, double ref_top, double ref_width,
           double ref_height, gui::point dev_a, gui::point dev_b, double units_per_mm_x,
           double units_per_mm_y);

    play_state st;
    std::vector<play_state> saved;  // SAVEDC; bounded by max_saved
    static constexpr std::size_t max_saved = 4096;
    void save();
    // n < 0: that many levels back; n > 0: the n-th level saved (GDI counts from 1).
    void restore(int n);

    gui::point device(double x, double y) const;
    gui::point device(const logical_point& p) const { return device(p.x, p.y); }
    // How many device pixels one logical unit spans (the mean of the two axes).
    double scale() const;
    // False for a transform with a non-finite or degenerate part; the old one stays.
    bool set_world(const world_transform& w);

    // Drawing; points are logical. While a path is open the figures go into it instead.
    void move_to(double x, double y);
    void line_to(double x, double y);
    void polyline(const std::vector<logical_point>& pts, bool from_current = false);
    void polygon(const std::vector<logical_point>& pts);
    void poly_polygon(const std::vector<std::vector<logical_point>>& polys);
    void bezier(const std::vector<logical_point>& pts, bool from_current = false);
    void rectangle(double l, double t, double r, double b);
    void round_rect(double l, double t, double r, double b, double cw, double ch);
    void ellipse(double l, double t, double r, double b);
    enum class arc_kind { arc, pie, chord };
    void arc(arc_kind k, double l, double t, double r, double b, logical_point start,
             logical_point end);
    void text(double x, double y, const std::string& utf8, bool opaque_box, double bl,
              double bt, double br, double bb);
    void picture(const rgb_picture& p, double x, double y, double w, double h, std::uint32_t rop);
    void fill_with_brush(double x, double y, double w, double h);
    void set_pixel(double x, double y, gui::colour c);

    // EMF paths: figures gathered between BEGINPATH and ENDPATH, drawn by FILLPATH and
    // STROKEPATH.
    void begin_path();
    void end_path() { in_path_ = false; }
    void close_figure();
    void abort_path();
    void draw_path(bool fill, bool stroke);

private:
    struct figure {
        std::vector<gui::point> pts;
        bool closed = false;
    };
    gui::draw_context& dc_;
    page kind_;
    double ref_left_, ref_top_, ref_w_, ref_h_;
    double dev_left_, dev_top_, dev_w_, dev_h_;
    double mm_x_, mm_y_;
    bool in_path_ = false;
    std::vector<figure> path_;
    std::size_t path_points_ = 0;

    void page_to_ref(double& x, double& y) const;
    void device_exact(double x, double y, double& dx, double& dy) const;
    void apply_tools(bool with_pen, bool with_brush);
    void add_to_path(std::vector<gui::point> pts, bool closed, bool continues);
    void fill_and_outline(const std::vector<std::vector<gui::point>>& rings);
};

}  // namespace mdr::metafile::detail
