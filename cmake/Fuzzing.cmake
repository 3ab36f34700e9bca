# SPDX-License-Identifier: GPL-3.0-or-later
# decklist_add_fuzzer(NAME SOURCE SEED_DIR [LIBS...])
# Builds a libFuzzer target and registers a bounded run of it as a test
# (label "fuzz"), seeded from SEED_DIR; new inputs go to a scratch corpus in
# the build tree so the committed seeds stay untouched.
# DECKLIST_FUZZ_SECONDS is the time of all fuzz runs together, shared evenly
# (at least DECKLIST_FUZZ_MIN_SECONDS each); the runs are registered by
# decklist_register_fuzz_tests() once every target is known.
set(DECKLIST_FUZZ_SECONDS 120 CACHE STRING "Seconds all fuzz targets together run under ctest")
set(DECKLIST_FUZZ_MIN_SECONDS 10 CACHE STRING "Seconds each fuzz target runs at least")

function(decklist_add_fuzzer name source seed_dir)
  if(NOT DECKLIST_FUZZ)
    return()
  endif()
  add_executable(${name} ${source})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARGN})
  set(scratch ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
  file(MAKE_DIRECTORY ${scratch})
  set_property(GLOBAL APPEND PROPERTY DECKLIST_FUZZERS "${name}|${scratch}|${seed_dir}")
endfunction()

function(decklist_register_fuzz_tests)
  get_property(fuzzers GLOBAL PROPERTY DECKLIST_FUZZERS)
  list(LENGTH fuzzers count)
  if(count EQUAL 0)
    return()
  endif()
  math(EXPR seconds "${DECKLIST_FUZZ_SECONDS} / ${count}")
  if(seconds LESS DECKLIST_FUZZ_MIN_SECONDS)
    set(seconds ${DECKLIST_FUZZ_MIN_SECONDS})
  endif()
  message(STATUS "Fuzzing: ${count} targets, ${seconds} s each")
  foreach(entry IN LISTS fuzzers)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 name)
    list(GET fields 1 scratch)
    list(GET fields 2 seed_dir)
    add_test(NAME ${name}
             COMMAND ${name} -max_total_time=${seconds} -timeout=10
                     -rss_limit_mb=2048 -print_final_stats=1 ${scratch} ${seed_dir})
    set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 600)
  endforeach()
endfunction()
