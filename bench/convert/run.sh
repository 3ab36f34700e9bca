#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Converts 16 FLAC tracks of 60 s (sines and noise, made here by ffmpeg) to
# MP3 at 192 kbit/s twice: with `ffmpeg -i x.flac -b:a 192k x.mp3` run on
# every core at once (xargs -P $(nproc)), and with the conversion batch
# (bench_convert, one worker per core). Prints both wall times and their
# ratio (goal: the batch at least 1.2 times faster), after checking that
# every MP3 decodes cleanly and is as long as its source.
#   bench/convert/run.sh [BUILD_DIR]      default build/bench, a Release build
# CONVERT_BENCH_TRACKS, CONVERT_BENCH_SECONDS and CONVERT_BENCH_RUNS (the
# best of that many runs of each) change the set; CONVERT_BENCH_WORKERS
# gives the batch a fixed number of workers instead. CONVERT_BENCH_ROAD=add
# times the whole road a user's files take instead of the batch alone:
# `deckctl add` into a fresh player folder, each track converted, given its
# source's tags, put in place and listed (the sources carry tags either way,
# and ffmpeg copies them too).
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${1:-build/bench}
tracks=${CONVERT_BENCH_TRACKS:-16}
seconds=${CONVERT_BENCH_SECONDS:-60}
runs=${CONVERT_BENCH_RUNS:-3}
workers=(${CONVERT_BENCH_WORKERS:+--workers "$CONVERT_BENCH_WORKERS"})
road=${CONVERT_BENCH_ROAD:-batch}
cores=$(nproc)
target=bench_convert
[ "$road" = add ] && target=deckctl

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" -j "$(( cores < 8 ? cores : 8 ))" --target "$target" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/flac" "$work/ffmpeg" "$work/batch"

echo "making $tracks FLAC tracks of $seconds s"
for i in $(seq -w 1 "$tracks"); do
  if (( 10#$i % 2 )); then
    input="sine=frequency=$(( 200 + 10#$i * 37 )):sample_rate=44100:duration=$seconds"
  else
    input="anoisesrc=color=pink:amplitude=0.3:sample_rate=44100:duration=$seconds"
  fi
  ffmpeg -nostdin -v error -y -f lavfi -i "$input" -ac 2 -c:a flac -metadata title="Track $i" \
    -metadata artist="Bench" -metadata album="Sixteen" -metadata track="$(( 10#$i ))" "$work/flac/track$i.flac"
done

now() { date +%s.%N; }
seconds_since() { awk -v from="$1" -v to="$(now)" 'BEGIN { printf "%.3f", to - from }'; }
best() { awk -v a="$1" -v b="$2" 'BEGIN { print (b == "" || a < b) ? a : b }'; }

ffmpeg_best=""
batch_best=""
for run in $(seq 1 "$runs"); do
  # The peer: one ffmpeg per file, as many at once as there are cores.
  start=$(now)
  find "$work/flac" -name '*.flac' -print0 |
    xargs -0 -P "$cores" -I{} sh -c 'ffmpeg -nostdin -v error -y -i "$1" -b:a 192k "$2/$(basename "$1" .flac).mp3"' \
      _ {} "$work/ffmpeg"
  ffmpeg_best=$(best "$(seconds_since "$start")" "$ffmpeg_best")

  if [ "$road" = add ]; then
    rm -rf "$work/player"
    mkdir -p "$work/player/System" "$work/player/Music"
    printf '#EXTM3U\r\n' > "$work/player/System/bench.m3u"
    start=$(now)
    TUNELET_DRIVES="T=$work/player" DECKLIST_CONVERSION=mp3:192 \
      "$build/bin/deckctl" add bench "$work"/flac/*.flac --drive T >/dev/null
  else
    start=$(now)
    "$build/bin/bench_convert" "${workers[@]}" --bitrate 192 "$work/flac" "$work/batch" >/dev/null
  fi
  batch_best=$(best "$(seconds_since "$start")" "$batch_best")
done

# Each MP3 decodes without a word from ffmpeg, and its decoded length is the
# source's within one frame (1152 samples).
bad=0
outputs=$work/batch
[ "$road" = add ] && outputs=$work/player/Music
if (( $(find "$outputs" -name '*.mp3' | wc -l) != tracks )); then
  echo "the batch made $(find "$outputs" -name '*.mp3' | wc -l) of $tracks MP3 files" >&2
  bad=1
fi
for mp3 in "$work"/ffmpeg/*.mp3 "$outputs"/*.mp3; do
  errors=$(ffmpeg -nostdin -v error -i "$mp3" -f null - 2>&1 || echo "ffmpeg failed")
  samples=$(( $(ffmpeg -nostdin -v error -i "$mp3" -f s16le -ac 2 -ar 44100 - | wc -c) / 4 ))
  difference=$(( samples - seconds * 44100 ))
  if [ -n "$errors" ] || (( ${difference#-} > 1152 )); then
    echo "bad output $mp3: ${errors:-$samples samples}" >&2
    bad=1
  fi
done

if [ "$road" = add ]; then
  # Every track carries its source's title into the player and into the list.
  for i in $(seq -w 1 "$tracks"); do
    title=$(ffprobe -v error -show_entries format_tags=title -of csv=p=0 "$outputs/track$i.mp3")
    if [ "$title" != "Track $i" ]; then
      echo "track$i.mp3 has the title '$title'" >&2
      bad=1
    fi
  done
  if (( $(grep -c 'track.*\.mp3' "$work/player/System/bench.m3u") != tracks )); then
    echo "the list does not hold every track" >&2
    bad=1
  fi
fi

label="conversion batch:"
[ "$road" = add ] && label="deckctl add:"
awk -v ffmpeg="$ffmpeg_best" -v batch="$batch_best" -v cores="$cores" -v runs="$runs" -v label="$label" 'BEGIN {
  printf "best of %d runs, %d cores\n", runs, cores
  printf "ffmpeg, one per file, %d at once: %.2f s\n", cores, ffmpeg
  printf "%-34s%.2f s\n", label, batch
  printf "ratio: %.2f (goal >= 1.2)\n", ffmpeg / batch
}'
exit "$bad"
