# SPDX-License-Identifier: GPL-3.0-or-later
# decklist_forbid_links(TARGET LIBRARY...): stops the configuration when
# TARGET links any of the libraries, directly or through the libraries it
# links. Keeps a layer from reaching one it must not use (the program's core
# never links a window library).
function(_decklist_link_closure target out)
  set(seen ${${out}})
  foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(libs ${target} ${property})
    if(NOT libs)
      continue()
    endif()
    foreach(lib IN LISTS libs)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
      if(lib IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${lib})
      if(TARGET ${lib})
        get_target_property(aliased ${lib} ALIASED_TARGET)
        if(aliased)
          list(APPEND seen ${aliased})
          set(lib ${aliased})
        endif()
        _decklist_link_closure(${lib} seen)
      endif()
    endforeach()
  endforeach()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(decklist_forbid_links target)
  set(closure)
  _decklist_link_closure(${target} closure)
  foreach(forbidden IN LISTS ARGN)
    set(names ${forbidden})
    if(TARGET ${forbidden})
      get_target_property(aliased ${forbidden} ALIASED_TARGET)
      if(aliased)
        list(APPEND names ${aliased})
      endif()
    endif()
    foreach(name IN LISTS names)
      if(name IN_LIST closure)
        message(FATAL_ERROR "${target} must not link ${forbidden}")
      endif()
    endforeach()
  endforeach()
endfunction()

# Two CTest tests: no quoted #include of the source tree crosses the layer
# order and no file of a layer opens a namespace outside its layer's
# (cmake/layers/check_includes.py says which may include which), and that
# check fails on every wrong case planted in a small tree.
function(decklist_add_layer_include_tests)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(check ${PROJECT_SOURCE_DIR}/cmake/layers/check_includes.py)
  add_test(NAME LayerIncludes.FollowTheLayerOrder
           COMMAND ${Python3_EXECUTABLE} ${check} ${PROJECT_SOURCE_DIR})
  add_test(NAME LayerIncludes.TheCheckFailsOnPlantedWrongIncludes
           COMMAND bash ${PROJECT_SOURCE_DIR}/cmake/layers/test_check_includes.sh ${check})
endfunction()
