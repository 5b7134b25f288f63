# The layer check itself: on a small tree with one bad include per rule it fails and names
# exactly those lines and the unused allowlist entry, and lets the allowed edges (the frame, bench, tests/platform) pass.
# Run as: cmake -DCHECKER=<check_layers.cmake> -DROOT=<tests/fixtures/bad_layers> -P check_layers_test.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${ROOT} -DFOLDERS=platform,document,shell,viewport,render,levels,entities,editing,view,frame
  -DALLOWLIST=${ROOT}/allowlist.txt -P "${CHECKER}"
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(code EQUAL 0)
  message(FATAL_ERROR "check_layers passed a tree with bad includes:\n${out}${err}")
endif()
set(expected
  "platform/gui/up.h:5: platform -> document"
  "shell/bad.cpp:3: shell -> view"
  "shell/bad.cpp:4: shell -> <QString>"
  "view/bad.cpp:4: view -> frame"
  "levels/bad.cpp:2: levels -> render"
  "render/bad.cpp:6: render -> editing"
  "tests/view/bad_test.cpp:3: tests -> platform/gui/inner.h"
  "tests/view/bad_test.cpp:4: uses the GUI layer's internals"
  "tests/view/bad_test.cpp:5: tests -> <qtest.h>")
string(REGEX MATCHALL "[^\n]*:[0-9]+: [^:\n]*" found "${err}")
foreach(line IN LISTS expected)
  string(FIND "${err}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "check_layers missed \"${line}\":\n${err}")
  endif()
endforeach()
string(FIND "${err}" "\"render -> files\" is no longer used" at)
if(at EQUAL -1)
  message(FATAL_ERROR "check_layers kept an allowlist entry no include uses:\n${err}")
endif()
list(LENGTH expected want)
list(LENGTH found got)
if(NOT got EQUAL want)
  message(FATAL_ERROR "check_layers named ${got} lines, ${want} expected:\n${err}")
endif()
