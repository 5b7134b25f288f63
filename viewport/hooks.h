// Routines that the viewport core and the view call in subsystems above them or not built
// yet (the smart sequence, printing, text windows, web fetching). Each owner registers its
// routine; until then the member's default answers, and `hooks::view = {}` puts them back.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/gui/draw.h"
#include "platform/gui/windows.h"
#include "shell/rect.h"

namespace mdr::hooks {

// The print-preview frame: (x0, y0) top left and (x1, y1) bottom right in document units,
// and the pages across and down it is split into.
struct print_frame {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    int across = 1;
    int down = 1;
    friend bool operator==(const print_frame&, const print_frame&) = default;
};

struct view_hooks {
    // Re-sequences when sequence numbers are shown. Registered by the edit commands
    // (editing/delete_marked); default: nothing.
    std::function<void()> refresh_smart_sequence = [] {};
    // The page of the printer last chosen (else the default printer) in pixels, width and
    // height; none without a printer. Until printing is built: none.
    std::function<std::optional<gui::point>()> printer_page_pixels = [] { return std::optional<gui::point>{}; };
    // The frame printing fills on dc's page. Until printing is built: one page of the page's
    // own size, (0, height, width, 0, 1, 1).
    std::function<print_frame(int mode, const gui::draw_context& dc)> print_preview_frame =
        [](int, const gui::draw_context& dc) { return print_frame{0, dc.height(), dc.width(), 0, 1, 1}; };
    // Moves the docked text window beside a side panel of that width. Answered by the
    // text-window manager; until then nothing.
    std::function<void(int side)> move_docked_text_window = [](int) {};

    // The print-preview frame of mode 1 (the page the print fit zooms to). Until printing
    // is built: none, and the print fit only clears the marks.
    std::function<std::optional<print_frame>(int mode)> get_print_preview_frame = [](int) {
        return std::optional<print_frame>{};
    };
};

// The one instance, defined in viewport/hooks.cpp.
extern view_hooks view;

}  // namespace mdr::hooks
