// The program's one cursor code space: 1 to 11 the system cursors, 11503 to 11521 the
// program's own 32 × 32 cursors, any other value the arrow. set_window_cursor takes them.
#pragma once

namespace mdr::gui::cursor_code {

// System cursors.
constexpr int arrow = 1;
constexpr int cross = 2;
constexpr int ibeam = 3;
constexpr int icon = 4;
constexpr int size_all = 5;
constexpr int size_nesw = 6;
constexpr int size_ns = 7;
constexpr int size_nwse = 8;
constexpr int size_we = 9;
constexpr int up_arrow = 10;
constexpr int wait = 11;

// The program's own cursors, drawn by the layer.
constexpr int row_splitter = 11503;
constexpr int column_splitter = 11504;
constexpr int open_hand = 11505;
constexpr int grabbing_hand = 11506;
constexpr int rotate = 11507;
constexpr int same_as = 11508;
constexpr int link_boxes = 11509;
constexpr int insert = 11510;
constexpr int move_label = 11511;
constexpr int move = 11512;
constexpr int point = 11513;
constexpr int shape = 11514;
constexpr int pencil = 11515;
constexpr int link = 11516;
constexpr int hand_move = 11517;
constexpr int hand_no_action = 11518;
constexpr int hand_link = 11519;
constexpr int pencil_region = 11520;
constexpr int thin_cross = 11521;

}  // namespace mdr::gui::cursor_code
