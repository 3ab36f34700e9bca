#!/usr/bin/env bash
# Start-up benchmark: the program on a player holding 5 playlists of 1000
# tracks each, from launch until every tab is filled (DECKLIST_EXIT_AFTER_START
# makes it quit there), on the offscreen platform. Wall time by hyperfine,
# peak memory by /usr/bin/time -v. Goal: under 2 s and under 150 MB.
#   run.sh [PROGRAM]   (default: the demo's Release build, built if needed)
# Exits non-zero when a goal is missed.
set -euo pipefail
cd "$(dirname "$0")/../.."

goal_seconds=2
goal_mb=150
program=${1:-}
if [ -z "$program" ]; then
  cmake -S . -B build/demo -G Ninja -DCMAKE_BUILD_TYPE=Release -DDECKLIST_TESTS=OFF -DDECKLIST_BENCH=OFF > /dev/null
  cmake --build build/demo -j "$(nproc)" > /dev/null
  program=build/demo/bin/decklist
fi
[ -x "$program" ] || { echo "startup bench: no program at $program" >&2; exit 1; }
for tool in hyperfine /usr/bin/time; do
  command -v "$tool" > /dev/null || { echo "startup bench: $tool missing (bash scripts/install-deps.sh test)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash bench/startup/make_player.sh "$work/player" 5 1000 > /dev/null
# Quitting saves the active list (without its WAV entries): every run starts
# from the same playlists.
cp -r "$work/player/System" "$work/lists"
restore="rm -rf '$work/player/System' && cp -r '$work/lists' '$work/player/System'"

export QT_QPA_PLATFORM=offscreen DECKLIST_EXIT_AFTER_START=1 TUNELET_DRIVES="T=$work/player"
# A copy already running would make every run end at once: check that the
# program really loads the lists (it recreates a missing default list).
default_list=$work/player/System/我的播放列表.m3u
mv "$default_list" "$work/default.m3u"
"$program" > /dev/null 2>&1 || true
[ -e "$default_list" ] || { echo "startup bench: the program did not load the lists (another copy running?)" >&2; exit 1; }
mv "$work/default.m3u" "$default_list"
hyperfine --warmup 1 --runs 10 --prepare "$restore" --export-json "$work/times.json" "$(printf '%q' "$program")" > "$work/hyperfine.txt"
cat "$work/hyperfine.txt"
mean=$(sed -n 's/.*"mean": *\([0-9.e+-]*\).*/\1/p' "$work/times.json" | head -1)
bash -c "$restore"
/usr/bin/time -v "$program" 2> "$work/time.txt" > /dev/null
peak_kb=$(sed -n 's/.*Maximum resident set size (kbytes): *//p' "$work/time.txt")

awk -v mean="$mean" -v kb="$peak_kb" -v gs="$goal_seconds" -v gm="$goal_mb" 'BEGIN {
  mb = kb / 1024
  printf "start-up with 5 x 1000 tracks: %.3f s mean wall time (goal < %d s), %.1f MB peak RSS (goal < %d MB)\n", mean, gs, mb, gm
  exit (mean < gs && mb < gm) ? 0 : 1
}'
