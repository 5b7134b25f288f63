# Writes the CTest file of one test program: one test per test suite, each running that
# suite's cases in one process. A process per case cost more in starting the program under
# the sanitizers than the cases themselves took.
# In: PROGRAM (the test program), NAME (the tests' prefix), OUT (the file to write),
# SETTINGS_DIR (the empty settings folder the tests run with).
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
  OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${PROGRAM} failed: ${status}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(script "")
foreach(line IN LISTS lines)
  # A suite line is the suite's name and a full stop at the line's start, perhaps followed by
  # a comment on its type parameter; the cases below it are indented.
  if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.( |$)")
    set(suite "${CMAKE_MATCH_1}")
    set(test "${NAME}.${suite}")
    string(APPEND script
      "add_test([==[${test}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${test}]==] PROPERTIES ENVIRONMENT [==[MDR_SETTINGS_DIR=${SETTINGS_DIR}]==])\n")
  endif()
endforeach()
file(WRITE "${OUT}" "${script}")
