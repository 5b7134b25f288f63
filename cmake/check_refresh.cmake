# Fails when a refresh routine is called from anywhere but the refresh after the event
# (frame/after_event.cpp) and the routine's owner: a handler marks what it changed
# (shell/state/change_marks.h) and leaves the repaint, the toolbar, the status items and the menu
# states to that one refresh. A comment line does not count.
# Run as: cmake -DROOT=<tree> -DFOLDERS=platform,document,... -P check_refresh.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT ROOT OR NOT FOLDERS)
  message(FATAL_ERROR "check_refresh: give -DROOT=<source tree> -DFOLDERS=<comma-separated folders>")
endif()
string(REPLACE "," ";" folders "${FOLDERS}")

# routine=owner file without its extension (its .h and .cpp both own it).
set(routines
  "redraw_view=viewport/invalidation"
  "invalidate_rect=viewport/invalidation"
  "invalidate_object=viewport/invalidation"
  "invalidate_marked_entities=viewport/invalidation"
  "update_toolbar_buttons=chrome/toolbar"
  "set_status_item=chrome/status_window"
  "show_status_hint=controls/status_items"
  "update_menu_states=frame/menu_state_rules")
set(flush "frame/after_event")
# Calls that must act now and say why where they stand: a menu about to open shows its
# states as they are (the frame's menu-opening event and the base's refresh_menu_states for
# the text windows' menus); a status hint (the cursor's, or the description item's own) is a
# value, not a count to take again.
set(allowed
  "frame/frame.cpp:update_menu_states"
  "shell/commands/menu_state.cpp:update_menu_states"
  "controls/cursor_hints.cpp:show_status_hint"
  "chrome/status_window.cpp:show_status_hint"
  "textwin/hypertext_commands.cpp:set_status_item")

set(failures)
foreach(dir IN LISTS folders)
  file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE "${ROOT}" "${ROOT}/${dir}/*.h" "${ROOT}/${dir}/*.cpp")
  foreach(file IN LISTS found)
    string(REGEX REPLACE "\\.(h|cpp)$" "" stem "${file}")
    if(stem STREQUAL flush)
      continue()
    endif()
    file(READ "${ROOT}/${file}" text)
    if(NOT text MATCHES "(redraw_view|invalidate_rect|invalidate_object|invalidate_marked_entities|update_toolbar_buttons|set_status_item|show_status_hint|update_menu_states)[ \t]*\\(")
      continue()
    endif()
    file(STRINGS "${ROOT}/${file}" lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(line MATCHES "^[ \t]*//")
        continue()
      endif()
      foreach(pair IN LISTS routines)
        string(REPLACE "=" ";" pair "${pair}")
        list(GET pair 0 routine)
        list(GET pair 1 owner)
        if(stem STREQUAL owner OR "${file}:${routine}" IN_LIST allowed)
          continue()
        endif()
        if(" ${line}" MATCHES "[^A-Za-z0-9_]${routine}[ \t]*\\(")
          list(APPEND failures "${file}:${number}: calls ${routine}; mark the change instead (shell/state/change_marks.h)")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "Refresh routines called outside the refresh after the event and their owners:\n${text}")
endif()
