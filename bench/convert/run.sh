#!/usr/bin/env bash
# Converts 20 FLAC tracks of 30 s (sines and noise, made here by ffmpeg) to
# MP3 at 192 kbit/s twice: with `ffmpeg -i x.flac -b:a 192k x.mp3` one file
# after another, and with the conversion batch (bench_convert, two workers).
# Prints both wall times and their ratio (goal: the batch at least 1.6 times
# faster), after checking that every MP3 decodes cleanly and is as long as
# its source.
#   bench/convert/run.sh [BUILD_DIR]      default build/bench, a Release build
# CONVERT_BENCH_TRACKS and CONVERT_BENCH_SECONDS change the fixture set.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${1:-build/bench}
tracks=${CONVERT_BENCH_TRACKS:-20}
seconds=${CONVERT_BENCH_SECONDS:-30}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" -j "$(( $(nproc) < 8 ? $(nproc) : 8 ))" --target bench_convert >/dev/null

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
  ffmpeg -nostdin -v error -y -f lavfi -i "$input" -ac 2 -c:a flac "$work/flac/track$i.flac"
done

now() { date +%s.%N; }
seconds_since() { awk -v from="$1" -v to="$(now)" 'BEGIN { printf "%.3f", to - from }'; }

start=$(now)
for f in "$work"/flac/*.flac; do
  name=$(basename "$f" .flac)
  ffmpeg -nostdin -v error -y -i "$f" -b:a 192k "$work/ffmpeg/$name.mp3"
done
ffmpeg_seconds=$(seconds_since "$start")

start=$(now)
"$build/bin/bench_convert" --bitrate 192 "$work/flac" "$work/batch"
batch_seconds=$(seconds_since "$start")

# Each MP3 decodes without a word from ffmpeg, and its decoded length is the
# source's within one frame (1152 samples).
bad=0
for mp3 in "$work"/ffmpeg/*.mp3 "$work"/batch/*.mp3; do
  errors=$(ffmpeg -nostdin -v error -i "$mp3" -f null - 2>&1 || echo "ffmpeg failed")
  samples=$(( $(ffmpeg -nostdin -v error -i "$mp3" -f s16le -ac 2 -ar 44100 - | wc -c) / 4 ))
  difference=$(( samples - seconds * 44100 ))
  if [ -n "$errors" ] || (( ${difference#-} > 1152 )); then
    echo "bad output $mp3: ${errors:-$samples samples}" >&2
    bad=1
  fi
done

awk -v ffmpeg="$ffmpeg_seconds" -v batch="$batch_seconds" 'BEGIN {
  printf "ffmpeg, one file after another: %.2f s\n", ffmpeg
  printf "conversion batch, two workers:  %.2f s\n", batch
  printf "ratio: %.2f (goal >= 1.6)\n", ffmpeg / batch
}'
exit "$bad"
