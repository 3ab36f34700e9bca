# SPDX-License-Identifier: GPL-3.0-or-later
# Unity builds: each target of the listed folders is compiled as a few
# translation units (batches of its sources) instead of one per source, so
# the Qt, GoogleTest and TagLib headers are parsed once per batch rather than
# once per file. DECKLIST_UNITY_BUILD=OFF compiles every source on its own,
# which also shows a source that misses an include.
#
# Sources of one target then share a translation unit: two of them must not
# define the same name in an anonymous namespace or as file-static, and a
# `using namespace` at file scope reaches the sources after it.
include(ProjectTargets)

option(DECKLIST_UNITY_BUILD "Compile the targets of the listed folders as unity builds" OFF)

# decklist_unity_build(FOLDER...): turns the unity build on for every target
# defined in these folders (relative to the project's root) and below. Called
# once every folder is added.
function(decklist_unity_build)
  if(NOT DECKLIST_UNITY_BUILD)
    return()
  endif()
  set(prefixes)
  foreach(folder IN LISTS ARGN)
    list(APPEND prefixes "${PROJECT_SOURCE_DIR}/${folder}/")
  endforeach()
  decklist_collect_targets(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$"
       OR target MATCHES "^decklist_pch_")
      continue()
    endif()
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(prefix IN LISTS prefixes)
      string(FIND "${source_dir}/" "${prefix}" at)
      if(at EQUAL 0)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON)
        break()
      endif()
    endforeach()
  endforeach()
endfunction()
