#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The demo: builds the program (Release, no tests), makes a fresh demo player
# folder, names it as the player's drive T: and starts the program on it.
# Without a display the program runs under Xvfb; once its main window shows
# every part, the capacity bar last, a screenshot of that window is written
# (its path is printed) and the program is ended.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh run
# Where ccache is installed, let it hit across clones at other paths.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
cmake -S . -B build/demo -G Ninja -DCMAKE_BUILD_TYPE=Release -DDECKLIST_TESTS=OFF -DDECKLIST_BENCH=OFF
cmake --build build/demo -j "$(nproc)"

program=build/demo/bin/decklist
[ -x "$program" ] || { echo "demo: $program was not built" >&2; exit 1; }

# A fresh player each time: the program saves its lists back into it.
player=build/demo/player
rm -rf "$player"
bash tools/make_demo_player.sh "$player"
TUNELET_DRIVES="T=$(cd "$player" && pwd)"
export TUNELET_DRIVES
echo "demo: player folder $player is drive T:"

work=$(mktemp -d)
xvfb_pid="" program_pid="" lyrics_pid=""
cleanup() {
  [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
  [ -z "$lyrics_pid" ] || kill "$lyrics_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The lyrics service the program asks: the local server on 127.0.0.1, with
# the sample lyrics of tools/lyricsserver/data. It says when it listens; a
# port it cannot take is told, and the demo goes on without lyrics.
export DECKLIST_LYRICS_HOST=127.0.0.1
lyrics_port=1212
build/demo/bin/lyricsserver --port "$lyrics_port" tools/lyricsserver/data > "$work/lyricsserver.log" 2>&1 &
lyrics_pid=$!
for _ in $(seq 50); do
  grep -q '^lyricsserver: serving' "$work/lyricsserver.log" && break
  kill -0 "$lyrics_pid" 2>/dev/null || break
  sleep 0.1
done
if grep -q '^lyricsserver: serving' "$work/lyricsserver.log"; then
  echo "demo: lyrics server on 127.0.0.1:$lyrics_port (sample lyrics in tools/lyricsserver/data)"
else
  kill "$lyrics_pid" 2>/dev/null || true
  lyrics_pid=""
  reason=$(tr '\n' ' ' < "$work/lyricsserver.log")
  if (exec 3<> "/dev/tcp/127.0.0.1/$lyrics_port") 2>/dev/null; then
    echo "demo: the lyrics server could not listen on 127.0.0.1:$lyrics_port (${reason:-no reason given}):" \
      "another program holds the port, and lyrics searches go to it" >&2
  else
    echo "demo: the lyrics server did not start (${reason:-no reason given}); lyrics searches will fail" >&2
  fi
fi

if [ -n "${DISPLAY:-}" ]; then
  "$program"
  exit
fi

screenshot=build/demo/decklist-demo.png

# Xvfb picks a free display itself and writes its number.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.1
done
[ -s "$work/display" ] || { echo "demo: Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(cat "$work/display")"
export DISPLAY
echo "demo: no display; running on Xvfb $DISPLAY"

# The program creates this file once its window shows its last part, the
# capacity bar.
DECKLIST_READY_FILE="$work/ready" "$program" > "$work/program.log" 2>&1 &
program_pid=$!

# The main window: a mapped top-level window whose title starts "Korvex".
main_window() {
  local id
  for id in $(xwininfo -root -children 2> /dev/null | awk '/"Korvex/ {print $1}'); do
    xwininfo -id "$id" 2> /dev/null | grep -q 'Map State: IsViewable' && { echo "$id"; return 0; }
  done
  return 1
}
window=""
for _ in $(seq 300); do
  kill -0 "$program_pid" 2>/dev/null || { cat "$work/program.log" >&2; echo "demo: the program ended early (is another copy running?)" >&2; exit 1; }
  window=$(main_window) && break
  sleep 0.1
done
[ -n "$window" ] || { echo "demo: no main window within 30 s" >&2; exit 1; }

for _ in $(seq 300); do
  [ -e "$work/ready" ] && break
  kill -0 "$program_pid" 2>/dev/null || { cat "$work/program.log" >&2; echo "demo: the program ended early" >&2; exit 1; }
  sleep 0.1
done
[ -e "$work/ready" ] || echo "demo: the capacity bar did not show within 30 s; the screenshot lacks it" >&2

# Then the last repaints: wait until two pictures agree.
previous=""
for _ in $(seq 50); do
  current=$(import -window "$window" rgb:- 2> /dev/null | md5sum)
  [ "$current" = "$previous" ] && break
  previous=$current
  sleep 0.2
done
import -window "$window" "$screenshot"
echo "demo: screenshot of the main window written to $screenshot"
