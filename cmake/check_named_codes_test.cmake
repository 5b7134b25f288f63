# The named-codes check itself: on a small tree with one bare number per kind of routine, bare
# settings positions and limits defined again it fails and names exactly those lines, and lets
# named codes, comments, the wheel and the tests' settings positions pass.
# Run as: cmake -DCHECKER=<check_named_codes.cmake> -DROOT=<tests/fixtures/bad_codes> -P check_named_codes_test.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${ROOT} "-DFOLDERS=shell;tests" -P "${CHECKER}"
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(code EQUAL 0)
  message(FATAL_ERROR "check_named_codes passed a tree with bare numbers:\n${out}${err}")
endif()
set(expected
  "shell/bad.cpp:4:"
  "shell/bad.cpp:6:"
  "shell/bad.cpp:7:"
  "shell/bad.cpp:11:"
  "shell/bad.cpp:12:"
  "shell/bad.cpp:13:"
  "shell/bad.cpp:14:"
  "shell/bad.cpp:15:"
  "shell/bad.cpp:17:"
  "shell/bad.cpp:19:"
  "shell/settings_and_limits.cpp:3:"
  "shell/settings_and_limits.cpp:4:"
  "shell/settings_and_limits.cpp:5:"
  "shell/settings_and_limits.cpp:8:"
  "shell/settings_and_limits.cpp:9:"
  "shell/settings_and_limits.cpp:11:"
  "shell/settings_and_limits.cpp:14:"
  "tests/bad_test.cpp:3:")
string(REGEX MATCHALL "[^\n]*:[0-9]+: a (bare|second)" found "${err}")
foreach(line IN LISTS expected)
  string(FIND "${err}" "${line} a " at)
  if(at EQUAL -1)
    message(FATAL_ERROR "check_named_codes missed \"${line}\":\n${err}")
  endif()
endforeach()
list(LENGTH expected want)
list(LENGTH found got)
if(NOT got EQUAL want)
  message(FATAL_ERROR "check_named_codes named ${got} lines, ${want} expected:\n${err}")
endif()
