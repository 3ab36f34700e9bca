#!/usr/bin/env bash
# Installs the build into an empty prefix, checks the layout, moves the
# prefix elsewhere and runs what it holds from there alone: trackinfo (with
# the WMA runtime found beside the tag library), a program built against
# TrackMeta through pkg-config and, when built, the program on a demo player
# (which takes the single-instance name for a moment).
#   test_install.sh BUILD SOURCE EXPECT_PROGRAM BINDIR LIBDIR CXX [CXXFLAGS...]
set -euo pipefail
build=$1 source=$2 expect_program=$3 bindir=$4 libdir=$5 cxx=$6
shift 6
cxxflags=("$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
need() { [ -e "$1" ] || fail "missing $1"; }

cmake --install "$build" --prefix "$work/prefix" > "$work/install.log" || { cat "$work/install.log"; fail "install"; }
p=$work/prefix

need "$p/$bindir/trackinfo"
libraries=(TrackMeta platform WMVCORE)
if [ "$expect_program" = 1 ]; then
  need "$p/$bindir/decklist"
  libraries+=(UsbProbe)
  need "$p/share/applications/decklist.desktop"
  grep -qx 'Name=Tunelet助手' "$p/share/applications/decklist.desktop" || fail "desktop entry name"
  if [ -e "$source/decklist/resources/decklist.png" ]; then
    need "$p/share/icons/hicolor/64x64/apps/decklist.png"
  fi
fi
for lib in "${libraries[@]}"; do
  need "$p/$libdir/lib$lib.so"
  soname=$(readelf -d "$p/$libdir/lib$lib.so" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
  [ "$soname" = "lib$lib.so.1" ] || fail "lib$lib soname is '$soname'"
  need "$p/$libdir/$soname"
  ls "$p/$libdir/lib$lib.so".*.*.* > /dev/null || fail "lib$lib has no versioned file"
done
need "$p/include/trackmeta/TrackMeta.h"
need "$p/$libdir/pkgconfig/trackmeta.pc"

# No installed binary may search the build folder for its libraries.
for elf in "$p/$bindir"/* "$p/$libdir"/*.so.*.*.*; do
  runpath=$(readelf -d "$elf" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]/\2/p')
  case "$runpath" in
    *"$build"*) fail "$elf searches the build folder: $runpath" ;;
    "" | \$ORIGIN*) ;;
    *) fail "$elf has a run path outside the prefix: $runpath" ;;
  esac
done

# Everything below runs from the moved prefix with no library path set.
mv "$p" "$work/moved"
p=$work/moved
run() { env -i PATH=/usr/bin:/bin LD_LIBRARY_PATH= "$@"; }

wma=$source/trackmeta/wma/tests/data/wmav2_stereo_44100.wma
mp3=$source/trackmeta/mpeg/tests/data/cbr128_mpeg1_joint_44100.mp3
out=$(run "$p/$bindir/trackinfo" "$wma" "$mp3") || fail "installed trackinfo: $out"
grep -q 'title:       Stereo Title' <<< "$out" || fail "the WMA runtime was not found beside the tag library: $out"
grep -q 'sample rate: 44100 Hz' <<< "$out" || fail "trackinfo output: $out"

# A program built against the installed library through pkg-config.
flags=$(PKG_CONFIG_PATH=$p/$libdir/pkgconfig pkg-config --cflags --libs trackmeta) || fail "pkg-config"
cat > "$work/reader.cpp" <<'CPP'
#include <trackmeta/TrackMeta.h>
#include <cstdio>
int main(int, char** argv) {
  DllEnterPoint(kDllProcessAttach);
  const bool read = OpenMusicFile(argv[1]);
  std::printf("%d %d\n", read ? 1 : 0, static_cast<int>(GetMusic_BitRate()));
  DllEnterPoint(kDllProcessDetach);
}
CPP
# shellcheck disable=SC2086
"$cxx" -std=c++20 "${cxxflags[@]}" "$work/reader.cpp" $flags -Wl,-rpath,"$p/$libdir" -o "$work/reader" ||
  fail "building against trackmeta.pc ($flags)"
[ "$(run "$work/reader" "$mp3")" = "1 128" ] || fail "the pkg-config build did not read the track"

if [ "$expect_program" = 1 ]; then
  # The program creates a missing default playlist as it loads the player's
  # lists: seeing it made shows the program really ran on the player.
  bash "$source/tools/make_demo_player.sh" "$work/player" > /dev/null
  default_list=$work/player/System/我的播放列表.m3u
  rm "$default_list"
  # A private runtime folder: the single-instance lock of a program another
  # test runs does not stop this one.
  mkdir -m 700 "$work/runtime"
  run QT_QPA_PLATFORM=offscreen DECKLIST_EXIT_AFTER_START=1 TUNELET_DRIVES="T=$work/player" XDG_RUNTIME_DIR="$work/runtime" \
    timeout 60 "$p/$bindir/decklist" || fail "the installed program did not start on the demo player"
  [ "$(cat "$default_list" 2> /dev/null)" = $'#EXTM3U\r' ] ||
    fail "the installed program did not load the demo player's lists (another instance running?)"
fi
echo "install layout, run paths, relocated trackinfo, pkg-config build: ok"
