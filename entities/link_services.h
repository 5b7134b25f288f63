// Links as the rest of the program reads them: the packed fields of a Link record, the
// tables naming forms, styles and end positions, the defaults for new Links, the middle and
// label points of a drawn Link, the label drawing that fills the view's cache of label
// points (viewport/drawn_rects), and the hit test of a point against a drawn Link.
//
// [SECTION] Tables   [SECTION] Record fields   [SECTION] Defaults   [SECTION] Geometry
// [SECTION] Labels   [SECTION] Hit tests
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/gui/draw.h"
#include "platform/tables/ordered_table.h"

namespace mdr {

// ---------------------------------------------------------------- [SECTION] Tables

// One line form, in the order of the Link Properties "Shape" list. curve_state is the state
// given to the "Curve" list when the form is chosen (13 enabled, 12 disabled).
struct link_form_row {
    int index;
    int code;  // the form stored in FormStyle div 256
    const char* short_name;
    int curve_state;
    std::span<const char* const> curve_options;
    const char* menu_text;
};
extern const link_form_row lnkshape_[16];

// Line styles (code: FormStyle mod 256) and end positions (code: one byte of EndPos).
struct link_code_row {
    int index;
    int code;
    const char* name;
};
extern const link_code_row style_[8];
extern const link_code_row lnkpos_[17];

// The bulge of a Curve 1 or Curve 2 Link as a fraction of half its chord, by curvature level.
extern const double adj_curve1_[16];
// None for a level outside 0..15.
std::optional<double> adj_curve_factor(int level);

// The side of the chord on which a curved form bulges.
struct link_side_row {
    int form;
    int side;
};
extern const link_side_row link_rot_[2];

// The Link > Change to default menu tags: Style, Curvature, Link Pos, Tilt label, Multiline
// label, Arrowheads.
extern const int change_link_[6];

// ---------------------------------------------------------------- [SECTION] Record fields

// Bits 7, 13, 14, 15 as a level 0..15.
int get_link_curvature(std::uint32_t bits);

struct arrowhead_kinds {
    int tail = 0;  // bits 17-20, drawn at Ref1's end
    int head = 0;  // bits 21-24, drawn at Ref2's end
    friend bool operator==(const arrowhead_kinds&, const arrowhead_kinds&) = default;
};
// Despite its name this gives the two arrowhead kinds; a Link's end positions are in EndPos.
arrowhead_kinds get_link_end_positions(std::uint32_t bits);

// Kind 1: the short name of a line form; kind 2: the name of a line style. None for any other
// kind or an unknown code.
std::optional<std::string> get_link_attribute_name(int kind, int code);

// ---------------------------------------------------------------- [SECTION] Defaults

// What new Links get, besides the three document parameters and the Toolbox's link-form
// button. Exactly one row for the program's run; never saved.
struct link_defaults_row {
    std::string label;
    int tilt = 0;
    int multiline = 0;
    int colour_radio = 10546;  // 10546 "Color as in Link", 10547 "Bkgrd line Color"
    int label_pos = 238;
    int tail_kind = 0;
    int head_kind = 0;
    int curvature = 0;
    int end_code1 = 0;
    int end_code2 = 0;
    int no_sequence = 0;
    friend bool operator==(const link_defaults_row&, const link_defaults_row&) = default;
};
extern ordered_table<link_defaults_row> link_defaults_;

constexpr std::size_t link_defaults_count = 14;

// The default label and the list of 14 integers: tilt, multiline, label colour 0/1, label
// position, line form, line style, tail kind, head kind, tail arrow mode, head arrow mode,
// curvature, end position at Ref1, at Ref2, No Sequence.
struct link_defaults {
    std::string label;
    std::vector<int> list;
    friend bool operator==(const link_defaults&, const link_defaults&) = default;
};
link_defaults get_link_defaults();

// False, with nothing changed, unless list has exactly 14 elements.
bool set_link_defaults(const std::string& label, const std::vector<int>& list);

// Puts back the defaults of start-up.
void reset_link_defaults();

// ---------------------------------------------------------------- [SECTION] Geometry

struct real_point {
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const real_point&, const real_point&) = default;
};

// The Param of get_link_midpoint: an integer for every form but Bezier and Organic (14, 15),
// whose middle follows the control point offsets of the Link's geometry record (all 0 when
// the Link has none, or a short one).
struct link_param {
    int value = 0;
    std::array<std::int32_t, 4> controls{};
    link_param(int v = 0) : value(v) {}  // NOLINT: an integer is the usual Param
    friend bool operator==(const link_param&, const link_param&) = default;
};

// The middle point of the Link drawn from Ref1's end (x1, y1) to Ref2's end (x2, y2) with
// line form `form`. Form 0 gives the point at distance param from (x2, y2) towards (x1, y1)
// when factor is 1 / (distance + 0.01).
real_point get_link_midpoint(int form, const link_param& param, double factor, int x1, int y1, int x2, int y2);

// The four control point offsets of the Link's geometry record; none when it has no record
// or one shorter than 16 bytes.
std::optional<std::array<std::int32_t, 4>> read_link_controls(std::uint16_t ref1, std::uint16_t ref2);

// The Param that get_link_midpoint needs for the Link's middle point; distance is the rounded
// distance between the ends. None for a curved form whose curvature level has no factor.
std::optional<link_param> get_link_curve_offset(int form, std::uint16_t ref1, std::uint16_t ref2, int curvature,
                                                int distance);

// Label position code 0: the middle point; k + 1: a cell of the 25 × 25 grid of 25-unit steps
// around it.
gui::point get_label_position(int label_pos, int mid_x, int mid_y);

// ---------------------------------------------------------------- [SECTION] Labels

// Called by the painter after drawing a Link's line: draws the label (text_length 0: none)
// with the target's current font and colours, and on the view records the Link's row in
// label_pt_. (x1, y1), (x2, y2) are the ends in the target's logical units.
void compute_link_label_point(std::uint16_t ref1, std::uint16_t ref2, int form, const std::string& text,
                              int text_length, gui::draw_context& dc, double distance, double factor, int x1, int y1,
                              int x2, int y2, int tilt, int label_pos, std::uint32_t bits, int curvature);

// Draws text laid out in the 250 × 50 box centred on (lx, ly), its lines hanging from the
// box's lower edge (ly - 25, Y up); tilt 1 turns it along the Link from (x1, y1) to (x2, y2);
// multiline 1 wraps it to the box's width.
void draw_link_label(int tilt, int multiline, gui::draw_context& dc, int lx, int ly, const std::string& text, int x1,
                     int y1, int x2, int y2);

// ---------------------------------------------------------------- [SECTION] Hit tests

// True when (x, y) lies on the Link drawn from (x1, y1) to (x2, y2) with line form `form` and
// curvature level `curvature`; all in device pixels of the view.
bool hit_test_link(int form, int x, int y, int x1, int y1, int x2, int y2, int curvature);

// The per-form part of hit_test_link.
bool hit_test_link_form(int form, int x, int y, int x1, int y1, int x2, int y2, int curvature);

// What the hit test of an arc Link (forms 5 and 6) measures against: the side of the chord
// the arc bows to, and the arguments of is_near_arc beside the point. None for other forms.
struct link_arc {
    int curve = 0;
    int side = 0;
    int tolerance = 0;
};
std::optional<link_arc> link_arc_of(int form, int curvature);

}  // namespace mdr
