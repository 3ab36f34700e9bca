#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up and rename benchmarks of the program, one line per goal:
#  1. 5 playlists x 1000 tracks: from launch until every tab is filled
#     (DECKLIST_EXIT_AFTER_START=1 makes it quit there), under 0.3 s and
#     under 100 MB peak RSS.
#  2. 10 playlists x 5000 tracks (50,000 rows): under 0.6 s and 200 MB; and
#     linear: the time per row there within 1.3 x the time per row at
#     10 x 500 (the same number of lists; whole runs, nothing subtracted).
#     Each line also gives the processor time of one run (user + system),
#     which a busy machine disturbs less than the wall time.
#  3. 500 renames on a player of 50,000 rows: the rows and the playlist files
#     hold every new name within 300 ms of the last rename, and the event
#     loop never stops answering for 100 ms or more. Measured by
#     bench_renames (the session and the shell-change handler on the real
#     watch; median of RENAME_RUNS runs, default 3), and once on the program
#     itself by follow_renames.py, which works for any layout of the program.
# The players are made by make_player.sh (real MP3, Ogg, WMA and WAV files,
# hard links to the fixtures, so they are hot in the page cache). Wall time
# is hyperfine's mean, peak memory /usr/bin/time -v of one more run, on the
# offscreen platform.
#   run.sh [PROGRAM [BENCH_RENAMES]]
# Without arguments both are built first (Release, in build/startup, JOBS
# jobs at once, by default one per processor). With a PROGRAM but no
# BENCH_RENAMES, goal 3 is judged on PROGRAM itself.
# RUNS_LARGE (default 5) and WARMUP_LARGE (default 1) set the runs on the
# 50,000-row player: an older layout takes over a minute for each.
# Exits non-zero when a goal is missed.
set -euo pipefail
cd "$(dirname "$0")/../.."

program=${1:-}
bench_renames=${2:-}
runs_large=${RUNS_LARGE:-5}
warmup_large=${WARMUP_LARGE:-1}
rename_runs=${RENAME_RUNS:-3}
if [ -z "$program" ]; then
  cmake -S . -B build/startup -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
  cmake --build build/startup -j "${JOBS:-$(nproc)}" --target decklist bench_renames > /dev/null
  program=build/startup/bin/decklist
  bench_renames=build/startup/bin/bench_renames
