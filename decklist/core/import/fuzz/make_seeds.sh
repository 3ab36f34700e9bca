#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the desktop playlist readers' fuzz seeds: for each format a list as
# players write it, with the locations the reader tells apart (relative,
# absolute, file and http URLs, drive letters) and one in GBK.
set -eu
cd "$(dirname "$0")"
rm -rf seeds && mkdir -p seeds/m3u seeds/pls seeds/xspf

printf '\357\273\277#EXTM3U\r\n#PLAYLIST:Mix\r\n#EXTINF:241,Artist - Title\r\nrel.mp3\r\n..\\music\\b.mp3\r\n#EXTINF:12.5 tvg-id="x",\r\n/abs/c.ogg\r\nfile:///music/a%%20b.mp3\r\nhttp://radio.example/s\r\nT:\\Music\\t.wma\r\n\\Music\\u.mp3\r\n' > seeds/m3u/utf8.m3u8
printf '#EXTINF:100,歌手 - 月亮\n月亮.mp3\n\n# comment\nfile://localhost/T:/Music/x.mp3\n' | iconv -f UTF-8 -t GBK > seeds/m3u/gbk.m3u
printf '#EXTINF:1,cr\rone.mp3\rtwo.mp3' > seeds/m3u/cr_only.m3u

printf '[playlist]\r\nNumberOfEntries=3\r\nFile2=b.mp3\r\nTitle2=Second\r\nLength2=-1\r\nFile1=a.mp3\r\nLength1=61\r\nTitle1=First\r\nFile3=http://radio.example/s\r\nVersion=2\r\n' > seeds/pls/radio.pls
printf '; comment\n[other]\nFile1=x\n[Playlist]\nfile01=C:\\Music\\a.mp3\nTitle01=月亮\n' | iconv -f UTF-8 -t GBK > seeds/pls/gbk.pls

cat > seeds/xspf/playlist.xspf <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<playlist version="1" xmlns="http://xspf.org/ns/0/">
  <title>Evening &amp; night</title>
  <trackList>
    <track><location>a%20b.mp3</location><title>AB</title><duration>61500</duration></track>
    <track><location>file:///music/c.ogg</location><location>d.ogg</location></track>
    <track><location>http://example.com/x.mp3</location></track>
    <track><title>identifier only</title><identifier>urn:x</identifier></track>
    <track><location>../music/%E6%9C%88.mp3</location><extension application="x"><a/></extension></track>
  </trackList>
</playlist>
XML
printf '<playlist><trackList><track><location>T:\\Music\\a.mp3</location></track></trackList></playlist>' > seeds/xspf/bare.xspf
