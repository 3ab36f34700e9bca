# decklist_add_fuzzer(NAME SOURCE SEED_DIR [LIBS...])
# Builds a libFuzzer target and registers a bounded run of it as a test
# (label "fuzz"), seeded from SEED_DIR; new inputs go to a scratch corpus in
# the build tree so the committed seeds stay untouched.
set(DECKLIST_FUZZ_SECONDS 30 CACHE STRING "Seconds each fuzz target runs under ctest")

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
  add_test(NAME ${name}
           COMMAND ${name} -max_total_time=${DECKLIST_FUZZ_SECONDS} -timeout=10
                   -rss_limit_mb=2048 -print_final_stats=1 ${scratch} ${seed_dir})
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 600)
endfunction()
