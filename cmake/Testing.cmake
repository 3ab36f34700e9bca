# SPDX-License-Identifier: GPL-3.0-or-later
# decklist_add_test(NAME SOURCES src... [LIBRARIES lib...] [NO_MAIN] [WINDOWS]
#                   [PREFIX text] [DEFINITIONS def...] [DEPENDS target...]
#                   [DISCOVERY_TIMEOUT seconds])
# One GoogleTest program, registered with CTest test by test.
#   NO_MAIN    the program brings its own main (links GTest::gtest only)
#   WINDOWS    the tests open windows: they run on Qt's offscreen platform
#   PREFIX     put in front of every test's name in CTest
#   DEPENDS    targets the tests run (programs, run-time modules)
function(decklist_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "NO_MAIN;WINDOWS" "PREFIX;DISCOVERY_TIMEOUT"
                        "SOURCES;LIBRARIES;DEFINITIONS;DEPENDS")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "decklist_add_test(${name}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  add_executable(${name} ${arg_SOURCES})
  if(arg_NO_MAIN)
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} GTest::gtest)
  else()
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} GTest::gtest_main)
  endif()
  # g++ takes the name generator of a parameterised suite ([](auto& info))
  # for a shadow of GoogleTest's own parameter of that name.
  target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-shadow>)
  if(arg_DEFINITIONS)
    target_compile_definitions(${name} PRIVATE ${arg_DEFINITIONS})
  endif()
  if(arg_DEPENDS)
    add_dependencies(${name} ${arg_DEPENDS})
  endif()
  set(discover_args)
  if(arg_PREFIX)
    list(APPEND discover_args TEST_PREFIX ${arg_PREFIX})
  endif()
  if(arg_DISCOVERY_TIMEOUT)
    list(APPEND discover_args DISCOVERY_TIMEOUT ${arg_DISCOVERY_TIMEOUT})
  endif()
  # A test that hangs fails after five minutes rather than holding the run.
  list(APPEND discover_args PROPERTIES TIMEOUT 300)
  if(arg_WINDOWS)
    list(APPEND discover_args ENVIRONMENT QT_QPA_PLATFORM=offscreen)
  endif()
  gtest_discover_tests(${name} ${discover_args})
endfunction()
