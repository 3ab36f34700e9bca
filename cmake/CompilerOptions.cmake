# Warnings and sanitizers for every target of the project.
option(DECKLIST_WERROR "Treat compiler warnings as errors (CI turns it on)" OFF)

add_compile_options(-Wall -Wextra)
if(DECKLIST_WERROR)
  add_compile_options(-Werror)
endif()

# decklist_strict_warnings(): the stricter set for every target of the
# calling folder and below, for code that passes it. clang's -Wconversion
# also checks signedness, which g++'s does not for C++; both builds check
# the same thing.
function(decklist_strict_warnings)
  add_compile_options(-Wshadow -Wconversion -Wpedantic -Wold-style-cast -Wnon-virtual-dtor
                      $<$<CXX_COMPILER_ID:Clang>:-Wno-sign-conversion>)
endfunction()

if(DECKLIST_SANITIZE)
  set(_san -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${_san})
  add_link_options(${_san})
endif()

# Coverage instrumentation for the fuzz targets' code under test.
if(DECKLIST_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
