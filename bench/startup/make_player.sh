#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes a player folder for the start-up benchmark: LISTS playlists of TRACKS
# tracks each, every track its own file in Music/ (hard links to copies of
# the committed fixtures), mixed as on a real player: about 70% MP3, 15% Ogg,
# 10% WMA and 5% WAV. Playlists are GBK with CR LF and drive-less paths.
#   make_player.sh FOLDER [LISTS=5] [TRACKS=1000]
set -euo pipefail
root=${1:?usage: make_player.sh FOLDER [LISTS] [TRACKS]}
lists=${2:-5}
tracks=${3:-1000}
repo=$(cd "$(dirname "$0")/../.." && pwd)

mkdir -p "$root/System" "$root/Music" "$root/.fixtures"
fixtures=$root/.fixtures
# Copies first, so that the links stay on one file system.
mp3=("$repo"/tools/demo/*.mp3 "$repo"/testdata/mpeg/*.mp3)
ogg=("$repo"/testdata/ogg/*.ogg)
wma=("$repo"/testdata/wma/wmav*.wma "$repo"/testdata/wma/lyrics.wma)
wav=("$repo"/tools/demo/a440.wav)
for f in "${mp3[@]}" "${ogg[@]}" "${wma[@]}" "${wav[@]}"; do cp "$f" "$fixtures/"; done

# Track n's fixture into $picked: of every 20 tracks, 14 MP3, 3 Ogg, 2 WMA, 1 WAV.
pick() {
  local n=$1 slot=$(($1 % 20)) chosen
  if ((slot < 14)); then
    chosen=${mp3[n % ${#mp3[@]}]}
  elif ((slot < 17)); then
    chosen=${ogg[n % ${#ogg[@]}]}
  elif ((slot < 19)); then
    chosen=${wma[n % ${#wma[@]}]}
  else
    chosen=${wav[0]}
  fi
  picked=$fixtures/${chosen##*/}
}

# The links are made by one process at the end: one ln per track would take
# over a minute for 50,000 tracks.
links=$fixtures/links
: > "$links"
n=0
for ((list = 1; list <= lists; ++list)); do
  entries=('#EXTM3U')
  for ((i = 0; i < tracks; ++i, ++n)); do
    pick "$n"
    printf -v name '曲目%05d.%s' "$n" "${picked##*.}"
    printf '%s\0%s\0' "$picked" "$root/Music/$name" >> "$links"
    entries+=("\\Music\\$name")
  done
  name=$([ "$list" = 1 ] && echo "我的播放列表" || echo "列表$list")
  printf '%s\r\n' "${entries[@]}" | iconv -f UTF-8 -t GBK > "$root/System/$name.m3u"
done
python3 - "$links" << 'PY'
import os, sys
parts = open(sys.argv[1], 'rb').read().split(b'\0')[:-1]
for source, target in zip(parts[0::2], parts[1::2]):
    if os.path.lexists(target):
        os.remove(target)
    os.link(source, target)
PY
rm -f "$links"
echo "player with $lists lists of $tracks tracks in $root"
