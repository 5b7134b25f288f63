// The document's five font slots, built from their parameters into logfont_.
#include "document/slot_fonts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "document/params.h"
#include "shell/util/numeric.h"

namespace mdr {

ordered_table<logfont_row> logfont_;

namespace {

// The screen's vertical resolution the point sizes are shown for.
constexpr int screen_dots_per_inch = 96;

gui::font build_slot(int slot) {
    const font_para_row& p = fontparas_[slot];
    gui::font f;
    f.face = get_string_para(p.face_code);
    if (f.face.empty()) f.face = std::string(p.default_face);
    f.height = height_of_points(saturate_int(std::int64_t{get_para(para::font_size(p.base))} + 10));
    f.weight = saturate_int(std::int64_t{get_para(para::font_weight(p.base))} + 400);
    f.italic = get_para(para::font_italic(p.base)) != 0;
    f.underline = get_para(para::font_underline(p.base)) != 0;
    return f;
}

bool is_slot(int slot) { return slot >= 0 && slot < slot_count; }

}  // namespace

// A slot's height is -round(points × this).
constexpr double height_per_point = 1.34;

std::int32_t height_of_points(int points) {
    // A file can hold any size: the height stays that of a font a screen can show.
    return -round_to_int(std::clamp(points, smallest_points, largest_points) * height_per_point);
}

int points_of_height(std::int32_t height) {
    return round_to_int(72.0 * std::abs(static_cast<double>(height)) / screen_dots_per_inch);
}

ordered_table<logfont_row>::handle find_slot_row(int slot) {
    return logfont_.find_first_if([slot](const logfont_row& r) { return r.slot == slot; });
}

gui::font slot_font(int slot, int mode) {
    // A slot the table lacks gets the font of a new document's Object ID.
    if (!is_slot(slot)) {
        gui::font f;
        f.face = std::string(fontparas_[0].default_face);
        f.height = height_of_points(10);
        if (mode != 1) f.height *= 4;
        return f;
    }
    auto h = find_slot_row(slot);
    if (h == logfont_.npos) h = logfont_.push_back({slot, build_slot(slot)});
    gui::font f = logfont_[h].font;
    if (mode != 1) f.height = saturate_int(std::int64_t{f.height} * 4);
    return f;
}

gui::font_spec slot_font_spec(int slot) {
    const gui::font f = slot_font(slot, 1);
    const int points = std::max(1, static_cast<int>(std::lround(std::abs(static_cast<double>(f.height)) / height_per_point)));
    return {.family = f.face, .points = points, .bold = f.weight >= 700, .italic = f.italic, .underline = f.underline};
}

void rebuild_slot_fonts() {
    logfont_.clear();
    for (int slot = 0; slot < slot_count; ++slot) logfont_.push_back({slot, build_slot(slot)});
}

}  // namespace mdr
