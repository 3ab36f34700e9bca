# Faster test builds without touching each test's CMakeLists.txt: once every
# folder is added, decklist_speed_up_tests() finds the test executables and
# gives them a precompiled header of GoogleTest (and Qt for window tests)
# compiled once per build and shared (REUSE_FROM). Unity builds are set per
# folder, for tests and code alike (UnityBuild.cmake).
# A shared header is only valid where the compiler flags match the ones it
# was built with, so there is one host target per set of flags that differs
# between tests: window tests or not, the symbol visibility of the folder and
# -Wpedantic (it changes what g++ predefines).
# Hosts define a subset of the macros their users define; clang accepts the
# extra ones, and none of them is tested by the headers in the PCH.
option(DECKLIST_TEST_PCH "Share a precompiled GoogleTest/Qt header between tests" ON)
include(ProjectTargets)

set(DECKLIST_GTEST_PCH_HEADERS
  <gtest/gtest.h> <algorithm> <cstdint> <cstring> <filesystem> <fstream>
  <memory> <optional> <string> <string_view> <vector>)
set(DECKLIST_QT_PCH_HEADERS
  ${DECKLIST_GTEST_PCH_HEADERS}
  <QApplication> <QLabel> <QLineEdit> <QMessageBox> <QPushButton> <QString>
  <QTimer> <QTreeWidget> <QWidget>)

# Every test gets -fPIC: Qt asks for it on its users, and a precompiled
# header must be built and used with the same code model.
set(_decklist_test_pic -fPIC)

# The hosts compile only their header; their main comes from GoogleTest.
set(_decklist_pch_host_source ${CMAKE_BINARY_DIR}/decklist_pch_host.cpp)
file(CONFIGURE OUTPUT ${_decklist_pch_host_source}
     CONTENT "// Host of a precompiled header shared by the tests.\n")

# decklist_add_qt_pch_host(): the host of the window tests' header. Called
# where Qt's targets are known. Qt's test library is left out of it: its
# headers test QT_TESTCASE_BUILDDIR, which every test defines differently.
function(decklist_add_qt_pch_host)
  if(NOT DECKLIST_TEST_PCH OR TARGET decklist_pch_qt)
    return()
  endif()
  add_executable(decklist_pch_qt ${_decklist_pch_host_source})
  target_link_libraries(decklist_pch_qt PRIVATE GTest::gtest_main Qt6::Widgets)
  target_compile_options(decklist_pch_qt PRIVATE ${_decklist_test_pic})
  set_target_properties(decklist_pch_qt PROPERTIES AUTOMOC OFF)
  target_precompile_headers(decklist_pch_qt PRIVATE ${DECKLIST_QT_PCH_HEADERS})
endfunction()

function(_decklist_gtest_pch_host name visibility inlines_hidden pedantic)
  if(TARGET ${name})
    return()
  endif()
  add_executable(${name} ${_decklist_pch_host_source})
  target_link_libraries(${name} PRIVATE GTest::gtest_main)
  target_compile_options(${name} PRIVATE ${_decklist_test_pic})
  if(pedantic)
    target_compile_options(${name} PRIVATE -Wpedantic)
  endif()
  set_target_properties(${name} PROPERTIES
    CXX_VISIBILITY_PRESET "${visibility}" VISIBILITY_INLINES_HIDDEN "${inlines_hidden}")
  target_precompile_headers(${name} PRIVATE ${DECKLIST_GTEST_PCH_HEADERS})
endfunction()

function(decklist_speed_up_tests)
  if(NOT DECKLIST_TESTS)
    return()
  endif()
  decklist_collect_targets(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    get_target_property(libs ${target} LINK_LIBRARIES)
    if(NOT type STREQUAL "EXECUTABLE" OR NOT libs OR target MATCHES "^decklist_pch_")
      continue()
    endif()
    set(window_test OFF)
    if("decklist_qttestsupport" IN_LIST libs)
      set(window_test ON)
    elseif(NOT "GTest::gtest_main" IN_LIST libs AND NOT "GTest::gtest" IN_LIST libs)
      continue()
    endif()
    # g++ takes the name generator of a parameterised suite ([](auto& info))
    # for a shadow of GoogleTest's own parameter of that name; clang keeps
    # checking shadows in tests.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-shadow)
    endif()
    if(NOT DECKLIST_TEST_PCH)
      continue()
    endif()
    target_compile_options(${target} PRIVATE ${_decklist_test_pic})
    # Qt's moc output compiles with the source that includes it; what is left
    # in the generated collection is empty and needs no shared header.
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      get_target_property(binary_dir ${target} BINARY_DIR)
      set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${target}
                                  PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
    if(window_test)
      target_precompile_headers(${target} REUSE_FROM decklist_pch_qt)
    else()
      get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
      get_target_property(inlines_hidden ${target} VISIBILITY_INLINES_HIDDEN)
      if(NOT visibility)
        set(visibility default)
      endif()
      if(inlines_hidden)
        set(inlines_hidden ON)
      else()
        set(inlines_hidden OFF)
      endif()
      get_target_property(options ${target} COMPILE_OPTIONS)
      set(pedantic OFF)
      if("-Wpedantic" IN_LIST options)
        set(pedantic ON)
      endif()
      set(host decklist_pch_gtest_${visibility})
      if(inlines_hidden)
        string(APPEND host _inlines_hidden)
      endif()
      if(pedantic)
        string(APPEND host _pedantic)
      endif()
      _decklist_gtest_pch_host(${host} ${visibility} ${inlines_hidden} ${pedantic})
      target_precompile_headers(${target} REUSE_FROM ${host})
    endif()
  endforeach()
endfunction()
