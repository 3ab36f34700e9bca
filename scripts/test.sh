#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, then builds and runs every test twice: a normal
# build (g++) and an AddressSanitizer + UndefinedBehaviorSanitizer build
# (clang) that also runs the fuzz targets, DECKLIST_FUZZ_SECONDS in all
# (shared evenly, at least 10 s each). Both builds treat warnings as errors.
# Then the Debian package is built, installed into a fresh root and run.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh test

jobs=$(nproc)
fuzz_seconds=${DECKLIST_FUZZ_SECONDS:-120}

# ccache hits across clones at other paths only when paths are hashed
# relative to the clone; the shared precompiled headers need the sloppiness.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}

echo "== normal build"
# Optimised as released, without debug information: it only slows the build.
cmake -S . -B build/ci-normal -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g0 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g0 -DNDEBUG" \
  -DDECKLIST_WERROR=ON
cmake --build build/ci-normal -j "$jobs"
ctest --test-dir build/ci-normal -j "$jobs" --output-on-failure

echo "== sanitizer build"
# Line tables are all a sanitizer report needs for its stack traces.
cmake -S . -B build/ci-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS_DEBUG="-gline-tables-only" -DCMAKE_CXX_FLAGS_DEBUG="-gline-tables-only" \
  -DDECKLIST_SANITIZE=ON -DDECKLIST_FUZZ=ON -DDECKLIST_BENCH=OFF -DDECKLIST_WERROR=ON \
  -DDECKLIST_FUZZ_SECONDS="$fuzz_seconds"
cmake --build build/ci-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/ci-sanitize -j "$jobs" --output-on-failure

echo "== Debian package"
# Built by the documented command, installed with apt into a fresh Debian
# root, run from there, and checked by lintian and the desktop validators.
bash scripts/package-deb.sh
bash packaging/tests/test_deb_install.sh build/package/decklist_*.deb
