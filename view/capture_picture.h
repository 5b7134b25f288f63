// Capture Picture: the frame window, the diagram workspace or a marked region turned into a
// picture file or a clipboard bitmap.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gui/window_id.h"
#include "platform/pictkit/picture.h"
#include "platform/tables/ordered_table.h"

namespace mdr {

constexpr int capture_dialog_id = 10067;

// The dialog's control ids.
namespace capture_ctl {
constexpr int format = 10078;
constexpr int file_name = 10077;
constexpr int scale = 10084;
constexpr int shadow = 10087;
constexpr int extend = 10083;
constexpr int help = 10096;
constexpr int brightness = 10085;
constexpr int contrast = 10086;
constexpr int gray = 10082;
constexpr int colour = 10092;
constexpr int progressive = 10093;
constexpr int quality = 10090;
constexpr int set_defaults = 10094;
}  // namespace capture_ctl

// Sources and targets are the ids of the dialog's radio buttons.
namespace capture_source {
constexpr int entire_window = 10095;
constexpr int entire_workspace = 10069;
constexpr int marked_region = 10070;
}  // namespace capture_source
namespace capture_target {
constexpr int clipboard = 10072;
constexpr int desktop = 10073;
constexpr int current_path = 10074;
constexpr int preview = 10088;
}  // namespace capture_target

// The dialog's settings as positions in its lists: scale % = scale + 5, brightness =
// brightness - 100, contrast = contrast - 48, JPEG quality = quality + 1.
struct capture_settings {
    int source = capture_source::entire_window;
    int target = capture_target::clipboard;
    int format = 0;  // position in capture_formats
    int gray = 0;
    int shadow = 0;
    int scale = 95;
    int brightness = 100;
    int contrast = 48;
    int colour = 1;  // JPEG in colour
    int progressive = 0;
    int quality = 74;
    friend bool operator==(const capture_settings&, const capture_settings&) = default;
};

// The settings of the last capture while the program runs: empty until the first opening,
// then one row. Never saved.
extern ordered_table<capture_settings> capture_default_;

// The File Format list, in order.
inline constexpr std::array<std::string_view, 10> capture_formats = {".bmp", ".gif", ".jpe", ".jpeg", ".jpg",
                                                                      ".pcx", ".png", ".tif", ".tiff", ".emf"};

// The menu command: the modal dialog over frame; OK captures and delivers.
void open_capture_picture(window_id frame);

// The picture of source (one of the dialog's three source ids) at scale percent (Entire
// Workspace only; at 100 what the view shows, else the diagram repainted at that size). None,
// after a message, when a marked region is asked for and none is marked; none without a
// frame or view, or for a scale that leaves no pixel. Raises the picture kit's error for a
// picture over its size limits.
std::optional<pictkit::picture> capture_view_picture(int source, int scale);

// The picture as captured when brightness and contrast are 0 and neither gray scale nor
// shadow is asked for; otherwise adjusted in brightness and contrast, greyed, then given a
// shadow. Raises the picture kit's errors.
pictkit::picture adjust_capture_picture(const pictkit::picture& pic, const capture_settings& s);

// The proposed file name: the document's file name without folder and extension, followed
// by the format's extension.
std::string capture_file_name(std::string_view document, std::string_view format);

// Forgets the remembered settings, as at start.
void reset_capture_picture();

void register_capture_picture();

}  // namespace mdr
