# The refresh check itself: on a small tree it fails and names exactly the calls outside the
# refresh after the event and the owners; the owner's own call, the refresh's, a comment and
# a mark pass.
# Run as: cmake -DCHECKER=<check_refresh.cmake> -DROOT=<tests/fixtures/bad_refresh> -P check_refresh_test.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${ROOT} -DFOLDERS=viewport,editing,frame -P "${CHECKER}"
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(code EQUAL 0)
  message(FATAL_ERROR "check_refresh passed a tree with calls by hand:\n${out}${err}")
endif()
set(expected
  "editing/move.cpp:5: calls redraw_view"
  "editing/move.cpp:6: calls invalidate_rect"
  "frame/commands.cpp:4: calls update_toolbar_buttons")
string(REGEX MATCHALL "[^\n]*\\.cpp:[0-9]+: calls [^\n]*" found "${err}")
foreach(line IN LISTS expected)
  string(FIND "${err}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "check_refresh missed \"${line}\":\n${err}")
  endif()
endforeach()
list(LENGTH expected want)
list(LENGTH found got)
if(NOT got EQUAL want)
  message(FATAL_ERROR "check_refresh named ${got} calls, ${want} expected:\n${err}")
endif()
