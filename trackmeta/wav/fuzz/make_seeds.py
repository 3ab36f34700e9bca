#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the seed corpus of the WAV header fuzz target into seeds/ beside
this script, replacing what the folder held: 44-byte RIFF WAVE headers that
are accepted, ones that are refused, and a file one byte too short."""
import os
import shutil
import struct


def header(channels=2, rate=44100, bits=16, riff_size=1764036, format_tag=1, first_chunk=b"fmt "):
    block = channels * bits // 8
    return (b"RIFF" + struct.pack("<I", riff_size) + b"WAVE" + first_chunk +
            struct.pack("<IHHIIHH", 16, format_tag, channels, rate, rate * block, block, bits) +
            b"data" + struct.pack("<I", (riff_size - 36) & 0xFFFFFFFF))


SEEDS = {
    "stereo_44100_16bit.wav": header() + bytes(64),
    "mono_22050_8bit.wav": header(channels=1, rate=22050, bits=8, riff_size=22086),
    "compressed_tag.wav": header(format_tag=0x55),
    "rate_96000.wav": header(rate=96000),
    "riff_size_wraps.wav": header(riff_size=0xFFFFFFFC),
    "six_channels.wav": header(channels=6),
    "list_before_fmt.wav": header(first_chunk=b"LIST"),
    "short_43_bytes.wav": header()[:43],
}

folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "seeds")
shutil.rmtree(folder, ignore_errors=True)
os.makedirs(folder)
for name, data in SEEDS.items():
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)