fi
[ -x "$program" ] || { echo "startup bench: no program at $program" >&2; exit 1; }
[ -z "$bench_renames" ] || [ -x "$bench_renames" ] || { echo "startup bench: no bench_renames at $bench_renames" >&2; exit 1; }
for tool in hyperfine /usr/bin/time python3; do
  command -v "$tool" > /dev/null || { echo "startup bench: $tool missing (bash scripts/install-deps.sh test)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
missed=0
# verdict STATUS: notes a missed goal; word STATUS: what the line says.
verdict() { [ "$1" = 0 ] || missed=1; }
word() { if [ "$1" = 0 ]; then echo ok; else echo MISSED; fi; }

# make_player NAME LISTS TRACKS: a player and a copy of its lists. An older
# layout writes the active list when it quits: every run starts from the
# copy.
make_player() {
  bash bench/startup/make_player.sh "$work/$1" "$2" "$3" > /dev/null
  cp -r "$work/$1/System" "$work/$1.lists"
}
restore_of() { echo "rm -rf '$work/$1/System' && cp -r '$work/$1.lists' '$work/$1/System'"; }

# check_loads NAME: a copy already running would make every run end at once;
# the program recreates a missing default list, so it really loaded them.
check_loads() {
  local default_list=$work/$1/System/我的播放列表.m3u
  mv "$default_list" "$work/default.m3u"
  TUNELET_DRIVES="T=$work/$1" "$program" > /dev/null 2>&1 || true
  [ -e "$default_list" ] || { echo "startup bench: the program did not load the lists (another copy running?)" >&2; exit 1; }
  mv "$work/default.m3u" "$default_list"
}

# start_up NAME WARMUP RUNS: sets mean (s), peak_mb and cpu (s) for whole runs.
start_up() {
  local restore
  restore=$(restore_of "$1")
  TUNELET_DRIVES="T=$work/$1" hyperfine --warmup "$2" --runs "$3" --prepare "$restore" \
    --export-json "$work/$1.json" "$(printf '%q' "$program")" > "$work/$1.hyperfine.txt"
  mean=$(sed -n 's/.*"mean": *\([0-9.e+-]*\).*/\1/p' "$work/$1.json" | head -1)
  bash -c "$restore"
  TUNELET_DRIVES="T=$work/$1" /usr/bin/time -v "$program" 2> "$work/$1.time.txt" > /dev/null
  peak_mb=$(awk '/Maximum resident set size/ { printf "%.1f", $NF / 1024 }' "$work/$1.time.txt")
  cpu=$(awk -F': ' '/User time|System time/ { s += $2 } END { printf "%.3f", s }' "$work/$1.time.txt")
  bash -c "$restore"
}

# The program runs one copy per user session, known by a lock file in the
# runtime folder: a folder of the benchmark's own keeps its runs and copies
# started by others (tests) apart. (Older layouts lock elsewhere; for them
# check_loads is the guard.)
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=offscreen DECKLIST_EXIT_AFTER_START=1

# 1. 5 x 1000.
make_player small 5 1000
check_loads small
start_up small 1 10
ok=$(awk -v t="$mean" -v m="$peak_mb" 'BEGIN { print (t < 0.3 && m < 100) ? 0 : 1 }')
printf 'start-up, 5 x 1000 tracks: %.3f s mean wall time (goal < 0.3 s), %s MB peak RSS (goal < 100 MB), %s s processor time: %s\n' \
  "$mean" "$peak_mb" "$cpu" "$(word "$ok")"
verdict "$ok"

# 2. 10 x 500 and 10 x 5000.
make_player linear 10 500
check_loads linear
start_up linear 1 10
mean_5k=$mean
make_player large 10 5000
start_up large "$warmup_large" "$runs_large"
mean_50k=$mean
ok=$(awk -v t="$mean_50k" -v m="$peak_mb" 'BEGIN { print (t < 0.6 && m < 200) ? 0 : 1 }')
printf 'start-up, 10 x 5000 tracks: %.3f s mean wall time (goal < 0.6 s), %s MB peak RSS (goal < 200 MB), %s s processor time: %s\n' \
  "$mean_50k" "$peak_mb" "$cpu" "$(word "$ok")"
verdict "$ok"
ratio=$(awk -v a="$mean_50k" -v b="$mean_5k" 'BEGIN { printf "%.2f", (a / 50000) / (b / 5000) }')
ok=$(awk -v r="$ratio" 'BEGIN { print (r <= 1.3) ? 0 : 1 }')
awk -v a="$mean_50k" -v b="$mean_5k" -v r="$ratio" 'BEGIN {
  printf "start-up per row: %.1f us at 10 x 5000 against %.1f us at 10 x 500 (%.3f s): %s x (goal <= 1.3 x): ",
    a / 50000 * 1e6, b / 5000 * 1e6, b, r }'
word "$ok"
verdict "$ok"

# 3. 500 renames on 50,000 rows.
unset DECKLIST_EXIT_AFTER_START
if [ -n "$bench_renames" ]; then
  : > "$work/renames.txt"
  for ((i = 0; i < rename_runs; ++i)); do
    status=0
    "$bench_renames" 10 5000 500 > "$work/renames.out" 2> "$work/renames.err" || status=$?
    [ "$status" -le 1 ] || { cat "$work/renames.out" "$work/renames.err" >&2; exit 1; }
    # latency, total and gap, from the last line
    sed -n '$s/.*: \([0-9.]*\) ms after.*, \([0-9.]*\) ms in all; longest event-loop gap \([0-9.]*\) ms.*/\1 \2 \3/p' \
      "$work/renames.out" >> "$work/renames.txt"
  done
  median() { cut -d' ' -f"$1" "$work/renames.txt" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
  latency=$(median 1) total=$(median 2) gap=$(median 3)
  ok=$(awk -v l="$latency" -v g="$gap" 'BEGIN { print (l < 300 && g < 100) ? 0 : 1 }')
  printf 'renames, 500 on 50000 rows (bench_renames, median of %d): %s ms after the last rename (goal < 300 ms), %s ms in all, longest event-loop gap %s ms (goal < 100 ms): %s\n' \
    "$rename_runs" "$latency" "$total" "$gap" "$(word "$ok")"
  verdict "$ok"
fi
status=0
python3 bench/startup/follow_renames.py "$program" "$work/large" 10 5000 500 > "$work/follow.out" 2> "$work/follow.err" || status=$?
[ "$status" -le 1 ] || { cat "$work/follow.out" "$work/follow.err" >&2; exit 1; }
if [ -n "$bench_renames" ]; then
  echo "  the program itself: $(tail -1 "$work/follow.out")"
else
  echo "renames, $(tail -1 "$work/follow.out"): $(word "$status")"
  verdict "$status"
fi
exit "$missed"
