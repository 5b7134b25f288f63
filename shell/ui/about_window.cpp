// The About window, drawn by its own handler: the picture, a red band and black corner and
// foot, the title, the release label and the notice in white on the foot, and a drawn "O K"
// button (a click anywhere closes the window, the button included).
#include "shell/ui/about_window.h"

#include <algorithm>
#include <string>
#include <sys/stat.h>

#include "document/hooks.h"
#include "platform/error.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/draw.h"
#include "platform/pictkit/pictkit.h"
#include "shell/help/help.h"
#include "shell/seams.h"
#include "shell/ui/error_reporter.h"

namespace mdr {

window_table about_inst_;

namespace {

// The window's parts in its own pixels.
constexpr gui::screen_rect ok_button{207, 325, 260, 347};
constexpr gui::point picture_at{55, 110};
constexpr gui::point title_at{65, 40};
constexpr gui::point release_at{120, 60};
constexpr gui::point notice_at{20, 338};

std::string about_picture() { return hooks::document.program_folder_file("about.bmp"); }

// The fonts by their cell height in pixels: 20 and 8 at the standard dialog unit V = 16,
// scaled by 16 / V; the small one never below a legible 11.
int font_pixels(int size) {
    const int v = gui::dialog_base_units().y > 0 ? gui::dialog_base_units().y : 16;
    return size * 16 / v;
}

gui::font window_font() {
    gui::font f;
    f.height = font_pixels(20);
    f.weight = 700;
    return f;
}

gui::font small_font() {
    gui::font f;
    f.height = std::max(11, font_pixels(8));
    return f;
}

void close_about(window_id w) { gui::destroy_window(w); }

void paint_about(window_id w) {
    gui::draw_context dc = gui::draw_context::for_window(w);
    const std::string path = about_picture();
    pictkit::picture pic;
    try {
        pic = pictkit::load_picture(path, pictkit::bmp_format);
    } catch (const numbered_error& e) {
        dc.flush();
        // Reported after the paint: a box must not open inside one.
        gui::post_call([path, number = e.number()] { report_error("Cannot display %s", path, number); });
        return;
    }
    const gui::prepared_image image = gui::prepared_image::from_argb(pic.pixels, pic.width, pic.height);
    dc.draw_prepared_image(picture_at.x, picture_at.y, picture_at.x + pic.width, picture_at.y + pic.height, image);
    auto band = [&dc](gui::colour c, int l, int t, int r, int b) {
        dc.set_pen({1, gui::pen_style::solid, c});
        dc.set_brush({gui::brush_style::solid, c});
        dc.rectangle(l, t, r, b);
    };
    band(gui::rgb(255, 0, 0), 0, 55, 55, 318);
    band(gui::black, 0, 0, 55, 55);
    band(gui::black, 0, 316, 269, 356);
    dc.set_background(gui::background_mode::transparent, gui::white);
    dc.set_text_colour(gui::black);
    dc.set_font(window_font());
    dc.text_out(title_at.x, title_at.y, "Mindara");
    dc.set_font(small_font());
    dc.text_out(release_at.x, release_at.y, about_release_label);
    dc.set_text_colour(gui::white);
    dc.text_out(notice_at.x, notice_at.y, about_notice);
    // The button, in the button font on a raised face.
    dc.set_pen({1, gui::pen_style::solid, gui::rgb(128, 128, 128)});
    dc.set_brush({gui::brush_style::solid, gui::rgb(212, 208, 200)});
    dc.rectangle(ok_button.left, ok_button.top, ok_button.right, ok_button.bottom);
    dc.set_text_colour(gui::black);
    dc.draw_text(ok_button.left, ok_button.top, ok_button.right, ok_button.bottom, "O K",
                 gui::text_flag::centre | gui::text_flag::vcentre | gui::text_flag::single_line);
    dc.set_font(gui::font{});
    dc.flush();
}

}  // namespace

gui::screen_rect about_window_rect(int width, int height) {
    const int dx = (width - 200 - 469) / 2;
    const int dy = (height - 31 - 387) / 2;
    return {200 + dx, 31 + dy, 469 + dx, 387 + dy};
}

void show_about_window(window_id parent) {
    struct stat st {};
    if (::stat(about_picture().c_str(), &st) != 0) {
        seams::user_output.information_box(std::string(application_title) + "\n" + std::string(about_release_label) + "\n" +
                                         std::string(about_notice),
                                     "Mindara2003");
        return;
    }
    const gui::screen_rect client = gui::client_rect(parent);
    const gui::screen_rect r = about_window_rect(client.right, client.bottom);
    const gui::screen_point top_left = gui::client_to_screen(parent, {r.left, r.top});
    gui::window_spec desc;
    desc.kind = gui::window_kind::tool;
    desc.parent = parent;
    desc.title = "About";
    desc.rect = {top_left.x, top_left.y, top_left.x + r.width(), top_left.y + r.height()};
    desc.on_event = win_about_eh;
    // One About window at a time: a second request brings the open one forward.
    if (const std::optional<window_id> open = only_window(about_inst_)) {
        gui::raise_window(*open);
        return;
    }
    const window_id w = gui::create_window(desc);
    // The next click anywhere in the program reaches the window and closes it.
    gui::capture_mouse(w);
    gui::set_focus(w);
}

gui::result win_about_eh(window_id w, const gui::event& e) {
    switch (e.kind) {
        case gui::event_kind::keydown:
        case gui::event_kind::mousedown: close_about(w); return 0;
        case gui::event_kind::update: paint_about(w); return 0;
        case gui::event_kind::create:
            about_inst_.clear();
            about_inst_.push_back({w});
            return std::nullopt;
        case gui::event_kind::destroy:
            about_inst_.erase_if([w](const window_row& r) { return r.win == w; });
            if (gui::mouse_capture() == w) gui::release_mouse();
            return std::nullopt;
        default: return std::nullopt;
    }
}

}  // namespace mdr
