#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the MPEG audio fixtures of this folder: short sine tones encoded by
# Debian's lame (Layer III, CBR and VBR) and ffmpeg (Layer II). No tags; the
# tests add tags themselves. Run from anywhere; writes beside this script.
set -eu
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

tone() { # tone SECONDS CHANNELS OUT.wav
  ffmpeg -hide_banner -loglevel error -f lavfi \
    -i "sine=frequency=440:sample_rate=44100:duration=$1" -ac "$2" -y "$3"
}
tone 1 2 "$work/stereo1.wav"
tone 1 1 "$work/mono1.wav"
tone 2 2 "$work/stereo2.wav"
tone 2 1 "$work/mono2.wav"

# Constant bit rate, no Info frame (-t): the duration comes from the length.
lame --quiet -t --cbr -b 128 -m j --resample 44.1 "$work/stereo1.wav" cbr128_mpeg1_joint_44100.mp3
lame --quiet -t --cbr -b 64 -m s --resample 44.1 "$work/stereo1.wav" cbr64_mpeg1_stereo_44100.mp3
lame --quiet -t --cbr -b 64 -m d --resample 44.1 "$work/stereo1.wav" cbr64_mpeg1_dual_44100.mp3
lame --quiet -t --cbr -b 64 -m m --resample 44.1 "$work/mono1.wav" cbr64_mpeg1_mono_44100.mp3
lame --quiet -t --cbr -b 32 --resample 22.05 "$work/stereo2.wav" cbr32_mpeg2_22050.mp3
lame --quiet -t --cbr -b 16 --resample 8 "$work/stereo2.wav" cbr16_mpeg25_8000.mp3
# lame's CBR "Info" frame looks like a Xing header but is not one.
lame --quiet --cbr -b 64 -m s --resample 44.1 "$work/stereo1.wav" cbr64_mpeg1_info_frame_44100.mp3

# Variable bit rate with lame's Xing header (stereo offset 36, mono 21).
lame --quiet -V 6 -m j --resample 44.1 "$work/stereo2.wav" vbr_xing_mpeg1_joint_44100.mp3
lame --quiet -V 6 -m m --resample 44.1 "$work/mono2.wav" vbr_xing_mpeg1_mono_44100.mp3

# Layer II from ffmpeg.
ffmpeg -hide_banner -loglevel error -i "$work/mono1.wav" -c:a mp2 -b:a 64k -ar 48000 -y layer2_mpeg1_mono_48000.mp2
ffmpeg -hide_banner -loglevel error -i "$work/stereo2.wav" -c:a mp2 -b:a 32k -ar 24000 -ac 1 -y layer2_mpeg2_mono_24000.mp2
