# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package (`cpack -G DEB`, run by scripts/package-deb.sh): one
# package holding everything `cmake --install` puts under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME decklist)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Korvex)
set(CPACK_PACKAGE_CONTACT "Decklist developers <decklist@korvex.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "playlist manager for Tunelet portable music players")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${DECKLIST_HOMEPAGE})
# The synopsis is the summary above; these are the lines below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Decklist manages the playlists of a Korvex Tunelet music player connected
as a USB mass-storage drive: every playlist shows as a tab, music is copied
onto the player or converted when it cannot play it, and tags and lyrics
can be edited. deckctl does the same from scripts, trackinfo prints what
the TrackMeta library (included, with its C header) reads from music files.")
# The public library in the library folder: the linker cache is refreshed
# through the ldconfig trigger.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/debian/triggers)
# Dependencies from the libraries the binaries link, the private ones
# resolved in their own folder; the public library gets a shlibs entry.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
    ${PROJECT_BINARY_DIR}/lib)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY "=")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Conversions run ffmpeg's libraries (linked); the fonts show the Chinese texts.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk")
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_BINARY_DIR}/package)
include(CPack)
