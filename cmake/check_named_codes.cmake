# Fails when a source file gives a routine that takes a named code a bare number for it:
# parameter codes, view commands, status items, help topics, edit codes, Toolbox groups and
# view-state targets and codes as the first argument, a view-state code as the second after a
# named target, a Toolbox group as the second of button_is_pressed, a cluster code as the
# second of set_cluster or the first field given to set_object_cluster, and a menu tag
# (10000..11999) as the first or second argument of a menu routine. Comments are not read.
# Run: cmake -DSOURCE_DIR=<tree> [-DFOLDERS=a;b] -P cmake/check_named_codes.cmake

if(NOT SOURCE_DIR)
  get_filename_component(SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()
if(NOT FOLDERS)
  set(FOLDERS platform document shell viewport files levels view render controls entities chrome editing
    textwin compute frame tools bench tests)
endif()

set(word_start "(^|[^A-Za-z0-9_])")
# Routines whose first argument is a code, one family a line: document parameters, view
# commands, status items, help topics, edit codes, Toolbox groups, view-state targets.
set(code_routines "(get_para|set_para|get_string_para|set_string_para|change_para\
|send_view_command|run_view_command|view_command\
|set_status_item|status_button\
|show_help\
|edit_command\
|current_tool|set_current_tool|pressed_pos|move_group_to_end|shapebar_choice|switch_toolbox_page|clear_line_for_group\
|create_from_toolbox_drop|toolbox_button_released\
|change_view_state)")
set(menu_routines "(send_menu_cmd|post_menu_cmd|set_menu_check|is_menu_checked|toggle_menu_check|set_check_caption|set_menu_enabled|disable_menu_item|is_menu_enabled|get_menu_item_caption|remember_command|add_command_rule|run_frame_command|slideshow_allows|resequence_if_no_seq|select_palette|do_palette_menu_command|get_recent_file|set_recent_file_item|get_item_menu_context|redraw_after_style_toggle|do_popup_command|menu_has_item|set_menu_item_checked|set_menu_item_enabled|set_menu_item_caption|menu_item_checked|menu_item_enabled|menu_item_caption|script_popup_choice)")
set(second_routines "(button_is_pressed|change_view_state|set_cluster|set_object_cluster)")
# A number as the code; a menu tag as the first or second argument; a number second where
# the first argument leaves no doubt that the second is a code.
set(code_literal "${word_start}${code_routines}\\([ \t]*[-+(]*[ \t]*[0-9]")
set(menu_literal "${word_start}${menu_routines}\\(([^(),]*,[ \t]*)?1[01][0-9][0-9][0-9]([^0-9]|$)")
set(second_literal "${word_start}(button_is_pressed\\([^(),]*|set_cluster\\([^(),]*|change_view_state\\([ \t]*view_target_(zoom|scroll_x|scroll_y|level)[ \t]*),[ \t]*[-+(]*[ \t]*[0-9]")
set(cluster_literal "${word_start}set_object_cluster\\([^(),]*,[ \t]*{[ \t]*[0-9]")
set(any_routine "${code_routines}|${menu_routines}|${second_routines}")
set(open_call "${word_start}(${code_routines}|${menu_routines}|${second_routines})\\([ \t]*$")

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
      if(joined MATCHES "${code_literal}" OR joined MATCHES "${menu_literal}" OR joined MATCHES "${second_literal}"
         OR joined MATCHES "${cluster_literal}")
        string(REPLACE "<semicolon>" ";" shown "${joined}")
        string(REPLACE "<lbracket>" "[" shown "${shown}")
        string(REPLACE "<rbracket>" "]" shown "${shown}")
        string(STRIP "${shown}" shown)
        message("${name}:${number}: a bare number where a named code belongs: ${shown}")
        math(EXPR offences "${offences} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(offences GREATER 0)
  message(FATAL_ERROR "${offences} line(s) give a routine a bare number for its code; use the names of "
    "document/para_codes.h, document/view_commands.h, document/entity_codes.h, document/edit_codes.h, "
    "shell/menu_tags.h, shell/status_item_codes.h, shell/help_topics.h and viewport/view_state.h")
endif()
message(STATUS "named codes: no bare codes, menu tags or Toolbox groups")
