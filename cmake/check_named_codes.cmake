# Fails when a source file gives a routine that takes a named code a bare number for it:
# parameter codes, attribute codes, status items, help topics, edit codes, Toolbox groups and
# view-state targets and codes as the first argument, a view-state code as the second after a
# named target, a Toolbox group as the second of button_is_pressed, a cluster code as the
# second of set_cluster or the first field given to set_object_cluster, and a menu tag
# (10000..11999) as the first or second argument of a menu routine. Outside the tests, a
# settings list position must be named too, and the level, coordinate and palette limits
# have one definition each, in document/entities.h and viewport/palette.h. Comments are not read.
# Run: cmake -DSOURCE_DIR=<tree> [-DFOLDERS=a;b] -P cmake/check_named_codes.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  get_filename_component(SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()
if(NOT FOLDERS)
  include("${CMAKE_CURRENT_LIST_DIR}/folder_ranks.cmake")
  set(FOLDERS ${mdr_folders} bench tests)
endif()

set(word_start "(^|[^A-Za-z0-9_])")
# Routines whose first argument is a code, one family a line: document parameters,
# attribute codes, status items, help topics, edit codes, Toolbox groups, view-state targets.
set(code_routines "(get_para|set_para|get_string_para|set_string_para|change_para\
|change_marked_attribute\
|set_status_item|status_button\
|show_help\
|edit_command\
|current_tool|set_current_tool|pressed_pos|move_group_to_end|shapebar_choice|switch_toolbox_page|clear_line_for_group\
|create_from_toolbox_drop|toolbox_button_released\
|change_view_state)")
set(menu_routines "(give_command|give_command_later|set_menu_check|is_menu_checked|toggle_menu_check|set_check_caption|set_menu_enabled|disable_menu_item|is_menu_enabled|get_menu_item_caption|remember_command|add_command_rule|run_frame_command|slideshow_allows|resequence_if_no_seq|select_palette|do_palette_menu_command|get_recent_file|set_recent_file_item|get_item_menu_context|redraw_after_style_toggle|do_popup_command|menu_has_item|set_menu_item_checked|set_menu_item_enabled|set_menu_item_caption|menu_item_checked|menu_item_enabled|menu_item_caption|script_popup_choice)")
set(second_routines "(button_is_pressed|change_view_state|set_cluster|set_object_cluster)")
# A number as the code; a menu tag as the first or second argument; a number second where
# the first argument leaves no doubt that the second is a code.
set(code_literal "${word_start}${code_routines}\\([ \t]*[-+(]*[ \t]*[0-9]")
set(menu_literal "${word_start}${menu_routines}\\(([^(),]*,[ \t]*)?1[01][0-9][0-9][0-9]([^0-9]|$)")
set(second_literal "${word_start}(button_is_pressed\\([^(),]*|set_cluster\\([^(),]*|change_view_state\\([ \t]*view_target_(zoom|scroll_x|scroll_y|level)[ \t]*),[ \t]*[-+(]*[ \t]*[0-9]")
set(cluster_literal "${word_start}set_object_cluster\\([^(),]*,[ \t]*{[ \t]*[0-9]")
# A settings list position: the second argument of the routines that take one.
set(settings_routines "(regi_get_int|regi_set_int|regi_default_int)")
set(settings_literal "${word_start}${settings_routines}\\([^(),]*,[ \t]*[-+(]*[ \t]*[0-9]")
# A second definition of a limit: a constant for the levels (-250..250), the coordinates
# (-10000..10000) or the palette's 32 entries, or the coordinate range written out.
set(limit_definition "constexpr[^=]*[^A-Za-z0-9_][A-Za-z0-9_]*(level[A-Za-z0-9_]*[ \t]*=[ \t]*-?250|(coord|plane)[A-Za-z0-9_]*[ \t]*=[ \t]*-?10'?000|palette[A-Za-z0-9_]*[ \t]*=[ \t]*32)[ \t]*<semicolon>")
set(limit_literal "-10'?000[ \t]*,[ \t]*10'?000([^0-9]|$)")
set(limit_homes "document/entities.h" "viewport/palette.h")
set(any_routine "${code_routines}|${menu_routines}|${second_routines}|${settings_routines}\
|(level|coord|plane|palette)[A-Za-z0-9_]*[ \t]*=[ \t]*-?(250|10'?000|32)|10'?000[ \t]*,")
set(open_call "${word_start}(${code_routines}|${menu_routines}|${second_routines}|${settings_routines})\\([ \t]*$")

set(offences 0)
foreach(folder IN LISTS FOLDERS)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.h")
  list(SORT sources)
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
    # The check's own fixtures plant bare numbers on purpose.
    if(name MATCHES "^tests/fixtures/")
      continue()
    endif()
    file(READ "${source}" text)
    # Most files hold no call at all; only those that might offend are split into lines.
    if(NOT text MATCHES "${any_routine}")
      continue()
    endif()
    # List separators and brackets would split or glue the lines of a CMake list.
    string(REPLACE ";" "<semicolon>" text "${text}")
    string(REPLACE "[" "<lbracket>" text "${text}")
    string(REPLACE "]" "<rbracket>" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(number 0)
    set(held "")
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      string(REGEX REPLACE "//.*$" "" code "${line}")
      # A call broken after its "(" is read together with its next line.
      set(joined "${held}${code}")
      set(held "")
      if(joined MATCHES "${open_call}")
        set(held "${joined}")
        continue()
      endif()
      set(fault "")
      if(joined MATCHES "${code_literal}" OR joined MATCHES "${menu_literal}" OR joined MATCHES "${second_literal}"
         OR joined MATCHES "${cluster_literal}")
        set(fault "a bare number where a named code belongs")
      elseif(name MATCHES "^tests/")
        # The tests may write a settings position or a limit as the number it stands for.
      elseif(joined MATCHES "${settings_literal}")
        set(fault "a bare settings position where a named one belongs")
      elseif(NOT name IN_LIST limit_homes AND (joined MATCHES "${limit_definition}" OR joined MATCHES "${limit_literal}"))
        set(fault "a second definition of a limit of document/entities.h or viewport/palette.h")
      endif()
      if(fault)
        string(REPLACE "<semicolon>" ";" shown "${joined}")
        string(REPLACE "<lbracket>" "[" shown "${shown}")
        string(REPLACE "<rbracket>" "]" shown "${shown}")
        string(STRIP "${shown}" shown)
        message("${name}:${number}: ${fault}: ${shown}")
        math(EXPR offences "${offences} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(offences GREATER 0)
  message(FATAL_ERROR "${offences} line(s) give a routine a bare number for its code or define a limit again; use the names of "
    "document/para_codes.h, document/view_commands.h, document/entity_codes.h, document/edit_codes.h, "
    "shell/commands/menu_tags.h, shell/state/status_item_codes.h, shell/help/help_topics.h, viewport/view_state.h, the folders' "
    "setting_positions.h, document/entities.h and viewport/palette.h")
endif()
message(STATUS "named codes: no bare codes, menu tags, Toolbox groups or settings positions, and each limit defined once")
