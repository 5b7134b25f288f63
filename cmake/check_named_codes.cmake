# Fails when a source file gives a parameter routine a bare number as its code, or a menu
# routine a bare menu tag (10000..11999): both have one named table each.
# Run: cmake -DSOURCE_DIR=<tree> [-DFOLDERS=a;b] -P cmake/check_named_codes.cmake

if(NOT SOURCE_DIR)
  get_filename_component(SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()
if(NOT FOLDERS)
  set(FOLDERS platform document shell viewport files levels view render entities chrome frame bench)
endif()

set(word_start "(^|[^A-Za-z0-9_])")
set(para_routines "(get_para|set_para|get_string_para|set_string_para|change_para)")
set(menu_routines "(send_menu_cmd|post_menu_cmd|set_menu_check|is_menu_checked|toggle_menu_check|set_check_caption|set_menu_enabled|disable_menu_item|is_menu_enabled|get_menu_item_caption|remember_command|add_command_rule|run_frame_command|slideshow_allows|resequence_if_no_seq|select_palette|do_palette_menu_command|get_recent_file|set_recent_file_item|get_item_menu_context|redraw_after_style_toggle|do_popup_command|menu_has_item|set_menu_item_checked|set_menu_item_enabled|set_menu_item_caption|menu_item_checked|menu_item_enabled|menu_item_caption|script_popup_choice)")
# A number as the code; a menu tag as the first or second argument.
set(para_literal "${word_start}${para_routines}\\([ \t]*[-+(]*[ \t]*[0-9]")
set(menu_literal "${word_start}${menu_routines}\\(([^(),]*,[ \t]*)?1[01][0-9][0-9][0-9]([^0-9]|$)")
set(open_call "${word_start}(${para_routines}|${menu_routines})\\([ \t]*$")

set(offences 0)
foreach(folder IN LISTS FOLDERS)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${folder}/*.cpp" "${SOURCE_DIR}/${folder}/*.h")
  list(SORT sources)
  foreach(source IN LISTS sources)
    file(READ "${source}" text)
    # Most files hold no call at all; only those that might offend are split into lines.
    if(NOT text MATCHES "${para_routines}|${menu_routines}")
      continue()
    endif()
    # List separators and brackets would split or glue the lines of a CMake list.
    string(REPLACE ";" "<semicolon>" text "${text}")
    string(REPLACE "[" "<lbracket>" text "${text}")
    string(REPLACE "]" "<rbracket>" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${source}")
    set(number 0)
    set(held "")
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      # A call broken after its "(" is read together with its next line.
      set(joined "${held}${line}")
      set(held "")
      if(joined MATCHES "${open_call}")
        set(held "${joined}")
        continue()
      endif()
      if(joined MATCHES "${para_literal}" OR joined MATCHES "${menu_literal}")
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
  message(FATAL_ERROR "${offences} line(s) give a parameter or menu routine a bare number; "
    "use the names of document/para_codes.h and shell/menu_tags.h")
endif()
message(STATUS "named codes: no bare parameter codes or menu tags")
