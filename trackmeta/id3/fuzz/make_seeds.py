#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the seed corpora of the two ID3 fuzz targets into seeds_id3v1/ and
seeds_id3v2/ beside this script, replacing what the folders held. The ID3v2
seeds cover the structures the reader and the save's frame conversion take
apart: the three frame layouts, extended headers, footers, whole-tag and
per-frame unsynchronisation, the 2.3 and 2.4 frame format flags, every text
encoding, the frames converted on the way to 2.3, and sizes that do not fit."""
import os
import shutil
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


def unsynchronise(data):
    """Inserts a zero byte after every 0xFF that precedes 0xE0 or above or 0."""
    out = bytearray()
    for i, b in enumerate(data):
        out.append(b)
        if b == 0xFF and (i + 1 == len(data) or data[i + 1] >= 0xE0 or data[i + 1] == 0):
            out.append(0)
    return bytes(out)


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
    "short": b"ID3\x03\x00\x00\x00",
    "v22_pic_and_unknown": tag(2, frame22(b"TT2", b"\x01\xff\xfeS\0o\0\0\0") +
                               frame22(b"PIC", b"\0JPG\x03desc\0" + b"\xff\xd8\xff\xe0" + bytes(40)) +
                               frame22(b"PIC", b"\0PNG\x00\0\x89PNG") +
                               frame22(b"ULT", b"\0engd\0Lyrics") + frame22(b"XYZ", b"kept out") +
                               frame22(b"TYE", b"\x001999"), 10) + AUDIO,
    "v23_whole_tag_unsync": tag(3, unsynchronise(frame23(b"TIT2", b"\x01\xff\xfeA\0\xff\xe0") +
                                                 frame23(b"APIC", b"\0image/jpeg\0\x03\0\xff\xd8\xff\x00")),
                                0, 0x80) + AUDIO,
    "v23_format_flags": tag(3, frame23(b"TIT2", struct.pack(">I", 20) + b"x\x9c\x03\0", 0xC0, 0x80) +
                            frame23(b"TPE1", b"\x05" + b"\0Enc", 0, 0x40) +
                            frame23(b"TALB", b"\x07" + b"\0Grp", 0x20, 0x20) +
                            frame23(b"TCON", struct.pack(">I", 9) + b"\x01\x02" + b"zz", 0, 0xE0) +
                            frame23(b"TRCK", b"\x003"), 10) + AUDIO,
    "v23_conversions": tag(3, frame23(b"TIT2", b"\x02\x4e\x2d\x65\x87") +
                           frame23(b"TIT2", b"\x03" + "标题".encode()) +
                           frame23(b"TPE1", b"\x01\x2d\x4e\x87\x65") +
                           frame23(b"TXXX", b"\x01\xff\xfed\0\0\0\xff\xfev\0") +
                           frame23(b"COMM", b"\x03engdesc\0" + "注释".encode()) +
                           frame23(b"COMM", b"\0chi\0second") +
                           frame23(b"USER", b"\x03engterms") +
                           frame23(b"GEOB", b"\x01text/plain\0\xff\xfef\0\0\0\xff\xfed\0\0\0data") +
                           frame23(b"IPLS", b"\x03a\0b") + frame23(b"TYER", b"\x09odd"), 20) + AUDIO,
    "v24_frame_flags": tag(4, frame24(b"TIT2", b"\x07" + b"\0Grouped", 0x70, 0x40) +
                           frame24(b"TPE1", syncsafe(30) + b"x\x9c", 0, 0x09) +
                           frame24(b"TALB", b"x\x9c", 0, 0x08) +
                           frame24(b"TCON", b"\x80\0Enc", 0, 0x04) +
                           frame24(b"TRCK", unsynchronise(b"\x00\xff\xe07"), 0, 0x02) +
                           frame24(b"TCOM", syncsafe(5) + b"\0Comp", 0, 0x01) +
                           frame24(b"TENC", b"\x01" + b"\x80" + syncsafe(4) + b"\0E", 0, 0x4D), 10) + AUDIO,
    "v24_whole_tag_unsync": tag(4, frame24(b"TIT2", unsynchronise(b"\x01\xff\xfeT\0\xff\xe0")) +
                                frame24(b"TPE1", b"\x00Band"), 5, 0x80) + AUDIO,
    "v24_exthdr_recording_time": tag(4, syncsafe(12) + b"\x01\x20\x05" + bytes(5) +
                                     frame24(b"TDRC", b"\x002004-05-06T07:08:09") +
                                     frame24(b"TDRC", b"\x002004-05") +
                                     frame24(b"TOPE", b"\x03Orig\0"), 10, 0x40) + AUDIO,
    "frame_past_tag_end": tag(3, frame23(b"TIT2", b"\0Song") + b"TPE1" + struct.pack(">I", 5000) +
                              b"\0\0\0Cut") + AUDIO,
    "tag_past_file_end": tag(3, frame23(b"TIT2", b"\0Song"), 5000)[:120],
    "major_version_5": tag(5, frame23(b"TIT2", b"\0Song"), 10) + AUDIO,
    "v24_recording_time_variants": tag(4, frame24(b"TDRC", b"\x01\xff\xfe" + "2004-05-06T07:08".encode("utf-16-le")) +
                                       frame24(b"TDRC", b"\x002004-05-06T07") + frame24(b"TDRC", b"\x0020x4-05") +
                                       frame24(b"TDRC", b"\x0099") + frame24(b"TDRC", b"\x032004") +
                                       frame24(b"TRCK", b"\x00-$1F/9") + frame24(b"TPOS", b"\x000x10"), 10) + AUDIO,
    "v24_wide_encodings_in_layouts": tag(4, frame24(b"APIC", b"\x03image/png\0\x03" + "说明".encode() + b"\0\x89PNG") +
                                         frame24(b"APIC", b"\x03no terminator") +
                                         frame24(b"COMM", b"\x02eng" + "d".encode("utf-16-be") + b"\0\0" +
                                                 "注".encode("utf-16-be")) +
                                         frame24(b"COMM", b"\x02en") +
                                         frame24(b"TXXX", b"\x03k\0v1\0v2\0") +
                                         frame24(b"TXXX", b"\x03\xc3\x28 bad utf-8\0v") +
                                         frame24(b"USLT", b"\x02eng\0\0" + "歌".encode("utf-16-be")) +
                                         frame24(b"TIT2", b"\x02\xfe\xff\x4e\x2d") +
                                         frame24(b"TPE1", b"\x03\xef\xbb\xbf" + "中".encode() + b"\0"), 10) + AUDIO,
    "descriptions_and_links": tag(3, frame23(b"COMM", b"\x01engd\0e\0\0\0\xff\xfeT\0") +
                                  frame23(b"COMM", b"\x01eng\0") + frame23(b"COMM", b"\x00en") +
                                  frame23(b"COMM", b"\x00engno separator") +
                                  frame23(b"WXXX", b"\x01\xff\xfed\0\0\0http://x/") +
                                  frame23(b"WXXX", b"\x01unaligned\0http://y/") +
                                  frame23(b"TIT2", b"\x01\xfe\xff\x4e\x2d\xff\xfe\x00\x41") +
                                  frame23(b"TPE1", b"\x03\xd6\xd0\xce\xc4\0"), 10) + AUDIO,
    "v24_size_guesses": tag(4, frame23(b"TIT2", b"\0" + b"x" * 200) + frame23(b"TPE1", b"\0" + b"y" * 327) +
                            b"TALB" + bytes([0, 0, 1, 0x49]) + b"\0\0" + b"\0" + b"z" * 150, 40) + AUDIO,
    "v24_odd_frames": tag(4, b"TIT2" + bytes([0, 0, 0, 0x85]) + b"\0\0" + b"\0" + b"t" * 132 +
                          frame24(b"Tx1a", b"\0lower") + frame24(b"TPE1", b"\0\0", 0, 0x01) +
                          frame24(b"TALB", b"") + frame24(b"TCON", b"\x09Rock") +
                          b"TYER" + syncsafe(400) + b"\0\0\x002001", 10) + AUDIO,
    "v23_extended_header_past_tag": tag(3, struct.pack(">I", 0x7FFFFFF0) + bytes(6) + frame23(b"TIT2", b"\0S"),
                                        0, 0x40) + AUDIO,
    "not_quite_id3": b"IDx\x03\x00\x00\x00\x00\x00\x10" + AUDIO,
}

here = os.path.dirname(os.path.abspath(__file__))
for folder, seeds in (("seeds_id3v1", V1_SEEDS), ("seeds_id3v2", V2_SEEDS)):
    path = os.path.join(here, folder)
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    for name, data in seeds.items():
        with open(os.path.join(path, name), "wb") as out:
            out.write(data)
