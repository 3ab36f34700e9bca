#!/usr/bin/env bash
# Makes a demo player folder: System/ with playlists, Music/ with short
# generated tracks in every format the library reads.
#   make_demo_player.sh FOLDER
set -euo pipefail
root=${1:?usage: make_demo_player.sh FOLDER}
mkdir -p "$root/System" "$root/Music"
music="$root/Music"
ff() { ffmpeg -nostdin -v error -y "$@"; }
tone() { echo "-f lavfi -i sine=frequency=$1:duration=$2"; }

# shellcheck disable=SC2046
ff $(tone 440 3) -ac 2 -ar 44100 "$music/A440.wav"
# shellcheck disable=SC2046
ff $(tone 523 4) -ac 2 -ar 44100 -c:a libmp3lame -b:a 128k \
  -metadata title="示例歌曲" -metadata artist="演示乐队" -metadata album="演示专辑" -metadata track=1 \
  -id3v2_version 3 "$music/demo-song.mp3"
# shellcheck disable=SC2046
ff $(tone 659 5) -ac 2 -ar 44100 -c:a libvorbis -q:a 3 \
  -metadata TITLE="Ogg Demo" -metadata ARTIST="Vorbis Band" -metadata TRACKNUMBER=2 "$music/ogg-demo.ogg"
# shellcheck disable=SC2046
ff $(tone 784 3) -ac 2 -ar 44100 -c:a wmav2 -b:a 64k \
  -metadata title="WMA Demo" -metadata artist="ASF Band" "$music/wma-demo.wma"

# Playlists are GBK text with CR LF and drive-less paths.
printf '#EXTM3U\r\n\\Music\\demo-song.mp3\r\n\\Music\\ogg-demo.ogg\r\n\\Music\\wma-demo.wma\r\n\\Music\\A440.wav\r\n' |
  iconv -f UTF-8 -t CP936 > "$root/System/$(echo '我的播放列表.m3u')"
printf '#EXTM3U\r\n\\Music\\A440.wav\r\n' > "$root/System/Tones.m3u"
echo "demo player ready in $root"
