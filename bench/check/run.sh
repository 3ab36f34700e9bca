#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The player check as users run it: `deckctl check` on a player of 50,000
# music files and 10 lists of 5,000 rows (make_player.sh: real MP3, Ogg,
# WMA and WAV files, hard links, hot in the page cache), warm. The check
# reads paths and sizes only, no tag. Goal: under 250 ms mean wall time
# (hyperfine), and the check finds the player in order ("nothing wrong":
# every file, the WAV entries too, is named by a list).
#   run.sh [DECKCTL]
# Without an argument deckctl is built first (Release, in build/check).
# Exits non-zero when the goal is missed.
set -euo pipefail
cd "$(dirname "$0")/../.."

deckctl=${1:-}
if [ -z "$deckctl" ]; then
  cmake -S . -B build/check -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
  cmake --build build/check -j "${JOBS:-$(nproc)}" --target deckctl > /dev/null
  deckctl=build/check/bin/deckctl
fi
[ -x "$deckctl" ] || { echo "check bench: no deckctl at $deckctl" >&2; exit 1; }
command -v hyperfine > /dev/null || { echo "check bench: hyperfine missing (bash scripts/install-deps.sh test)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime TUNELET_DRIVES="T=$work/player"
bash bench/startup/make_player.sh "$work/player" 10 5000 > /dev/null

verdict=$("$deckctl" check --drive T | tail -1 || true)
[ "$verdict" = "nothing wrong" ] || { echo "check bench: the check found \"$verdict\" on a player in order" >&2; exit 1; }
hyperfine -N --warmup 2 --runs "${RUNS:-20}" --export-json "$work/check.json" \
  "$(printf '%q' "$deckctl") check --drive T" > "$work/check.txt"
mean=$(sed -n 's/.*"mean": *\([0-9.e+-]*\).*/\1/p' "$work/check.json" | head -1)
ok=$(awk -v t="$mean" 'BEGIN { print (t < 0.25) ? 0 : 1 }')
printf 'deckctl check, 50000 files and 10 x 5000 rows, warm: %.1f ms mean wall time (goal < 250 ms): %s\n' \
  "$(awk -v t="$mean" 'BEGIN { print t * 1000 }')" "$([ "$ok" = 0 ] && echo ok || echo MISSED)"
exit "$ok"
