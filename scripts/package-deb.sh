#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package: an optimised build (-O2, as Debian builds, and
# the flags of the test command's normal build, so ccache serves it)
# installed under /usr and packed by CPack into
# build/package/decklist_VERSION_ARCH.deb (its path is printed).
#   package-deb.sh [BUILD_FOLDER]     default build/package-build
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/package-build}

bash scripts/install-deps.sh package

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g0 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g0 -DNDEBUG" \
  -DDECKLIST_WERROR=ON -DDECKLIST_TESTS=OFF -DDECKLIST_BENCH=OFF > "$build.configure.log" 2>&1 || { cat "$build.configure.log"; exit 1; }
cmake --build "$build" -j "$(nproc)"
rm -f "$build"/package/*.deb
(cd "$build" && cpack -G DEB > cpack.log 2>&1) || { cat "$build/cpack.log"; exit 1; }
mkdir -p build/package
rm -f build/package/*.deb
cp "$build"/package/*.deb build/package/
ls build/package/*.deb
