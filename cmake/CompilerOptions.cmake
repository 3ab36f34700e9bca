# SPDX-License-Identifier: GPL-3.0-or-later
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

# lld links the test programs several times faster than the default linker,
# most of all the sanitizer build's; the tests install it, a plain build
# links with whatever linker there is.
option(DECKLIST_LLD "Link with lld where it is installed" ON)
find_program(DECKLIST_LLD_PROGRAM ld.lld)
if(DECKLIST_LLD AND DECKLIST_LLD_PROGRAM)
  add_link_options(-fuse-ld=lld)
endif()

if(DECKLIST_SANITIZE)
  set(_san -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${_san})
  add_link_options(${_san})
endif()

# Coverage instrumentation for the fuzz targets' code under test.
if(DECKLIST_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
