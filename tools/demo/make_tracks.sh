#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the demo player's own tracks in this folder: short tones with tags,
# encoded by Debian's ffmpeg (LAME for MP3). Needs the test profile's ffmpeg;
# the demo itself only copies the committed results.
set -eu
cd "$(dirname "$0")"
ff() { ffmpeg -nostdin -hide_banner -loglevel error -y "$@"; }
tone() { echo "-f lavfi -i sine=frequency=$1:sample_rate=44100:duration=$2"; }

# ID3v2.3 with UTF-16 texts, which the tag library reads into GBK.
# shellcheck disable=SC2046
ff $(tone 392 6) -ac 1 -c:a libmp3lame -b:a 64k -id3v2_version 3 -write_id3v1 0 \
  -metadata title="月亮代表我的心" -metadata artist="演示歌手" -metadata album="华语金曲" -metadata track=1 \
  moon.mp3
# shellcheck disable=SC2046
ff $(tone 523 5) -ac 1 -c:a libmp3lame -b:a 64k -id3v2_version 3 -write_id3v1 0 \
  -metadata title="春天的风" -metadata artist="演示乐队" -metadata album="四季" -metadata track=2 \
  spring.mp3
# shellcheck disable=SC2046
ff $(tone 659 4) -ac 2 -c:a libmp3lame -b:a 64k -id3v2_version 3 -write_id3v1 0 \
  -metadata title="Morning Tone" -metadata artist="Demo Band" -metadata album="Test Tones" -metadata track=3 \
  morning.mp3
# A plain PCM WAV: the player's lists leave WAV files out.
ff -f lavfi -i sine=frequency=440:sample_rate=8000:duration=1 -ac 1 -c:a pcm_s16le a440.wav
