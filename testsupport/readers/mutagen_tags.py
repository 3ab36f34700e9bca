#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Tags test files the way real taggers do (mutagen), and dumps what mutagen
reads from a file, so that a save can be compared field by field.

  mutagen_tags.py tag CASE SOURCE OUT   copy SOURCE to OUT and tag it as CASE
  mutagen_tags.py dump FILE             one line per tag value, sorted
"""
import hashlib
import shutil
import struct
import sys

import mutagen
from mutagen import id3
from mutagen.asf import (ASF, ASFBoolAttribute, ASFByteArrayAttribute, ASFDWordAttribute, ASFQWordAttribute,
                         ASFUnicodeAttribute, ASFWordAttribute)
from mutagen.oggvorbis import OggVorbis

PICTURE = bytes(range(256)) * 8 + b"\xff\x00\xff\xe0\xff\xff\x00"  # bytes unsynchronisation changes


def syncsafe(n):
    return bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])


def unsynchronise(data):
    out = bytearray()
    for i, b in enumerate(data):
        out.append(b)
        if b == 0xFF and (i + 1 == len(data) or data[i + 1] == 0 or data[i + 1] >= 0xE0):
            out.append(0)
    return bytes(out)


def split_tag(path):
    data = open(path, "rb").read()
    assert data[:3] == b"ID3"
    size = 10 + sum((data[6 + i] & 0x7F) << (21 - 7 * i) for i in range(4))
    return data[:10], data[10:size], data[size:]


def frames_end23(body):
    """Where the frames of a 2.3 tag body end and its padding begins."""
    pos = 0
    while pos + 10 <= len(body) and body[pos] != 0:
        pos += 10 + struct.unpack(">I", body[pos + 4:pos + 8])[0]
    return pos


def frames24(body):
    """(id, flags, data) of each frame of a 2.4 tag body."""
    pos = 0
    while pos + 10 <= len(body) and body[pos] != 0:
        fid = body[pos:pos + 4].decode()
        size = sum((body[pos + 4 + i] & 0x7F) << (21 - 7 * i) for i in range(4))
        yield fid, body[pos + 8:pos + 10], body[pos + 10:pos + 10 + size]
        pos += 10 + size


def v24_tags(path, version=4):
    t = id3.ID3()
    t.add(id3.TIT2(encoding=3, text="Ágætis byrjun"))
    t.add(id3.TPE1(encoding=3, text="Sigur Rós"))
    t.add(id3.TALB(encoding=3, text="Album ß"))
    t.add(id3.TRCK(encoding=3, text="3/10"))
    t.add(id3.TDRC(encoding=3, text="2019-05-01"))
    t.add(id3.TCON(encoding=3, text="Post-rock"))
    t.add(id3.COMM(encoding=3, lang="eng", desc="", text="Beyoncé ø ß 🎵 Ђ"))
    t.add(id3.COMM(encoding=3, lang="deu", desc="", text="Zweiter Kommentar"))
    t.add(id3.TIT1(encoding=3, text="Grouping"))
    t.add(id3.TOAL(encoding=3, text="Original Album"))
    t.add(id3.TPE2(encoding=3, text="Band ü"))
    t.add(id3.TXXX(encoding=3, desc="MusicBrainz Album Id", text="a1b2"))
    t.add(id3.USLT(encoding=3, lang="eng", desc="", text="Línea uno\nline two"))
    t.add(id3.APIC(encoding=3, mime="image/png", type=3, desc="Front ☺", data=PICTURE))
    t.save(path, v2_version=version)


def tag_mp3(case, path):
    if case == "v24_utf8":
        v24_tags(path)
    elif case == "v23_unsync":
        v24_tags(path, version=3)
        header, body, audio = split_tag(path)
        body = unsynchronise(body[:frames_end23(body)])
        open(path, "wb").write(b"ID3\x03\x00\x80" + syncsafe(len(body)) + body + audio)
    elif case == "v24_frame_unsync_dli":
        v24_tags(path)
        header, body, audio = split_tag(path)
        out = b""
        for fid, flags, data in frames24(body):
            if fid in ("APIC", "USLT"):
                data = syncsafe(len(data)) + unsynchronise(data)
                flags = bytes([flags[0], flags[1] | 0x03])
            out += fid.encode() + syncsafe(len(data)) + flags + data
        open(path, "wb").write(b"ID3\x04\x00\x00" + syncsafe(len(out)) + out + audio)
    elif case == "v22_pic":
        def frame(fid, data):
            return fid.encode() + struct.pack(">I", len(data))[1:] + data
        body = (frame("TT2", b"\x00Old title\x00") + frame("TP1", b"\x01\xff\xfeS\x00i\x00g\x00u\x00r\x00 \x00R\x00\xf3\x00s\x00") +
                frame("TAL", b"\x00Album\x00") + frame("TRK", b"\x003/10\x00") + frame("TYE", b"\x002019\x00") +
                frame("COM", b"\x00eng\x00A comment") + frame("TT1", b"\x00Grouping") +
                frame("PIC", b"\x00PNG\x03Cover\x00" + PICTURE))
        audio = open(path, "rb").read()
        open(path, "wb").write(b"ID3\x02\x00\x00" + syncsafe(len(body)) + body + audio)
    else:
        raise SystemExit("unknown mp3 case " + case)


def tag_ogg(case, path):
    f = OggVorbis(path)
    f.tags.clear()
    f.tags["title"] = ["Ágætis byrjun"]
    f.tags["artist"] = ["Sigur Rós", "Jónsi"]
    f.tags["performer"] = ["Orchestra"]
    f.tags["album"] = ["Album 🎵"]
    f.tags["tracknumber"] = ["3/10"]
    f.tags["date"] = ["2019-05-01"]
    f.tags["replaygain_track_gain"] = ["-6.50 dB"]
    f.tags["comment"] = ["Beyoncé ø ß 🎵 Ђ"]
    if case == "big_picture":
        f.tags["metadata_block_picture"] = ["A" * 200000]
    f.save()


def tag_wma(case, path):
    f = ASF(path)
    f.tags.clear()
    f.tags["Title"] = [ASFUnicodeAttribute("Łódź Ђ 🎵")]
    f.tags["Author"] = [ASFUnicodeAttribute("Sigur Rós"), ASFUnicodeAttribute("Jónsi")]
    f.tags["WM/AlbumTitle"] = [ASFUnicodeAttribute("Album ß")]
    f.tags["WM/TrackNumber"] = [ASFDWordAttribute(3)]
    f.tags["WM/Year"] = [ASFUnicodeAttribute("2019")]
    f.tags["WM/Genre"] = [ASFUnicodeAttribute("Post-rock")]
    f.tags["Description"] = [ASFUnicodeAttribute("Beyoncé ø ß 🎵 Ђ")]
    f.tags["WM/Composer"] = [ASFUnicodeAttribute("Jón Þór")]
    if case == "extended":
        # Values mutagen keeps in the metadata library: a language, a large
        # picture, a GUID-free set of every number type.
        f.tags["WM/Lyrics"] = [ASFUnicodeAttribute("Zeile", language=1)]
        f.tags["WM/Picture"] = [ASFByteArrayAttribute(b"\x03" + struct.pack("<I", 70000) + "image/png\0".encode("utf-16-le") +
                                                      b"\0\0" + PICTURE * 30)]
        f.tags["WM/SharedUserRating"] = [ASFDWordAttribute(50)]
        f.tags["WM/BeatsPerMinute"] = [ASFWordAttribute(120)]
        f.tags["WM/EncodingTime"] = [ASFQWordAttribute(123456789)]
        f.tags["IsVBR"] = [ASFBoolAttribute(True)]
    f.save()


def tag(case, source, out):
    shutil.copyfile(source, out)
    if out.endswith(".mp3"):
        tag_mp3(case, out)
    elif out.endswith(".ogg"):
        tag_ogg(case, out)
    elif out.endswith(".wma"):
        tag_wma(case, out)


def value_text(value):
    if isinstance(value, bytes):
        return "sha1:" + hashlib.sha1(value).hexdigest()
    return repr(value)


def dump(path):
    f = mutagen.File(path)
    lines = []
    if f.tags is None:
        pass
    elif isinstance(f.tags, id3.ID3):
        for key, frame in f.tags.items():
            # The encoding may change where the output format demands it;
            # the values may not.
            fields = {k: value_text(v) for k, v in vars(frame).items() if k != "encoding"}
            lines.append(key + " " + repr(sorted(fields.items())))
    elif isinstance(f, OggVorbis):
        # The comments as stored: names in their own letter case, repeats kept.
        for key, value in list(f.tags):
            lines.append(key + " " + repr(value))
    else:
        for key, values in f.tags.items():
            for value in values:
                # An empty content-description field is no value (the
                # runtime writes the five of them, empty or not).
                if getattr(value, "value", None) == "":
                    continue
                lines.append(key + " " + value_text(getattr(value, "value", value)) +
                             " " + type(value).__name__)
    for line in sorted(lines):
        print(line)


if __name__ == "__main__":
    if sys.argv[1] == "tag":
        tag(sys.argv[2], sys.argv[3], sys.argv[4])
    elif sys.argv[1] == "dump":
        dump(sys.argv[2])
