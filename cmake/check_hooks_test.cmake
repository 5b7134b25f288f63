# The hooks check itself: on a small tree with one member of each kind it fails and names
# exactly the member the base never calls, the members without owner, the stand-in that still
# waits for its owner (registered or not), the middle's member that no lower folder calls, the
# base's member the base registers itself, the members handed on to a routine at or below
# their caller, the test seam the program replaces and the one without its default; the members
# called and registered pass, and so does a test's fake.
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
  "shell/hooks.h:21: shell.beep: the base registers it (shell/), not a folder above the base"
  "shell/hooks.h:23: shell.level_locked: answered by document/, at or below its caller: call it directly"
  "files/hooks.h:12: files.sideways: no folder ranked below its owner (levels) calls it"
  "files/hooks.h:14: files.orphan: nothing registers it"
  "files/hooks.h:17: files.reload: answered by files/, at or below its caller: call it directly"
  "frame/registers.cpp: seams::user_output.error_box: a seam is replaced by tests only, never by the program"
  "shell/seams.h: mute: a seam without its default")
string(REGEX MATCHALL "[^\n]*(hooks.h:[0-9]+|registers.cpp|seams.h): [^\n]*" found "${err}")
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
