// The bodies of Objects that show a picture: icons with their live overlays (calendar day,
// clock, gauges, lamps) and Picture Objects drawn from metafiles, icon files and bitmaps,
// embedded or from files; the icon raster styles and the raster operation of their bitmaps;
// and the picture records an Object of a new shape drops.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/gui/draw.h"
#include "render/icon_store.h"
#include "render/shadow.h"
#include "shell/util/rect.h"

namespace mdr {

struct object_draw_args;

// The icon's picture stretched over its square, which stands 31 units above (x, y) and is
// 2 × (size - 5) + 100 units a side; lit edges on it, and the text colour set to the
// palette colour for the label. Returns the square.
rect draw_icon_body(gui::draw_context& dc, int icon, int size, int x, int y, int colour_index,
                    gui::colour highlight, const shadow_spec& shadow);

// The live drawing over an icon's square: 205 today's day, 203 a clock shifted by the hours
// in contents, 224 and 229 gauges and 929 and 932 lamps by the Object's value; nothing for
// other icons, or for a gauge or lamp whose Object has no value.
void draw_icon_overlay(gui::draw_context& dc, int icon, const rect& square, std::string_view contents,
                       std::int32_t ref);

// The time the clock icon shows at local time hour:minute for an Object whose contents give
// an offset in hours (0 when they are not a number).
struct clock_time {
    int hour = 0;
    int minute = 0;
    friend bool operator==(const clock_time&, const clock_time&) = default;
};
clock_time shifted_clock(int hour, int minute, std::string_view contents);

// The lamp of a traffic-lamp icon for value v: its colour and where it stands (1 at the
// top, 0 in the middle, -1 at the bottom).
struct lamp {
    gui::colour col = 0;
    int dir = 0;
    friend bool operator==(const lamp&, const lamp&) = default;
};
lamp lamp_state(int icon, double v);

// The icon raster styles in list order; the drawing of icon Objects takes the row at the
// position the document's icon style names.
struct icon_style_row {
    int position;
    const char* name;
    int code;
    gui::blit_op raster;
};
extern const icon_style_row icon_style_[7];

// How a bitmap combines with what is below: a copy under a solid brush (a filled Object),
// else the icon style of the document (its first row when the style has none).
gui::blit_op bitmap_raster_op(const gui::draw_context& dc);

// Draws the picture stretched over the box with bitmap_raster_op; nothing for no picture.
void draw_object_bitmap(gui::draw_context& dc, const shared_picture& pic, const rect& box);

// The width of a metafile picture: round(s), or with independent 1 round(s × base) for a
// ratio below 1 and round(s × base / ratio) otherwise.
int picture_width(int independent, double s, double ratio, double base);

// The size in document units of a bitmap of w × h pixels for an Object of Size s + 5.
struct bitmap_extent {
    int width = 0;
    int height = 0;
    friend bool operator==(const bitmap_extent&, const bitmap_extent&) = default;
};
bitmap_extent bitmap_size(int independent, int s, int w, int h);

// Draws a Picture (173) or Picture(file*) (169) Object by the picture rules: metafile,
// enhanced metafile, icon file, bitmap. False when none drew it (a 169 is then shown as
// its fallback icon); a 173 whose picture fails shows a grey placeholder and counts as drawn.
bool draw_picture_object(gui::draw_context& dc, const object_draw_args& a);

// Drops the picture records an Object of the new shape no longer uses: its embedded picture
// unless it is a Picture, its file name or symbol angle unless it is a Picture(file*) or a
// Symbol.
void clear_picture_records(std::uint16_t ref, int shape);

}  // namespace mdr
