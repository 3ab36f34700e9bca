#!/usr/bin/env bash
# Builds everything and runs it on a demo player folder (drive T:).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build/demo -G Ninja -DCMAKE_BUILD_TYPE=Release -DDECKLIST_TESTS=OFF -DDECKLIST_BENCH=OFF
cmake --build build/demo -j "$(nproc)"

player=build/demo-player
[ -d "$player/System" ] || bash tools/make_demo_player.sh "$player"
export TUNELET_DRIVES="T=$(cd "$player" && pwd)"
exec build/demo/bin/trackinfo T
