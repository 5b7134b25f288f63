# The hooks check itself: on a small tree with one member of each kind it fails and names
# exactly the member the base never calls, the members without owner, the stand-in that still
# waits for its owner (registered or not), and the middle's member that no lower folder calls;
# the members called and registered pass.
# Run as: cmake -DCHECKER=<check_hooks.cmake> -DROOT=<tests/fixtures/bad_hooks> -P check_hooks_test.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${ROOT} -DFOLDERS=document,shell,files,levels,frame -P "${CHECKER}"
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(code EQUAL 0)
  message(FATAL_ERROR "check_hooks passed a tree with bad hooks:\n${out}${err}")
endif()
set(expected
  "shell/hooks.h:12: shell.play_sound: its comment still waits for an owner to come"
  "shell/hooks.h:14: shell.show_help: nothing registers it"
  "shell/hooks.h:17: shell.frame_only: the base never calls it"
  "files/hooks.h:12: files.sideways: no folder ranked below its owner (levels) calls it"
  "files/hooks.h:14: files.orphan: nothing registers it")
string(REGEX MATCHALL "[^\n]*hooks.h:[0-9]+: [^\n]*" found "${err}")
foreach(line IN LISTS expected)
  string(FIND "${err}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "check_hooks missed \"${line}\":\n${err}")
  endif()
endforeach()
list(LENGTH expected want)
list(LENGTH found got)
if(NOT got EQUAL want)
  message(FATAL_ERROR "check_hooks named ${got} members, ${want} expected:\n${err}")
endif()
