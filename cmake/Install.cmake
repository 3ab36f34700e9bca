# What `cmake --install` puts into a prefix: the program and trackinfo, the
# shared libraries with their version and soname, TrackMeta's header with a
# pkg-config file, a desktop entry and the icon. Installed binaries find
# their libraries relative to themselves, so the prefix can be moved.
include(GNUInstallDirs)

file(RELATIVE_PATH _bin_to_lib "/${CMAKE_INSTALL_BINDIR}" "/${CMAKE_INSTALL_LIBDIR}")
set(_executables trackinfo)
set(_libraries platform TrackMeta WMVCORE)
if(TARGET decklist)
  list(APPEND _executables decklist deckctl)
endif()
if(TARGET UsbProbe)
  list(APPEND _libraries UsbProbe)
endif()

# libWMVCORE.so is loaded at run time by that very name from the folder of
# libTrackMeta, so its unversioned link is part of the runtime here.
set_target_properties(${_executables} PROPERTIES INSTALL_RPATH "$ORIGIN/${_bin_to_lib}")
set_target_properties(${_libraries} PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS ${_executables} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ${_libraries} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})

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

if(TARGET decklist)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/decklist.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  set(_icon ${PROJECT_SOURCE_DIR}/decklist/resources/decklist.png)
  if(EXISTS ${_icon})
    install(FILES ${_icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)
  endif()
endif()

if(DECKLIST_TESTS)
  if(TARGET decklist)
    set(_expect_program 1)
  else()
    set(_expect_program 0)
  endif()
  # A program built against the installed library must match its sanitizers.
  set(_reader_flags "")
  if(DECKLIST_SANITIZE)
    set(_reader_flags -fsanitize=address,undefined)
  endif()
  add_test(NAME install.prefix_layout_and_relocation
           COMMAND bash ${PROJECT_SOURCE_DIR}/packaging/tests/test_install.sh
                   ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR} ${_expect_program}
                   ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_LIBDIR} ${CMAKE_C_COMPILER} ${_reader_flags})
  # The installed program runs with a runtime folder of its own, so its
  # single-instance lock meets no other test's.
  set_tests_properties(install.prefix_layout_and_relocation PROPERTIES TIMEOUT 300)
endif()
