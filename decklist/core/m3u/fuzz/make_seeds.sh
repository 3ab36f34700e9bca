#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the playlist reader's fuzz seeds: a list as the player keeps it (GBK,
# CR LF, drive-less paths), one with #EXTINF lines, one with LF line ends and
# blank lines.
set -eu
cd "$(dirname "$0")"
mkdir -p seeds && cd seeds
printf '#EXTM3U\r\n\\Music\\月亮.mp3\r\n\\Music\\b.ogg\r\n' | iconv -f UTF-8 -t GBK > player.m3u
printf '#EXTM3U\r\n#EXTINF:241,歌手 - 歌名\r\n\\Music\\a.mp3\r\n#EXTINF:-1,\r\nT:\\Music\\c.wma\r\n' | iconv -f UTF-8 -t GBK > extinf.m3u
printf '#EXTM3U\n\n\\Music\\x.mp3\n\n#EXTINF:0x1F,t\n\\y.wav\n' > lf_blank.m3u
