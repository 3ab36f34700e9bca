# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts into a prefix: the three programs; TrackMeta,
# the one public library, with its header and pkg-config file; the
# program's private libraries in lib/decklist; the desktop entry, icons,
# AppStream metainfo, man pages, bash completion and the licence.
# Installed binaries find their libraries relative to themselves, so the
# prefix can be moved.
include(GNUInstallDirs)

set(DECKLIST_HOMEPAGE "https://korvex.example/decklist" CACHE STRING "The project's home page, named in the metainfo")
set(DECKLIST_APP_ID org.korvex.Decklist)
set(_private_libdir ${CMAKE_INSTALL_LIBDIR}/${DECKLIST_PRIVATE_LIBRARY_FOLDER})
file(RELATIVE_PATH _bin_to_lib "/${CMAKE_INSTALL_BINDIR}" "/${CMAKE_INSTALL_LIBDIR}")
set(_executables trackinfo)
set(_private_libraries platform WMVCORE)
if(TARGET decklist)
  list(APPEND _executables decklist deckctl)
endif()
if(TARGET UsbProbe)
  list(APPEND _private_libraries UsbProbe)
endif()

set_target_properties(${_executables} PROPERTIES
  INSTALL_RPATH "$ORIGIN/${_bin_to_lib};$ORIGIN/${_bin_to_lib}/${DECKLIST_PRIVATE_LIBRARY_FOLDER}")
set_target_properties(TrackMeta PROPERTIES INSTALL_RPATH "$ORIGIN/${DECKLIST_PRIVATE_LIBRARY_FOLDER}")
set_target_properties(${_private_libraries} PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS ${_executables} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS TrackMeta LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
# Nothing links against the private libraries: no unversioned links. The
# media-format runtime is loaded by its soname.
install(TARGETS ${_private_libraries} LIBRARY DESTINATION ${_private_libdir} NAMELINK_SKIP)

install(FILES ${PROJECT_SOURCE_DIR}/trackmeta/include/trackmeta/TrackMeta.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/trackmeta)
get_target_property(TRACKMETA_VERSION TrackMeta VERSION)
# The prefix goes into the pkg-config file when it is installed, so that
# `cmake --install --prefix` and packaging (DESTDIR) both give plain paths.
set(PC_PREFIX "@PC_PREFIX@")
configure_file(${PROJECT_SOURCE_DIR}/packaging/trackmeta.pc.in ${PROJECT_BINARY_DIR}/trackmeta.pc.in @ONLY)
install(CODE "
  set(PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
  configure_file(\"${PROJECT_BINARY_DIR}/trackmeta.pc.in\" \"${PROJECT_BINARY_DIR}/trackmeta.pc\" @ONLY)
")
install(FILES ${PROJECT_BINARY_DIR}/trackmeta.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# Man pages and the change log, compressed as distributions ship them.
set(_compressed_files)
function(_decklist_compressed source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/compressed
    COMMAND gzip -9 -n -c ${source} > ${output}
    DEPENDS ${source} VERBATIM)
  set(_compressed_files ${_compressed_files} ${output} PARENT_SCOPE)
endfunction()
set(_man_pages trackinfo)
if(TARGET decklist)
  list(APPEND _man_pages decklist deckctl)
endif()
foreach(page IN LISTS _man_pages)
  _decklist_compressed(${PROJECT_SOURCE_DIR}/docs/man/${page}.1 ${PROJECT_BINARY_DIR}/compressed/${page}.1.gz)
  install(FILES ${PROJECT_BINARY_DIR}/compressed/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
_decklist_compressed(${PROJECT_SOURCE_DIR}/packaging/debian/changelog ${PROJECT_BINARY_DIR}/compressed/changelog.gz)
add_custom_target(compressed_docs ALL DEPENDS ${_compressed_files})

set(_docdir ${CMAKE_INSTALL_DATADIR}/doc/decklist)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/copyright ${PROJECT_BINARY_DIR}/compressed/changelog.gz
        DESTINATION ${_docdir})

if(TARGET decklist)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/${DECKLIST_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/decklist/gui/resources/decklist.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps RENAME ${DECKLIST_APP_ID}.png)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/${DECKLIST_APP_ID}.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/${DECKLIST_APP_ID}.metainfo.xml.in
                 ${PROJECT_BINARY_DIR}/${DECKLIST_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${DECKLIST_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/completion/deckctl
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
endif()

if(DECKLIST_TESTS)
  if(TARGET decklist)
    set(_expect_program 1)
  else()
    set(_expect_program 0)
  endif()
  # A program built against the installed library must match its sanitizers;
  # the library is C++, so a C program links their C++ run time too.
  set(_reader_flags "")
  if(DECKLIST_SANITIZE)
    set(_reader_flags -fsanitize=address,undefined -fsanitize-link-c++-runtime -lstdc++)
  endif()
  add_test(NAME install.prefix_layout_and_relocation
           COMMAND bash ${PROJECT_SOURCE_DIR}/packaging/tests/test_install.sh
                   ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR} ${_expect_program}
                   ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_LIBDIR} ${CMAKE_C_COMPILER} ${_reader_flags})
  # The installed program runs with a runtime folder of its own, so its
  # single-instance lock meets no other test's.
  set_tests_properties(install.prefix_layout_and_relocation PROPERTIES TIMEOUT 300)
  # Every source file names its licence; a new one without the line fails.
  add_test(NAME licence.spdx_lines COMMAND bash ${PROJECT_SOURCE_DIR}/packaging/tests/test_spdx.sh ${PROJECT_SOURCE_DIR})
endif()
