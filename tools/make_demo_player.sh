#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes a demo player folder from the committed tracks: System/ with three
# playlists (GBK, CR LF, drive-less paths, as the player keeps them) and
# Music/ with MP3, Ogg, WMA and WAV tracks, Chinese names among them.
# Running it again puts the folder back as it was made.
#   make_demo_player.sh FOLDER
set -euo pipefail
root=${1:?usage: make_demo_player.sh FOLDER}
repo=$(cd "$(dirname "$0")/.." && pwd)
demo=$repo/tools/demo
data=$repo/testdata

mkdir -p "$root/System" "$root/Music"
music=$root/Music
cp "$demo/moon.mp3" "$music/月亮代表我的心.mp3"
cp "$demo/spring.mp3" "$music/春天的风.mp3"
cp "$demo/morning.mp3" "$music/Morning Tone.mp3"
cp "$demo/a440.wav" "$music/A440.wav"
cp "$data/ogg/chinese_tags.ogg" "$music/夜曲.ogg"
cp "$data/ogg/stereo_44100_q3.ogg" "$music/Vorbis Tone.ogg"
cp "$data/wma/wmav2_stereo_44100.wma" "$music/Stereo Song.wma"

# playlist NAME LINE... : System/NAME.m3u, each line GBK and ended by CR LF.
playlist() {
  local name=$1
  shift
  printf '%s\r\n' '#EXTM3U' "$@" | iconv -f UTF-8 -t GBK > "$root/System/$name.m3u"
}
# The default list; the WAV entry gets no row and leaves at the next save.
playlist "我的播放列表" \
  '\Music\月亮代表我的心.mp3' '\Music\夜曲.ogg' '\Music\Stereo Song.wma' '\Music\Morning Tone.mp3' '\Music\A440.wav'
playlist "华语金曲" \
  '#EXTINF:6,月亮代表我的心' '\Music\月亮代表我的心.mp3' \
  '#EXTINF:5,春天的风' '\Music\春天的风.mp3' \
  '#EXTINF:1,夜曲' '\Music\夜曲.ogg'
playlist "测试音" \
  '\Music\Morning Tone.mp3' '\Music\Vorbis Tone.ogg' '\Music\Stereo Song.wma' '\Music\A440.wav'
echo "demo player ready in $root"
