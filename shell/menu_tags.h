// The menu tags the program names, one row per command of the main menu, of a popup menu or
// of an accelerator; the main menu's table and the command rules use these names.
#pragma once

namespace mdr::menu_tag {

// ---------------------------------------------------------------- [SECTION] File
constexpr int new_file = 11068;           // New...
constexpr int open_file = 11069;          // Open...
constexpr int open_hold = 11071;          // Open Hold...
constexpr int reload = 11072;             // Reload
constexpr int home_file = 11073;          // Home
constexpr int back = 11074;               // Back
constexpr int forward = 11075;            // Forward
constexpr int save = 11076;               // Save
constexpr int save_as = 11077;            // Save as...
constexpr int send_to_floppy = 11079;     // Send To > 3.5" Floppy (A)
constexpr int send_to_desktop = 11080;    // Send To > Desktop
constexpr int first_recent_file = 11086;  // File1; File2 to File4 follow
constexpr int last_recent_file = 11089;   // File4
constexpr int more_files = 11090;         // More...
constexpr int exit_program = 11092;       // Exit

// ---------------------------------------------------------------- [SECTION] Edit
constexpr int undo = 11094;                      // Undo
constexpr int redo = 11095;                      // Redo
constexpr int repeat = 11096;                    // Repeat
constexpr int cut = 11097;                       // Cut
constexpr int copy = 11098;                      // Copy
constexpr int paste = 11099;                     // Paste
constexpr int delete_marked = 11100;             // Delete
constexpr int select_objects = 11102;            // Select all Objects
constexpr int select_links = 11103;              // Select all Links
constexpr int select_objects_and_links = 11104;  // Select all Objects && Links
constexpr int select_shapes = 11105;             // Select all Shapes
constexpr int snap = 11125;                      // Snap...
constexpr int clear_view = 11128;                // Clear... (View menu)
constexpr int select_current_level = 11106;      // Select current Level
constexpr int lock = 11107;                      // Lock; its check mark is the lock
constexpr int find_objects = 11109;              // Find Objects...

// ---------------------------------------------------------------- [SECTION] View
constexpr int overview = 11115;         // Overview
constexpr int start_slideshow = 11117;  // Start Slideshow; checked while a slideshow runs
constexpr int next_slide = 11118;       // Next Slide
constexpr int blank_screen = 11120;     // Blank Screen
constexpr int level_dialog = 11121;     // Level...
constexpr int level_up = 11122;         // Level Up
constexpr int level_down = 11123;       // Level Down
constexpr int goto_level = 11124;       // Goto Level...
constexpr int fit_window = 11130;       // Fit Window
constexpr int zoom_in = 11135;          // Zoom In
constexpr int zoom_out = 11136;         // Zoom Out
constexpr int zoom_previous = 11137;    // To Previous
constexpr int to_center = 11138;        // To Center; commits an open in-place text box
constexpr int zoom_full_size = 11139;   // To 100%
constexpr int zoom_percent = 11140;     // To %...
constexpr int align_left = 11142;       // Align > Left
constexpr int align_centre = 11143;     // Align > Center(Horz)
constexpr int align_right = 11144;      // Align > Right
constexpr int align_top = 11145;        // Align > Top
constexpr int align_middle = 11146;     // Align > Middle(Vert)
constexpr int align_bottom = 11147;     // Align > Bottom
constexpr int fit_region = 11131;              // Fit Region
constexpr int fit_width = 11132;               // Fit Width
constexpr int fit_height = 11133;              // Fit Height
constexpr int distribute_horizontally = 11149; // Distribute Objects > Horizontally
constexpr int distribute_vertically = 11150;   // Distribute Objects > Vertically
constexpr int distribute_randomly = 11151;     // Distribute Objects > Randomly

// ---------------------------------------------------------------- [SECTION] Objects, Links, Shapes
constexpr int cluster_indent = 11163;        // Change to > Cluster (Indent)
constexpr int no_seq = 11170;                // Set/Clear > No Seq
constexpr int sequence_marked = 11174;       // Sequence Marked Objects
constexpr int connect_split = 11189;         // Connect A-x-BC (Split), the last Connect item
constexpr int group_shapes = 11202;          // Group
constexpr int ungroup_shapes = 11203;        // Ungroup
constexpr int mark_effects = 11175;          // Mark Effects; checked: a click marks the effects too
constexpr int mark_causes = 11176;           // Mark Causes; checked: a click marks the causes too
constexpr int hide_objects = 11177;          // Hide Objects
constexpr int hide_noseq_objects = 11178;    // Hide NoSeq Objects
constexpr int hide_shadows = 11179;          // Hide Shadows
constexpr int link_style = 11192;            // Link defaults: Style
constexpr int link_curvature = 11193;        // Curvature
constexpr int link_position = 11194;         // Link Pos
constexpr int link_tilt_label = 11195;       // Tilt label
constexpr int link_multiline_label = 11196;  // Multiline label
constexpr int link_arrowheads = 11197;       // Arrowheads
constexpr int hide_links = 11198;            // Hide Links
constexpr int hide_labels = 11199;           // Hide Labels
constexpr int hide_shapes = 11207;           // Hide Shapes
constexpr int show_coordinates = 11211;      // Show X,Y Coord
constexpr int hide_points = 11212;           // Hide Points

// ---------------------------------------------------------------- [SECTION] Tools, options, windows
constexpr int sequencer = 11219;        // Sequencer
constexpr int fonts = 11224;            // Fonts...
constexpr int toolbox = 11230;          // Toolbox
constexpr int insert_picture = 11154;   // Insert Picture...
constexpr int insert_icon = 11155;      // Insert Icon...
constexpr int connect_a_b = 11182;      // Connect A-B
constexpr int connect_multi = 11183;    // Connect A-B A-C (Multi)
constexpr int recompute = 11247;        // Recompute
constexpr int first_palette = 11233;    // Palette 1
constexpr int second_palette = 11234;   // Palette 2
constexpr int both_palettes = 11235;    // Palette 1 && 2
constexpr int invert_colours = 11236;   // Invert Colors
constexpr int reset_colours = 11237;    // Reset Colors
constexpr int pick_colour = 11238;      // Pick Color
constexpr int richtext_editor = 11240;  // Richtext Editor
constexpr int editor_wordwrap = 11243;  // Editor Wordwrap, checked at start
constexpr int close_all = 11251;        // Close All
constexpr int about = 11269;            // About Mindara

// ---------------------------------------------------------------- [SECTION] Popup menus
constexpr int overview_popup = 10872;          // popup of the Overview window
constexpr int change_to_floating = 10873;      // Overview popup: Change to Floating
constexpr int change_to_docked = 10874;        // Overview popup: Change to Docked
constexpr int close_overview = 10875;          // Overview popup: Close Overview
constexpr int whats_this_popup = 10920;        // the frame's "What's this" popup
constexpr int whats_this = 10921;              // its one item, Whats this?
constexpr int message_popup = 10922;           // the ticker's popup
constexpr int pause_message = 10923;           // status window popup: Pause Message
constexpr int respond_to_message = 10924;      // Respond to Message
constexpr int next_message = 10925;            // Next Message
constexpr int clipboard_message = 10926;       // Clipboard Message
constexpr int message_history = 10927;         // Message History
constexpr int previous_answers = 10928;        // Previous Answers
constexpr int message_whats_this = 10929;      // Whats this?
constexpr int level_tab_popup = 20700;         // the level tabs' list popup: its title item
constexpr int rich_window_popup = 10930;       // popup of a rich text window
constexpr int delete_all_hyperlinks = 10982;   // DeleteAll Hyperlink
constexpr int object_popup = 10992;            // popup of an Object
constexpr int link_popup = 11026;              // popup of a Link
constexpr int change_link_label = 11028;       // Link popup: Change Label
constexpr int object_properties = 10993;       // Object Properties...
constexpr int rename_id = 10994;               // Object popup: Rename ID
constexpr int blink = 10999;                   // Object popup: Blink
constexpr int drop_text = 11000;               // Drop Text
constexpr int object_no_seq = 11001;           // No Seq
constexpr int collapse = 11003;                // Collapse
constexpr int slideshow_next = 11058;          // slideshow popup: Next
constexpr int slideshow_back = 11059;          // Back
constexpr int slideshow_forward = 11060;       // Forward
constexpr int slideshow_blank_screen = 11061;  // Blank Screen
constexpr int slideshow_level_up = 11062;      // Level Up
constexpr int slideshow_level_down = 11063;    // Level Down
constexpr int slideshow_goto_level = 11064;    // Goto Level...
constexpr int exit_slideshow = 11065;          // Exit Slideshow
constexpr int whats_this_item = 10921;         // Toolbox popup: Whats this?
constexpr int polygon_list = 20300;            // Toolbox list popup: [Select sides], then Polygon3..8
constexpr int more_shapes_list = 20400;        // Toolbox list popup: [More Shapes], then the ten kinds
constexpr int same_id = 11157;                 // Same ID as...: picks the Object to copy from
constexpr int same_object_level = 11158;       // Same Level as...
constexpr int same_object_size = 11159;        // Same Size as...
constexpr int connect_reverse = 11184;         // Connect B-A C-A (Reverse)
constexpr int create_parent = 10898;           // marked-Objects popup: Create Parent
constexpr int create_child = 10899;            // Create Child
constexpr int slideshow_popup = 11057;         // popup of the running slideshow
constexpr int marked_objects_popup = 10897;    // popup of the marked Objects
constexpr int vertex_popup = 10885;            // popup of a polygon vertex
constexpr int marked_shapes_popup = 10888;     // popup of the marked Shapes
constexpr int shape_popup = 11017;             // popup of a Shape
constexpr int point_popup = 10988;             // popup of a plotted point
constexpr int background_popup = 11038;        // popup of the background

}  // namespace mdr::menu_tag
