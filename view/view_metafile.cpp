// The view recorded as an enhanced metafile through the painter's one road, and a bitmap
// wrapped in one. Files are written whole through a temporary file beside the target.
#include "view/view_metafile.h"

#include <cmath>
#include <cstdint>
#include <span>

#include "document/para_codes.h"
#include "document/params.h"
#include "files/file_state.h"
#include "platform/error.h"
#include "platform/gui/draw.h"
#include "platform/gui/windows.h"
#include "shell/state/state_tables.h"
#include "shell/ui/error_reporter.h"
#include "shell/util/file_utils.h"
#include "view/painter.h"
#include "viewport/palette.h"
#include "viewport/view_mapping.h"
#include "viewport/view_state.h"

namespace mdr {

namespace {

// Hundredths of a millimetre in a pixel at 96 pixels an inch, times 96.
constexpr std::int64_t hundredths_per_inch = 2540;
constexpr std::int64_t pixels_per_inch = 96;

int frame_of_pixels(int pixels) { return static_cast<int>(pixels * hundredths_per_inch / pixels_per_inch); }

// A view at zoom 100 shows 1600 document units from top to bottom and moves by
// scroll_unit_per_height of its height per scroll unit; the metafile draws a document unit
// as a unit at that zoom, and both scale alike with the zoom.
constexpr double frame_units_per_scroll_unit = 1600 * scroll_unit_per_height;

}  // namespace

std::optional<std::string> draw_view_metafile() {
    const std::optional<window_id> view = only_window(view_inst_);
    if (!view) return std::nullopt;
    const gui::screen_rect client = gui::client_rect(*view);
    if (client.width() <= 0 || client.height() <= 0) return std::nullopt;
    // The painter draws a metafile at zoom / 100 of its units per document unit around the
    // document's origin at the centre of the frame, whatever the scroll position; the frame
    // moves with the scroll instead, so that the file shows what the view shows.
    const int h = view_metafile_height;
    const int w = static_cast<int>(std::int64_t{h} * client.width() / client.height());
    const view_pos_row v = get_view_state();
    const int left = static_cast<int>(std::lround(v.scroll_x * frame_units_per_scroll_unit));
    const int top = static_cast<int>(std::lround(v.scroll_y * frame_units_per_scroll_unit));
    gui::draw_context dc = gui::draw_context::for_metafile(left, top, w, h, w * 10, h * 10);
    dc.fill_rect(left, top, left + w, top + h, get_palette_color(get_para(para::background_colour)));
    paint_diagram(1, dc, 0, 0.0, 0.0);
    return dc.metafile_bytes();
}

bool export_view_emf(const std::string& file_name) {
    const std::optional<std::string> emf = draw_view_metafile();
    if (!emf) return false;
    try {
        write_text_file(file_name, *emf, export_permissions());
    } catch (const numbered_error& e) {
        report_error("Saving %s", file_name, e.number());
        return false;
    }
    return true;
}

std::string picture_metafile(const pictkit::picture& pic) {
    gui::draw_context dc = gui::draw_context::for_metafile(0, 0, pic.width, pic.height, frame_of_pixels(pic.width),
                                                           frame_of_pixels(pic.height));
    const gui::prepared_image image = gui::prepared_image::from_argb(pic.pixels, pic.width, pic.height);
    dc.draw_prepared_image(0, 0, pic.width, pic.height, image);
    return dc.metafile_bytes();
}

}  // namespace mdr
