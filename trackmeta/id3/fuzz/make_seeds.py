#!/usr/bin/env python3
"""Writes the seed corpora of the two ID3 fuzz targets (run from this folder)."""
import os
import struct


def syncsafe(n):
    return bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])


def frame22(fid, data):
    return fid + struct.pack(">I", len(data))[1:] + data


def frame23(fid, data, status=0, fmt=0):
    return fid + struct.pack(">I", len(data)) + bytes([status, fmt]) + data


def frame24(fid, data, status=0, fmt=0):
    return fid + syncsafe(len(data)) + bytes([status, fmt]) + data


def tag(version, body, padding=0, flags=0):
    return b"ID3" + bytes([version, 0, flags]) + syncsafe(len(body) + padding) + body + bytes(padding)


def v1(title, comment, b125, b126, genre):
    def field(s, n):
        return s.ljust(n, b"\0")[:n]
    return (b"TAG" + field(title, 30) + field(b"Artist", 30) + field(b"Album", 30) + b"1999" +
            field(comment, 28) + bytes([b125, b126, genre]))


AUDIO = bytes(0x80 | (i * 7 & 0x7F) for i in range(300))

V1_SEEDS = {
    "v10": AUDIO + v1(b"Title", b"A comment of 28 bytes here..", ord("x"), ord("y"), 17),
    "v11": AUDIO + v1(b"\xd6\xd0\xce\xc4", b"Comment", 0, 5, 147),
    "v11_space": AUDIO + v1(b"Abc\0x", b"c", 0x20, 0x37, 255),
    "no_tag": AUDIO,
    "short": b"TAG",
}

V2_SEEDS = {
    "v22": tag(2, frame22(b"TT2", b"\0Song\0") + frame22(b"TP1", b"\0Band\0") +
               frame22(b"COM", b"\0engd\0Note"), 20) + AUDIO,
    "v23_all": tag(3, frame23(b"TIT2", b"\x01\xff\xfe\x2d\x4e\x87\x65\0\0") +
                   frame23(b"TRCK", b"\x005/12") + frame23(b"TCON", b"\0(13)Pop") +
                   frame23(b"COMM", b"\x01eng\x41\x00\x00\x00\x54\x00") +
                   frame23(b"WXXX", b"\0\0http://a.b/") +
                   frame23(b"APIC", b"\0image/png\0\x03\0" + bytes(64)), 40) + AUDIO,
    "v23_exthdr": tag(3, struct.pack(">I", 6) + bytes(6) + frame23(b"TIT2", b"\0Song"), 10,
                      0x40) + AUDIO,
    "v24_syncsafe": tag(4, frame24(b"TIT2", b"\x03" + "中文".encode() + b"\0") +
                        frame24(b"TDRC", b"\x002004-05-06") +
                        frame24(b"TPE1", b"\x02" + "A".encode("utf-16-be") + b"x" * 200),
                        30) + AUDIO,
    "v24_plain": tag(4, frame23(b"TIT2", b"\0" + b"x" * 328) + frame23(b"TPE1", b"\0B"), 10) +
                 AUDIO,
    "v24_footer": tag(4, syncsafe(6) + b"\x01\x00" + frame24(b"TIT2", b"\0S"), 0, 0x50) +
                  b"3DI\x04\x00\x50" + syncsafe(6 + 11) + AUDIO,
    "no_tag": AUDIO,
}

for folder, seeds in (("seeds_id3v1", V1_SEEDS), ("seeds_id3v2", V2_SEEDS)):
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)
