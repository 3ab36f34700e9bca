#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the WMA fixtures in this folder with ffmpeg (Debian). Run it from
# anywhere; it overwrites the files it makes. -fflags +bitexact keeps the
# encoder's version string out, so the files do not change with ffmpeg.
set -euo pipefail
cd "$(dirname "$0")"

encode() {  # encode OUT CODEC RATE CHANNELS BITRATE SECONDS [ffmpeg metadata args...]
  local out=$1 codec=$2 rate=$3 channels=$4 bitrate=$5 seconds=$6
  shift 6
  ffmpeg -v error -y -f lavfi -i "sine=frequency=440:sample_rate=${rate}:duration=${seconds}" \
    -ac "$channels" -c:a "$codec" -b:a "$bitrate" -fflags +bitexact "$@" "$out"
}

# The usual tags: title, artist, album, track number, year, genre, description.
encode wmav1_mono_22050.wma wmav1 22050 1 32k 1.2 \
  -metadata title="Mono Title" -metadata artist="Mono Artist" -metadata album="Mono Album" \
  -metadata track=3 -metadata WM/Year=2001 -metadata genre=Rock -metadata comment="Mono description"

encode wmav2_stereo_44100.wma wmav2 44100 2 64k 1.5 \
  -metadata title="Stereo Title" -metadata artist="Stereo Artist" -metadata album="Stereo Album" \
  -metadata track=12 -metadata WM/Year=1999 -metadata genre=Jazz -metadata comment="Stereo description"

# Lyrics beside the usual tags; a Chinese title and artist (GBK in the tag
# library's interface).
encode lyrics.wma wmav2 44100 2 64k 1.0 \
  -metadata title="歌曲标题" -metadata artist="歌手" -metadata album="Lyrics Album" \
  -metadata track=5 -metadata WM/Year=2008 -metadata genre=Pop -metadata comment="With lyrics" \
  -metadata WM/Lyrics="第一行 first line
second line"

# Attribute names in lower case and the track number stored as a 32-bit
# number, as some taggers write them.
encode lowercase_base.tmp.wma wmav2 22050 1 32k 1.0 \
  -metadata title="Lower Case Title" -metadata artist="Lower Case Artist" -f asf
python3 set_extended_content.py lowercase_base.tmp.wma lowercase_numeric_track.wma \
  "wm/albumtitle=string:Lower Case Album" "wm/genre=string:Blues" "wm/year=string:1987" \
  "wm/tracknumber=dword:7" "wm/composer=string:Lower Case Composer"
rm -f lowercase_base.tmp.wma

# An MP3 file under a .wma name.
ffmpeg -v error -y -f lavfi -i "sine=frequency=440:sample_rate=44100:duration=0.5" \
  -ac 1 -c:a libmp3lame -b:a 32k -fflags +bitexact -f mp3 mp3_named.wma
