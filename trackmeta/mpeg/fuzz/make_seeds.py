#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the seed corpus of the MPEG audio fuzz target into seeds/ beside
this script, replacing what the folder held. The seeds are cut from the
encoded fixtures in testdata/mpeg (made by their own script) and wrapped
in tags: a constant-bit-rate stream with lame's vendor string at its end, a
Xing header, an MPEG-2.5 stream, a Layer II stream between an ID3v2 and an
ID3v1 tag, junk before the audio (the search from the middle), and a VBRI
header built here."""
import os
import shutil
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def fixture(name):
    with open(os.path.join(HERE, "..", "..", "..", "testdata", "mpeg", name), "rb") as f:
        return f.read()


def id3v2_title(title):
    frame = b"TIT2" + struct.pack(">I", len(title) + 1) + b"\0\0" + b"\0" + title
    padding = 20
    size = len(frame) + padding
    syncsafe = bytes([(size >> 21) & 0x7F, (size >> 14) & 0x7F, (size >> 7) & 0x7F, size & 0x7F])
    return b"ID3\x03\x00\x00" + syncsafe + frame + bytes(padding)


def id3v1(title, track):
    return b"TAG" + title.ljust(30, b"\0") + bytes(30 + 30 + 4 + 28) + bytes([0, track, 13])


def vbri_stream():
    # MPEG-1 Layer III, 128 kbit/s, 44100 Hz, stereo: 417-byte frames; the
    # VBRI header sits 36 bytes into the first one.
    header = b"\xff\xfb\x90\x00"
    first = bytearray(header + bytes(413))
    first[36:36 + 26] = (b"VBRI" + struct.pack(">HHH", 1, 0, 75) + struct.pack(">II", 417 * 500, 500) +
                         struct.pack(">HHHH", 0, 1, 2, 0))
    return bytes(first) + (header + bytes(413)) * 12


SEEDS = {
    "cbr_vendor_tail.mp3": fixture("cbr64_mpeg1_stereo_44100.mp3"),
    "xing_head.mp3": fixture("vbr_xing_mpeg1_mono_44100.mp3")[:3000],
    "mpeg25_cbr.mp3": fixture("cbr16_mpeg25_8000.mp3"),
    "tagged_layer2.mp2": id3v2_title(b"Title") + fixture("layer2_mpeg1_mono_48000.mp2")[:4000] +
                         id3v1(b"Seed", 4),
    "junk_before_mpeg2.mp3": bytes(range(256)) * 16 + fixture("cbr32_mpeg2_22050.mp3"),
    "vbri_head.mp3": vbri_stream(),
}

folder = os.path.join(HERE, "seeds")
shutil.rmtree(folder, ignore_errors=True)
os.makedirs(folder)
for name, data in SEEDS.items():
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)
