# The include check itself: on a small tree it names the block out of order and the file
# named twice, and lets sorted blocks, separate groups and a file's own header pass.
# Run as: cmake -DCHECKER=<check_includes.cmake> -DROOT=<tests/fixtures/bad_includes> -P check_includes_test.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${ROOT} -DFOLDERS=shell -P "${CHECKER}"
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(code EQUAL 0)
  message(FATAL_ERROR "check_includes passed a tree with unsorted includes:\n${out}${err}")
endif()
set(expected
  "shell/bad.cpp: \"document/entities.h\" after \"shell/strings.h\""
  "shell/bad.cpp: <vector> after <vector>")
foreach(line IN LISTS expected)
  string(FIND "${err}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "check_includes missed ${line}:\n${err}")
  endif()
endforeach()
string(FIND "${err}" "good.cpp" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "check_includes refused a sorted file:\n${err}")
endif()
