#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into an empty prefix, checks the layout, moves the
# prefix elsewhere and runs what it holds from there alone: trackinfo (with
# the WMA runtime found beside the tag library), a program built against
# TrackMeta through pkg-config and, when built, the program on a demo player
# (which takes the single-instance name for a moment).
#   test_install.sh BUILD SOURCE EXPECT_PROGRAM BINDIR LIBDIR CC [CFLAGS...]
set -euo pipefail
build=$1 source=$2 expect_program=$3 bindir=$4 libdir=$5 cc=$6
shift 6
cflags=("$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
need() { [ -e "$1" ] || fail "missing $1"; }

cmake --install "$build" --prefix "$work/prefix" > "$work/install.log" || { cat "$work/install.log"; fail "install"; }
p=$work/prefix

# The one public library (with its unversioned link for -lTrackMeta) in the
# library folder, the private ones in lib/decklist without such links.
private=$p/$libdir/decklist
check_library() { # FOLDER NAME
  local file
  file=$(ls "$1/lib$2.so".*.*.* 2> /dev/null) || fail "lib$2 has no versioned file in $1"
  soname=$(readelf -d "$file" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
  [ "$soname" = "lib$2.so.1" ] || fail "lib$2 soname is '$soname'"
  need "$1/$soname"
}
need "$p/$bindir/trackinfo"
need "$p/share/man/man1/trackinfo.1.gz"
need "$p/share/doc/decklist/copyright"
private_libraries=(platform WMVCORE)
if [ "$expect_program" = 1 ]; then
  for program in decklist deckctl; do
    need "$p/$bindir/$program"
    need "$p/share/man/man1/$program.1.gz"
  done
  private_libraries+=(UsbProbe)
  entry=$p/share/applications/org.korvex.Decklist.desktop
  need "$entry"
  grep -qx 'Name=Decklist' "$entry" || fail "the desktop entry's English name"
  grep -qx 'Name\[zh_CN\]=Tunelet助手' "$entry" || fail "the desktop entry's Chinese name"
  grep -qx 'Icon=org.korvex.Decklist' "$entry" || fail "the desktop entry's icon"
  grep -qx 'Exec=decklist %F' "$entry" || fail "the desktop entry does not hand its files to the program"
  png=$p/share/icons/hicolor/128x128/apps/org.korvex.Decklist.png
  need "$png"
  file "$png" | grep -q 'PNG image data, 128 x 128' || fail "the icon is not 128x128 as its folder says: $(file "$png")"
  grep -q '<svg' "$p/share/icons/hicolor/scalable/apps/org.korvex.Decklist.svg" 2> /dev/null || fail "no scalable icon"
  metainfo=$p/share/metainfo/org.korvex.Decklist.metainfo.xml
  grep -q '<id>org.korvex.Decklist</id>' "$metainfo" 2> /dev/null || fail "no metainfo with the application's id"
  grep -q '@' "$metainfo" && fail "the metainfo keeps a placeholder"
  # Its screenshots are those of docs/screenshots/, as the home page serves them.
  shots=$(sed -n 's|.*<image>.*/screenshots/\([^<]*\)</image>.*|\1|p' "$metainfo")
  [ -n "$shots" ] || fail "the metainfo names no screenshot"
  for shot in $shots; do need "$source/docs/screenshots/$shot"; done
  need "$p/share/bash-completion/completions/deckctl"
fi
check_library "$p/$libdir" TrackMeta
need "$p/$libdir/libTrackMeta.so"
for lib in "${private_libraries[@]}"; do
  check_library "$private" "$lib"
  [ -e "$p/$libdir/lib$lib.so" ] || [ -e "$p/$libdir/lib$lib.so.1" ] && fail "lib$lib is in the public library folder"
  [ -e "$private/lib$lib.so" ] && fail "lib$lib has an unversioned link"
done
need "$p/include/trackmeta/TrackMeta.h"
need "$p/$libdir/pkgconfig/trackmeta.pc"

# No installed binary may search the build folder for its libraries.
for elf in "$p/$bindir"/* "$p/$libdir"/*.so.*.*.* "$private"/*.so.*.*.*; do
  runpath=$(readelf -d "$elf" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]/\2/p')
  case "$runpath" in
    *"$build"*) fail "$elf searches the build folder: $runpath" ;;
    "" | \$ORIGIN*) ;;
    *) fail "$elf has a run path outside the prefix: $runpath" ;;
  esac
done

# The pkg-config file names the prefix it was installed into, in plain paths.
flags=$(PKG_CONFIG_PATH=$p/$libdir/pkgconfig pkg-config --cflags --libs trackmeta) || fail "pkg-config"
flags=${flags%% }
[ "$flags" = "-I$p/include -L$p/$libdir -lTrackMeta" ] || fail "pkg-config gives: $flags"

# Everything below runs from the moved prefix with no library path set.
mv "$p" "$work/moved"
p=$work/moved
run() { env -i PATH=/usr/bin:/bin LD_LIBRARY_PATH= "$@"; }

wma=$source/testdata/wma/wmav2_stereo_44100.wma
mp3=$source/testdata/mpeg/cbr128_mpeg1_joint_44100.mp3
out=$(run "$p/$bindir/trackinfo" "$wma" "$mp3") || fail "installed trackinfo: $out"
grep -q 'title:       Stereo Title' <<< "$out" || fail "the WMA runtime was not found beside the tag library: $out"
grep -q 'sample rate: 44100 Hz' <<< "$out" || fail "trackinfo output: $out"

# A C program built against the installed header and library through
# pkg-config: the header is plain C99, the library's errors come back as a
# false answer with a text (an exception would abort a C caller), and
# nothing works before DllEnterPoint(1) without saying so.
# The prefix moved: pkg-config finds it from where its file now lies.
flags=$(PKG_CONFIG_PATH=$p/$libdir/pkgconfig pkg-config --define-prefix --cflags --libs trackmeta) || fail "pkg-config"
cat > "$work/reader.c" <<'C'
#include <trackmeta/TrackMeta.h>
#include <stdio.h>
int main(int argc, char** argv) {
  if (argc != 3) return 2;
  bool early = OpenMusicFile(argv[1]);
  printf("before init: %d [%s]\n", early ? 1 : 0, GetMusic_LastError());
  DllEnterPoint(kDllProcessAttach);
  bool read = OpenMusicFile(argv[1]);
  printf("%d %d %d [%s]\n", read ? 1 : 0, (int)GetMusic_BitRate(), (int)GetMusic_SampleRate(), GetMusic_LastError());
  read = OpenMusicFile(argv[2]);
  printf("%d [%s]\n", read ? 1 : 0, GetMusic_LastError());
  DllEnterPoint(kDllProcessDetach);
  return 0;
}
C
# shellcheck disable=SC2086
"$cc" -std=c99 -pedantic -Wall -Wextra -Werror "${cflags[@]}" "$work/reader.c" $flags -Wl,-rpath,"$p/$libdir" -o "$work/reader" ||
  fail "building a C program against trackmeta.pc ($flags)"
out=$(run "$work/reader" "$mp3" "$work/missing.ogg") || fail "the C program ended with $?: $out"
expected="before init: 0 [the library is not initialised: call DllEnterPoint(1) first]
1 128 44100 []
0 [Cannot open file \"$work/missing.ogg\"]"
[ "$out" = "$expected" ] || fail "the C program read: $out"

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

  # deckctl's bash completion, as bash runs it for a line being typed: a
  # command, the player's list names (from the installed deckctl), options.
  if [ -r /usr/share/bash-completion/bash_completion ]; then
    complete_lines() {
      run TUNELET_DRIVES="T=$work/player" XDG_RUNTIME_DIR="$work/runtime" PATH="$p/$bindir:/usr/bin:/bin" bash -c '
        source /usr/share/bash-completion/bash_completion
        source "$1"
        shift
        for line; do
          COMP_LINE=$line COMP_POINT=${#line}
          read -ra COMP_WORDS <<< "$line"
          [[ $line == *" " ]] && COMP_WORDS+=("")
          COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
          COMPREPLY=()
          _deckctl deckctl "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
          printf "%s\n" "${COMPREPLY[@]}" | sort | paste -sd "|" -
        done' _ "$p/share/bash-completion/completions/deckctl" "$@"
    }
    completions=$(complete_lines "deckctl ex" "deckctl show " "deckctl lists --")
    expected="export
华语金曲|我的播放列表|测试音
--drive|--help|--json|--version"
    [ "$completions" = "$expected" ] || fail "deckctl's completion gave: $completions"
  fi
fi
echo "install layout, run paths, relocated trackinfo, pkg-config build, completion: ok"
