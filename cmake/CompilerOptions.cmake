# Warnings and sanitizers for every target of the project.
add_compile_options(-Wall -Wextra)

if(DECKLIST_SANITIZE)
  set(_san -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${_san})
  add_link_options(${_san})
endif()

# Coverage instrumentation for the fuzz targets' code under test.
if(DECKLIST_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
