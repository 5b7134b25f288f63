// The document parameter codes by name: one row per code the program reads or writes, in
// p_ (numbers) and q_ (texts), and the families of codes computed from a level or an index.
#pragma once

#include <cstdint>

namespace mdr::para {

// ---------------------------------------------------------------- [SECTION] View and levels

constexpr std::int32_t zoom = 21;                     // zoom percent
constexpr std::int32_t current_level = 369;           // current level - 1, saved on save
constexpr std::int32_t scroll_x = 370;                // scroll position X, saved on save
constexpr std::int32_t scroll_y = 371;                // scroll position Y, saved on save
constexpr std::int32_t fit_on_open = 437;             // 1: fit the window on open
constexpr std::int32_t lowest_level = 50;             // lowest level in use
constexpr std::int32_t highest_level = 51;            // highest level in use
constexpr std::int32_t lower_level_step = 67;         // lower-level scale step; 0: saved start positions unused
constexpr std::int32_t lower_level_x = 220;           // lower-level X offset
constexpr std::int32_t lower_level_y = 221;           // lower-level Y offset
constexpr std::int32_t lower_levels_shown = 366;      // lower levels shown, the current one counted
constexpr std::int32_t display_from_level = 101;      // first level drawn + 1000; 0: the current level
constexpr std::int32_t subwindows_after_level = 301;  // subwindows after level
constexpr std::int32_t level_tab_width = 439;         // width of the level tabs
constexpr std::int32_t hidden_levels = 380;           // bit i: level i hidden, levels 0..31
constexpr std::int32_t locked_levels = 390;           // bit i: level i locked, levels 0..31
constexpr std::int32_t object_count = 341;            // count of Objects
constexpr std::int32_t link_count = 342;              // count of Links
constexpr std::int32_t invert_colours = 6;            // 1: colours inverted (Palette menu)
constexpr std::int32_t show_coordinates = 222;        // 1: X, Y written beside each point
constexpr std::int32_t hide_shadows = 364;            // 1: shadows hidden
constexpr std::int32_t hide_links = 57;               // 1: Links hidden (Link menu)

// ---------------------------------------------------------------- [SECTION] Background

constexpr std::int32_t background_colour = 1;   // basic colour, a palette index
constexpr std::int32_t blend_colour = 3;        // blend colour
constexpr std::int32_t line_colour = 5;         // background line colour, also of Link labels
constexpr std::int32_t background_pattern = 7;  // basic pattern code
constexpr std::int32_t background_scale = 23;   // scale of the background
constexpr std::int32_t drawing_sequence = 59;   // background drawing sequence
constexpr std::int32_t repeating_icon = 210;    // icon number of the repeating background
constexpr std::int32_t shadow_light = 363;      // light source of the shadows

// The background pattern of level L, L from -250 to 250.
constexpr std::int32_t level_pattern(std::int32_t level) { return 10000 + level; }

// ---------------------------------------------------------------- [SECTION] Objects, Links, Shapes

constexpr std::int32_t bar_width = 97;            // bar width / 5
constexpr std::int32_t symbol_width = 225;        // symbol label column / 5
constexpr std::int32_t icon_label_width = 227;    // icon label column / 5; 0: no column
constexpr std::int32_t box_depth = 228;           // depth of the 3-D box
constexpr std::int32_t no_protrude = 68;          // 1: no Object protrudes
constexpr std::int32_t black_ids = 76;            // 1: IDs in black
constexpr std::int32_t rich_text_colour = 359;    // colour of the rich text window
constexpr std::int32_t icon_style = 365;          // icon style
constexpr std::int32_t still_symbols = 434;       // 1 - auto-rotate symbols
constexpr std::int32_t fixed_picture_size = 435;  // 1: pictures keep their size at any zoom
constexpr std::int32_t pictures_last = 436;       // 1: pictures drawn after the other Objects
constexpr std::int32_t opaque_labels = 73;        // 1: Link labels on the background colour
constexpr std::int32_t untilted_labels = 74;      // 1 - tilt long Link labels
constexpr std::int32_t show_link_length = 215;    // 1: the length written on each Link
constexpr std::int32_t link_line_style = 313;     // line style of the link tools
constexpr std::int32_t link_tail_mode = 315;      // tail arrow mode of the link tools
constexpr std::int32_t link_head_mode = 316;      // head arrow mode of the link tools - 1
constexpr std::int32_t shape_line_colour = 204;   // global Shape line colour, a palette index
constexpr std::int32_t snap_objects = 201;        // snap of Objects
constexpr std::int32_t snap_links = 202;          // snap of Links
constexpr std::int32_t snap_shapes = 203;         // snap of Shapes
constexpr std::int32_t snap_points = 206;         // snap of points

// ---------------------------------------------------------------- [SECTION] Fonts

// Each font slot keeps its face as a text code and four numbers from a base code.
constexpr std::int32_t id_font = 52;           // Object ID
constexpr std::int32_t alt_id_font = 62;       // alternative Object ID
constexpr std::int32_t text_window_font = 80;  // text window
constexpr std::int32_t link_label_font = 92;   // Link label
constexpr std::int32_t drop_text_font = 352;   // drop text

constexpr std::int32_t font_size(std::int32_t base) { return base; }           // points - 10
constexpr std::int32_t font_weight(std::int32_t base) { return base + 1; }     // weight - 400
constexpr std::int32_t font_italic(std::int32_t base) { return base + 2; }     // 1: italic
constexpr std::int32_t font_underline(std::int32_t base) { return base + 3; }  // 1: underlined

// ---------------------------------------------------------------- [SECTION] Sequencing

constexpr std::int32_t sequence_method = 217;         // sequencing method
constexpr std::int32_t sequence_start = 216;          // starting Object Ref
constexpr std::int32_t sequence_distance = 317;       // distance criterion
constexpr std::int32_t sequence_direction = 318;      // direction
constexpr std::int32_t sequence_isolated = 319;       // 1: isolated Objects included
constexpr std::int32_t sequence_anticlockwise = 110;  // 1: anticlockwise
constexpr std::int32_t sequence_start_side = 211;     // start side
constexpr std::int32_t indent_basis = 440;            // indenting basis
constexpr std::int32_t outline_id_form = 438;         // heading form of IDs in the outline text

// ---------------------------------------------------------------- [SECTION] Tools and file

constexpr std::int32_t manual_recompute = 69;      // 0 automatic, 1 manual recompute
constexpr std::int32_t compute_mode = 209;         // compute mode
constexpr std::int32_t critical_path = 75;         // critical-path setting
constexpr std::int32_t uk_spelling = 320;          // spelling: 0 US, 1 UK
constexpr std::int32_t project_type = 330;         // advisor: index of the project type answered
constexpr std::int32_t goal = 331;                 // advisor: index of the goal answered
constexpr std::int32_t audience = 332;             // advisor: index of the audience answered
constexpr std::int32_t expected_objects = 333;     // advisor (hints): the number of Objects expected
constexpr std::int32_t questions = 334;            // questions: the Questions dialog's category mask
constexpr std::int32_t idea_repeat = 77;           // Generate Ideas: ideas per run - 1
constexpr std::int32_t checklist_topics = 15;      // Checklist dialog: mask of the topics shown
constexpr std::int32_t checklist_index_kind = 16;  // checklist index: 0 standard, 1 user-defined
constexpr std::int32_t ideas_allow_repeats = 207;  // Generate Ideas: 1 repeated words allowed
constexpr std::int32_t ideas_sequential = 208;     // Generate Ideas: 0 random, 1 sequential
constexpr std::int32_t slideshow_effect = 61;      // transition effect of the slideshow
constexpr std::int32_t printing = 118;             // printing
constexpr std::int32_t print_orientation = 119;    // printing orientation
constexpr std::int32_t search_folder_first = 358;  // 1: the current folder searched first
constexpr std::int32_t file_locked = 87;           // 1: the file is locked
constexpr std::int32_t file_format = 350;          // file format number

// The toolbar's state saved with the document.
constexpr std::int32_t current_colour = 310;         // palette colour
constexpr std::int32_t object_tool = 311;            // object shape (toolbox group 4)
constexpr std::int32_t link_form_tool = 312;         // link form (toolbox group 5)
constexpr std::int32_t point_style_tool = 314;       // point style (toolbox group 3) - 1
constexpr std::int32_t line_width_tool = 362;        // line width (toolbox group 6)
constexpr std::int32_t hidden_object_colours = 373;  // bit c: Objects of palette colour c hidden
constexpr std::int32_t hidden_link_colours = 374;    // bit c: Links of colour c hidden
constexpr std::int32_t hidden_shape_colours = 375;   // bit c: Shapes of fill colour c hidden

// User colour i of the palette (RGB), i from 0 to 31.
constexpr int user_colours = 32;
constexpr std::int32_t user_colour(int index) { return 400 + index; }

// ---------------------------------------------------------------- [SECTION] Old and transient

// Read only when an older file is brought up to date, or removed before every save.
constexpr std::int32_t old_lower_levels = 65;        // lower levels shown - 1 (shares the alt ID underline's code)
constexpr std::int32_t old_lower_level_scale = 66;   // becomes the lower-level step
constexpr std::int32_t old_cluster_spacing_b = 213;  // second cluster spacing
constexpr std::int32_t old_cluster_spacing_a = 214;  // first cluster spacing
constexpr std::int32_t scratch = 205;                // working value, never saved
constexpr std::int32_t old_rounded_curvature = 218;  // curvature given to old rounded shapes, never saved
constexpr std::int32_t old_curve_curvature = 219;    // curvature given to old curve shapes, never saved

// ---------------------------------------------------------------- [SECTION] Texts (q_)

constexpr std::int32_t id_font_face = 2;            // Object ID font face
constexpr std::int32_t alt_id_font_face = 12;       // alternative ID font face
constexpr std::int32_t text_window_font_face = 13;  // text window font face
constexpr std::int32_t link_label_font_face = 14;   // Link label font face
constexpr std::int32_t drop_text_font_face = 15;    // drop text font face
constexpr std::int32_t title = 22;                  // title
constexpr std::int32_t background_picture = 23;     // background picture file
constexpr std::int32_t opening_sound = 24;          // slideshow opening sound
constexpr std::int32_t sequence_style = 25;         // sequence number style
constexpr std::int32_t value_format = 26;           // number format of computed values
constexpr std::int32_t annotation_marks = 28;       // annotation characters
constexpr std::int32_t question_set = 30;           // question set
constexpr std::int32_t info_version = 31;           // File Information: version
constexpr std::int32_t info_author = 32;            // author
constexpr std::int32_t info_keywords = 33;          // keywords
constexpr std::int32_t info_copyright = 34;         // copyright
constexpr std::int32_t info_contact = 35;           // contact
constexpr std::int32_t info_category = 36;          // category
constexpr std::int32_t info_first_page = 37;        // first free-text page
constexpr std::int32_t info_second_page = 38;       // second free-text page
// Manual sequence n, n from 1 to 4: tokens Ref * 10 + Indent, separated by blanks.
constexpr std::int32_t manual_sequence(std::int32_t n) { return 40 + n; }

// The name of level L, L from -250 to 250.
constexpr std::int32_t level_name(std::int32_t level) { return 1000 + level; }

}  // namespace mdr::para
