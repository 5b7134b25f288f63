# Fails when a block of #include lines (lines that follow each other with nothing between) is
# not in byte order, or names one file twice: the order .clang-format keeps
# (scripts/sort_includes sorts a tree once). Blank lines and other lines end a block, so a
# file's own header and the groups stay where they stand.
# The checks' fixtures are skipped. Run as: cmake -DROOT=<tree> -DFOLDERS=platform,... -P check_includes.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT ROOT OR NOT FOLDERS)
  message(FATAL_ERROR "check_includes: give -DROOT=<source tree> -DFOLDERS=<comma-separated folders>")
endif()
string(REPLACE "," ";" folders "${FOLDERS}")

set(failures)
foreach(dir IN LISTS folders)
  file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE "${ROOT}" "${ROOT}/${dir}/*.h" "${ROOT}/${dir}/*.cpp")
  foreach(file IN LISTS found)
    # The checks' own fixtures are wrong on purpose.
    if(file MATCHES "(^|/)fixtures/" AND NOT ROOT MATCHES "fixtures")
      continue()
    endif()
    file(READ "${ROOT}/${file}" text)
    string(REGEX MATCHALL "(#include [^\n]*\n)+" blocks "${text}")
    foreach(block IN LISTS blocks)
      string(REGEX REPLACE "\n$" "" block "${block}")
      string(REPLACE "\n" ";" lines "${block}")
      set(before "")
      foreach(line IN LISTS lines)
        string(REGEX REPLACE "^#include +([<\"][^>\"]*[>\"]).*" "\\1" name "${line}")
        if(NOT before STREQUAL "" AND NOT before STRLESS name)
          list(APPEND failures "${file}: ${name} after ${before}")
        endif()
        set(before "${name}")
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "Include blocks out of order (run scripts/sort_includes):\n${text}")
endif()
