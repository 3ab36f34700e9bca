#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian 12 packages a profile needs; packages already present
# are left alone, so running it again changes nothing.
#   install-deps.sh run    building and running the program (and the demo's
#                          headless display and screenshot)
#   install-deps.sh test   that, plus what only the tests, fuzzing and
#                          benchmarks need, and the package's checks
#   install-deps.sh package  building the Debian package
set -euo pipefail
profile=${1:-test}

run_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-tools-dev qt6-l10n-tools libtag1-dev libexpat1-dev libicu-dev
  libavformat-dev libavcodec-dev libswresample-dev libavutil-dev
  fonts-noto-cjk qt6-translations-l10n
  xvfb xauth x11-utils imagemagick
)
test_packages=(
  clang libclang-rt-14-dev lld
  libgtest-dev libgmock-dev libbenchmark-dev
  ffmpeg lame vorbis-tools python3-mutagen python3-dbusmock dbus-daemon
  hyperfine time
  openbox trayer xdotool
)
# Making the Debian package, checking it (lintian, the desktop entry and
# metainfo validators) and installing it into a fresh root.
package_packages=(
  dpkg-dev fakeroot file bash-completion
  lintian desktop-file-utils appstream mmdebstrap
)
optional_packages=(ccache)

case "$profile" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}" "${package_packages[@]}") ;;
  package) packages=("${run_packages[@]}" "${package_packages[@]}") ;;
  *)
    echo "usage: install-deps.sh run|test|package" >&2
    exit 2
    ;;
esac

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

missing=()
for p in "${packages[@]}"; do installed "$p" || missing+=("$p"); done
optional_missing=()
if [ "$profile" = test ]; then
  for p in "${optional_packages[@]}"; do installed "$p" || optional_missing+=("$p"); done
fi

if ((${#missing[@]} + ${#optional_missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  if ((${#missing[@]})); then
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
  # A faster rebuild where it can be had; the build works without it.
  if ((${#optional_missing[@]})); then
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${optional_missing[@]}" ||
      echo "install-deps: optional ${optional_missing[*]} not installed" >&2
  fi
fi
