#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Ogg Vorbis fixtures of the tests: short sine tones encoded with
# oggenc (vorbis-tools), comments given as UTF-8. Run from this folder;
# serial numbers are fixed so that the files come out the same each time.
set -euo pipefail
cd "$(dirname "$0")"

# encode NAME RATE CHANNELS QUALITY SECONDS [oggenc comment options...]
encode() {
  local name=$1 rate=$2 channels=$3 quality=$4 seconds=$5
  shift 5
  ffmpeg -v error -f lavfi -i "sine=frequency=440:duration=${seconds}:sample_rate=${rate}" \
    -ac "$channels" -f wav - |
    oggenc -Q -s 1234 -q "$quality" --utf8 "$@" -o "$name" - 2>/dev/null
}

encode mono_22050_q0.ogg 22050 1 0 1.2
encode stereo_44100_q3.ogg 44100 2 3 1.5 \
  -c "TITLE=Sine Tone" -c "ARTIST=Test Artist" -c "ALBUM=Test Album" -c "TRACKNUMBER=7/12" \
  -c "DATE=2006" -c "GENRE=Ambient" -c "COMMENT=made by make_fixtures.sh" \
  -c "replaygain_track_gain=-3.20 dB" -c "Encoded_By=fixture script"
encode stereo_48000_q8.ogg 48000 2 8 1.2 -c "TITLE=High Quality" -c "tracknumber=03"
encode chinese_tags.ogg 44100 2 2 1.2 \
  -c "TITLE=夜曲" -c "ARTIST=周杰伦" -c "ALBUM=十一月的萧邦" -c "TRACKNUMBER=3"
encode performer.ogg 22050 2 1 1.2 -c "TITLE=Performed" -c "ARTIST=" -c "PERFORMER=Some Band" \
  -c "DESCRIPTION=Only a description"
encode two_titles.ogg 22050 1 1 1.2 -c "TITLE=First" -c "TITLE=Second" -c "tracknumber=300"

# Values a save must keep byte for byte: a comment longer than 250 bytes,
# an artist outside GBK (Thai, an emoji), an extra field of 300 bytes.
long_comment=$(printf 'Long comment %.0s0123456789' $(seq 1 25))
long_lyrics=$(printf '歌词%.0s' $(seq 1 50))
encode long_and_foreign.ogg 22050 1 1 1.2 -c "TITLE=Keep Me" -c "ARTIST=ไทย 😀 Band" \
  -c "COMMENT=${long_comment}" -c "LYRICS=${long_lyrics}"

# A 2048-byte ID3v2.3 tag (10-byte header, zero padding) in front of a stream.
{
  printf 'ID3\x03\x00\x00\x00\x00\x0f\x76'
  head -c 2038 /dev/zero
  cat stereo_44100_q3.ogg
} > id3v2_prefixed.ogg
